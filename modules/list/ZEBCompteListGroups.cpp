// The group headers of the operations list: one header before each run of operations
// sharing the value of the first sort key, collapsed groups kept aside in the hidden
// rows, the state of each group value kept in the account.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/OperationOrdering.h"
#include "storage/CPResourceSet.h"

namespace {

// First keys that make no groups.
bool KeyHasGroups(Classement key)
{
    switch (key) {
    case 3: case 7: case 11: case 12: case 17: case 18: case 19: case 25: case 26:
        return false;
    default:
        return true;
    }
}

// Grouped by category, sub-operations sit under their own categories.
constexpr Classement kCategoryKey = 4;
// The header's spare byte: the group's first row is a sub-operation, whose id the
// header holds (ids are file places: never an operation's).
constexpr UInt8 kHeaderOfSousOperation = 1;

ListDataItem HeaderRow(UInt32 reference, bool extended, bool ofSousOperation = false)
{
    ListDataItem row;
    row.type = kListDataGroup;
    row.data.group.op = reference;
    row.data.group.extended = extended ? 1 : 0;
    row.data.group.pad = ofSousOperation ? kHeaderOfSousOperation : 0;
    return row;
}

bool IsSubRow(const ListDataItem& row)
{
    return row.type == kListDataSousOperation || row.type == kListDataOperationRow;
}

bool SameRow(const ListDataItem& a, const ListDataItem& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The operation as a sub-operation of another category stands in the sort and groups.
void SpreadKey(Operation& op, const SousOperation& sop)
{
    op.categorie = sop.categorie;
    op.montant = sop.montant;
    op.montantTva = sop.montantTva;
}

template <size_t N>
bool SameTextIgnoringCase(const unsigned char (&a)[N], const unsigned char (&b)[N], SInt16 length)
{
    const SInt16 la = std::min<SInt16>(std::min<SInt16>(a[0], SInt16(N - 1)), length);
    const SInt16 lb = std::min<SInt16>(std::min<SInt16>(b[0], SInt16(N - 1)), length);
    return CPEqualStrings(PString(a, 1, la), PString(b, 1, lb), false);
}

// The index in the hidden rows of the copy of a header, 0 when none.
UInt32 FindHiddenHeader(const CPArray_T<ListDataItem>& hidden, const ListDataItem& header)
{
    for (UInt32 i = 1; i <= hidden.GetCount(); ++i) {
        const ListDataItem item = hidden.GetItem(i);
        if (item.type == kListDataGroup && ListDataItem::IsSame(item, header))
            return i;
    }
    return 0;
}

} // namespace

std::vector<ListDataItem> ZEBCompteList::SaveViewSelection()
{
    std::vector<ListDataItem> rows;
    if (mView)
        mView->SaveSelection(rows);
    return rows;
}

void ZEBCompteList::RestoreViewSelection(const std::vector<ListDataItem>& rows)
{
    if (mView)
        mView->RestoreSelection(rows);
}

bool ZEBCompteList::SetDisplayGroups(bool on)
{
    const bool was = mPrefs.displayGroups != 0;
    if (on && !was) {
        mPrefs.displayGroups = 1;
        BuildGroups();
    } else if (!on && was) {
        RemoveGroups();
        mPrefs.displayGroups = 0;
    }
    return was;
}

bool ZEBCompteList::SameGroup(const Operation& a, const Operation& b, const DatePeriodToday& today) const
{
    switch (mPrefs.classement1) {
    case 0: return SameDatePeriod(a.date, b.date, today);
    case 1: return SameDatePeriod(Operation::EffectiveDate(a), Operation::EffectiveDate(b), today);
    case 2: return SameTextIgnoringCase(a.noCheque, b.noCheque, 3);
    case 4: return a.categorie == b.categorie;
    case 5: return a.mode == b.mode;
    case 6: return a.mois == b.mois && YearOfOperationMonth(a.mois, a.date) == YearOfOperationMonth(b.mois, b.date);
    case 8: return a.status == b.status;
    case 9: return SameTextIgnoringCase(a.releve, b.releve, 255);
    case 10: return a.tva == b.tva;
    case 13: return a.virementId == b.virementId;
    case 14: return a.deviseOrigine == b.deviseOrigine;
    case 15: return SameDatePeriod(a.header.creation, b.header.creation, today);
    case 16: return SameDatePeriod(a.header.modification, b.header.modification, today);
    case 20: return a.tiers == b.tiers;
    case 21: return a.affaire == b.affaire;
    case 22: return a.affectation == b.affectation;
    case 24: return a.titre == b.titre;
    default: return true;   // one group holds every operation
    }
}

void ZEBCompteList::StoreGroupState(Classement key, bool extended, const Operation& op)
{
    ZEBCompteListGroupPref pref;
    ZEBCompteListGroupPref::Set(pref, key, extended, op);
    for (UInt32 i = 1; i <= mGroupPrefs.GetCount(); ++i) {
        if (ZEBCompteListGroupPref::Matches(mGroupPrefs.GetItem(i), pref)) {
            mGroupPrefs.SetItem(i, pref);
            return;
        }
    }
    mGroupPrefs.AddItem(pref);
}

bool ZEBCompteList::GroupExtended(const Operation& first, const DatePeriodToday& today) const
{
    ZEBCompteListGroupPref pref;
    ZEBCompteListGroupPref::Set(pref, mPrefs.classement1, true, first, today);
    for (UInt32 i = 1; i <= mGroupPrefs.GetCount(); ++i) {
        const ZEBCompteListGroupPref stored = mGroupPrefs.GetItem(i);
        if (ZEBCompteListGroupPref::Matches(stored, pref))
            return stored.extended != 0;
    }
    return true;
}

bool ZEBCompteList::GroupKeyOfRow(const ListDataItem& row, Operation& out) const
{
    if (row.type == kListDataOperation) {
        mAccount.GetOperation(row.data.op.op, out);
        return true;
    }
    if (row.type != kListDataSousOperation || !mSpread)
        return false;
    SousOperation sop;
    mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
    mAccount.GetOperation(row.data.sousOp.op, out);
    if (sop.categorie == out.categorie)
        return false;   // it follows its operation
    SpreadKey(out, sop);
    return true;
}

bool ZEBCompteList::IsSpreadRow(const ListDataItem& row) const
{
    Operation op;
    return row.type == kListDataSousOperation && GroupKeyOfRow(row, op);
}

bool ZEBCompteList::GetRunningAmount(UInt32 row, double& out)
{
    PlacePendingRows();
    if (row < 1 || row > mRows.GetCount())
        return false;
    const ListDataItem item = mRows.GetItem(row);
    if (item.type == kListDataOperation) {
        Operation op;
        mAccount.GetOperation(item.data.op.op, op);
        out = OwnGroupAmount(op);
        return true;
    }
    if (item.type == kListDataSousOperation && IsSpreadRow(item)) {
        SousOperation sop;
        mAccount.GetSousOperation(item.data.sousOp.sousOp, sop);
        out = sop.montant;
        return true;
    }
    return false;
}

double ZEBCompteList::OwnGroupAmount(const Operation& op) const
{
    if (!mSpread || op.sousOpsNbr <= 0)
        return op.montant;
    double amount = op.montant;
    SousOperation sop;
    UInt32 sousId = 0;
    for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
         more = mAccount.NextSousOperationOf(op, sop, sousId))
        if (!sop.header.deleted && sop.categorie != op.categorie)
            amount -= sop.montant;
    return amount;
}

std::vector<ListDataItem> ZEBCompteList::PlainRowsNow()
{
    const std::vector<ListDataItem> shown = Snapshot();
    std::vector<ListDataItem> hidden(mHiddenRows.GetCount());
    if (!hidden.empty())
        mHiddenRows.CopyItemsTo(hidden.data());
    std::unordered_map<UInt32, size_t> segments;   // header: its place in the hidden rows
    for (size_t i = 0; i < hidden.size(); ++i)
        if (hidden[i].type == kListDataGroup)
            segments.emplace(OpRefnum{hidden[i].data.group.op}, i);
    std::vector<ListDataItem> plain;
    plain.reserve(shown.size() + hidden.size());
    auto take = [&](const ListDataItem& row) {
        if (row.type == 0) {
            plain.push_back(row);
        } else if (row.type == kListDataOperation) {
            plain.push_back(row);
            if (row.data.op.extended)
                CollectSousOperationRows(row.data.op.op, plain);
        }
    };
    for (const ListDataItem& row : shown) {
        if (row.type != kListDataGroup) {
            take(row);
            continue;
        }
        const auto segment = segments.find(OpRefnum{row.data.group.op});
        if (segment == segments.end())
            continue;
        for (size_t i = segment->second + 1; i < hidden.size() && hidden[i].type != kListDataGroup; ++i)
            take(hidden[i]);
    }
    return plain;
}

void ZEBCompteList::GatherSpreadRows()
{
    PlacePendingRows();
    mGroupsBuilt = false;
    if (!mSpread)
        return;
    mSpread = false;
    const std::vector<ListDataItem> selection = SaveViewSelection();
    {
        CPStackArrayLoad load(mRows);
        const std::vector<ListDataItem> plain = PlainRowsNow();
        mRows.RemoveAll();
        if (!plain.empty())
            mRows.AppendItems(UInt32(plain.size()), plain.data());
        mHiddenRows.RemoveAll();
        mRowHint = 0;
    }
    RestoreViewSelection(selection);
}

bool ZEBCompteList::RegroupByCategory(const std::function<bool(std::vector<ListDataItem>&)>& change)
{
    PlacePendingRows();
    if (!SpreadsSousOperations() || !mGroupsBuilt || mGroupsKey != kCategoryKey)
        return false;
    std::vector<ListDataItem> plain = PlainRowsNow();
    if (!change(plain))
        return true;   // nothing of the operation is listed
    const std::vector<ListDataItem> shown = Snapshot();
    std::vector<ListDataItem> hidden(mHiddenRows.GetCount());
    if (!hidden.empty())
        mHiddenRows.CopyItemsTo(hidden.data());
    const std::vector<ListDataItem> selection = SaveViewSelection();
    {
        CPStackArrayLoad load(mRows);
        std::vector<ListDataItem> newShown, newHidden;
        GroupRows(plain, DatePeriodToday::Now(), newShown, newHidden);
        WriteChangedRows(shown, newShown, hidden, newHidden);
    }
    RestoreViewSelection(selection);
    return true;
}

bool ZEBCompteList::RedeployPlain(std::vector<ListDataItem>& plain, UInt32 operationId, int deploy)
{
    auto it = std::find_if(plain.begin(), plain.end(), [&](const ListDataItem& row) {
        return row.type == kListDataOperation && row.data.op.op == operationId;
    });
    if (it == plain.end())
        return false;
    if (deploy >= 0)
        it->data.op.extended = deploy ? 1 : 0;
    const bool deployed = it->data.op.extended != 0;
    auto end = it + 1;
    while (end != plain.end() && IsSubRow(*end))
        ++end;
    const size_t at = size_t(it - plain.begin()) + 1;
    plain.erase(it + 1, end);
    if (deployed) {
        std::vector<ListDataItem> rows;
        CollectSousOperationRows(operationId, rows);
        plain.insert(plain.begin() + at, rows.begin(), rows.end());
    }
    return true;
}

void ZEBCompteList::SpreadRows(std::vector<ListDataItem>& rows, std::vector<Operation>& keys,
                               std::vector<SInt32>& keyOf)
{
    // The operation rows in their order, each with the rows that stay after it.
    std::vector<ListDataItem> opRows;
    std::vector<UInt32> ids;
    std::vector<Operation> ops;
    std::vector<std::vector<ListDataItem>> after;
    std::vector<ListDataItem> leading;   // empty rows before any operation
    for (const ListDataItem& row : rows) {
        if (row.type == kListDataOperation) {
            opRows.push_back(row);
            ids.push_back(row.data.op.op);
            ops.emplace_back();
            mAccount.GetOperation(row.data.op.op, ops.back());
            after.emplace_back();
        } else if (row.type == 0) {
            (after.empty() ? leading : after.back()).push_back(row);
        }
    }
    struct Piece {
        ListDataItem row;
        Operation key;
        UInt32 ref;
        size_t at;
    };
    std::vector<Piece> pieces;
    for (size_t j = 0; j < ops.size(); ++j) {
        const Operation& op = ops[j];
        if (op.sousOpsNbr <= 0)
            continue;
        const size_t firstPiece = pieces.size();
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
             more = mAccount.NextSousOperationOf(op, sop, sousId)) {
            if (sop.header.deleted || sop.categorie == op.categorie)
                continue;
            Piece piece{SousOperationRow(ids[j], sousId), op, sousId, 0};
            SpreadKey(piece.key, sop);
            // Its place: after every operation that does not come after it.
            size_t low = 0, high = ops.size();
            while (low < high) {
                const size_t mid = (low + high) / 2;
                if (CompareOperations(piece.key, sousId, ops[mid], ids[mid]) < 0)
                    high = mid;
                else
                    low = mid + 1;
            }
            piece.at = low;
            pieces.push_back(piece);
        }
        if (opRows[j].data.op.extended) {
            // What a deploy shows, less the rows that went to other groups.
            std::vector<ListDataItem> own;
            CollectSousOperationRows(ids[j], own);
            for (const ListDataItem& row : own) {
                const bool spread = std::any_of(pieces.begin() + firstPiece, pieces.end(), [&](const Piece& piece) {
                    return row.type == kListDataSousOperation && piece.ref == row.data.sousOp.sousOp;
                });
                if (!spread)
                    after[j].push_back(row);
            }
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) {
        if (a.at != b.at)
            return a.at < b.at;
        return CompareOperations(a.key, a.ref, b.key, b.ref) < 0;
    });
    mSpread = !pieces.empty();

    rows.clear();
    keys.clear();
    keyOf.clear();
    rows.reserve(opRows.size() + pieces.size());
    keys.reserve(opRows.size() + pieces.size());
    auto push = [&](const ListDataItem& row, const Operation* key) {
        rows.push_back(row);
        if (key) {
            keyOf.push_back(SInt32(keys.size()));
            keys.push_back(*key);
        } else {
            keyOf.push_back(-1);
        }
    };
    for (const ListDataItem& row : leading)
        push(row, nullptr);
    size_t p = 0;
    for (size_t j = 0; j <= ops.size(); ++j) {
        for (; p < pieces.size() && pieces[p].at == j; ++p)
            push(pieces[p].row, &pieces[p].key);
        if (j == ops.size())
            break;
        push(opRows[j], &ops[j]);
        for (const ListDataItem& row : after[j])
            push(row, nullptr);
    }
}

void ZEBCompteList::GroupRows(std::vector<ListDataItem> rows, const DatePeriodToday& today,
                              std::vector<ListDataItem>& shown, std::vector<ListDataItem>& hidden,
                              const std::vector<KnownRowOperation>* known)
{
    const Classement key = mPrefs.classement1;
    // Grouped by category, each row's operation as it is grouped.
    std::vector<Operation> keys;
    std::vector<SInt32> keyOf;
    const bool spreading = key == kCategoryKey;
    mSpread = false;
    if (spreading)
        SpreadRows(rows, keys, keyOf);
    shown.clear();
    hidden.clear();
    shown.reserve(rows.size() + rows.size() / 4 + 1);
    bool first = true, collapsed = false;
    // The operation read for a row, in one of two places: the previous row's stays.
    Operation read[2];
    int next = 0;
    const Operation* previous = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListDataItem& row = rows[i];
        const Operation* grouped = nullptr;
        if (spreading) {
            if (keyOf[i] >= 0)
                grouped = &keys[size_t(keyOf[i])];
        } else if (row.type == kListDataOperation) {
            if (known && i < known->size() && (*known)[i].id == row.data.op.op) {
                grouped = (*known)[i].op;
            } else {
                mAccount.GetOperation(row.data.op.op, read[next]);
                grouped = &read[next];
                next ^= 1;
            }
        }
        if (grouped == nullptr) {
            if (IsSubRow(row))
                (collapsed ? hidden : shown).push_back(row);
            else if (row.type != kListDataGroup)
                shown.push_back(row);   // empty rows stay where they are
            continue;
        }
        if (first || !SameGroup(*previous, *grouped, today)) {
            const bool extended = GroupExtended(*grouped, today);
            const bool ofSousOperation = row.type == kListDataSousOperation;
            const ListDataItem header = HeaderRow(
                ofSousOperation ? UInt32{row.data.sousOp.sousOp} : UInt32{row.data.op.op}, extended, ofSousOperation);
            shown.push_back(header);
            collapsed = !extended;
            if (collapsed)
                hidden.push_back(header);
            first = false;
        }
        (collapsed ? hidden : shown).push_back(row);
        previous = grouped;
    }
    mGroupsBuilt = true;
    mGroupsToday = today;
    mGroupsKey = key;
}

bool ZEBCompteList::MakesGroups() const { return mPrefs.displayGroups && KeyHasGroups(mPrefs.classement1); }

void ZEBCompteList::BuildGroups() { BuildGroups(nullptr); }

void ZEBCompteList::BuildGroups(const std::vector<KnownRowOperation>* known)
{
    PlacePendingRows();
    GatherSpreadRows();
    const std::vector<ListDataItem> selection = SaveViewSelection();
    mHiddenRows.RemoveAll();
    if (!KeyHasGroups(mPrefs.classement1)) {
        RestoreViewSelection(selection);
        return;
    }
    {
        CPStackArrayLoad load(mRows);
        std::vector<ListDataItem> shown, hidden;
        // The clock read once: every row's period against the same day.
        GroupRows(Snapshot(), DatePeriodToday::Now(), shown, hidden, known);
        mRows.RemoveAll();
        if (!shown.empty())
            mRows.AppendItems(UInt32(shown.size()), shown.data());
        if (!hidden.empty())
            mHiddenRows.AppendItems(UInt32(hidden.size()), hidden.data());
        mRowHint = 0;
    }
    RestoreViewSelection(selection);
}

void ZEBCompteList::WriteChangedRows(const std::vector<ListDataItem>& shown, const std::vector<ListDataItem>& newShown,
                                     const std::vector<ListDataItem>& hidden,
                                     const std::vector<ListDataItem>& newHidden)
{
    // Only the lines that changed are written: a few around each place.
    size_t prefix = 0;
    while (prefix < shown.size() && prefix < newShown.size() && SameRow(shown[prefix], newShown[prefix]))
        ++prefix;
    size_t suffix = 0;
    while (suffix < shown.size() - prefix && suffix < newShown.size() - prefix &&
           SameRow(shown[shown.size() - 1 - suffix], newShown[newShown.size() - 1 - suffix]))
        ++suffix;
    const size_t oldMiddle = shown.size() - prefix - suffix, newMiddle = newShown.size() - prefix - suffix;
    const size_t common = std::min(oldMiddle, newMiddle);
    if (std::max(oldMiddle, newMiddle) > 256) {
        mRows.RemoveAll();
        if (!newShown.empty())
            mRows.AppendItems(UInt32(newShown.size()), newShown.data());
    } else {
        for (size_t k = 0; k < common; ++k)
            if (!SameRow(shown[prefix + k], newShown[prefix + k]))
                mRows.SetItem(UInt32(prefix + k + 1), newShown[prefix + k]);
        for (size_t k = common; k < newMiddle; ++k)
            mRows.InsertItemAt(UInt32(prefix + k + 1), newShown[prefix + k]);
        for (size_t k = oldMiddle; k > common; --k)
            mRows.RemoveItemAt(UInt32(prefix + k));
    }
    if (newHidden.size() != hidden.size() ||
        !std::equal(newHidden.begin(), newHidden.end(), hidden.begin(), SameRow)) {
        mHiddenRows.RemoveAll();
        if (!newHidden.empty())
            mHiddenRows.AppendItems(UInt32(newHidden.size()), newHidden.data());
    }
    mRowHint = 0;
}

namespace {

bool IsDateKey(Classement key) { return key == 0 || key == 1 || key == 15 || key == 16; }

UInt32 RowOperation(const ListDataItem& row)
{
    if (row.type == kListDataOperation || row.type == kListDataGroup)
        return OpRefnum{row.data.op.op};
    return OpRefnum{row.data.sousOp.op};
}

// The rows without their groups, each operation row marked when it starts a group.
struct PlainRows {
    std::vector<ListDataItem> rows;
    std::vector<UInt8> starts;
};

} // namespace

bool ZEBCompteList::ChangeGroupedOperation(UInt32 id, bool remove, bool insert, bool& outListed)
{
    outListed = false;
    const Classement key = mPrefs.classement1;
    if (!mGroupsBuilt || !mPrefs.displayGroups || mInBatch || key != mGroupsKey || !KeyHasGroups(key))
        return false;
    const DatePeriodToday today = DatePeriodToday::Now();
    if (IsDateKey(key) && !(today == mGroupsToday))
        return false;   // the periods moved with the clock: every group is built again
    bool spreads = mSpread;
    if (key == kCategoryKey && insert && !spreads) {
        Operation changed;
        mAccount.GetOperation(id, changed);
        spreads = changed.sousOpsNbr > 0;
    }
    if (spreads) {
        // Sub-operations under other groups than their operations': the plain rows changed,
        // then grouped again.
        return RegroupByCategory([&](std::vector<ListDataItem>& plain) {
            bool deployed = false;
            std::optional<size_t> removedAt;
            if (remove) {
                std::vector<ListDataItem> kept;
                kept.reserve(plain.size());
                for (const ListDataItem& row : plain) {
                    if (RowOperation(row) != id || row.type == 0) {
                        kept.push_back(row);
                    } else if (row.type == kListDataOperation) {
                        outListed = true;
                        deployed = deployed || row.data.op.extended != 0;
                    }
                }
                plain.swap(kept);
            }
            if (insert) {
                CPArray_T<ListDataItem> search(UInt32(plain.size()) + 20);
                if (!plain.empty())
                    search.AppendItems(UInt32(plain.size()), plain.data());
                ListDataItem row = OperationRow(id);
                const size_t at = InsertRowInto(search, row) - 1;
                std::vector<ListDataItem> unit;
                if (deployed) {
                    row.data.op.extended = 1;
                    CollectSousOperationRows(id, unit);
                }
                unit.insert(unit.begin(), row);
                plain.insert(plain.begin() + std::min(at, plain.size()), unit.begin(), unit.end());
            }
            return true;
        });
    }
    PlacePendingRows();

    // The rows as taking the groups away gives them: each hidden group back after its
    // header, the headers out. Anything a build does not give sends the change the long way.
    const std::vector<ListDataItem> shown = Snapshot();
    std::vector<ListDataItem> hidden(mHiddenRows.GetCount());
    if (!hidden.empty())
        mHiddenRows.CopyItemsTo(hidden.data());
    std::unordered_map<UInt32, std::pair<size_t, size_t>> segments;   // header: its hidden rows
    for (size_t i = 0; i < hidden.size();) {
        if (hidden[i].type != kListDataGroup)
            return false;
        size_t end = i + 1;
        while (end < hidden.size() && hidden[end].type != kListDataGroup)
            ++end;
        if (!segments.emplace(OpRefnum{hidden[i].data.group.op}, std::make_pair(i + 1, end)).second)
            return false;
        i = end;
    }
    PlainRows plain;
    plain.rows.reserve(shown.size() + hidden.size());
    plain.starts.reserve(shown.size() + hidden.size());
    std::unordered_map<UInt32, bool> headers;   // first operation: the header's open state
    UInt32 expected = 0, lastOp = 0;
    bool expecting = false;
    size_t usedSegments = 0;
    auto push = [&](const ListDataItem& row) {
        if (row.type == kListDataOperation) {
            if (expecting ? row.data.op.op != expected : lastOp == 0)
                return false;
            plain.starts.push_back(expecting ? 1 : 0);
            expecting = false;
            lastOp = row.data.op.op;
        } else if (IsSubRow(row)) {
            if (expecting || lastOp == 0 || row.data.sousOp.op != lastOp)
                return false;
            plain.starts.push_back(0);
        } else {
            return false;
        }
        plain.rows.push_back(row);
        return true;
    };
    for (size_t r = 0; r < shown.size(); ++r) {
        const ListDataItem& row = shown[r];
        if (row.type != kListDataGroup) {
            if (!push(row))
                return false;
            continue;
        }
        const bool extended = row.data.group.extended != 0;
        const OpRefnum groupOp = row.data.group.op;   // packed: read by value
        const auto segment = segments.find(groupOp);
        if (expecting || (segment != segments.end()) == extended ||
            !headers.emplace(groupOp, extended).second)
            return false;
        expecting = true;
        expected = row.data.group.op;
        if (segment == segments.end())
            continue;
        // A collapsed group shows nothing under its header.
        if (r + 1 < shown.size() && shown[r + 1].type != kListDataGroup)
            return false;
        ++usedSegments;
        for (size_t i = segment->second.first; i < segment->second.second; ++i)
            if (!push(hidden[i]))
                return false;
    }
    if (expecting || usedSegments != segments.size())
        return false;

    // The operations read once.
    std::unordered_map<UInt32, Operation> read;
    auto op = [&](UInt32 opId) -> const Operation& {
        auto found = read.find(opId);
        if (found == read.end()) {
            Operation o;
            mAccount.GetOperation(opId, o);
            found = read.emplace(opId, o).first;
        }
        return found->second;
    };
    // Whether the operation row at the index starts a group, as a build decides it.
    auto restart = [&](size_t at) {
        if (at >= plain.rows.size() || plain.rows[at].type != kListDataOperation)
            return;
        size_t before = at;
        while (before > 0 && plain.rows[before - 1].type != kListDataOperation)
            --before;
        plain.starts[at] = before == 0 ||
                           !SameGroup(op(plain.rows[before - 1].data.op.op), op(plain.rows[at].data.op.op), today);
    };
    // The grouped rows of the plain rows: headers open as they were, new ones as the
    // group states say.
    auto grouped = [&](std::vector<ListDataItem>& outShown, std::vector<ListDataItem>& outHidden) {
        outShown.clear();
        outHidden.clear();
        bool collapsed = false;
        for (size_t i = 0; i < plain.rows.size(); ++i) {
            const ListDataItem& row = plain.rows[i];
            if (plain.starts[i]) {
                const UInt32 first = row.data.op.op;
                const auto known = headers.find(first);
                const bool extended =
                    known != headers.end() && first != id ? known->second : GroupExtended(op(first), today);
                const ListDataItem header = HeaderRow(first, extended);
                outShown.push_back(header);
                collapsed = !extended;
                if (collapsed)
                    outHidden.push_back(header);
            }
            (collapsed ? outHidden : outShown).push_back(row);
        }
    };

    // The operation's rows out, as the plain rows lose them.
    bool deployed = false;
    std::optional<size_t> removedAt;
    if (remove) {
        std::vector<ListDataItem> kept;
        std::vector<UInt8> keptStarts;
        kept.reserve(plain.rows.size());
        keptStarts.reserve(plain.rows.size());
        for (size_t i = 0; i < plain.rows.size(); ++i) {
            const ListDataItem& row = plain.rows[i];
            if (RowOperation(row) != id) {
                kept.push_back(row);
                keptStarts.push_back(plain.starts[i]);
                continue;
            }
            if (row.type == kListDataOperation) {
                outListed = true;
                deployed = deployed || row.data.op.extended != 0;
                removedAt = kept.size();
            }
        }
        plain.rows.swap(kept);
        plain.starts.swap(keptStarts);
    }
    // Its row back in its place, with its sub-operations when they were shown.
    std::optional<size_t> insertedAt;
    size_t insertedEnd = 0;
    if (insert) {
        CPArray_T<ListDataItem> search(UInt32(plain.rows.size()) + 20);
        if (!plain.rows.empty())
            search.AppendItems(UInt32(plain.rows.size()), plain.rows.data());
        ListDataItem row = OperationRow(id);
        const size_t at = InsertRowInto(search, row) - 1;
        if (at < plain.rows.size() && plain.rows[at].type != kListDataOperation)
            return false;   // inside another operation's rows
        std::vector<ListDataItem> unit;
        if (deployed) {
            row.data.op.extended = 1;
            CollectSousOperationRows(id, unit);
        }
        unit.insert(unit.begin(), row);
        plain.rows.insert(plain.rows.begin() + at, unit.begin(), unit.end());
        plain.starts.insert(plain.starts.begin() + at, unit.size(), 0);
        insertedAt = at;
        insertedEnd = at + unit.size();
        if (removedAt && *removedAt >= at)
            *removedAt += unit.size();
    }

    // The groups set anew where the rows changed: at the place the operation left and
    // around the place it took.
    read.erase(id);
    const std::vector<ListDataItem> selection = SaveViewSelection();
    std::vector<ListDataItem> newShown, newHidden;
    {
        CPStackArrayLoad load(mRows);
        if (removedAt)
            restart(*removedAt);
        if (insertedAt) {
            restart(*insertedAt);
            restart(insertedEnd);
        }
        grouped(newShown, newHidden);
        WriteChangedRows(shown, newShown, hidden, newHidden);
    }
    RestoreViewSelection(selection);
    return true;
}

void ZEBCompteList::RemoveGroups()
{
    PlacePendingRows();
    mGroupsBuilt = false;
    if (mSpread) {
        GatherSpreadRows();   // no header is left
        return;
    }
    const std::vector<ListDataItem> selection = SaveViewSelection();
    {
        CPStackArrayLoad load(mRows);
        for (UInt32 row = mRows.GetCount(); row >= 1; --row) {
            if (mRows.GetItem(row).type != kListDataGroup)
                continue;
            ExpandGroup(row, false);
            mRows.RemoveItemAt(row);
        }
        mHiddenRows.RemoveAll();
    }
    RestoreViewSelection(selection);
}

void ZEBCompteList::RemoveHeaderRows()
{
    PlacePendingRows();
    GatherSpreadRows();
    CPStackArrayLoad load(mRows);
    for (UInt32 row = mRows.GetCount(); row >= 1; --row)
        if (mRows.GetItem(row).type == kListDataGroup)
            mRows.RemoveItemAt(row);
}

void ZEBCompteList::CollapseGroup(UInt32 row, bool mark)
{
    PlacePendingRows();
    mGroupsBuilt = false;
    if (row < 1 || row > mRows.GetCount())
        return;
    ListDataItem header = mRows.GetItem(row);
    if (header.type != kListDataGroup || (mark && !header.data.group.extended))
        return;
    if (FindHiddenHeader(mHiddenRows, header) != 0)
        return;   // collapsed already
    CPStackArrayLoad load(mRows);
    mHiddenRows.AddItem(header);
    if (mark) {
        header.data.group.extended = 0;
        mRows.SetItem(row, header);
        Operation op;
        if (row < mRows.GetCount() && GroupKeyOfRow(mRows.GetItem(row + 1), op))
            StoreGroupState(mPrefs.classement1, false, op);
    }
    while (row < mRows.GetCount()) {
        const ListDataItem next = mRows.GetItem(row + 1);
        if (next.type == kListDataGroup)
            break;
        mHiddenRows.AddItem(next);
        mRows.RemoveItemAt(row + 1);
    }
}

void ZEBCompteList::ExpandGroup(UInt32 row, bool mark)
{
    PlacePendingRows();
    mGroupsBuilt = false;
    if (row < 1 || row > mRows.GetCount())
        return;
    ListDataItem header = mRows.GetItem(row);
    if (header.type != kListDataGroup)
        return;
    CPStackArrayLoad load(mRows);
    if (mark && !header.data.group.extended) {
        header.data.group.extended = 1;
        mRows.SetItem(row, header);
    }
    if (const UInt32 copy = FindHiddenHeader(mHiddenRows, header)) {
        mHiddenRows.RemoveItemAt(copy);
        UInt32 at = row;
        while (copy <= mHiddenRows.GetCount()) {
            const ListDataItem item = mHiddenRows.GetItem(copy);
            if (item.type == kListDataGroup)
                break;
            mRows.InsertItemAt(++at, item);
            mHiddenRows.RemoveItemAt(copy);
        }
    }
    Operation op;
    if (mark && row < mRows.GetCount() && GroupKeyOfRow(mRows.GetItem(row + 1), op))
        StoreGroupState(mPrefs.classement1, true, op);
}

void ZEBCompteList::ExpandCollapsedGroups()
{
    PlacePendingRows();
    mGroupsBuilt = false;
    CPStackArrayLoad load(mRows);
    for (UInt32 row = mRows.GetCount(); row >= 1; --row) {
        const ListDataItem item = mRows.GetItem(row);
        if (item.type == kListDataGroup && FindHiddenHeader(mHiddenRows, item) != 0)
            ExpandGroup(row, false);
    }
}

void ZEBCompteList::ApplySavedGroupStates()
{
    PlacePendingRows();
    mGroupsBuilt = false;
    const std::vector<ListDataItem> selection = SaveViewSelection();
    {
        CPStackArrayLoad load(mRows);
        for (UInt32 row = mRows.GetCount(); row >= 1; --row) {
            const ListDataItem header = mRows.GetItem(row);
            if (header.type != kListDataGroup)
                continue;
            Operation op;
            if (row < mRows.GetCount() && GroupKeyOfRow(mRows.GetItem(row + 1), op))
                StoreGroupState(mPrefs.classement1, header.data.group.extended != 0, op);
            if (!header.data.group.extended)
                CollapseGroup(row, false);
        }
    }
    RestoreViewSelection(selection);
}

void ZEBCompteList::GetGroupTotals(UInt32 row, double& outExpense, double& outIncome) const
{
    PlaceRows();
    outExpense = 0;
    outIncome = 0;
    if (row < 1 || row > mRows.GetCount())
        return;
    const ListDataItem header = mRows.GetItem(row);
    if (header.type != kListDataGroup)
        return;
    // An operation counts what is not spread under other groups; a spread sub-operation
    // counts in the group it sits in.
    auto add = [&](const ListDataItem& item) {
        double amount = 0;
        Operation op;
        if (item.type == kListDataOperation) {
            mAccount.GetOperation(item.data.op.op, op);
            amount = OwnGroupAmount(op);
        } else if (item.type == kListDataSousOperation && GroupKeyOfRow(item, op)) {
            amount = op.montant;
        } else {
            return;
        }
        if (amount > 0)
            outIncome += amount;
        else if (amount < 0)
            outExpense -= amount;
    };
    if (const UInt32 copy = FindHiddenHeader(mHiddenRows, header)) {
        for (UInt32 i = copy + 1; i <= mHiddenRows.GetCount() && mHiddenRows.GetItem(i).type != kListDataGroup; ++i)
            add(mHiddenRows.GetItem(i));
        return;
    }
    for (UInt32 r = row + 1; r <= mRows.GetCount() && mRows.GetItem(r).type != kListDataGroup; ++r)
        add(mRows.GetItem(r));
}

void ZEBCompteList::GetPeriodTitle(UInt8 kind, CPDate date, PString& out)
{
    static const char* const kTitles[] = {
        "Sans date",          "Année ^1",          "Année précédente",   "Cette année",
        "Ces derniers mois",  "Le dernier mois",   "Ces derniers jours", "Hier",
        "Aujourd'hui",        "Demain",            "Les prochains jours", "Le prochain mois",
        "Les prochains mois", "L'an prochain",     "Année ^1",
    };
    if (kind >= std::size(kTitles)) {
        out = PString();
        return;
    }
    out = PString::FromUTF8(kTitles[kind]);
    if (kind == kDatePeriodBeforeLastYear || kind == kDatePeriodAfterNextYear)
        CPReplacePlaceholders(out, CPIntToString(CPGetYear(date)));
}

bool ZEBCompteList::GetGroupOperation(const ListDataItem& header, Operation& out, UInt32& outId)
{
    if (header.type != kListDataGroup)
        return false;
    if (header.data.group.pad != kHeaderOfSousOperation) {
        outId = header.data.group.op;
        mAccount.GetOperation(outId, out);
        return true;
    }
    SousOperation sop;
    mAccount.GetSousOperation(header.data.group.op, sop);
    return mAccount.FindOperationByDataID(sop.operation, out, outId);
}

void ZEBCompteList::GetGroupTitle(const ListDataItem& header, PString& out)
{
    out = PString();
    if (header.type != kListDataGroup)
        return;
    Operation op;
    if (header.data.group.pad != kHeaderOfSousOperation)
        mAccount.GetOperation(header.data.group.op, op);
    auto nameIn = [&](CPResourceSet* set, ResID id) {
        if (id == 0 || set == nullptr) {
            // The set's own words for none ("Non définie" for a category).
            Str255 none = {};
            if (set)
                set->GetUndefinedName(none);
            out = none[0] ? PString(none) : PString(272, 2);
            return;
        }
        Str255 name = {};
        try {
            set->GetName(id, name);
        } catch (...) {
            name[0] = 0;
        }
        out = PString(name);
    };
    if (header.data.group.pad == kHeaderOfSousOperation) {
        // A group headed by a sub-operation of another category than its operation's.
        SousOperation sop;
        mAccount.GetSousOperation(header.data.group.op, sop);
        nameIn(mAccount.GetCategories(), sop.categorie);
        return;
    }
    switch (mPrefs.classement1) {
    case 0: GetPeriodTitle(DatePeriodKind(op.date), op.date, out); break;
    case 1: {
        const CPDate date = Operation::EffectiveDate(op);
        GetPeriodTitle(DatePeriodKind(date), date, out);
        break;
    }
    case 15: GetPeriodTitle(DatePeriodKind(op.header.creation), op.header.creation, out); break;
    case 16: GetPeriodTitle(DatePeriodKind(op.header.modification), op.header.modification, out); break;
    case 2: out = PString(op.noCheque); break;
    case 4: nameIn(mAccount.GetCategories(), op.categorie); break;
    case 5: nameIn(mAccount.GetModes(), op.mode); break;
    case 13: nameIn(mAccount.GetTargets(), op.virementId); break;
    case 22: nameIn(mAccount.GetAffectations(), op.affectation); break;
    case 24: nameIn(mAccount.GetTitres(), op.titre); break;
    case 6: {
        Str255 month = {};
        CPGetMonthName(SInt16(op.mois), month);
        out = PString(month);
        out += PString(" ");
        out += CPIntToString(YearOfOperationMonth(op.mois, op.date));
        break;
    }
    case 8:
        out = PString(350, op.status == kOpPrevu ? 22 : op.status == kOpEngage ? 25 : 28);
        break;
    case 9:
        out = PString(399, 10);
        out += PString(" ");
        out += PString(op.releve);
        break;
    case 14: out = PString::FromCode(op.deviseOrigine); break;
    default: break;
    }
}
