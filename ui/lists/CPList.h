// CPList: the model side of every line list. It counts lines and follows one source,
// a broadcasting array ('ARAY') or a resource set ('RSRC'), so that the concrete list's
// lines track the source's changes. Lines are 0-based here: line i shows item i + 1.
#pragma once

#include "core/CPListener.h"
#include "core/CPTypes.h"

class CPBroadcastArray;
class CPResourceSet;

class CPList : public CPListener {
public:
    CPList();
    explicit CPList(CPBroadcastArray* collection);
    explicit CPList(CPResourceSet* set);
    ~CPList() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Listens to the source and takes its count; the other source is forgotten.
    virtual void SetCollection(CPBroadcastArray* collection);
    virtual bool GetCollection(CPBroadcastArray*& collection);
    virtual void SetResourceSet(CPResourceSet* set);
    virtual bool GetResourceSet(CPResourceSet*& set);
    virtual SInt32 CountLines() { return 0; }
    // Adds or removes lines at 0 to reach count; answers the new count.
    virtual SInt32 SetLineCount(SInt32 count);
    virtual void Clear() { SetLineCount(0); }
    // Both answer the former updating flag; EndUpdate recounts an attached collection.
    virtual bool BeginUpdate();
    virtual bool EndUpdate();
    virtual SInt32 AddLines(SInt32 count, SInt32 at);
    virtual SInt32 RemoveLines(SInt32 count, SInt32 at);
    virtual bool AllowsReordering() { return mAllowsReordering; }
    virtual void SetAllowsReordering(bool allows);
    virtual void BeginMoves() {}
    virtual void EndMoves() {}
    // Moves item from + 1 to position to + 1 of the source.
    virtual void MoveLine(SInt32 from, SInt32 to);
    virtual bool GetSecondFlag() { return mSecondFlag; }
    virtual void SetSecondFlag(bool flag) { mSecondFlag = flag; }
    virtual bool GetThirdFlag() { return mThirdFlag; }
    virtual void SetThirdFlag(bool flag) { mThirdFlag = flag; }
    virtual void LineChanged(SInt32 line) = 0;
    virtual void LinesChanged() = 0;

    bool IsUpdating() const { return mUpdating; }

private:
    CPBroadcastArray* mCollection = nullptr;
    CPResourceSet* mResourceSet = nullptr;
    bool mUpdating = false;
    bool mAllowsReordering = false;
    bool mSecondFlag = false;
    bool mThirdFlag = false;
};
