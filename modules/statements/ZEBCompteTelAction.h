// ZEBCompteTelAction: the base of the undoable actions of the statement page. Beside
// the account's journal of operation changes it journals the bank lines it takes out
// of the lines to check or marks as added, so that Undo and Redo bring the account and
// the lines back together. It keeps the lines and rows selected when it was made.
#pragma once

#include <functional>
#include <vector>

#include "account/actions/ZEBCompteAction.h"
#include "statements/ZEBStatementLineStore.h"
#include "ui/lists/ZEBStdListOwner.h"

class ZEBCompteTel;

// One change of the lines: kind 1 taken, 2 marked added; the line's index in allLines.
struct ZEBCompteTelActionItem {
    UInt16 changeKind = 0;
    UInt16 lineIndex = 0;
};

constexpr UInt16 kZEBTelLineTaken = 1;
constexpr UInt16 kZEBTelLineMarkedAdded = 2;
constexpr SInt16 kZEBTelUndoTexts = 410;

class ZEBCompteTelAction : public ZEBCompteAction {
public:
    ZEBCompteTelAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                       ZEBCompteTel& module);
    ~ZEBCompteTelAction() override;

    // The lines come back (selected as when the action was made), then the account.
    bool Undo() override;
    // The lines are taken or marked again, then the account.
    bool Redo() override;

    virtual void TakeLine(const ZEBInternetDataItem& line);
    virtual void MarkLineAdded(const ZEBInternetDataItem& line);
    // What the action reconciled of the card line being reconciled (subtracted from the
    // module's cardDone now, given back by Undo).
    void SubtractCardDone(double amount);

    ZEBCompteTel& GetModule() const { return mModule; }
    const std::vector<ZEBInternetDataItem>& GetSelectedLines() const { return mSelectedLines; }
    const std::vector<ZEBStdListData>& GetSelectedRows() const { return mSelectedRows; }
    const std::vector<ZEBCompteTelActionItem>& GetLineJournal() const { return mLineJournal; }

protected:
    // Runs Do's steps: when they throw, or answer false after changes, the account's
    // journal is replayed backwards and the lines taken or marked come back, so that
    // nothing is left beyond undo; the error goes on to the undo handler.
    bool DoSteps(const std::function<bool()>& steps);
    // The operation a selected row stands for (its parent for a sub-operation row).
    static UInt32 RowOperationId(const ZEBStdListData& row) { return UInt32(row.operationId); }

    ZEBCompteTel& mModule;

private:
    void RestoreLines();
    void ReselectSnapshot();

    std::vector<ZEBCompteTelActionItem> mLineJournal;
    std::vector<ZEBInternetDataItem> mSelectedLines;
    std::vector<ZEBStdListData> mSelectedRows;
    double mCardDone = 0;
};
