// CPAction: one undoable edit. Subclasses do, undo and redo the edit and name it in
// the Edit menu by two string-list entries: the text while it can be undone and the
// text while it can be redone.
#pragma once

#include "core/CPTypes.h"

// The platform's side of an action: nothing here.
class CPPlatformAction {
public:
    virtual ~CPPlatformAction();
};

class CPAction : public CPPlatformAction {
public:
    CPAction(SInt16 undoListID = 0, SInt16 undoIndex = 0, SInt16 redoListID = 0, SInt16 redoIndex = 0);
    ~CPAction() override;

    // Each answers success; false in this base.
    virtual bool Do();
    virtual bool Undo();
    virtual bool Redo();

    SInt16 GetUndoListID() const { return mUndoListID; }
    SInt16 GetUndoIndex() const { return mUndoIndex; }
    SInt16 GetRedoListID() const { return mRedoListID; }
    SInt16 GetRedoIndex() const { return mRedoIndex; }
    void SetUndoText(SInt16 listID, SInt16 index);
    void SetRedoText(SInt16 listID, SInt16 index);

private:
    SInt16 mUndoListID;
    SInt16 mUndoIndex;
    SInt16 mRedoListID;
    SInt16 mRedoIndex;
};
