#include "modules/base/ZEBWindow.h"

#include "account/ZEBContainer.h"
#include "records/prefs/ZEBWindowPosSet.h"

ZEBWindow::ZEBWindow(ZEBWindowPosSet* positions, SInt16 windowID, CPWindowOwner* owner, UInt8 kind,
                     const PString* title, UInt32 attributes, const Rect* frame)
    : CPWindow(owner, kind, title, attributes, frame), mWindowID(windowID), mKind(windowID), mPositions(positions)
{
    if (ZEBContainer* container = ZEBContainer::GetCurrent()) {
        container->AddModuleWindow(this, IsGroupAccountsWindow());
        mRegistered = true;
    }
}

ZEBWindow::~ZEBWindow()
{
    // A window deleted without being killed leaves the container all the same.
    if (mRegistered)
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->RemoveModuleWindow(this);
}

void ZEBWindow::Kill()
{
    if (mRegistered) {
        mRegistered = false;
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->RemoveModuleWindow(this);
    }
    try {
        SavePosition();
    } catch (...) {
        // A frame that cannot be written is only not remembered.
    }
    CPWindow::Kill();
}

void ZEBWindow::SetTitle(ConstStr255Param title)
{
    CPWindow::SetTitle(title);
    if (mRegistered)
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->ModuleWindowRetitled(this);
}

void ZEBWindow::SavePosition()
{
    if (!mPositions)
        return;
    PString title;
    GetTitle(title);
    mPositions->SaveFrame(mWindowID, GetFrame(), title);
}

bool ZEBWindow::RestorePosition()
{
    Rect frame = GetFrame();
    const bool found = mPositions && mPositions->RestoreFrame(mWindowID, frame);
    ConstrainToScreen(frame);
    SetFrame(frame);
    return found;
}

void ZEBWindow::BecameMain()
{
    CPWindow::BecameMain();
    if (ZEBContainer* container = ZEBContainer::GetCurrent())
        container->SetMainModuleWindow(this);
}

void ZEBWindow::ResignedMain()
{
    CPWindow::ResignedMain();
    if (ZEBContainer* container = ZEBContainer::GetCurrent())
        container->ResignMainModuleWindow(this);
}
