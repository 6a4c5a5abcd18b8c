#include "reports/group/ZEBBudgetAction.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "core/CPMemory.h"
#include "core/CPServices.h"
#include "core/collections/CPArray_T.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "storage/CPResourceStorage.h"
#include "ui/tables/CPTable.h"
#include "reports/group/ZEBUserBudget.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

bool ZEBBudgetIsFormula(const PString& text)
{
    for (SInt16 k = 1; k <= text.GetLength(); ++k)
        if (std::strchr("+-/*()", char(text.Data()[k])) && text.Data()[k] != 0)
            return true;
    return false;
}

std::vector<std::vector<PString>> ZEBBudgetClipboardLines(const std::string& text, size_t cap)
{
    std::vector<std::vector<PString>> lines(1);
    if (text.empty() || cap == 0)
        return lines;
    Handle handle = NewHandle(UInt32(text.size()));
    std::memcpy(*handle, text.data(), text.size());
    CPHandleStream bytes(handle, true);
    CPTabCrStream stream(bytes, true);
    for (;;) {
        const UInt32 before = stream.GetPosition();
        Str255 field = {};
        bool endOfLine = false;
        const bool endOfStream = stream.ReadField(field, endOfLine);
        if (endOfStream && stream.GetPosition() == before)
            break;
        if (lines.back().size() < cap)
            lines.back().push_back(PString(field));
        if (endOfStream)
            break;
        if (endOfLine) {
            if (lines.size() >= cap)
                break;
            lines.emplace_back();
        }
    }
    return lines;
}

// --- Journal -----------------------------------------------------------------------------

ZEBBudgetAction::ZEBBudgetAction(ZEBUserBudget& budget, SInt16 undoIndex, SInt16 redoIndex)
    : CPAction(412, undoIndex, 412, redoIndex), mBudget(budget)
{
}

ZEBBudgetAction::~ZEBBudgetAction() = default;

ZEBBudgetAction::CellState ZEBBudgetAction::ReadState(ResID item, SInt16 month, SInt16 year)
{
    CellState state;
    if (ZEBUserTotaux* totals = mBudget.GetTotaux())
        state.amount = totals->GetBudgetAmount(item, month, year);
    PosteExtraItem extra;
    if (ZEBUserPreferences* group = mBudget.GetGroup();
        group && group->GetBudgetExtra(item, UInt16(month), UInt16(year), extra)) {
        state.hasExtra = true;
        std::memcpy(state.formula, extra.formula, sizeof state.formula);
    }
    return state;
}

void ZEBBudgetAction::WriteState(ResID item, SInt16 month, SInt16 year, const CellState& state)
{
    ZEBUserPreferences* group = mBudget.GetGroup();
    if (!group)
        return;
    if (ZEBUserTotaux* totals = mBudget.GetTotaux())
        totals->SetBudgetAmount(item, month, year, state.amount);
    PosteExtraItem extra;
    const bool exists = group->GetBudgetExtra(item, UInt16(month), UInt16(year), extra);
    if (state.hasExtra || (exists && extra.note != 0)) {
        // The note is not the action's: it stays as it is now.
        if (!exists)
            PosteExtraItem::InitMonth(extra, CPMonth(month), CPYear(year));
        if (state.hasExtra)
            std::memcpy(extra.formula, state.formula, sizeof extra.formula);
        else
            extra.formula[0] = 0;
        group->SetBudgetExtra(item, UInt16(month), UInt16(year), extra);
        return;
    }
    if (!exists)
        return;
    // The month's extra item the action made goes again.
    ZEBUserPostesExtraSet* extras = group->GetPostesExtra();
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras || !extras->SafeReadWithItems(item, header, items))
        return;
    for (UInt32 k = 1; k <= items.GetCount(); ++k) {
        const PosteExtraItem entry = items.GetItem(k);
        if (entry.month == month && entry.year == year) {
            items.RemoveItemAt(k);
            extras->WriteWithItems(item, header, items);
            return;
        }
    }
}

ZEBBudgetAction::JournalItem& ZEBBudgetAction::Touch(ResID item, SInt16 month, SInt16 year)
{
    if (mJournal.empty() || mJournal.back().item != item || mJournal.back().month != month ||
        mJournal.back().year != year) {
        JournalItem entry{item, year, month, ReadState(item, month, year), {}};
        mJournal.push_back(entry);
    }
    return mJournal.back();
}

void ZEBBudgetAction::SetAmount(ResID item, SInt16 month, SInt16 year, double amount)
{
    Touch(item, month, year);
    if (ZEBUserTotaux* totals = mBudget.GetTotaux())
        totals->SetBudgetAmount(item, month, year, amount);
}

void ZEBBudgetAction::SetFormula(ResID item, SInt16 month, SInt16 year, const PString& formula, bool create)
{
    ZEBUserPreferences* group = mBudget.GetGroup();
    if (!group)
        return;
    PosteExtraItem extra;
    if (!group->GetBudgetExtra(item, UInt16(month), UInt16(year), extra)) {
        if (!create)
            return;
        PosteExtraItem::InitMonth(extra, CPMonth(month), CPYear(year));
    }
    Touch(item, month, year);
    const size_t length = std::min<size_t>(size_t(formula.GetLength()), kZEBBudgetFormulaMax);
    extra.formula[0] = UInt8(length);
    std::memcpy(extra.formula + 1, formula.Data() + 1, length);
    group->SetBudgetExtra(item, UInt16(month), UInt16(year), extra);
}

void ZEBBudgetAction::Seal()
{
    for (JournalItem& entry : mJournal)
        entry.next = ReadState(entry.item, entry.month, entry.year);
}

namespace {

// The items' set bracketed by 'RSRC' 2 and 3 around the cells' writes, and those writes
// batched in the group's storage, reaching the file once.
class CellsScope {
public:
    explicit CellsScope(ZEBUserPreferences* group)
        : mPostes(group ? group->GetPostes() : nullptr), mBatch(group ? group->GetResourceStorage() : nullptr),
          mExceptions(std::uncaught_exceptions())
    {
        if (mPostes)
            mPostes->BeginChanges();
    }
    ~CellsScope() noexcept(false)
    {
        if (mEnded)
            return;
        if (std::uncaught_exceptions() > mExceptions) {
            try {
                mBatch.End();
            } catch (...) {
            }
            EndChanges();
            return;
        }
        End();
    }
    CellsScope(const CellsScope&) = delete;
    CellsScope& operator=(const CellsScope&) = delete;
    // Written (or thrown, the storage as before the batch); the set's end sent either way.
    void End()
    {
        mEnded = true;
        try {
            mBatch.End();
        } catch (...) {
            EndChanges();
            throw;
        }
        EndChanges();
    }

private:
    void EndChanges()
    {
        if (CPResourceSet* postes = std::exchange(mPostes, nullptr)) {
            try {
                postes->EndChanges();
            } catch (...) {
            }
        }
    }

    CPResourceSet* mPostes;
    CPResourceStorageBatch mBatch;
    int mExceptions;
    bool mEnded = false;
};

// The grid's changes held, so it is filled once when the action is through.
class TableHold {
public:
    explicit TableHold(CPTable& table) : mTable(&table) { mTable->HoldChanges(); }
    ~TableHold()
    {
        if (mTable) {
            try {
                mTable->ReleaseChanges();
            } catch (...) {
            }
        }
    }
    TableHold(const TableHold&) = delete;
    TableHold& operator=(const TableHold&) = delete;
    void Release() { std::exchange(mTable, nullptr)->ReleaseChanges(); }

private:
    CPTable* mTable;
};

} // namespace

void ZEBBudgetAction::PutBack(size_t first, bool previous) noexcept
{
    try {
        if (previous) {
            for (size_t k = mJournal.size(); k > first; --k)
                WriteState(mJournal[k - 1].item, mJournal[k - 1].month, mJournal[k - 1].year, mJournal[k - 1].previous);
        } else {
            for (size_t k = first; k < mJournal.size(); ++k)
                WriteState(mJournal[k].item, mJournal[k].month, mJournal[k].year, mJournal[k].next);
        }
    } catch (...) {
    }
}

bool ZEBBudgetAction::Batched(const std::function<bool()>& body)
{
    CellsScope batch(mBudget.GetGroup());
    bool result = false;
    try {
        result = body();
    } catch (...) {
        PutBack(0, true);
        throw;
    }
    batch.End();
    return result;
}

bool ZEBBudgetAction::Walk()
{
    TableHold hold(mBudget.GetTable());
    {
        CellsScope batch(mBudget.GetGroup());
        size_t walked = 0;
        try {
            for (auto it = mJournal.rbegin(); it != mJournal.rend(); ++it, ++walked)
                WriteState(it->item, it->month, it->year, it->previous);
        } catch (...) {
            // The cells walked, and the one that failed, as they were.
            PutBack(mJournal.size() - std::min(walked + 1, mJournal.size()), false);
            throw;
        }
        batch.End();
    }
    for (JournalItem& entry : mJournal)
        std::swap(entry.previous, entry.next);
    Rebuild();
    hold.Release();
    return true;
}

bool ZEBBudgetAction::Undo() { return Walk(); }
bool ZEBBudgetAction::Redo() { return Walk(); }

void ZEBBudgetAction::Rebuild()
{
    mBudget.GetTable().Changed();
    mBudget.TableSelectionChanged();
}

// --- Apply -------------------------------------------------------------------------------

ZEBBudgetApplyAction::ZEBBudgetApplyAction(ZEBUserBudget& budget, const PString& text)
    : ZEBBudgetAction(budget, 2, 1), mText(text)
{
}

bool ZEBBudgetApplyAction::Do()
{
    TableHold hold(mBudget.GetTable());
    const bool written = Batched([&] {
        for (const CPTableSelectionItem& cell : mBudget.SelectedCells())
            if (!mBudget.ApplyFormulaToCell(*this, mText, cell.row, cell.column))
                break;
        // Nothing written (a formula refused at the first cell): no step to undo.
        if (mJournal.empty())
            return false;
        Seal();
        return true;
    });
    if (!written)
        return false;
    Rebuild();
    hold.Release();
    return true;
}

// --- Copy --------------------------------------------------------------------------------

ZEBBudgetCopyAction::ZEBBudgetCopyAction(ZEBUserBudget& budget, bool backward, bool toTheEnd)
    : ZEBBudgetAction(budget, 4, 3), mBackward(backward), mForward(!backward), mToTheEnd(toTheEnd)
{
}

bool ZEBBudgetCopyAction::Do()
{
    TableHold hold(mBudget.GetTable());
    const bool written = Batched([&] { return CopyCells(); });
    if (written)
        Rebuild();
    hold.Release();
    return written;
}

bool ZEBBudgetCopyAction::CopyCells()
{
    CPTableView* view = mBudget.GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    ZEBUserPreferences* group = mBudget.GetGroup();
    ZEBUserTotaux* totals = mBudget.GetTotaux();
    if (!selection || !group || !totals || selection->GetKind() == CPTableSelection::kNothing)
        return false;
    const SInt16 rows = view->CountRows(), columns = view->CountColumns();
    bool written = false;
    for (SInt16 r = 1; r <= rows; ++r)
        for (SInt16 c = 1; c <= columns; ++c) {
            if (!selection->IsCellSelected(c, r))
                continue;
            const SInt16 first = mBackward ? SInt16(c - 1) : SInt16(c + 1);
            const SInt16 last = mBackward ? (mToTheEnd ? SInt16(1) : SInt16(c - 1))
                                          : (mToTheEnd ? columns : std::min<SInt16>(SInt16(c + 1), columns));
            const SInt16 step = mBackward ? -1 : 1;
            for (SInt16 t = first; mBackward ? t >= last : t <= last; t = SInt16(t + step)) {
                SInt16 sRow = 0, sColumn = 0, tRow = 0, tColumn = 0, sMonth = 0, sYear = 0, tMonth = 0, tYear = 0;
                ResID sItem = 0, tItem = 0;
                view->TableCell(c, r, sRow, sColumn);
                view->TableCell(t, r, tRow, tColumn);
                if (!mBudget.IsBudgetCell(sRow, sColumn, sMonth, sYear, sItem) ||
                    !mBudget.IsBudgetCell(tRow, tColumn, tMonth, tYear, tItem))
                    continue;
                const double amount = totals->GetBudgetAmount(sItem, sMonth, sYear);
                PosteExtraItem source;
                PString formula;
                if (group->GetBudgetExtra(sItem, UInt16(sMonth), UInt16(sYear), source))
                    formula = PString(source.formula);
                SetFormula(tItem, tMonth, tYear, formula, formula.GetLength() > 0);
                SetAmount(tItem, tMonth, tYear, amount);
                written = true;
            }
        }
    Seal();
    return written;
}

// --- Paste -------------------------------------------------------------------------------

ZEBBudgetPasteAction::ZEBBudgetPasteAction(ZEBUserBudget& budget, std::string text)
    : ZEBBudgetAction(budget, 4, 3), mText(std::move(text))
{
}

bool ZEBBudgetPasteAction::Do()
{
    CPTableView* view = mBudget.GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    CPTableSelectionItem first;
    if (!selection || mText.empty() || selection->CountItems() < 1 || !selection->GetItem(1, first))
        return false;
    // Lines of fields, never more than the grid has cells along either side.
    const size_t cap = size_t(view->CountRows()) + size_t(view->CountColumns()) + 2;
    const std::vector<std::vector<PString>> lines = ZEBBudgetClipboardLines(mText, cap);
    // The view cells to set and their texts.
    std::vector<std::pair<CPTableSelectionItem, PString>> values;
    const auto oneField = [&] {
        return std::all_of(lines.begin(), lines.end(), [](const auto& line) { return line.size() == 1; });
    };
    if (first.column > 0 && first.row > 0 && lines.size() == 1 && lines[0].size() == 1) {
        values.push_back({first, lines[0][0]});
    } else if (first.row == 0 && first.column > 0 && lines.size() > 1 && oneField()) {
        for (size_t k = 1; k < lines.size(); ++k)
            values.push_back({{first.column, SInt16(k)}, lines[k][0]});
    } else if (first.column == 0 && first.row > 0 && lines.size() == 1 && lines[0].size() > 1) {
        for (size_t k = 1; k < lines[0].size(); ++k)
            values.push_back({{SInt16(k), first.row}, lines[0][k]});
    } else {
        CPGetServices().Beep();
        return false;
    }
    TableHold hold(mBudget.GetTable());
    const bool set = Batched([&] { return PasteValues(values); });
    if (set)
        Rebuild();
    hold.Release();
    return set;
}

bool ZEBBudgetPasteAction::PasteValues(const std::vector<std::pair<CPTableSelectionItem, PString>>& values)
{
    CPTableView* view = mBudget.GetTableView();
    bool set = false;
    for (const auto& [cell, text] : values) {
        double value = 0;
        SInt16 row = 0, column = 0, month = 0, year = 0;
        ResID item = 0;
        if (!CPStringToNumber(text, value))
            continue;
        view->TableCell(cell.column, cell.row, row, column);
        if (!mBudget.IsBudgetCell(row, column, month, year, item))
            continue;
        SetAmount(item, month, year, value);
        set = true;
    }
    Seal();
    return set;
}
