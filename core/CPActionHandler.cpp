#include "core/CPActionHandler.h"

#include "core/CPException.h"

CPActionHandler::CPActionHandler(void* owner) : mOwner(owner) {}

CPActionHandler::~CPActionHandler() = default;

bool CPActionHandler::SubmitAction(CPAction* action)
{
    if (action && action == mAction.get())
        (void)mAction.release();   // resubmitting the kept action: do not delete it twice
    std::unique_ptr<CPAction> submitted(action);
    ClearAction();
    if (!submitted)
        return false;
    bool done = false;
    mLastFailed = !CPCatchAndAlert([&] { done = submitted->Do(); });
    if (!done)
        return false;   // the action is deleted on the way out
    SetAction(submitted.release());
    return true;
}

void CPActionHandler::SetAction(CPAction* action)
{
    mAction.reset(action);
    mCanUndo = true;
    mCanRedo = false;
}

void CPActionHandler::ClearAction()
{
    mAction.reset();
    mCanUndo = false;
    mCanRedo = false;
}

bool CPActionHandler::Undo()
{
    if (!mCanUndo || !mAction) {
        mCanUndo = mCanRedo = false;
        return false;
    }
    // Dead until the undo answers: an exception leaves nothing to undo or redo.
    mCanUndo = mCanRedo = false;
    mCanRedo = mAction->Undo();
    return mCanRedo;
}

bool CPActionHandler::Redo()
{
    if (!mCanRedo || !mAction) {
        mCanUndo = mCanRedo = false;
        return false;
    }
    mCanUndo = mCanRedo = false;
    mCanUndo = mAction->Redo();
    return mCanUndo;
}

bool CPActionHandler::GetCommandState(CPCommand command, bool& enabled, bool&)
{
    if (command != kCPUndoCommand)
        return false;
    PString text(271, 1);   // "Annuler"
    enabled = false;
    // An action that names no undo (a copy, an export) leaves nothing to undo.
    if (mAction && mCanUndo && mAction->GetUndoListID() != 0) {
        text = PString(mAction->GetUndoListID(), mAction->GetUndoIndex());
        enabled = true;
    } else if (mAction && mCanRedo && mAction->GetRedoListID() != 0) {
        text = PString(mAction->GetRedoListID(), mAction->GetRedoIndex());
        enabled = true;
    }
    SetCommandText(kCPUndoCommand, text);
    return true;
}

bool CPActionHandler::RunCommand(CPCommand command)
{
    if (command != kCPUndoCommand)
        return false;
    if (mCanUndo && mAction && mAction->GetUndoListID() != 0)
        Undo();
    else if (mCanRedo && mAction && mAction->GetRedoListID() != 0)
        Redo();
    return true;
}
