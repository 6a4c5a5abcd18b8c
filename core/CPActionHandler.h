// CPActionHandler: keeps the one last undoable action of its owner (usually a module)
// and answers command 11, the Edit menu's Undo/Redo item. Only the last action can be
// undone: submitting a new one discards the previous one.
#pragma once

#include <memory>

#include "core/CPAction.h"
#include "core/CPCommandHandler.h"

class CPActionHandler : public CPCommandHandler {
public:
    explicit CPActionHandler(void* owner = nullptr);
    ~CPActionHandler() override;
    CPActionHandler(const CPActionHandler&) = delete;
    CPActionHandler& operator=(const CPActionHandler&) = delete;

    // Takes ownership of the action and does it. Kept (undoable) when Do succeeds;
    // otherwise deleted, and a thrown error is reported by alert (code 0: silently).
    // Never throws. A null action gives false.
    virtual bool SubmitAction(CPAction* action);
    // Whether the last action submitted failed with an error (then reported), rather than
    // answering that it did nothing.
    bool LastSubmitFailed() const { return mLastFailed; }
    // Keeps an action already done (takes ownership).
    virtual void SetAction(CPAction* action);
    virtual void ClearAction();
    // Exceptions of the action's Undo and Redo pass to the caller.
    virtual bool Undo();
    virtual bool Redo();

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    void* GetOwner() const { return mOwner; }
    CPAction* GetAction() const { return mAction.get(); }
    bool CanUndo() const { return mCanUndo; }
    bool CanRedo() const { return mCanRedo; }

private:
    void* mOwner;
    std::unique_ptr<CPAction> mAction;
    bool mCanUndo = false;
    bool mCanRedo = false;
    bool mLastFailed = false;
};
