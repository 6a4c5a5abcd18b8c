// The group headers of the operations list: one header before each run of operations
// sharing the value of the first sort key, collapsed groups kept aside in the hidden
// rows, the state of each group value kept in the account.
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/CPDate.h"
#include "core/PString.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListView.h"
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

ListDataItem HeaderRow(UInt32 operationId, bool extended)
{
    ListDataItem row;
    row.type = kListDataGroup;
    row.data.group.op = operationId;
    row.data.group.extended = extended ? 1 : 0;
    return row;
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

void ZEBCompteList::BuildGroups()
{
    PlacePendingRows();
    const std::vector<ListDataItem> selection = SaveViewSelection();
    mHiddenRows.RemoveAll();
    const Classement key = mPrefs.classement1;
    if (!KeyHasGroups(key)) {
        RestoreViewSelection(selection);
        return;
    }
    {
        CPStackArrayLoad load(mRows);
        const std::vector<ListDataItem> rows = Snapshot();
        // The clock read once: every row's period against the same day.
        const DatePeriodToday today = DatePeriodToday::Now();
        std::vector<ListDataItem> shown, hidden;
        shown.reserve(rows.size() + rows.size() / 4 + 1);
        bool first = true, collapsed = false;
        Operation previous, op;
        for (const ListDataItem& row : rows) {
            switch (row.type) {
            case kListDataGroup:
                break;
            case kListDataSousOperation:
            case kListDataOperationRow:
                (collapsed ? hidden : shown).push_back(row);
                break;
            case kListDataOperation: {
                mAccount.GetOperation(row.data.op.op, op);
                if (first || !SameGroup(previous, op, today)) {
                    ZEBCompteListGroupPref pref;
                    ZEBCompteListGroupPref::Set(pref, key, true, op, today);
                    bool extended = true;
                    for (UInt32 i = 1; i <= mGroupPrefs.GetCount(); ++i) {
                        const ZEBCompteListGroupPref stored = mGroupPrefs.GetItem(i);
                        if (ZEBCompteListGroupPref::Matches(stored, pref)) {
                            extended = stored.extended != 0;
                            break;
                        }
                    }
                    const ListDataItem header = HeaderRow(row.data.op.op, extended);
                    shown.push_back(header);
                    collapsed = !extended;
                    if (collapsed)
                        hidden.push_back(header);
                    first = false;
                }
                (collapsed ? hidden : shown).push_back(row);
                previous = op;
                break;
            }
            default:
                shown.push_back(row);   // empty rows stay where they are
                break;
            }
        }
        mRows.RemoveAll();
        if (!shown.empty())
            mRows.AppendItems(UInt32(shown.size()), shown.data());
        if (!hidden.empty())
            mHiddenRows.AppendItems(UInt32(hidden.size()), hidden.data());
    }
    RestoreViewSelection(selection);
}

void ZEBCompteList::RemoveGroups()
{
    PlacePendingRows();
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
    CPStackArrayLoad load(mRows);
    for (UInt32 row = mRows.GetCount(); row >= 1; --row)
        if (mRows.GetItem(row).type == kListDataGroup)
            mRows.RemoveItemAt(row);
}

void ZEBCompteList::CollapseGroup(UInt32 row, bool mark)
{
    PlacePendingRows();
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
        if (row < mRows.GetCount() && mRows.GetItem(row + 1).type == kListDataOperation) {
            Operation op;
            mAccount.GetOperation(mRows.GetItem(row + 1).data.op.op, op);
            StoreGroupState(mPrefs.classement1, false, op);
        }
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
    if (mark && row < mRows.GetCount() && mRows.GetItem(row + 1).type == kListDataOperation) {
        Operation op;
        mAccount.GetOperation(mRows.GetItem(row + 1).data.op.op, op);
        StoreGroupState(mPrefs.classement1, true, op);
    }
}

void ZEBCompteList::ExpandCollapsedGroups()
{
    PlacePendingRows();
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
    const std::vector<ListDataItem> selection = SaveViewSelection();
    {
        CPStackArrayLoad load(mRows);
        for (UInt32 row = mRows.GetCount(); row >= 1; --row) {
            const ListDataItem header = mRows.GetItem(row);
            if (header.type != kListDataGroup)
                continue;
            if (row < mRows.GetCount() && mRows.GetItem(row + 1).type == kListDataOperation) {
                Operation op;
                mAccount.GetOperation(mRows.GetItem(row + 1).data.op.op, op);
                StoreGroupState(mPrefs.classement1, header.data.group.extended != 0, op);
            }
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
    auto add = [&](const ListDataItem& item) {
        if (item.type != kListDataOperation)
            return;
        Operation op;
        mAccount.GetOperation(item.data.op.op, op);
        if (op.montant > 0)
            outIncome += op.montant;
        else if (op.montant < 0)
            outExpense -= op.montant;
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

void ZEBCompteList::GetGroupTitle(const ListDataItem& header, PString& out)
{
    out = PString();
    if (header.type != kListDataGroup)
        return;
    Operation op;
    mAccount.GetOperation(header.data.group.op, op);
    auto nameIn = [&](CPResourceSet* set, ResID id) {
        if (id == 0 || set == nullptr) {
            out = PString(272, 2);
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
