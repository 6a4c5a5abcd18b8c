#include "modules/statements/ZEBCompteTelAction.h"

#include <algorithm>
#include <unordered_map>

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
        mLineJournal.push_back(ZEBCompteTelActionItem{kZEBTelLineTaken, UInt16(index), CountItems()});
    // The line leaves the store as soon as the account holds what was made of it.
    if (!mStoreHeld)
        mModule.WriteStore();
}

void ZEBCompteTelAction::MarkLineAdded(const ZEBInternetDataItem& line)
{
    // A line marked already keeps its mark when this action is undone.
    const bool marked = line.markedAdded;
    const UInt32 index = mModule.SetLineAdded(line, true);
    if (!marked && index > 0 && index <= 0xFFFF)
        mLineJournal.push_back(ZEBCompteTelActionItem{kZEBTelLineMarkedAdded, UInt16(index), CountItems()});
    if (!mStoreHeld)
        mModule.WriteStore();
}

ZEBInternetDataItem ZEBCompteTelAction::TakenLine(const ZEBInternetDataItem& line) const
{
    ZEBInternetDataItem taken = line;
    if (mModule.IsCardMode())
        taken.takenInCard = true;
    else
        taken.taken = true;
    return taken;
}

ZEBInternetDataItem ZEBCompteTelAction::MarkedLine(const ZEBInternetDataItem& line)
{
    ZEBInternetDataItem marked = line;
    marked.markedAdded = true;
    return marked;
}

void ZEBCompteTelAction::WriteExpected(const std::function<std::vector<std::string>()>& witness)
{
    if (mExpected.empty())
        return;
    const std::vector<ZEBInternetDataItem> after = std::move(mExpected);
    mExpected.clear();
    mModule.BeginStep(after, witness());
}

void ZEBCompteTelAction::AddOperation(Operation& op, UInt32& outId)
{
    WriteExpected([&] { return mModule.AdditionWitness(op); });
    ZEBCompteAction::AddOperation(op, outId);
}

void ZEBCompteTelAction::ModifyOperation(UInt32 id, Operation& op, bool follow)
{
    WriteExpected([&] { return mModule.ChangeWitness(id, op); });
    ZEBCompteAction::ModifyOperation(id, op, follow);
}

void ZEBCompteTelAction::DeleteOperation(UInt32 id)
{
    WriteExpected([&] { return mModule.DeletionWitness(id); });
    ZEBCompteAction::DeleteOperation(id);
}

std::vector<ZEBCompteTel::StepPart> ZEBCompteTelAction::ReplayParts(bool undo)
{
    ZEBInternetLines& all = mModule.GetAllLines();
    const bool card = mModule.IsCardMode();
    // Runs of line changes made after the same account entries, in replay order.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t j = 0; j < mLineJournal.size(); ++j)
        if (runs.empty() || mLineJournal[j].accountItems != mLineJournal[runs.back().first].accountItems)
            runs.emplace_back(j, j + 1);
        else
            runs.back().second = j + 1;
    if (undo)
        std::reverse(runs.begin(), runs.end());
    std::vector<ZEBCompteTel::StepPart> parts;
    std::unordered_map<UInt32, std::pair<size_t, size_t>> placed;   // line: part, slot
    bool writes = false;
    for (const auto& [first, last] : runs) {
        const UInt32 to = mLineJournal[first].accountItems;
        const UInt32 from = first == 0 ? 0 : mLineJournal[first - 1].accountItems;
        ZEBCompteTel::StepPart part;
        part.witness = ReplayWitness(undo, from, to);
        if (part.witness.empty())
            part.witness = {"T"};
        else
            writes = true;
        parts.push_back(part);
        for (size_t k = first; k < last; ++k) {
            const size_t j = undo ? last - 1 - (k - first) : k;
            const ZEBCompteTelActionItem& item = mLineJournal[j];
            if (item.lineIndex == 0 || item.lineIndex > all.GetCount())
                continue;
            auto found = placed.find(item.lineIndex);
            if (found == placed.end()) {
                parts.back().after.push_back(all.GetItem(item.lineIndex));
                found = placed.emplace(item.lineIndex, std::make_pair(parts.size() - 1, parts.back().after.size() - 1))
                            .first;
            }
            ZEBInternetDataItem& line = parts[found->second.first].after[found->second.second];
            if (item.changeKind == kZEBTelLineTaken)
                (card ? line.takenInCard : line.taken) = !undo;
            else if (item.changeKind == kZEBTelLineMarkedAdded)
                line.markedAdded = !undo;
        }
    }
    if (!writes)
        parts.clear();
    return parts;
}

std::vector<std::string> ZEBCompteTelAction::ReplayWitness(bool undo, UInt32 from, UInt32 to)
{
    // The entries' first change of an operation: a redo writes it first, an undo last,
    // so that the lines leave once the account holds anything made of them and come
    // back once it holds nothing.
    to = std::min(to, CountItems());
    for (UInt32 index = from + 1; index <= to; ++index) {
        const ZEBCompteActionItem item = GetItem(index);
        switch (item.kind) {
        case kZEBActionOperationAdded:
        case kZEBActionOperationDeleted:
            if (undo == (item.kind == kZEBActionOperationAdded)) {
                // Only a live operation is deleted by the replay.
                Operation current;
                mAccount.GetOperation(item.operationId, current);
                if (current.header.deleted || current.header.dataID == 0)
                    continue;
                return mModule.DeletionWitness(item.operationId);
            }
            return mModule.AdditionWitness(item.operation);
        case kZEBActionOperationModified: return mModule.ChangeWitness(item.operationId, item.operation);
        default: break;
        }
    }
    return {};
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

bool ZEBCompteTelAction::ReplayBackward(bool rollback)
{
    // The lines come back with the account's change, the step's records telling after
    // a kill which side the account holds.
    const std::vector<ZEBCompteTel::StepPart> parts = ReplayParts(true);
    if (!parts.empty())
        mModule.BeginStep(parts);
    RestoreLines();
    if (parts.empty())
        mModule.WriteStore();
    bool done = false;
    try {
        if (rollback)
            Rollback();
        done = rollback || ZEBCompteAction::Undo();
    } catch (...) {
        mModule.EndStep();
        throw;
    }
    mModule.EndStep();
    return done;
}

bool ZEBCompteTelAction::Undo()
{
    const bool done = ReplayBackward();
    ReselectSnapshot();
    return done;
}

bool ZEBCompteTelAction::Redo()
{
    const std::vector<ZEBCompteTel::StepPart> parts = ReplayParts(false);
    if (!parts.empty())
        mModule.BeginStep(parts);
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
    bool done = false;
    try {
        done = ZEBCompteAction::Redo();
    } catch (...) {
        mModule.EndStep();
        throw;
    }
    mModule.EndStep();
    return done;
}

void ZEBCompteTelAction::SettleStep()
{
    mExpected.clear();
    if (!mModule.IsStepPending())
        return;
    const bool held = mModule.AccountHolds(mModule.GetStepWitness());
    const std::vector<ZEBInternetDataItem> after = mModule.GetStepChanges();
    mModule.ForgetStep();
    if (!held)
        return;
    // The account took the write: the lines are dealt with as it holds them, so that
    // they come back with its undo.
    ZEBInternetLines& all = mModule.GetAllLines();
    for (const ZEBInternetDataItem& expected : after) {
        const UInt32 index = mModule.FindLine(all, expected.position);
        if (index == 0)
            continue;
        const ZEBInternetDataItem line = all.GetItem(index);
        if ((expected.taken && !line.taken) || (expected.takenInCard && !line.takenInCard))
            TakeLine(line);
        else if (expected.markedAdded && !line.markedAdded)
            MarkLineAdded(line);
    }
}

bool ZEBCompteTelAction::DoSteps(const std::function<bool()>& steps, bool endStep)
{
    // On a failure the account's changes are undone and the lines come back together.
    auto rollBack = [this](bool quiet) {
        SettleStep();
        if (CountItems() > 0) {
            try {
                ReplayBackward(true);
            } catch (...) {
                if (!quiet) {
                    mLineJournal.clear();
                    mCardDone = 0;
                    throw;
                }
            }
        } else {
            RestoreLines();
            mModule.WriteStore();
        }
        mLineJournal.clear();
        mCardDone = 0;
    };
    bool done = false;
    try {
        done = steps();
    } catch (...) {
        rollBack(true);
        throw;
    }
    if (!done) {
        rollBack(false);
        return false;
    }
    // The lines dealt with leave the store with the account's change.
    mExpected.clear();
    if (endStep)
        mModule.EndStep();
    return true;
}
