#include "ui/CPWindowOwner.h"

#include "ui/CPWindow.h"

CPWindowOwner::CPWindowOwner(void* data) : mData(data) {}

CPWindowOwner::~CPWindowOwner()
{
    CPWindow* window = mWindow;
    mWindow = nullptr;
    if (!window)
        return;
    if (window->GetOwner() == this)
        window->SetOwner(nullptr);
    if (mOwnsWindow)
        window->Close();
}

bool CPWindowOwner::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command != kCPCloseCommand)
        return false;
    enabled = mWindow != nullptr;
    marked = false;
    return true;
}

bool CPWindowOwner::RunCommand(CPCommand command)
{
    if (command != kCPCloseCommand)
        return false;
    CloseWindow();   // this owner is gone afterwards
    return true;
}

void* CPWindowOwner::GetData() { return mData; }
void CPWindowOwner::SetWindow(CPWindow* window) { mWindow = window; }
CPWindow* CPWindowOwner::GetWindow() { return mWindow; }
void CPWindowOwner::SetOwnsWindow(bool owns) { mOwnsWindow = owns; }

bool CPWindowOwner::CloseWindow()
{
    bool owned = mOwnsWindow;
    DeleteSelf();
    return !owned;
}

void CPWindowOwner::DeleteSelf()
{
    delete this;
}

void CPWindowOwner::WindowKilled()
{
    if (mWindow && mWindow->WasMain())
        Deactivate();
    mWindow = nullptr;
}

void CPWindowOwner::CallWindowHook()
{
    if (mWindow)
        mWindow->WindowHook();
}

bool CPWindowOwner::OwnerQuery() { return false; }
void CPWindowOwner::WindowBecameMain() { Activate(); }
void CPWindowOwner::WindowResignedMain() { Deactivate(); }
void CPWindowOwner::Activate() {}
void CPWindowOwner::Deactivate() {}
