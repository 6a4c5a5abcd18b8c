#include "ui/controls/CPPopUpButton.h"

#include <algorithm>

#include "records/PopUpMenus.h"
#include "ui/CPPlatform.h"

CPPopUpButton::CPPopUpButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                             CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPopUpButton(false, 0, target, broadcaster, command, window, container, id, left, top, width, height,
                    autoresize)
{
}

CPPopUpButton::CPPopUpButton(SInt16 menuID, CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                             CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPopUpButton(false, menuID, target, broadcaster, command, window, container, id, left, top, width, height,
                    autoresize)
{
}

CPPopUpButton::CPPopUpButton(bool pullDown, SInt16 menuID, CPCommandHandler* target, CPBroadcaster* broadcaster,
                             CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                             SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPMenuControl(target, broadcaster), CPMenu(CPMenu::NoController{}, pullDown ? 1 : 0, menuID)
{
    Rect frame = CPControlFrame(left, top, width, height);
    std::unique_ptr<CPPopUpPeer> peer = pullDown
        ? CPGetPlatform().initWithCPPullDownButton(*this, frame)
        : CPGetPlatform().initWithCPPopUpButton(*this, frame);
    mPopUp = peer.get();
    SetNSMenu(mPopUp->initMenuController(*this));
    if (menuID) {
        PString text;
        for (SInt16 n = 1; GetPopUpMenuItemText(menuID, n, text); ++n) {
            if (pullDown && text.IsEmpty())
                AppendSeparator(true);
            else
                AppendItem(text, true, false, true);
        }
    }
    AttachControlPeer(std::move(peer), mPopUp, command, window, container, id, left, top, width, height, autoresize);
}

CPPopUpButton::~CPPopUpButton()
{
    // The menu's peer goes first (it works on the button's menu), then the button's.
    SetNSMenu(nullptr);
    mPopUp = nullptr;
    ReleaseControlPeer();
}

void CPPopUpButton::GetSelectedText(PString& text)
{
    text = PString();
    if (mPopUp)
        GetItemText(SInt16(mPopUp->indexOfSelectedItem() + 1 - GetItemOffset()), text);
}

bool CPPopUpButton::ItemChosen()
{
    return Perform();
}

bool CPPopUpButton::ValidateItem(SInt16, bool& enabled, bool& checked)
{
    CPCommand command = GetCommand();
    if (command == 0) {
        enabled = true;
        checked = false;
        return true;
    }
    return GetCommandState(command, enabled, checked);
}

bool CPPopUpButton::HandleItem(SInt16 position)
{
    // The command reads the choice: it is made before the command runs.
    if (mPopUp && position >= 1)
        mPopUp->selectItemAtIndex(position - 1);
    ItemChosen();
    return true;
}

void CPPopUpButton::ClearChoice()
{
    if (mPopUp)
        mPopUp->selectItemAtIndex(-1);
}

void CPPopUpButton::SetValue(SInt32 value)
{
    if (mPopUp && value >= 1 && GetNSMenu() && value <= GetNSMenu()->nbOfItems())
        mPopUp->selectItemAtIndex(value - 1);
}

SInt32 CPPopUpButton::GetValue()
{
    return mPopUp ? mPopUp->indexOfSelectedItem() + 1 : 0;
}

CPPullDownButton::CPPullDownButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                                   CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                   SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPopUpButton(true, 0, target, broadcaster, command, window, container, id, left, top, width, height,
                    autoresize)
{
}

CPPullDownButton::CPPullDownButton(SInt16 menuID, CPCommandHandler* target, CPBroadcaster* broadcaster,
                                   CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                   SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPopUpButton(true, menuID, target, broadcaster, command, window, container, id, left, top, width, height,
                    autoresize)
{
}

bool CPPullDownButton::HandleItem(SInt16 position)
{
    if (CPPopUpPeer* p = GetNSPopUpButton(); p && position >= 1)
        p->selectItemAtIndex(position - 1);
    Perform();
    return true;
}

void CPPullDownButton::SetText(ConstStr255Param text)
{
    if (CPPopUpPeer* p = GetNSPopUpButton())
        p->setTitle(text);
}

void CPPullDownButton::SetValue(SInt32 value)
{
    if (CPPopUpPeer* p = GetNSPopUpButton(); p && value >= 1 && GetNSMenu() && value < GetNSMenu()->nbOfItems())
        p->selectItemAtIndex(value);
}

SInt32 CPPullDownButton::GetValue()
{
    CPPopUpPeer* p = GetNSPopUpButton();
    return p ? std::max<SInt32>(0, p->indexOfSelectedItem()) : 0;
}

CPImagePullDownButton::CPImagePullDownButton(ConstStr255Param imageName, ConstStr255Param toolTip,
                                             CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                                             CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                             SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPullDownButton(target, broadcaster, command, window, container, id, left, top, width, height, autoresize)
{
    GetNSPopUpButton()->setImageName(imageName);
    GetNSPopUpButton()->setToolTip(toolTip);
}

CPImagePullDownButton::CPImagePullDownButton(ConstStr255Param imageName, ConstStr255Param toolTip, SInt16 menuID,
                                             CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                                             CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                             SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPullDownButton(menuID, target, broadcaster, command, window, container, id, left, top, width, height,
                       autoresize)
{
    GetNSPopUpButton()->setImageName(imageName);
    GetNSPopUpButton()->setToolTip(toolTip);
}
