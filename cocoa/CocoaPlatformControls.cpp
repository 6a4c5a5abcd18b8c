// The factory methods of the controls, menus and the menu bar.
#include <QFontDatabase>

#include "cocoa/controls/CocoaControlController.h"
#include "cocoa/controls/CocoaMenuBar.h"
#include "cocoa/controls/CocoaMenuController.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaTextFieldController.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/controls/CPTextField.h"

std::unique_ptr<CPButtonPeer> CocoaPlatform::initWithCPButton(CPButton& button, const Rect& frame,
                                                              ConstStr255Param title)
{
    return std::make_unique<CocoaButtonController>(&button, 0, frame, title, 0, false);
}

std::unique_ptr<CPButtonPeer> CocoaPlatform::initWithCPCheckBox(CPCheckBox& box, const Rect& frame,
                                                                ConstStr255Param title, bool value)
{
    return std::make_unique<CocoaButtonController>(&box, 1, frame, title, 0, value);
}

std::unique_ptr<CPButtonPeer> CocoaPlatform::initWithCPRadioButton(CPRadioButton& button, const Rect& frame,
                                                                   SInt16 group, ConstStr255Param title, bool value)
{
    return std::make_unique<CocoaButtonController>(&button, 2, frame, title, group, value);
}

std::unique_ptr<CPSegmentedPeer> CocoaPlatform::initWithCPSegmentedControl(CPSegmentedControl& control,
                                                                           SInt16 selectionMode, SInt16 style,
                                                                           const Rect& frame)
{
    return std::make_unique<CocoaSegmentedControlController>(&control, selectionMode, style, frame);
}

std::unique_ptr<CPPopUpPeer> CocoaPlatform::initWithCPPopUpButton(CPPopUpButton& button, const Rect& frame)
{
    return std::make_unique<CocoaPopUpButtonController>(&button, false, frame);
}

std::unique_ptr<CPPopUpPeer> CocoaPlatform::initWithCPPullDownButton(CPPopUpButton& button, const Rect& frame)
{
    return std::make_unique<CocoaPopUpButtonController>(&button, true, frame);
}

std::unique_ptr<CPStaticTextPeer> CocoaPlatform::initWithCPStaticText(CPStaticText& text, const Rect& frame)
{
    return std::make_unique<CocoaStaticTextController>(&text, frame);
}

std::unique_ptr<CPTextFieldPeer> CocoaPlatform::initWithCPTextField(CPTextField& field, const Rect& frame,
                                                                    bool secure)
{
    return std::make_unique<CocoaTextFieldController>(&field, frame, secure);
}

std::unique_ptr<CPEditFieldPeer> CocoaPlatform::initWithCPEditField(CPEditField& field, const Rect& frame)
{
    return std::make_unique<CocoaEditFieldController>(&field, frame);
}

std::unique_ptr<CPMenuPeer> CocoaPlatform::initWithCPMenu(CPMenu& menu)
{
    return std::make_unique<CocoaMenuController>(&menu);
}

CPMenuBarPeer& CocoaPlatform::sharedMenuBar()
{
    return CocoaMenuBar::Shared();
}

std::vector<PString> CocoaPlatform::availableFontFamilies()
{
    std::vector<PString> families;
    for (const QString& family : QFontDatabase::families()) {
        PString name = CocoaToPString(family);
        if (!name.IsEmpty())
            families.push_back(name);
    }
    return families;
}
