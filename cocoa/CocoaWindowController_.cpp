#include "cocoa/CocoaWindowController_.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include "cocoa/CocoaCommands.h"
#include "cocoa/views/CocoaCustomView.h"
#include "cocoa/views/CocoaViewController.h"
#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPException.h"
#include "ui/CPKeyMap.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"
#include "ui/controls/CPControl.h"

namespace {

// After an input of the user the strips of its window follow, as its menus would.
class InputWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* widget = qobject_cast<QWidget*>(watched))
                if (CocoaWindowController_* c = CocoaWindowController_::Of(widget->window()))
                    c->noteFocus(widget);
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            if (auto* widget = qobject_cast<QWidget*>(watched))
                if (CocoaWindowController_* c = CocoaWindowController_::Of(widget->window()))
                    c->scheduleToolbarValidation();
            break;
        default:
            break;
        }
        return false;
    }
};

void WatchInputs()
{
    static QPointer<InputWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new InputWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

QHash<const QWidget*, CocoaWindowController_*>& Windows()
{
    // Never destroyed: windows kept in statics go after it at exit.
    static auto* windows = new QHash<const QWidget*, CocoaWindowController_*>;
    return *windows;
}

QPointer<CocoaWindowController_> gModal;

QIcon IconNamed(const QString& name)
{
    if (name.isEmpty())
        return QIcon();
    QIcon icon(":/images/" + name);
    if (icon.availableSizes().isEmpty())
        icon = QIcon::fromTheme(name);
    return icon;
}

// Re-shows a window after a change Qt applies only while hidden (modality, parent).
template <class F>
void WhileHidden(QWidget* w, F&& change)
{
    bool visible = w->isVisible();
    if (visible)
        w->hide();
    change();
    if (visible)
        w->show();
}

} // namespace

// ---- native windows -------------------------------------------------------------------------

CocoaWindow::CocoaWindow(CocoaWindowController_* controller, Qt::WindowFlags flags)
    : QMainWindow(nullptr, flags), mController(controller)
{
}

void CocoaWindow::closeEvent(QCloseEvent* e)
{
    QPointer<CocoaWindowController_> c = mController;
    if (!c || c->isKilled() || !c->cp_window()) {
        e->accept();
        return;
    }
    bool ok = c->windowShouldClose();
    if (!c || c->isKilled()) {
        e->accept();   // the framework closed the window meanwhile
        return;
    }
    if (!ok) {
        e->ignore();
        return;
    }
    e->accept();
    c->windowWillClose();
}

void CocoaWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && mController)
        mController->activationChanged(isActiveWindow());
    QMainWindow::changeEvent(e);
}

void CocoaWindow::keyPressEvent(QKeyEvent* e)
{
    // Return in a text field is the field's action; it goes no further.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        e->accept();
        return;
    }
    QPointer<CocoaWindowController_> c = mController;
    if (c && c->performKeyDown(e)) {
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void CocoaPanel::keyPressEvent(QKeyEvent* e)
{
    QMainWindow::keyPressEvent(e);
}

// ---- controller -----------------------------------------------------------------------------

CocoaWindowController_::CocoaWindowController_(CPWindow& window, UInt8 kind, UInt32 attributes)
    : mWindow(&window), mKind(kind)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (kind) {
    case 4:
        flags |= Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint;
        mClosable = true;
        mResizable = attributes & 2;
        if (attributes & 16)
            flags |= Qt::WindowMinimizeButtonHint;
        break;
    case 3:
        flags |= Qt::Dialog | Qt::WindowMinimizeButtonHint;
        break;
    case 2:
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
        break;
    default:
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
        mResizable = attributes & 2;
        mClosable = attributes & 4;
        if (mClosable)
            flags |= Qt::WindowCloseButtonHint;
        break;
    }
    if (mResizable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (kind == 2 || kind == 3 || kind == 4)
        mNative = new CocoaPanel(this, flags);
    else
        mNative = new CocoaWindow(this, flags);
    QWidget* native = mNative.data();
    Windows().insert(native, this);
    connect(native, &QObject::destroyed, this, [native] { Windows().remove(native); });

    auto* main = new CocoaContainerView;
    main->setFocusPolicy(Qt::NoFocus);
    mNative->setCentralWidget(main);
    mMainView = std::make_unique<CocoaNativeView>(main);
    {
        // Ctrl+W asks to close the window, as its title bar's button does; a panel
        // without one (a form dialog, an assistant) runs "Fermer" (4) of its route,
        // which its owner answers as its cancel.
        auto* close = new QAction(mNative);
        close->setObjectName(QStringLiteral("CocoaCloseShortcut"));   // the menu's "Fermer" takes its place
        close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
        close->setShortcutContext(Qt::WindowShortcut);
        QPointer<QMainWindow> w = mNative.data();
        QPointer<CocoaWindowController_> self(this);
        connect(close, &QAction::triggered, this, [w, self] {
            if (!w || !self)
                return;
            if (self->mClosable) {
                w->close();
                return;
            }
            bool marked = false;
            if (self->mWindow && !self->mKilled && CocoaCommands::Validate(kCPCloseCommand, marked, self->mWindow))
                CocoaCommands::Run(kCPCloseCommand, self->mWindow);
        });
        mNative->addAction(close);
    }
    mNative->resize(800, 500);
    if (!mResizable)
        mNative->setFixedSize(800, 500);
    fitMainView();
    main->installEventFilter(this);
    WatchInputs();
}

CocoaWindowController_::~CocoaWindowController_()
{
    mWindow = nullptr;
    mKilled = true;
    if (gModal == this)
        gModal = nullptr;
    for (auto it = Windows().begin(); it != Windows().end();)
        it = it.value() == this ? Windows().erase(it) : std::next(it);
    if (QWidget* main = mMainView ? mMainView->widget() : nullptr)
        main->removeEventFilter(this);
    mMainView.reset();
    if (CocoaWindow* w = mNative.data()) {
        w->hide();
        w->deleteLater();
    }
}

CocoaWindowController_* CocoaWindowController_::Of(const QWidget* topLevel)
{
    return Windows().value(topLevel, nullptr);
}

CocoaWindowController_* CocoaWindowController_::ModalController()
{
    return gModal.data();
}

void CocoaWindowController_::fitMainView()
{
    if (!mNative)
        return;
    // A hidden window lays its toolbar and main view out only when shown: do it now.
    mNative->ensurePolished();
    if (QLayout* layout = mNative->layout()) {
        layout->invalidate();
        layout->activate();
    }
    if (mMainView)
        CocoaSendPendingResize(mMainView->widget());
}

bool CocoaWindowController_::eventFilter(QObject* watched, QEvent* e)
{
    if (mMainView && watched == mMainView->widget() && e->type() == QEvent::Resize && mWindow && !mKilled) {
        CPWindow* w = mWindow;
        QSize size = mMainView->widget()->size();
        CocoaGuard("windowDidResize", [w, size] {
            w->Resized(CPSaturate16(int64_t(size.width())), CPSaturate16(int64_t(size.height())));
        });
    }
    return false;
}

void CocoaWindowController_::killed()
{
    mKilled = true;
}

void CocoaWindowController_::close()
{
    if (mNative)
        mNative->close();
}

void CocoaWindowController_::setFrame(const Rect& frame)
{
    if (!mNative)
        return;
    QRect r = CocoaToQRect(frame);
    if (!mResizable)
        mNative->setFixedSize(r.size());
    mNative->setGeometry(r);
    fitMainView();
}

Rect CocoaWindowController_::frame()
{
    return mNative ? CocoaToRect(mNative->geometry()) : Rect{0, 0, 0, 0};
}

void CocoaWindowController_::setTitle(ConstStr255Param title)
{
    if (mNative)
        mNative->setWindowTitle(CocoaToQString(title));
    scheduleToolbarValidation();
}

void CocoaWindowController_::title(PString& title)
{
    title = mNative ? CocoaToPString(mNative->windowTitle()) : PString();
}

void CocoaWindowController_::showWindow()
{
    if (!mNative)
        return;
    fitMainView();
    mNative->show();
    mNative->raise();
    mNative->activateWindow();
}

bool CocoaWindowController_::isVisible()
{
    return mNative && mNative->isVisible();
}

bool CocoaWindowController_::isZoomed()
{
    return mNative && mNative->isMaximized();
}

void CocoaWindowController_::performZoom()
{
    if (!mNative)
        return;
    if (mNative->isMaximized())
        mNative->showNormal();
    else
        mNative->showMaximized();
}

void CocoaWindowController_::center()
{
    if (!mNative)
        return;
    QScreen* screen = mNative->screen() ? mNative->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect g = mNative->frameGeometry();
    g.moveCenter(screen->availableGeometry().center());
    mNative->move(g.topLeft());
}

void CocoaWindowController_::setMinSize(SInt16 width, SInt16 height)
{
    if (mNative && mResizable) {
        mNative->setMinimumSize(width, height);
        fitMainView();
    }
}

void CocoaWindowController_::enableFullScreen(bool enable)
{
    mFullScreen = enable;
}

void CocoaWindowController_::makeWindowModal()
{
    if (!mNative)
        return;
    gModal = this;
    WhileHidden(mNative, [this] { mNative->setWindowModality(Qt::ApplicationModal); });
}

namespace {
// A top-level window kept above parent (or on its own), where it was.
void Reparent(QWidget* window, QWidget* parent)
{
    WhileHidden(window, [&] {
        QRect g = window->geometry();
        window->setParent(parent, window->windowFlags());
        window->setGeometry(g);
    });
}
} // namespace

void CocoaWindowController_::addChildWindow(CPWindowPeer& child)
{
    auto& c = static_cast<CocoaWindowController_&>(child);
    if (mNative && c.mNative)
        Reparent(c.mNative, mNative);
}

void CocoaWindowController_::removeChildWindow(CPWindowPeer& child)
{
    auto& c = static_cast<CocoaWindowController_&>(child);
    if (c.mNative && c.mNative->parentWidget() == mNative)
        Reparent(c.mNative, nullptr);
}

void CocoaWindowController_::beginSheet(CPWindowPeer& parent)
{
    auto& p = static_cast<CocoaWindowController_&>(parent);
    if (!mNative || !p.mNative)
        return;
    mNative->hide();
    mNative->setParent(p.mNative, (mNative->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    mNative->setWindowModality(Qt::WindowModal);
    mNative->show();
}

void CocoaWindowController_::endSheet()
{
    if (!mNative)
        return;
    mNative->hide();
    mNative->setWindowModality(Qt::NonModal);
}

// ---- events from the native window ------------------------------------------------------------

bool CocoaWindowController_::windowShouldClose()
{
    if (!mWindow || mKilled)
        return false;
    CPWindow* w = mWindow;
    return CocoaGuard("windowShouldClose", [w] { return w->ShouldClose(); }, false);
}

void CocoaWindowController_::windowWillClose()
{
    if (!mWindow || mKilled)
        return;
    CPWindow* w = mWindow;
    mWindow = nullptr;
    CocoaGuard("windowWillClose", [w] { w->WillClose(); });
}

void CocoaWindowController_::activationChanged(bool active)
{
    if (!mWindow || mKilled || active == mActive)
        return;
    mActive = active;
    CPWindow* w = mWindow;
    QPointer<CocoaWindowController_> self(this);
    if (active)
        CocoaGuard("becomeMainWindow", [w] { w->BecameMain(); });
    else
        CocoaGuard("resignMainWindow", [w] { w->ResignedMain(); });
    if (self && active)
        validateToolbarItems();
}

bool CocoaWindowController_::performKeyDown(QKeyEvent* e)
{
    if (!mWindow || mKilled || !mWindow->GetOwner())
        return false;
    CPWindowOwner* owner = mWindow->GetOwner();
    CPKeyEvent key = CocoaKeyEventFrom(*e);
    return CocoaGuard("performKeyDown", [&] {
        return CPDispatchWindowKey(key, [owner](UInt16 c, UInt32 m) {
            bool handled = false;
            CPCatchAndAlert([&] { handled = owner->HandleKey(c, m); });
            return handled;
        });
    }, false);
}

// ---- toolbar --------------------------------------------------------------------------------

void CocoaWindowController_::prepareToolbar(ConstStr255Param identifier)
{
    if (!mNative)
        return;
    if (mToolbar) {
        mNative->removeToolBar(mToolbar);
        mToolbar->deleteLater();
    }
    mItems.clear();
    mToolbarIdentifier = CocoaToQString(identifier);
    mToolbar = new QToolBar(mNative);
    mToolbar->setObjectName("toolbar:" + mToolbarIdentifier);
    mToolbar->setMovable(false);
    mToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mToolbar->hide();
}

CocoaWindowController_::Item* CocoaWindowController_::FindItem(SInt32 id)
{
    for (Item& item : mItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

void CocoaWindowController_::appendItem(Item item, QWidget* widget, QAction* action)
{
    if (!mToolbar)
        return;
    if (widget)
        action = mToolbar->addWidget(widget);
    else
        mToolbar->addAction(action);
    action->setObjectName(QString::number(item.id));
    action->setVisible(item.visible);
    item.action = action;
    item.control = widget;
    mItems.push_back(std::move(item));
}

void CocoaWindowController_::runCommand(SInt32 command)
{
    if (!mWindow || mKilled)
        return;
    QPointer<CocoaWindowController_> self(this);
    CocoaCommands::Run(command, mWindow);
    if (self)
        validateToolbarItems();
}

void CocoaWindowController_::addToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param toolTip,
                                              ConstStr255Param icon, SInt32 command, bool visible)
{
    if (!mToolbar)
        return;
    auto* button = new QToolButton;
    button->setText(CocoaControlText(name));
    button->setToolTip(CocoaToQString(toolTip));
    button->setIcon(IconNamed(CocoaToQString(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    QPointer<CocoaWindowController_> self(this);
    connect(button, &QToolButton::clicked, this, [self, command] {
        if (self)
            self->handleButtonAction(command);
    });
    Item item{id, visible};
    item.command = command;
    appendItem(std::move(item), button, nullptr);
}

void CocoaWindowController_::addToolbarSearch(SInt32 id, ConstStr255Param name, SInt32 command, bool visible)
{
    if (!mToolbar)
        return;
    auto* field = new QLineEdit;
    field->setFixedSize(200, 22);
    field->setPlaceholderText(CocoaToQString(name));
    field->setToolTip(CocoaToQString(name));
    field->setClearButtonEnabled(true);
    QPointer<CocoaWindowController_> self(this);
    connect(field, &QLineEdit::returnPressed, this, [self] {
        if (self)
            self->handleSearchAction();
    });
    mSearchControl = field;
    mSearchItem = id;
    mSearchString = PString();
    Item item{id, visible};
    item.command = command;
    appendItem(std::move(item), field, nullptr);
}

void CocoaWindowController_::addToolbarPopUp(SInt32 id, ConstStr255Param name, SInt32 command, bool visible)
{
    if (!mToolbar)
        return;
    auto* combo = new QComboBox;
    combo->setFixedWidth(100);
    combo->setToolTip(CocoaToQString(name));
    QPointer<CocoaWindowController_> self(this);
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [self, id](int) {
        if (self)
            self->handlePopUpAction(id);
    });
    Item item{id, visible};
    item.command = command;
    appendItem(std::move(item), combo, nullptr);
}

QWidget* CocoaWindowController_::toolbarControl(SInt32 id) const
{
    for (const Item& item : mItems)
        if (item.id == id)
            return item.control.data();
    return nullptr;
}

void CocoaWindowController_::clearToolbarPopUpItems(SInt32 id)
{
    if (auto* combo = qobject_cast<QComboBox*>(toolbarControl(id)))
        combo->clear();
}

void CocoaWindowController_::addToolbarPopUpItem(SInt32 id, ConstStr255Param text)
{
    if (auto* combo = qobject_cast<QComboBox*>(toolbarControl(id)))
        combo->addItem(CocoaToQString(text));
}

SInt32 CocoaWindowController_::toolbarPopUpSelection(SInt32 id)
{
    auto* combo = qobject_cast<QComboBox*>(toolbarControl(id));
    return combo ? combo->currentIndex() + 1 : 0;
}

void CocoaWindowController_::selectToolbarPopUpItem(SInt32 id, SInt32 item)
{
    auto* combo = qobject_cast<QComboBox*>(toolbarControl(id));
    if (combo && item >= 1 && item <= combo->count())
        combo->setCurrentIndex(item - 1);
}

void CocoaWindowController_::addToolbarSegmentedControl(SInt32 id, ConstStr255Param name, SInt32, SInt32 mode,
                                                        SInt32 width, bool visible)
{
    if (!mToolbar)
        return;
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    box->setToolTip(CocoaToQString(name));
    if (width > 0)
        box->setFixedWidth(width);
    auto* group = new QButtonGroup(box);
    group->setExclusive(mode == 1);
    QPointer<CocoaWindowController_> self(this);
    connect(group, &QButtonGroup::idClicked, this, [self, id](int segment) {
        if (self)
            self->handleSegmentAction(id, segment);
    });
    Item item{id, visible};
    item.group = group;
    item.selectionMode = mode;
    appendItem(std::move(item), box, nullptr);
}

void CocoaWindowController_::addSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command)
{
    Item* item = FindItem(id);
    if (!item || !item->group || !item->control)
        return;
    auto* button = new QToolButton;
    button->setText(CocoaControlText(label));
    button->setCheckable(item->selectionMode == 1 || item->selectionMode == 2);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    int segment = int(item->segmentCommands.size());
    item->group->addButton(button, segment);
    item->control->layout()->addWidget(button);
    item->segmentCommands.push_back(command);
}

void CocoaWindowController_::addSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command)
{
    static const unsigned char kNoLabel[1] = {0};
    addSegmentedControlLabel(id, kNoLabel, command);
    Item* item = FindItem(id);
    if (item && item->group)
        if (QAbstractButton* b = item->group->button(int(item->segmentCommands.size()) - 1))
            b->setIcon(IconNamed(CocoaToQString(image)));
}

void CocoaWindowController_::enableSegmentedControl(SInt32 id, bool enable)
{
    Item* item = FindItem(id);
    if (item && item->group && item->control)
        item->control->setEnabled(enable);
}

void CocoaWindowController_::enableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable)
{
    Item* item = FindItem(id);
    if (item && item->group)
        if (QAbstractButton* b = item->group->button(segment))
            b->setEnabled(enable);
}

void CocoaWindowController_::selectSegmentedControlSegment(SInt32 id, SInt32 segment)
{
    Item* item = FindItem(id);
    if (item && item->group)
        if (QAbstractButton* b = item->group->button(segment)) {
            b->setCheckable(true);
            b->setChecked(true);
        }
}

SInt32 CocoaWindowController_::segmentedControlSelection(SInt32 id)
{
    Item* item = FindItem(id);
    if (!item || !item->group)
        return -1;
    if (item->group->exclusive())
        return item->group->checkedId();
    for (QAbstractButton* b : item->group->buttons())
        if (b->isChecked())
            return item->group->id(b);
    return -1;
}

void CocoaWindowController_::addToolbarSpace(bool visible)
{
    if (!mToolbar)
        return;
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    SInt32 spaces = SInt32(std::count_if(mItems.begin(), mItems.end(), [](const Item& i) { return i.id < 0; }));
    appendItem(Item{-1 - spaces, visible}, space, nullptr);
}

QString CocoaWindowController_::settingsKey() const
{
    return "toolbars/" + mToolbarIdentifier;
}

QStringList CocoaWindowController_::shownItems() const
{
    QStringList ids;
    for (const Item& item : mItems)
        if (item.action && item.action->isVisible())
            ids << QString::number(item.id);
    return ids;
}

void CocoaWindowController_::applyShownItems(const QStringList& ids)
{
    for (Item& item : mItems)
        if (item.action)
            item.action->setVisible(ids.contains(QString::number(item.id)));
}

void CocoaWindowController_::setToolbar()
{
    if (!mNative || !mToolbar)
        return;
    QSettings settings;
    if (settings.contains(settingsKey()))
        applyShownItems(settings.value(settingsKey()).toStringList());
    if (settings.contains(settingsKey() + "/shown"))
        mToolbar->setVisible(settings.value(settingsKey() + "/shown").toBool());
    mNative->addToolBar(Qt::TopToolBarArea, mToolbar);
    if (!settings.contains(settingsKey() + "/shown"))
        mToolbar->show();
    fitMainView();
    validateToolbarItems();
}

void CocoaWindowController_::showToolbar(bool show)
{
    if (!mToolbar)
        return;
    mToolbar->setVisible(show);
    // Qt's settings file is rewritten only for a change.
    QSettings settings;
    const QString key = settingsKey() + "/shown";
    if (!settings.contains(key) || settings.value(key).toBool() != show)
        settings.setValue(key, show);
    fitMainView();
}

void CocoaWindowController_::customizeToolbar()
{
    if (!mToolbar || !mNative)
        return;
    // The items the user may show or hide, each a checkable entry; the choice is kept.
    auto* menu = new QMenu(mNative);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (Item& item : mItems) {
        if (!item.action || item.id < 0)
            continue;
        QString label = item.control ? CocoaControlText(item.control->toolTip()) : item.action->text();
        if (auto* b = qobject_cast<QToolButton*>(item.control.data()))
            label = b->text();
        QAction* entry = menu->addAction(label);
        entry->setCheckable(true);
        entry->setChecked(item.action->isVisible());
        QPointer<QAction> target = item.action;
        QPointer<CocoaWindowController_> self(this);
        connect(entry, &QAction::toggled, this, [self, target](bool on) {
            if (!self || !target)
                return;
            target->setVisible(on);
            QSettings().setValue(self->settingsKey(), self->shownItems());
        });
    }
    menu->popup(mToolbar->mapToGlobal(QPoint(0, mToolbar->height())));
}

void CocoaWindowController_::validateToolbarItems()
{
    if (!mWindow || mKilled)
        return;
    CPWindowOwner* owner = mWindow->GetOwner();
    for (Item& item : mItems) {
        auto* button = qobject_cast<QToolButton*>(item.control.data());
        if (!button)
            continue;
        bool enabled = false, marked = false;
        bool handled = owner && CocoaGuard("validateToolbarItem", [&] {
            return owner->GetCommandState(item.command, enabled, marked);
        }, false);
        button->setEnabled(handled && enabled);
    }
    CPWindow* window = mWindow;
    CocoaGuard("validateStripControls", [window] { CPControl::UpdateRoutedControls(window); });
}

namespace {

bool IsRoutedControl(CPPane* pane)
{
    auto* control = dynamic_cast<CPControl*>(pane);
    return control && control->FollowsCommandRoute();
}

} // namespace

CPPane* CocoaWindowController_::focusedPane()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !mNative || focus->window() != mNative.data())
        return nullptr;
    CPPane* pane = CocoaViewController::PaneAt(focus);
    if (!IsRoutedControl(pane))
        return pane;
    QWidget* before = mKeyPaneWidget.data();
    if (!before || before->window() != mNative.data() || !before->isVisible())
        return nullptr;
    return CocoaViewController::PaneAt(before);
}

void CocoaWindowController_::noteFocus(QWidget* widget)
{
    if (!widget || widget->window() != mNative.data() || widget != QApplication::focusWidget())
        return;
    if (!IsRoutedControl(CocoaViewController::PaneAt(widget)))
        mKeyPaneWidget = widget;
}

void CocoaWindowController_::scheduleToolbarValidation()
{
    if (mValidationPending || !mNative)
        return;
    mValidationPending = true;
    QPointer<CocoaWindowController_> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->mValidationPending = false;
        self->validateToolbarItems();
    });
}

void CocoaWindowController_::ScheduleToolbarValidations()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CocoaWindow*>(widget))
            if (CocoaWindowController_* controller = window->controller())
                controller->scheduleToolbarValidation();
}

void CocoaWindowController_::handleButtonAction(SInt32 command)
{
    runCommand(command);
}

void CocoaWindowController_::handlePopUpAction(SInt32 id)
{
    if (Item* item = FindItem(id))
        runCommand(item->command);
}

void CocoaWindowController_::handleSegmentAction(SInt32 id, int segment)
{
    Item* item = FindItem(id);
    if (item && segment >= 0 && segment < int(item->segmentCommands.size()))
        runCommand(item->segmentCommands[size_t(segment)]);
}

namespace {
void RunSearchCommand(CPWindow* window)
{
    CPWindowOwner* owner = window ? window->GetOwner() : nullptr;
    if (!owner)
        return;
    CocoaGuard("handleSearchAction", [owner] { CPCatchAndAlert([owner] { owner->RunCommand(kCPSearchCommand); }); });
}
} // namespace

void CocoaWindowController_::handleSearchAction()
{
    if (!mWindow || mKilled || !mSearchControl)
        return;
    QString text = mSearchControl->text();
    mSearchString = CocoaToPString(text);
    if (!text.isEmpty()) {
        mRecentSearches.removeAll(text);
        mRecentSearches.prepend(text);
        while (mRecentSearches.size() > 10)
            mRecentSearches.removeLast();
        if (mSearchMenu)
            rebuildSearchMenu();
    }
    RunSearchCommand(mWindow);
}

void CocoaWindowController_::handleSearchAllAction()
{
    if (!mWindow || mKilled)
        return;
    mSearchString = PString();
    if (mSearchControl)
        mSearchControl->clear();
    RunSearchCommand(mWindow);
}

void CocoaWindowController_::searchString(PString& text)
{
    text = mSearchString;
}

void CocoaWindowController_::setSearchString(ConstStr255Param text)
{
    if (mSearchControl)
        mSearchControl->setText(CocoaToQString(text));
}

void CocoaWindowController_::clearSearchString()
{
    if (mSearchControl)
        mSearchControl->clear();
}

void CocoaWindowController_::enableSearchMenu()
{
    if (!mSearchControl || mSearchMenu)
        return;
    mSearchMenu = new QMenu(QString::fromUtf8("Search Menu"), mSearchControl);
    rebuildSearchMenu();
    QAction* opener = mSearchControl->addAction(QIcon::fromTheme("edit-find"), QLineEdit::LeadingPosition);
    opener->setToolTip(QString::fromUtf8("Recherches récentes"));
    QPointer<CocoaWindowController_> self(this);
    connect(opener, &QAction::triggered, this, [self] {
        if (self && self->mSearchMenu && self->mSearchControl)
            self->mSearchMenu->popup(self->mSearchControl->mapToGlobal(QPoint(0, self->mSearchControl->height())));
    });
}

void CocoaWindowController_::rebuildSearchMenu()
{
    QMenu* menu = mSearchMenu;
    menu->clear();
    QPointer<CocoaWindowController_> self(this);
    QAction* all = menu->addAction(QString::fromUtf8("Tout montrer"));
    connect(all, &QAction::triggered, this, [self] {
        if (self)
            self->handleSearchAllAction();
    });
    menu->addSeparator();
    menu->addAction(QString::fromUtf8("Recherches récentes"))->setEnabled(false);
    if (mRecentSearches.isEmpty()) {
        menu->addAction(QString::fromUtf8("Récents"))->setEnabled(false);
    }
    for (const QString& recent : mRecentSearches) {
        QAction* a = menu->addAction(recent);
        connect(a, &QAction::triggered, this, [self, recent] {
            if (!self || !self->mSearchControl)
                return;
            self->mSearchControl->setText(recent);
            self->handleSearchAction();
        });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(QString::fromUtf8("Effacer les recherches récentes"));
    clear->setEnabled(!mRecentSearches.isEmpty());
    connect(clear, &QAction::triggered, this, [self] {
        if (!self)
            return;
        self->mRecentSearches.clear();
        self->rebuildSearchMenu();
    });
}
