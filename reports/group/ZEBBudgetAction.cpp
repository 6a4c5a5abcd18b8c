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
#include "group/ZEBUserBudgetNotes.h"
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

// --- Records -----------------------------------------------------------------------------

namespace {

// Year, then month, as an item's amounts are kept.
SInt32 MonthKey(SInt16 month, SInt16 year) { return SInt32(year) * 12 + month - 1; }

// The index of the month's extra item, or where it would go (found false): the search
// of the group's own calls, so both agree on any record.
size_t FindMonth(const std::vector<PosteExtraItem>& items, UInt16 month, UInt16 year, bool& found)
{
    return ZEBFindBudgetExtraMonth(
        UInt32(items.size()), [&](UInt32 at) -> const PosteExtraItem& { return items[at]; }, month, year, found);
}

template <class I>
std::vector<I> ToVector(const CPArray_T<I>& array)
{
    std::vector<I> items(array.GetCount());
    for (UInt32 k = 1; k <= array.GetCount(); ++k)
        array.GetItem(k, items[k - 1]);
    return items;
}

template <class I>
CPArray_T<I> ToArray(const std::vector<I>& items)
{
    CPArray_T<I> array(UInt32(std::max<size_t>(items.size(), 5)));
    for (const I& item : items)
        array.AddItem(item);
    return array;
}

} // namespace

// The budget items' records an action reads and writes: each read once, changed in
// memory with the same rules as the group's calls (ZEBUserTotaux's amounts,
// ZEBUserBudgetNotes' extra months), and each changed one written once by Flush.
class ZEBBudgetAction::Records {
public:
    explicit Records(ZEBUserPreferences* group)
        : mPostes(group ? group->GetPostes() : nullptr), mExtras(group ? group->GetPostesExtra() : nullptr),
          mAmounts(group && group->GetTotaux())
    {
    }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    double Amount(ResID item, SInt16 month, SInt16 year)
    {
        const Item* it = Budget(item);
        if (!it)
            return 0;
        for (const BudgetItem& entry : it->months)
            if (entry.month == month && entry.year == year)
                return entry.montant;
        return 0;
    }
    // Replaces or inserts the month, in year and month order; nothing for an item that
    // does not read.
    void SetAmount(ResID item, SInt16 month, SInt16 year, double amount)
    {
        if (month < 1 || month > 12)
            return;
        Item* it = Budget(item);
        if (!it)
            return;
        const SInt32 key = MonthKey(month, year);
        auto at = it->months.begin();
        while (at != it->months.end() && MonthKey(at->month, at->year) < key)
            ++at;
        BudgetItem entry;
        BudgetItem::InitMonth(entry, CPMonth(month), CPYear(year));
        entry.montant = amount;
        if (at != it->months.end() && MonthKey(at->month, at->year) == key)
            *at = entry;
        else
            it->months.insert(at, entry);
        it->budgetChanged = true;
    }
    bool GetExtra(ResID item, UInt16 month, UInt16 year, PosteExtraItem& out)
    {
        if (item == 0)
            return false;
        const Item* it = Extras(item);
        if (!it || it->extras != kRead)
            return false;
        bool found = false;
        const size_t at = FindMonth(it->items, month, year, found);
        if (found)
            out = it->items[at];
        return found;
    }
    // Replaces or inserts the month, the item's record made when it has none.
    void SetExtra(ResID item, UInt16 month, UInt16 year, const PosteExtraItem& extra)
    {
        if (!mExtras || !mPostes)
            return;
        Item& it = *Extras(item);
        if (it.extras == kAbsent) {
            it.extras = kRead;
            it.extrasAdded = true;
            mAdded.push_back(&it);
        } else if (it.extras == kUnreadable) {
            // The set's own failure, as the group's call gives it.
            PosteExtra header;
            CPArray_T<PosteExtraItem> items;
            mExtras->ReadWithItems(item, header, items);
            it.extras = kRead;
            it.extraHeader = it.oldExtraHeader = header;
            it.items = it.oldItems = ToVector(items);
        }
        PosteExtraItem stored = extra;
        stored.month = CPMonth(month);
        stored.year = CPYear(year);
        bool found = false;
        const size_t at = FindMonth(it.items, month, year, found);
        if (found)
            it.items[at] = stored;
        else
            it.items.insert(it.items.begin() + std::ptrdiff_t(at), stored);
        it.extrasChanged = true;
    }
    // The month's extra item taken out of a record that reads.
    void RemoveExtra(ResID item, SInt16 month, SInt16 year)
    {
        if (item == 0)
            return;
        Item* it = Extras(item);
        if (!it || it->extras != kRead)
            return;
        for (auto at = it->items.begin(); at != it->items.end(); ++at)
            if (at->month == month && at->year == year) {
                it->items.erase(at);
                it->extrasChanged = true;
                return;
            }
    }
    // Writes every record changed (a new extra record added first, empty, as the
    // group's call does, in the order they were made); when a write throws, the records
    // written get their bytes back (a new one goes) before the failure goes on.
    void Flush()
    {
        std::vector<std::pair<Item*, Write>> written;
        try {
            for (const auto& it : mItems) {
                if (it->budgetChanged) {
                    written.push_back({it.get(), kBudgetWrite});
                    mPostes->WriteWithItems(it->id, it->header, ToArray(it->months));
                }
                if (it->extrasChanged && !it->extrasAdded) {
                    written.push_back({it.get(), kExtrasWrite});
                    mExtras->WriteWithItems(it->id, it->extraHeader, ToArray(it->items));
                }
            }
            for (Item* it : mAdded) {
                Str255 name = {};
                mPostes->GetName(it->id, name);
                mExtras->AddWithItems(it->id, name, PosteExtra(), CPArray_T<PosteExtraItem>(), nullptr);
                written.push_back({it, kExtrasAdd});
                mExtras->WriteWithItems(it->id, it->extraHeader, ToArray(it->items));
            }
        } catch (...) {
            PutBack(written);
            throw;
        }
        for (const auto& it : mItems) {
            it->budgetChanged = it->extrasChanged = it->extrasAdded = false;
            it->oldHeader = it->header;
            it->oldMonths = it->months;
            it->oldExtraHeader = it->extraHeader;
            it->oldItems = it->items;
        }
        mAdded.clear();
    }

private:
    enum State { kUnread, kAbsent, kUnreadable, kRead };
    enum Write { kBudgetWrite, kExtrasWrite, kExtrasAdd };
    struct Item {
        ResID id = 0;
        // 'PBDG'
        State budget = kUnread;
        bool budgetChanged = false;
        Poste header, oldHeader;
        std::vector<BudgetItem> months, oldMonths;
        // 'PBDX'
        State extras = kUnread;
        bool extrasChanged = false, extrasAdded = false;
        PosteExtra extraHeader, oldExtraHeader;
        std::vector<PosteExtraItem> items, oldItems;
    };

    Item& Find(ResID item)
    {
        if (mLast && mLast->id == item)
            return *mLast;
        for (const auto& it : mItems)
            if (it->id == item)
                return *(mLast = it.get());
        mItems.push_back(std::make_unique<Item>());
        mLast = mItems.back().get();
        mLast->id = item;
        return *mLast;
    }
    // The item with its amounts read; null when they do not read.
    Item* Budget(ResID item)
    {
        if (!mAmounts || !mPostes || item == 0)
            return nullptr;
        Item& it = Find(item);
        if (it.budget == kUnread) {
            CPArray_T<BudgetItem> months;
            if (mPostes->SafeReadWithItems(item, it.header, months)) {
                it.budget = kRead;
                it.months = ToVector(months);
                it.oldHeader = it.header;
                it.oldMonths = it.months;
            } else {
                it.budget = kUnreadable;
            }
        }
        return it.budget == kRead ? &it : nullptr;
    }
    // The item with its extra record looked up; null without the set.
    Item* Extras(ResID item)
    {
        if (!mExtras)
            return nullptr;
        Item& it = Find(item);
        if (it.extras == kUnread) {
            CPArray_T<PosteExtraItem> items;
            if (!mExtras->Exists(item)) {
                it.extras = kAbsent;
            } else if (mExtras->SafeReadWithItems(item, it.extraHeader, items)) {
                it.extras = kRead;
                it.items = ToVector(items);
                it.oldExtraHeader = it.extraHeader;
                it.oldItems = it.items;
            } else {
                it.extras = kUnreadable;
            }
        }
        return &it;
    }
    void PutBack(const std::vector<std::pair<Item*, Write>>& written) noexcept
    {
        for (auto at = written.rbegin(); at != written.rend(); ++at) {
            Item& it = *at->first;
            try {
                switch (at->second) {
                case kBudgetWrite: mPostes->WriteWithItems(it.id, it.oldHeader, ToArray(it.oldMonths)); break;
                case kExtrasWrite: mExtras->WriteWithItems(it.id, it.oldExtraHeader, ToArray(it.oldItems)); break;
                case kExtrasAdd: mExtras->Remove(it.id); break;
                }
            } catch (...) {
            }
        }
    }

    ZEBUserPostesSet* mPostes;
    ZEBUserPostesExtraSet* mExtras;
    bool mAmounts;
    std::vector<std::unique_ptr<Item>> mItems;   // in the order first met
    std::vector<Item*> mAdded;                   // extra records to make, in order
    Item* mLast = nullptr;
};

class ZEBBudgetAction::RecordsScope {
public:
    explicit RecordsScope(ZEBBudgetAction& action) : mAction(action)
    {
        if (!mAction.mRecords) {
            mAction.mRecords = std::make_unique<Records>(mAction.mBudget.GetGroup());
            mOwn = true;
        }
    }
    ~RecordsScope()
    {
        if (mOwn)
            mAction.mRecords.reset();
    }
    RecordsScope(const RecordsScope&) = delete;
    RecordsScope& operator=(const RecordsScope&) = delete;
    Records& Get() { return *mAction.mRecords; }
    // The records written, when this scope made them.
    void End()
    {
        if (mOwn)
            mAction.mRecords->Flush();
    }

private:
    ZEBBudgetAction& mAction;
    bool mOwn = false;
};

// --- Journal -----------------------------------------------------------------------------

ZEBBudgetAction::ZEBBudgetAction(ZEBUserBudget& budget, SInt16 undoIndex, SInt16 redoIndex)
    : CPAction(412, undoIndex, 412, redoIndex), mBudget(budget)
{
}

ZEBBudgetAction::~ZEBBudgetAction() = default;

double ZEBBudgetAction::GetAmount(ResID item, SInt16 month, SInt16 year)
{
    RecordsScope records(*this);
    return records.Get().Amount(item, month, year);
}

bool ZEBBudgetAction::GetExtra(ResID item, SInt16 month, SInt16 year, PosteExtraItem& out)
{
    RecordsScope records(*this);
    return records.Get().GetExtra(item, UInt16(month), UInt16(year), out);
}

ZEBBudgetAction::CellState ZEBBudgetAction::ReadState(ResID item, SInt16 month, SInt16 year)
{
    RecordsScope records(*this);
    CellState state;
    state.amount = records.Get().Amount(item, month, year);
    PosteExtraItem extra;
    if (mBudget.GetGroup() && records.Get().GetExtra(item, UInt16(month), UInt16(year), extra)) {
        state.hasExtra = true;
        std::memcpy(state.formula, extra.formula, sizeof state.formula);
    }
    return state;
}

void ZEBBudgetAction::WriteState(ResID item, SInt16 month, SInt16 year, const CellState& state)
{
    if (!mBudget.GetGroup())
        return;
    RecordsScope scope(*this);
    Records& records = scope.Get();
    records.SetAmount(item, month, year, state.amount);
    PosteExtraItem extra;
    const bool exists = records.GetExtra(item, UInt16(month), UInt16(year), extra);
    if (state.hasExtra || (exists && extra.note != 0)) {
        // The note is not the action's: it stays as it is now.
        if (!exists)
            PosteExtraItem::InitMonth(extra, CPMonth(month), CPYear(year));
        if (state.hasExtra)
            std::memcpy(extra.formula, state.formula, sizeof extra.formula);
        else
            extra.formula[0] = 0;
        records.SetExtra(item, UInt16(month), UInt16(year), extra);
    } else if (exists) {
        // The month's extra item the action made goes again.
        records.RemoveExtra(item, month, year);
    }
    scope.End();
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
    RecordsScope records(*this);
    Touch(item, month, year);
    records.Get().SetAmount(item, month, year, amount);
    records.End();
}

void ZEBBudgetAction::SetFormula(ResID item, SInt16 month, SInt16 year, const PString& formula, bool create)
{
    if (!mBudget.GetGroup())
        return;
    RecordsScope scope(*this);
    Records& records = scope.Get();
    PosteExtraItem extra;
    if (!records.GetExtra(item, UInt16(month), UInt16(year), extra)) {
        if (!create)
            return;
        PosteExtraItem::InitMonth(extra, CPMonth(month), CPYear(year));
    }
    Touch(item, month, year);
    const size_t length = std::min<size_t>(size_t(formula.GetLength()), kZEBBudgetFormulaMax);
    extra.formula[0] = UInt8(length);
    std::memcpy(extra.formula + 1, formula.Data() + 1, length);
    records.SetExtra(item, UInt16(month), UInt16(year), extra);
    scope.End();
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

// The budget's rows' items held while the action's cells are walked.
class RowItemsHold {
public:
    explicit RowItemsHold(ZEBUserBudget& budget) : mBudget(budget) { mBudget.HoldRowItems(); }
    ~RowItemsHold() { mBudget.ReleaseRowItems(); }
    RowItemsHold(const RowItemsHold&) = delete;
    RowItemsHold& operator=(const RowItemsHold&) = delete;

private:
    ZEBUserBudget& mBudget;
};

} // namespace

bool ZEBBudgetAction::Batched(const std::function<bool()>& body)
{
    CellsScope batch(mBudget.GetGroup());
    RecordsScope records(*this);
    RowItemsHold items(mBudget);
    const bool result = body();
    records.End();
    batch.End();
    return result;
}

bool ZEBBudgetAction::Walk()
{
    CPTableChangesHold hold(mBudget.GetTable());
    {
        CellsScope batch(mBudget.GetGroup());
        RecordsScope records(*this);
        for (auto it = mJournal.rbegin(); it != mJournal.rend(); ++it)
            WriteState(it->item, it->month, it->year, it->previous);
        records.End();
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
    CPTableChangesHold hold(mBudget.GetTable());
    const bool written = Batched([&] {
        ZEBBudgetFunctions functions(mBudget.GetGroup(), nullptr);
        const std::vector<CPTableSelectionItem> cells = mBudget.SelectedCells();
        mJournal.reserve(cells.size());
        for (const CPTableSelectionItem& cell : cells)
            if (!mBudget.ApplyFormulaToCell(*this, mText, cell.row, cell.column, &functions))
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
    CPTableChangesHold hold(mBudget.GetTable());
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
                const double amount = GetAmount(sItem, sMonth, sYear);
                PosteExtraItem source;
                PString formula;
                if (GetExtra(sItem, sMonth, sYear, source))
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
    CPTableChangesHold hold(mBudget.GetTable());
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
