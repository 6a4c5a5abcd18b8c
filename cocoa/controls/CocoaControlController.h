// The Qt peers of the framework's controls. CocoaControlController is the base: a view
// controller over one widget that keeps the command number and answers the control's
// text, value, enabled state and font. Buttons are QPushButton (type 1 checkable; state
// 2 kept here as the mixed state), QCheckBox and QRadioButton (auto-exclusive off: one
// QButtonGroup per parent and group 1 to 29, others alone). Every action reaches the
// framework through CocoaGuard and runs the command inside CPCatchAndAlert; nothing
// reaches a control once it detached its peer.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>

#include "cocoa/views/CocoaViewController.h"

class CPControl;

// The QIcon of a named image of the application's resources (cocoa/CocoaImages.h); a
// null icon when there is none.
QIcon CocoaImageNamed(const QString& name);

class CocoaControlController : public CocoaViewController, public virtual CPControlPeer {
    Q_OBJECT
public:
    CocoaControlController(CPControl* control, QWidget* widget);
    ~CocoaControlController() override;

    void setCPPane(CPPane* pane) override;
    CPControl* cp_control() const { return mControl; }

    void setCommand(SInt32 c) override { mCommand = c; }
    SInt32 command() override { return mCommand; }
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setIntValue(SInt32 value) override;
    SInt32 intValue() override;
    void setEnabled(bool enabled) override;
    bool isEnabled() override;
    void setFont(bool bold, SInt16 size) override;
    void sizeToFit() override;
    void setToolTip(ConstStr255Param text) override;
    void setRefusesFirstResponder(bool refuses) override;

protected:
    // Runs body on the control (none once detached), guarded, commands inside
    // CPCatchAndAlert.
    void Act(const char* where, const std::function<void(CPControl&)>& body);

private:
    CPControl* mControl;
    SInt32 mCommand = 0;
};

// Push buttons, check boxes and radio buttons.
class CocoaButtonController : public CocoaControlController, public CPButtonPeer {
    Q_OBJECT
public:
    // kind 0 push button, 1 check box, 2 radio button.
    CocoaButtonController(CPControl* control, int kind, const Rect& frame, ConstStr255Param title, SInt16 group,
                          bool value);
    ~CocoaButtonController() override;

    QAbstractButton* button() const { return mButton.data(); }
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setIntValue(SInt32 value) override { setState(SInt16(value)); }
    SInt32 intValue() override { return state(); }

    void setButtonType(SInt16 type) override;
    void setState(SInt16 state) override;
    SInt16 state() override;
    void setKeyEquivalent(UInt8 key) override;
    UInt8 keyEquivalent() override { return mKey; }
    void setImageName(ConstStr255Param name) override;
    void setIsBordered(bool bordered) override;
    void setBezelStyle(SInt16 style) override;
    void setColor(UInt16 red, UInt16 green, UInt16 blue) override;

    // The button's action (handleAction:).
    void handleAction();
    // The exclusive group of a radio button of group 1 to 29 in its parent, none else.
    QButtonGroup* radioGroup() const { return mGroup.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void JoinGroup();

    int mKind;
    SInt16 mGroupNumber;
    QPointer<QAbstractButton> mButton;
    QPointer<QButtonGroup> mGroup;
    bool mMixed = false;
    UInt8 mKey = 0;
};
