#include "modules/statements/ZEBCompteTelAction.h"

#include "account/ZEBCompte.h"
#include "core/collections/CPBroadcastArray.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/statements/ZEBCompteTel.h"

ZEBCompteTelAction::ZEBCompteTelAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                                       ZEBCompteTel& module)
    : ZEBCompteAction(undoListID, undoIndex, redoListID, redoIndex, module.GetCompte()), mModule(module)
{
    for (UInt32 index : mModule.GetSelectedLines()) {
        ZEBInternetDataItem line;
        if (mModule.GetDisplayedLine(index, line))
            mSelectedLines.push_back(line);
    }
    auto& rows = mModule.GetOperationRows();
    for (UInt32 index : mModule.GetSelectedRows())
        if (index >= 1 && index <= rows.GetCount())
            mSelectedRows.push_back(rows.GetItem(index));
}

ZEBCompteTelAction::~ZEBCompteTelAction() = default;

void ZEBCompteTelAction::TakeLine(const ZEBInternetDataItem& line)
{
    const UInt32 index = mModule.TakeLine(line);
    if (index > 0 && index <= 0xFFFF)
        mLineJournal.push_back(ZEBCompteTelActionItem{kZEBTelLineTaken, UInt16(index)});
    // The line leaves the store as soon as the account holds what was made of it.
    mModule.WriteStore();
}

void ZEBCompteTelAction::MarkLineAdded(const ZEBInternetDataItem& line)
{
    // A line marked already keeps its mark when this action is undone.
    const bool marked = line.markedAdded;
    const UInt32 index = mModule.SetLineAdded(line, true);
    if (!marked && index > 0 && index <= 0xFFFF)
        mLineJournal.push_back(ZEBCompteTelActionItem{kZEBTelLineMarkedAdded, UInt16(index)});
    mModule.WriteStore();
}

void ZEBCompteTelAction::SubtractCardDone(double amount)
{
    mCardDone += amount;
    mModule.SetCardDone(mModule.GetCardDone() - amount);
}

void ZEBCompteTelAction::RestoreLines()
{
    CPStackArrayLoad batch(mModule.GetDisplayedLines());
    for (auto item = mLineJournal.rbegin(); item != mLineJournal.rend(); ++item) {
        if (item->changeKind == kZEBTelLineTaken)
            mModule.RestoreLine(item->lineIndex);
        else if (item->changeKind == kZEBTelLineMarkedAdded)
            mModule.SetLineAddedAt(item->lineIndex, false);
    }
    if (mCardDone != 0)
        mModule.SetCardDone(mModule.GetCardDone() + mCardDone);
}

void ZEBCompteTelAction::ReselectSnapshot()
{
    std::vector<UInt32> lines;
    ZEBInternetLines& shown = mModule.GetDisplayedLines();
    for (const ZEBInternetDataItem& line : mSelectedLines)
        if (const UInt32 index = mModule.FindLine(shown, line.position))
            lines.push_back(index);
    mModule.SelectLines(lines);
    ZEBCompteTel::RowList rows;
    auto& all = mModule.GetOperationRows();
    for (const ZEBStdListData& row : mSelectedRows)
        for (UInt32 i = 1; i <= all.GetCount(); ++i)
            if (ZEBStdListOwner::EqualKeys(all.GetItem(i), row)) {
                rows.push_back(i);
                break;
            }
    mModule.SelectRows(rows);
}

bool ZEBCompteTelAction::Undo()
{
    // The lines are back in the store before the account's change goes: a kill between
    // the two loses nothing.
    RestoreLines();
    mModule.WriteStore();
    const bool done = ZEBCompteAction::Undo();
    ReselectSnapshot();
    return done;
}

bool ZEBCompteTelAction::Redo()
{
    {
        CPStackArrayLoad batch(mModule.GetDisplayedLines());
        ZEBInternetLines& all = mModule.GetAllLines();
        for (const ZEBCompteTelActionItem& item : mLineJournal) {
            if (item.lineIndex == 0 || item.lineIndex > all.GetCount())
                continue;
            if (item.changeKind == kZEBTelLineTaken)
                mModule.TakeLine(all.GetItem(item.lineIndex));
            else if (item.changeKind == kZEBTelLineMarkedAdded)
                mModule.SetLineAddedAt(item.lineIndex, true);
        }
        if (mCardDone != 0)
            mModule.SetCardDone(mModule.GetCardDone() - mCardDone);
    }
    const bool done = ZEBCompteAction::Redo();
    mModule.WriteStore();
    return done;
}

bool ZEBCompteTelAction::DoSteps(const std::function<bool()>& steps)
{
    // On a failure the lines go back to the store before the account's changes are
    // undone, so that a kill between the two loses nothing.
    auto giveBack = [this] {
        RestoreLines();
        mModule.WriteStore();
        mLineJournal.clear();
        mCardDone = 0;
    };
    bool done = false;
    try {
        done = steps();
    } catch (...) {
        giveBack();
        if (CountItems() > 0) {
            try {
                ZEBCompteAction::Undo();
            } catch (...) {
            }
        }
        throw;
    }
    if (!done) {
        giveBack();
        if (CountItems() > 0)
            ZEBCompteAction::Undo();
        return false;
    }
    // The lines dealt with leave the store with the account's change.
    mModule.WriteStore();
    return true;
}
