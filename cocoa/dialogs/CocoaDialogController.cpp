#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/controls/CocoaTextFit.h"

#include <algorithm>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "cocoa/dialogs/CocoaDialogItem.h"
#include "cocoa/dialogs/CocoaDialogBox.h"
#include "cocoa/dialogs/CocoaDialogColorSelector.h"
#include "cocoa/dialogs/CocoaDialogComboBox.h"
#include "cocoa/dialogs/CocoaDialogList.h"
#include "cocoa/dialogs/CocoaDialogPopUp.h"
#include "cocoa/dialogs/CocoaDialogTabView.h"
#include "cocoa/CocoaAccessLetters.h"
#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogItem.h"
#include "dialogs/CPDialogPopUpItem.h"

namespace {

constexpr int kTitleBar = 22;

// The dialogs whose wait runs now, innermost last.
std::vector<QPointer<CocoaDialogController>>& RunningDialogs()
{
    static std::vector<QPointer<CocoaDialogController>> running;
    return running;
}

} // namespace

CocoaDialogWindow::CocoaDialogWindow(CocoaDialogController* controller)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mController(controller)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    // Ctrl+W closes the dialog as its window's close does, whatever item has the keys.
    auto* closing = new QAction(this);
    closing->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closing->setShortcutContext(Qt::WindowShortcut);
    connect(closing, &QAction::triggered, this, [this] { close(); });
    addAction(closing);
}

void CocoaDialogWindow::closeEvent(QCloseEvent* event)
{
    if (mClosing) {
        event->accept();
        return;
    }
    event->ignore();
    if (mController)
        mController->didReceiveEscape();
}

void CocoaDialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (!mController) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    CocoaDialogItem* target = nullptr;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        target = mController->returnButton();
    else if (key == Qt::Key_Escape)
        target = mController->buttonOfType(2);
    if (target) {
        if (auto* button = dynamic_cast<CocoaDialogButton*>(target);
            button && button->view() && button->view()->isEnabled()) {
            button->performClick();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool CocoaDialogWindow::focusNextPrevChild(bool next)
{
    if (mController && mController->focusNextControl(focusWidget(), !next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

CocoaDialogController::CocoaDialogController(CPDialog& dialog) : mDialog(&dialog)
{
    mWindow = new CocoaDialogWindow(this);
    mWindow->resize(800, 500);
    center();
}

CocoaDialogController::~CocoaDialogController()
{
    mDialog = nullptr;
    mByIndex.clear();
    mItems.clear();
    // Pages and contents no tab view or box took.
    for (auto& view : mViews)
        if (auto* native = dynamic_cast<CocoaNativeView*>(view.get()); native && native->widget() &&
                                                                         !native->widget()->parentWidget())
            delete native->widget();
    mViews.clear();
    if (mWindow) {
        mWindow->SetClosing();
        mWindow->hide();
        delete mWindow.data();
    }
}

void CocoaDialogController::show()
{
    if (!mWindow)
        return;
    GiveAccessLetters();
    CocoaFitTexts(mWindow);
    CocoaFitWindowToTitle(mWindow);
    FocusFirstKeyItem();
    mWaited = false;
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

// The keyboard starts in the dialog's first text field (an edit field or a combo box, in
// the order of its items), else in its first list (a chooser's arrows and typed letters
// reach it), else on its first control that is no push button, else on its default
// button. An item the dialog gave the focus keeps it; a button that took it (a Tab and
// Space before the dialog was shown again) gives it up.
void CocoaDialogController::FocusFirstKeyItem(bool keep)
{
    if (!mWindow)
        return;
    if (QWidget* focus = mWindow->focusWidget(); keep && focus && !qobject_cast<QAbstractButton*>(focus))
        return;
    const std::vector<QWidget*> chain = keyChain();
    auto first = [&](auto&& kind) -> QWidget* {
        // The text items in the order of their indexes.
        for (const auto& [index, item] : mByIndex)
            if (QWidget* view = item->view();
                kind(item) && std::find(chain.begin(), chain.end(), view) != chain.end())
                return view;
        return nullptr;
    };
    QWidget* target = first([](CocoaDialogItem* item) {
        return dynamic_cast<CocoaDialogEditField*>(item) || dynamic_cast<CocoaDialogComboBox*>(item);
    });
    if (!target)
        target = first([](CocoaDialogItem* item) { return dynamic_cast<CocoaDialogList*>(item) != nullptr; });
    if (!target)
        for (QWidget* view : chain)
            if (!qobject_cast<QPushButton*>(view)) {
                target = view;
                break;
            }
    if (!target)
        if (CocoaDialogItem* button = returnButton(); button && button->view() && button->view()->isEnabled())
            target = button->view();
    if (!target && !chain.empty())
        target = chain.front();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    mFirstFocus = target;
}

void CocoaDialogController::titleChanged()
{
    // Given once the window is shown, with every title known.
    if (mWindow && mWindow->isVisible())
        GiveAccessLetters();
}

void CocoaDialogController::GiveAccessLetters()
{
    std::vector<CocoaDialogItem*> items;
    QStringList plains;
    for (const auto& [index, item] : mByIndex)
        if (item->letteredButton() && !item->plainTitle().isEmpty()) {
            items.push_back(item);
            plains << item->plainTitle();
        }
    const QStringList shown = CocoaWithAccessLetters(plains);
    for (size_t i = 0; i < items.size(); ++i)
        if (QAbstractButton* button = items[i]->letteredButton(); button->text() != shown[qsizetype(i)])
            button->setText(shown[qsizetype(i)]);
}

std::vector<QWidget*> CocoaDialogController::keyChain() const
{
    std::vector<QWidget*> chain;
    if (!mWindow || !mDialog)
        return chain;
    auto stop = [this](CocoaDialogItem* item) -> QWidget* {
        QWidget* view = item ? item->view() : nullptr;
        if (!view || !view->isVisibleTo(mWindow) || !view->isEnabled() || !(view->focusPolicy() & Qt::TabFocus) ||
            view->testAttribute(Qt::WA_TransparentForMouseEvents))
            return nullptr;
        return view;
    };
    // The text items in the order of their indexes: those the dialog's Tab goes through
    // (its fields, combo boxes, lists) and every field and combo box shown.
    std::set<SInt16> textIndexes;
    {
        CPDialog* dialog = mDialog;
        SInt16 index = 0;
        for (size_t tries = 0; tries <= mByIndex.size(); ++tries) {
            const SInt16 from = index;
            const bool found =
                CocoaGuard("findNextTextItem", [&] { return dialog->FindNextTextItem(index, false); }, false);
            if (!found || index <= from)
                break;
            textIndexes.insert(index);
        }
    }
    std::vector<QWidget*> texts;
    for (const auto& [index, item] : mByIndex)
        if (QWidget* view = stop(item);
            view && (textIndexes.count(SInt16(index)) || dynamic_cast<CocoaDialogEditField*>(item) ||
                     dynamic_cast<CocoaDialogComboBox*>(item)))
            texts.push_back(view);
    // Every stop in reading order: rows of centres within 10 pixels, left to right.
    struct Placed {
        QWidget* view;
        QPoint at;
    };
    std::vector<Placed> placed;
    for (const auto& [index, item] : mByIndex)
        if (QWidget* view = stop(item)) {
            const QRect r(view->mapTo(mWindow.data(), QPoint(0, 0)), view->size());
            placed.push_back({view, QPoint(r.left(), r.center().y())});
        }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.at.y() < b.at.y(); });
    for (size_t start = 0; start < placed.size();) {
        size_t end = start + 1;
        while (end < placed.size() && placed[end].at.y() - placed[start].at.y() < 10)
            ++end;
        std::stable_sort(placed.begin() + long(start), placed.begin() + long(end),
                         [](const Placed& a, const Placed& b) { return a.at.x() < b.at.x(); });
        start = end;
    }
    // Each other control goes after the text item before it in reading order.
    std::map<QWidget*, std::vector<QWidget*>> after;
    std::vector<QWidget*> leading;
    QWidget* lastText = nullptr;
    for (const Placed& p : placed) {
        if (std::find(texts.begin(), texts.end(), p.view) != texts.end())
            lastText = p.view;
        else if (lastText)
            after[lastText].push_back(p.view);
        else
            leading.push_back(p.view);
    }
    chain = leading;
    for (QWidget* text : texts) {
        chain.push_back(text);
        const auto& others = after[text];
        chain.insert(chain.end(), others.begin(), others.end());
    }
    return chain;
}

void CocoaDialogController::close()
{
    if (mWindow) {
        mWindow->SetClosing();
        mWindow->close();
    }
}

bool CocoaDialogController::isVisible()
{
    return mWindow && mWindow->isVisible();
}

void CocoaDialogController::setTitle(ConstStr255Param title)
{
    if (mWindow)
        mWindow->setWindowTitle(CocoaToQString(title));
}

void CocoaDialogController::title(PString& title)
{
    title = mWindow ? CocoaDialogTextFrom(mWindow->windowTitle()) : PString();
}

Rect CocoaDialogController::windowFrame()
{
    if (!mWindow)
        return Rect{0, 0, 0, 0};
    const QRect g = mWindow->geometry();
    return CPMakeRect(int64_t(g.y()) - kTitleBar, g.x(), int64_t(g.y()) + g.height(), int64_t(g.x()) + g.width());
}

void CocoaDialogController::setWindowFrame(const Rect& frame)
{
    if (!mWindow)
        return;
    const int width = std::max(0, int(CPRectWidth(frame)));
    const int height = std::max(0, int(CPRectHeight(frame)) - kTitleBar);
    mWindow->setGeometry(frame.left, frame.top + kTitleBar, width, height);
}

void CocoaDialogController::center()
{
    const Rect screen = CPGetPlatform().mainScreenVisibleFrame();
    const Rect f = windowFrame();
    const SInt32 w = CPRectWidth(f), h = CPRectHeight(f);
    const SInt32 left = screen.left + (CPRectWidth(screen) - w) / 2;
    const SInt32 top = screen.top + (CPRectHeight(screen) - h) / 2;
    setWindowFrame(CPMakeRect(top, left, int64_t(top) + h, int64_t(left) + w));
}

Rect CocoaDialogController::frame()
{
    if (!mWindow)
        return Rect{0, 0, 0, 0};
    return CPMakeRect(0, 0, mWindow->height(), mWindow->width());
}

void CocoaDialogController::setNeedsDisplay()
{
    if (mWindow)
        mWindow->update();
}

SInt32 CocoaDialogController::runModalSession()
{
    if (!mWindow)
        return kCPModalAborted;
    if (!mWindow->isVisible())
        show();
    // The set-up between the showing and the first wait may show the first text field
    // (an editor of the chosen criterion): the keyboard goes there, unless the dialog
    // put it elsewhere meanwhile.
    if (!mWaited) {
        mWaited = true;
        if (mFirstFocus && mWindow->focusWidget() == mFirstFocus.data())
            FocusFirstKeyItem(false);
    }
    ShowReturnButton();
    mRunning = true;
    mDoubleClick = false;
    mLoopDepth = CocoaModalStack::Depth() + 1;
    if (mPendingDoubleClick) {
        // The double click came after its first click had ended the previous wait.
        const SInt32 index = mPendingDoubleClick;
        mPendingDoubleClick = 0;
        QTimer::singleShot(0, this, [this, index] {
            mDoubleClick = true;
            stopModalWithCode(index);
        });
    }
    QPointer<CocoaDialogController> self(this);
    RunningDialogs().push_back(self);
    const int code = CocoaModalStack::Run();
    auto& running = RunningDialogs();
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [&](const QPointer<CocoaDialogController>& c) { return !c || c == self; }),
                  running.end());
    if (self) {
        mRunning = false;
        mLoopDepth = 0;
    }
    // A wait ended inside another dialog's running wait (a chooser opened by a key typed
    // in one of its fields): that wait ends too, without a code, as the dialog engine
    // expects after a nested wait; the user's next click or key is then its own, not
    // the one it drops.
    if (!running.empty()) {
        CocoaDialogController* outer = running.back().data();
        if (outer && outer->mRunning && outer->mLoopDepth == CocoaModalStack::Depth())
            outer->stopModalWithCode(kCPModalContinue);
    }
    return code;
}

void CocoaDialogController::stopModalWithCode(SInt32 code)
{
    if (!mRunning || CocoaModalStack::Depth() != mLoopDepth)
        return;
    mRunning = false;
    CocoaModalStack::StopInnermost(code);
}

void CocoaDialogController::runEventsFor(double seconds)
{
    const int depth = CocoaModalStack::Depth() + 1;
    QTimer::singleShot(int(seconds * 1000), [depth] {
        if (CocoaModalStack::Depth() == depth)
            CocoaModalStack::StopInnermost(kCPModalContinue);
    });
    CocoaModalStack::Run();
}

CPDialogItemPeer* CocoaDialogController::getDialogItemAtIndex(SInt32 index)
{
    auto it = mByIndex.find(index);
    return it == mByIndex.end() ? nullptr : it->second;
}

Rect CocoaDialogController::itemsExtent()
{
    SInt32 right = -1, bottom = -1;
    for (const auto& item : mItems) {
        QWidget* view = item->view();
        if (!view || view->parentWidget() != mWindow.data())
            continue;
        const QRect g = view->geometry();
        right = std::max<SInt32>(right, g.x() + g.width());
        bottom = std::max<SInt32>(bottom, g.y() + g.height());
        CPGetServices().Log("View : class=" + std::string(view->metaObject()->className()) +
                            ", x=" + std::to_string(g.x()) + ", y=" + std::to_string(g.y()) +
                            ", w=" + std::to_string(g.width()) + ", h=" + std::to_string(g.height()));
    }
    if (right < 1 || bottom < 1)
        return Rect{0, 0, 0, 0};
    return CPMakeRect(0, 0, bottom, right);
}

QWidget* CocoaDialogController::ContainerWidget(CPNativeView* container) const
{
    if (auto* native = dynamic_cast<CocoaNativeView*>(container); native && native->widget())
        return native->widget();
    return mWindow.data();
}

template <class Item, class... Args>
Item* CocoaDialogController::Store(Args&&... args)
{
    auto item = std::make_unique<Item>(*this, std::forward<Args>(args)...);
    Item* raw = item.get();
    // The view whose index a later entry takes over can no longer be reached: it lets
    // the mouse through to what it covers.
    if (auto it = mByIndex.find(raw->index()); it != mByIndex.end() && it->second->view())
        it->second->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    mByIndex[raw->index()] = raw;
    mItems.push_back(std::move(item));
    return raw;
}

CPDialogItemPeer* CocoaDialogController::loadButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                             CPNativeView* container, const Rect& position,
                                                             SInt16 buttonType)
{
    return Store<CocoaDialogButton>(index, type, title, ContainerWidget(container), position, buttonType);
}

CPDialogItemPeer* CocoaDialogController::loadRadioButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                                  CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogToggle>(index, type, title, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadCheckBoxWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                               CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogToggle>(index, type, title, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadStaticTextWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                                 CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogStaticText>(index, type, title, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadEditFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param,
                                                                CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogEditField>(index, type, ContainerWidget(container), position, false);
}

CPDialogItemPeer* CocoaDialogController::loadPasswordFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param,
                                                                    CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogEditField>(index, type, ContainerWidget(container), position, true);
}

CPDialogItemPeer* CocoaDialogController::loadProgressBarWithIndex(SInt32 index, SInt16 type, SInt32 maximum,
                                                                  CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogProgressBar>(index, type, maximum, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadUserItemWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                               const Rect& position)
{
    return Store<CocoaDialogUserItem>(index, type, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadListWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                           const Rect& position, bool marks)
{
    return Store<CocoaDialogList>(index, type, ContainerWidget(container), position, marks);
}

CPDialogItemPeer* CocoaDialogController::loadPopUpWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                            const Rect& position)
{
    return Store<CocoaDialogPopUp>(index, type, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadComboBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                               const Rect& position)
{
    return Store<CocoaDialogComboBox>(index, type, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadColorSelectorWithIndex(SInt32 index, SInt16 type,
                                                                    CPNativeView* container, const Rect& position)
{
    return Store<CocoaDialogColorSelector>(index, type, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadTabViewWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                              const Rect& position)
{
    return Store<CocoaDialogTabView>(index, type, ContainerWidget(container), position);
}

CPDialogItemPeer* CocoaDialogController::loadTabItemWithIndex(SInt32 index, SInt16 type, SInt32 tabIndex,
                                                              CPNativeView* tabPage, ConstStr255Param title,
                                                              CPNativeView*, const Rect&)
{
    auto* tabView = dynamic_cast<CocoaDialogTabView*>(getDialogItemAtIndex(tabIndex));
    auto* page = dynamic_cast<CocoaNativeView*>(tabPage);
    if (!tabView || !page || !page->widget()) {
        CPGetServices().Log("CocoaDialogTabItem " + std::to_string(index) + ": no tab view");
        return nullptr;
    }
    return Store<CocoaDialogTabItem>(index, type, *tabView, page->widget(), title);
}

CPDialogItemPeer* CocoaDialogController::loadBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                          CPNativeView* content, const Rect& position)
{
    auto* native = dynamic_cast<CocoaNativeView*>(content);
    return Store<CocoaDialogBox>(index, type, ContainerWidget(container), native ? native->widget() : nullptr,
                                 position);
}

CPNativeView* CocoaDialogController::newTabPageView(const Rect&, ConstStr255Param title)
{
    auto* page = new QWidget;
    page->setObjectName(CocoaToQString(title));
    page->hide();
    mViews.push_back(std::make_unique<CocoaNativeView>(page));
    return mViews.back().get();
}

CPNativeView* CocoaDialogController::newBoxContent(SInt16 width, SInt16 height)
{
    auto* content = new QWidget;
    content->resize(std::max<int>(0, width), std::max<int>(0, height));
    content->hide();
    mViews.push_back(std::make_unique<CocoaNativeView>(content));
    return mViews.back().get();
}

CPDialogItem* CocoaDialogController::getCPDialogItemAtIndex(SInt32 index) const
{
    return mDialog ? mDialog->GetItemObject(index) : nullptr;
}

CocoaDialogItem* CocoaDialogController::returnButton() const
{
    if (mDialog && mDialog->HasDefaultItem())
        if (const auto it = mByIndex.find(mDialog->GetDefaultItem()); it != mByIndex.end())
            if (auto* button = dynamic_cast<CocoaDialogButton*>(it->second);
                button && button->view() && !button->view()->isHidden())
                return button;
    return buttonOfType(1);
}

void CocoaDialogController::ShowReturnButton()
{
    CocoaDialogItem* target = returnButton();
    for (const auto& [index, item] : mByIndex)
        if (auto* button = dynamic_cast<CocoaDialogButton*>(item))
            if (auto* push = qobject_cast<QPushButton*>(button->view()); push && push->isDefault() != (item == target))
                push->setDefault(item == target);
}

CocoaDialogItem* CocoaDialogController::buttonOfType(SInt16 buttonType) const
{
    for (const auto& [index, item] : mByIndex) {
        auto* button = dynamic_cast<CocoaDialogButton*>(item);
        if (button && button->buttonType() == buttonType && button->view() && !button->view()->isHidden())
            return button;
    }
    return nullptr;
}

bool CocoaDialogController::focusNextControl(QWidget* from, bool backwards)
{
    const std::vector<QWidget*> chain = keyChain();
    if (chain.empty())
        return false;
    // The stop the focus is in: the item itself, its focus proxy, or the innermost item
    // holding it (a combo box's field, a tab view's bar).
    long at = -1;
    for (size_t i = 0; from && i < chain.size(); ++i) {
        QWidget* view = chain[i];
        if (view == from || view->focusProxy() == from) {
            at = long(i);
            break;
        }
        if (view->isAncestorOf(from) && (at < 0 || chain[size_t(at)]->isAncestorOf(view)))
            at = long(i);
    }
    const long n = long(chain.size());
    const long next = at < 0 ? (backwards ? n - 1 : 0) : ((at + (backwards ? -1 : 1)) % n + n) % n;
    if (next == at)
        return false;
    chain[size_t(next)]->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void CocoaDialogController::didReceiveReturn()
{
    CocoaDialogItem* target = returnButton();
    stopModalWithCode(target && target->view() && target->view()->isEnabled() ? target->index() : 1);
}

void CocoaDialogController::didReceiveEscape()
{
    stopModalWithCode(2);
}

void CocoaDialogController::buttonClick(CocoaDialogItem& item)
{
    stopModalWithCode(item.index());
}

void CocoaDialogController::checkBoxClick(CocoaDialogItem& item, bool value)
{
    if (!mRunning)
        return;
    const SInt32 index = item.index();
    CocoaGuard("checkBoxClick", [&] {
        if (auto* box = dynamic_cast<CPDialogCheckBox*>(getCPDialogItemAtIndex(index)))
            box->RecordClick(value);
    });
    stopModalWithCode(index);
}

void CocoaDialogController::radioButtonClick(CocoaDialogItem& item, bool value)
{
    if (!mRunning)
        return;
    const SInt32 index = item.index();
    CocoaGuard("radioButtonClick", [&] {
        if (auto* radio = dynamic_cast<CPDialogRadioButton*>(getCPDialogItemAtIndex(index)))
            radio->RecordClick(value);
    });
    stopModalWithCode(index);
}

void CocoaDialogController::editFieldGetFocus(CocoaDialogItem& item)
{
    stopModalWithCode(item.index());
}

void CocoaDialogController::editFieldDidChange(CocoaDialogItem& item)
{
    stopModalWithCode(item.index());
}

bool CocoaDialogController::editFieldDidKeyPressed(CocoaDialogItem& item, unsigned char& key, UInt16 modifiers)
{
    const SInt32 index = item.index();
    return CocoaGuard(
        "editFieldDidKeyPressed",
        [&] {
            CPDialogItem* handler = getCPDialogItemAtIndex(index);
            return handler ? handler->FilterKey(modifiers, key) : true;
        },
        false);
}

void CocoaDialogController::listSelectionChanged(CocoaDialogItem& item)
{
    stopModalWithCode(item.index());
}

void CocoaDialogController::listDoubleClick(CocoaDialogItem& item)
{
    if (!mRunning) {
        mPendingDoubleClick = item.index();
        return;
    }
    mDoubleClick = true;
    stopModalWithCode(item.index());
}

void CocoaDialogController::didReceiveQuit(SInt32 code)
{
    stopModalWithCode(code);
}

void CocoaDialogController::popUpValueChanged(CocoaDialogItem& item, int entry)
{
    if (!mRunning)
        return;
    const SInt32 index = item.index();
    CocoaGuard("popUpValueChanged", [&] {
        if (auto* popUp = dynamic_cast<CPDialogPopUpItem*>(getCPDialogItemAtIndex(index)))
            popUp->RecordPick(entry + 1);
    });
    stopModalWithCode(index);
}

void CocoaDialogController::comboBoxValueChanged(CocoaDialogItem& item, int entry)
{
    if (!mRunning)
        return;
    const SInt32 index = item.index();
    CocoaGuard("comboBoxValueChanged", [&] {
        if (auto* combo = dynamic_cast<CPDialogComboItem*>(getCPDialogItemAtIndex(index)))
            combo->RecordPick(entry + 1);
    });
    stopModalWithCode(index);
}

void CocoaDialogController::tabChanged(CocoaDialogItem& item)
{
    if (mRunning)
        stopModalWithCode(item.index());
}
