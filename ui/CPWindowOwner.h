// CPWindowOwner: the command handler that owns a window. The window passes it its
// commands, keys, activation and the decision whether it may close; when the owner owns
// its window, the window goes with it.
#pragma once

#include "core/CPCommandHandler.h"

class CPWindow;

constexpr CPCommand kCPCloseCommand = 4;

class CPWindowOwner : public CPCommandHandler {
public:
    explicit CPWindowOwner(void* data);
    ~CPWindowOwner() override;
    CPWindowOwner(const CPWindowOwner&) = delete;
    CPWindowOwner& operator=(const CPWindowOwner&) = delete;

    // Command 4 (close): handled, enabled when there is a window.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    // Command 4 runs CloseWindow.
    bool RunCommand(CPCommand command) override;

    virtual void* GetData();
    virtual void SetWindow(CPWindow* window);
    virtual CPWindow* GetWindow();
    virtual void SetOwnsWindow(bool owns);
    bool OwnsWindow() const { return mOwnsWindow; }
    // Deletes the owner; true when it did not own its window (the caller lets it close).
    virtual bool CloseWindow();
    virtual void DeleteSelf();
    virtual void WindowKilled();
    virtual void CallWindowHook();
    virtual bool OwnerQuery();
    virtual void WindowBecameMain();
    virtual void WindowResignedMain();
    virtual void Activate();
    virtual void Deactivate();

private:
    CPWindow* mWindow = nullptr;
    bool mOwnsWindow = false;
    void* mData;
};
