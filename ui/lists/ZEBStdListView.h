// ZEBStdListView: the list of the standard list. Its lines are rows of an account's
// operations (an operation, one of its sub-operations or a split operation's complement
// line) that the deriving module keeps; it reads each row's records before the row is
// drawn, writes the cells of every catalogue column, draws the status, note and
// attachment pictures, colours rows by the owner's colour mode with the group's colours,
// follows the group's list settings and keeps the selection across a new sort.
#pragma once

#include <vector>

#include "records/Operation.h"
#include "records/SousOperation.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/lists/ZEBStdListOwner.h"

class ZEBStdListView : public CPListWithHeaderView {
public:
    ZEBStdListView(ZEBStdListOwner* owner, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                   SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, ZEBStdListHeader* header);
    ~ZEBStdListView() override;

    ZEBStdListOwner* GetOwner() const { return mOwner; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    CPListHeader* GetHeader() override;
    void PrepareLine(SInt32 line) override;
    void DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected) override;
    void DrawLineBackground(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected) override;
    void PrepareCell(CPGraphicEnv& env, SInt32 line) override;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;

    // The row of a line (1-based); supplied by the deriving module.
    virtual bool GetRow(SInt32 line, ZEBStdListData& row) = 0;
    virtual bool FindRow(const ZEBStdListData& row, SInt32& line) = 0;
    // The records of a line's row; false when there is no row.
    virtual bool GetRowData(SInt32 line, UInt8& kind, ZEBCompte*& account, Operation& operation, SInt32& operationId,
                            SousOperation& sousOperation, SInt32& sousOperationId, bool& open);
    virtual void SaveSelection(std::vector<ZEBStdListData>& rows);
    virtual void RestoreSelection(const std::vector<ZEBStdListData>& rows);
    // The group opened (true) or closed (false); nothing in the base.
    virtual void GroupChanged(bool) {}

private:
    ZEBStdListOwner* mOwner;
    UInt8 mKind = 0;
    ZEBCompte* mAccount = nullptr;
    Operation mOperation;
    SousOperation mSousOperation;
    bool mOpen = false;
    SInt16 mDecimals = 2, mQuantityDecimals = 2;
    bool mThousands = true;
    UInt16 mFontId = 0, mFontSize = 12;
};
