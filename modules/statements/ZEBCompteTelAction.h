// ZEBCompteTelAction: the base of the undoable actions of the statement page. Beside
// the account's journal of operation changes it journals the bank lines it takes out
// of the lines to check or marks as added, so that Undo and Redo bring the account and
// the lines back together. It keeps the lines and rows selected when it was made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/actions/ZEBCompteAction.h"
#include "statements/ZEBStatementLineStore.h"
#include "ui/lists/ZEBStdListOwner.h"

#include "modules/statements/ZEBCompteTel.h"

// One change of the lines: kind 1 taken, 2 marked added; the line's index in allLines.
struct ZEBCompteTelActionItem {
    UInt16 changeKind = 0;
    UInt16 lineIndex = 0;
    UInt32 accountItems = 0;   // entries of the account's journal when it was made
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
    // The line as TakeLine and MarkLineAdded leave it.
    ZEBInternetDataItem TakenLine(const ZEBInternetDataItem& line) const;
    static ZEBInternetDataItem MarkedLine(const ZEBInternetDataItem& line);

    // The journalled calls: the first after ExpectLines writes the step's lines into
    // the store with the witness of its own write, then writes.
    void AddOperation(Operation& op, UInt32& outId) override;
    void ModifyOperation(UInt32 id, Operation& op, bool follow) override;
    void DeleteOperation(UInt32 id) override;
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
    // nothing is left beyond undo; the error goes on to the undo handler. Lines dealt
    // with leave the store with the account's change.
    // With endStep false, a step the steps leave pending stays so (the caller ends it once
    // the account's change is final).
    bool DoSteps(const std::function<bool()>& steps, bool endStep = true);
    // The lines the next account write changes, as they will be once they are dealt
    // with: a kill after that write and before the store's finds them so in the store.
    void ExpectLines(std::vector<ZEBInternetDataItem> after) { mExpected = std::move(after); }
    // While held, the lines taken or marked are not written into the store each time: a
    // step that covers them all writes them once as it ends.
    void HoldStoreWrites(bool hold) { mStoreHeld = hold; }
    // The operation a selected row stands for (its parent for a sub-operation row).
    static UInt32 RowOperationId(const ZEBStdListData& row) { return UInt32(row.operationId); }

    ZEBCompteTel& mModule;

private:
    void RestoreLines();
    void ReselectSnapshot();
    // The step of the lines expected, before an account write whose witness is given.
    void WriteExpected(const std::function<std::vector<std::string>()>& witness);
    // The lines as a replay of the journal leaves them, in parts: the changes of lines
    // made after the same account entries, with the witness of the replay's write of
    // the first operation entry among them. Empty when the replay writes none.
    std::vector<ZEBCompteTel::StepPart> ReplayParts(bool undo);
    std::vector<std::string> ReplayWitness(bool undo, UInt32 from, UInt32 to);
    // Undo's replay: the lines come back in the store with the account's change.
    bool ReplayBackward(bool rollback = false);
    // A step left pending by a failure: the lines as the account holds it.
    void SettleStep();

    std::vector<ZEBCompteTelActionItem> mLineJournal;
    std::vector<ZEBInternetDataItem> mSelectedLines;
    std::vector<ZEBStdListData> mSelectedRows;
    double mCardDone = 0;
    std::vector<ZEBInternetDataItem> mExpected;
    bool mStoreHeld = false;
};
