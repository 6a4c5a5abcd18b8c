#include "core/CPAction.h"

CPPlatformAction::~CPPlatformAction() = default;

CPAction::CPAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex)
    : mUndoListID(undoListID), mUndoIndex(undoIndex), mRedoListID(redoListID), mRedoIndex(redoIndex)
{
}

CPAction::~CPAction() = default;

bool CPAction::Do() { return false; }
bool CPAction::Undo() { return false; }
bool CPAction::Redo() { return false; }

void CPAction::SetUndoText(SInt16 listID, SInt16 index)
{
    mUndoListID = listID;
    mUndoIndex = index;
}

void CPAction::SetRedoText(SInt16 listID, SInt16 index)
{
    mRedoListID = listID;
    mRedoIndex = index;
}
