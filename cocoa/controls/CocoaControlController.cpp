#include "cocoa/controls/CocoaControlController.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"

#include <QAbstractButton>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPException.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPControl.h"

QIcon CocoaImageNamed(const QString& name)
{
    // An icon reads its file when made: each file is read once, its icon shared after.
    static QHash<QString, QIcon> icons;
    QString path = CocoaFindImagePath(name);
    if (path.isEmpty())
        return QIcon();
    auto known = icons.constFind(path);
    if (known != icons.constEnd())
        return known.value();
    return *icons.insert(path, QIcon(path));
}

// ---- the base -----------------------------------------------------------------------------

CocoaControlController::CocoaControlController(CPControl* control, QWidget* widget)
    : CocoaViewController(control), mControl(control)
{
    setView(widget);
}

CocoaControlController::~CocoaControlController()
{
    mControl = nullptr;
}

void CocoaControlController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    // No action reaches the control once it let its peer go.
    mControl = pane ? dynamic_cast<CPControl*>(pane) : nullptr;
}

void CocoaControlController::Act(const char* where, const std::function<void(CPControl&)>& body)
{
    CPControl* control = mControl;
    if (!control)
        return;
    CocoaGuard(where, [&] { CPCatchAndAlert([&] { body(*control); }); });
    // The strips follow what the action changed, as the menus do.
    CocoaWindowController_::ScheduleToolbarValidations();
}

void CocoaControlController::setRefusesFirstResponder(bool refuses)
{
    QWidget* w = widget();
    if (!w || !refuses)
        return;
    // A click leaves the keyboard where it is; Tab still reaches the control, which shows
    // it there, and Space runs it. A segmented control's stops are its segments.
    w->setFocusPolicy(dynamic_cast<CocoaSegmentedControlController*>(this) ? Qt::NoFocus : Qt::TabFocus);
}

void CocoaControlController::setStringValue(ConstStr255Param text)
{
    if (QWidget* w = widget())
        w->setWindowTitle(CocoaToQString(text));
}

void CocoaControlController::stringValue(PString& text)
{
    text = widget() ? CocoaToPString(widget()->windowTitle()) : PString();
}

void CocoaControlController::setIntValue(SInt32) {}

SInt32 CocoaControlController::intValue()
{
    return 0;
}

void CocoaControlController::setEnabled(bool enabled)
{
    if (QWidget* w = widget())
        w->setEnabled(enabled);
}

bool CocoaControlController::isEnabled()
{
    return widget() && widget()->isEnabled();
}

void CocoaControlController::setFont(bool bold, SInt16 size)
{
    if (QWidget* w = widget()) {
        QFont font = QApplication::font();
        font.setBold(bold);
        if (size > 0)
            font.setPointSize(size);
        w->setFont(font);
    }
}

void CocoaControlController::sizeToFit()
{
    if (QWidget* w = widget()) {
        QSize hint = w->sizeHint();
        if (hint.isValid())
            w->resize(hint);
    }
}

void CocoaControlController::setToolTip(ConstStr255Param text)
{
    if (QWidget* w = widget())
        w->setToolTip(CocoaToQString(text));
}

// ---- buttons ------------------------------------------------------------------------------

namespace {
QAbstractButton* MakeButton(int kind)
{
    switch (kind) {
    case 1:
        return new QCheckBox;
    case 2: {
        auto* radio = new QRadioButton;
        radio->setAutoExclusive(false);   // groups are explicit
        return radio;
    }
    default:
        return new QPushButton;
    }
}
} // namespace

CocoaButtonController::CocoaButtonController(CPControl* control, int kind, const Rect& frame, ConstStr255Param title,
                                             SInt16 group, bool value)
    : CocoaControlController(control, MakeButton(kind)), mKind(kind), mGroupNumber(group)
{
    mButton = qobject_cast<QAbstractButton*>(widget());
    mButton->setGeometry(CocoaToQRect(frame));
    mButton->setText(CocoaControlText(title));
    if (kind != 0) {
        mButton->setCheckable(true);
        mButton->setChecked(value);
        sizeToFit();
    }
    QPointer<CocoaButtonController> self(this);
    connect(mButton, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->handleAction();
    });
}

CocoaButtonController::~CocoaButtonController()
{
    if (mGroup && mButton)
        mGroup->removeButton(mButton);
}

void CocoaButtonController::JoinGroup()
{
    if (mKind != 2 || mGroupNumber < 1 || mGroupNumber > 29 || !mButton)
        return;
    QWidget* parent = mButton->parentWidget();
    if (mGroup && mGroup->parent() == parent)
        return;
    if (mGroup)
        mGroup->removeButton(mButton);
    if (!parent)
        return;
    QString name = QStringLiteral("CocoaRadioGroup%1").arg(mGroupNumber);
    auto* group = parent->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(parent);
        group->setObjectName(name);
        group->setExclusive(true);
    }
    group->addButton(mButton);
    mGroup = group;
}

bool CocoaButtonController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mButton && event->type() == QEvent::ParentChange)
        JoinGroup();
    return CocoaControlController::eventFilter(watched, event);
}

void CocoaButtonController::handleAction()
{
    if (mKind == 2 && mButton && !mButton->isChecked())
        mButton->setChecked(true);   // a radio button stays on when clicked again
    mMixed = false;
    Act("handleAction", [](CPControl& control) {
        if (auto* b = dynamic_cast<CPButton*>(&control))
            b->Click();
        else if (auto* c = dynamic_cast<CPCheckBox*>(&control))
            c->Click();
        else if (auto* r = dynamic_cast<CPRadioButton*>(&control))
            r->Click();
    });
}

void CocoaButtonController::setStringValue(ConstStr255Param text)
{
    if (mButton)
        mButton->setText(CocoaControlText(text));
}

void CocoaButtonController::stringValue(PString& text)
{
    text = mButton ? CocoaToPString(CocoaFromControlText(mButton->text())) : PString();
}

void CocoaButtonController::setButtonType(SInt16 type)
{
    if (mButton && mKind == 0)
        mButton->setCheckable(type == 1 || type == 2);
}

void CocoaButtonController::setState(SInt16 state)
{
    if (!mButton)
        return;
    if (auto* box = qobject_cast<QCheckBox*>(mButton.data())) {
        box->setTristate(state == 2 || box->isTristate());
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
        return;
    }
    mMixed = state == 2;
    bool was = mButton->isCheckable();
    mButton->setCheckable(true);
    mButton->setChecked(state != 0);
    if (mKind == 0 && !was && state == 0)
        mButton->setCheckable(false);
}

SInt16 CocoaButtonController::state()
{
    if (!mButton)
        return 0;
    if (auto* box = qobject_cast<QCheckBox*>(mButton.data()))
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    if (mMixed)
        return 2;
    return mButton->isChecked() ? 1 : 0;
}

void CocoaButtonController::setKeyEquivalent(UInt8 key)
{
    mKey = key;
    auto* push = qobject_cast<QPushButton*>(mButton.data());
    if (!push)
        return;
    push->setDefault(key == 13);
    push->setShortcut(key == 13 ? QKeySequence(Qt::Key_Return)
                      : key == 27 ? QKeySequence(Qt::Key_Escape)
                                  : QKeySequence());
}

void CocoaButtonController::setImageName(ConstStr255Param name)
{
    if (mButton) {
        QIcon icon = CocoaImageNamed(CocoaToQString(name));
        mButton->setIcon(icon);
    }
}

void CocoaButtonController::setIsBordered(bool bordered)
{
    if (auto* push = qobject_cast<QPushButton*>(mButton.data()))
        push->setFlat(!bordered);
}

void CocoaButtonController::setBezelStyle(SInt16 style)
{
    if (!mButton)
        return;
    if (style == 12)
        mButton->setStyleSheet("QPushButton { border: 1px solid #8c8c8c; border-radius: 7px; padding: 0 6px;"
                               " background: #f4f4f4; } QPushButton:pressed { background: #d0d0d0; }");
    else
        mButton->setStyleSheet(QString());
}

void CocoaButtonController::setColor(UInt16 red, UInt16 green, UInt16 blue)
{
    if (!mButton)
        return;
    QPalette palette = mButton->palette();
    palette.setColor(QPalette::ButtonText, QColor::fromRgbF(red / 65536.0, green / 65536.0, blue / 65536.0));
    mButton->setPalette(palette);
}
