#include "reports/details/ZEBUserDetailFilter.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/CPDate.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "records/Categorie.h"
#include "records/OperationOrdering.h"

ZEBDetailFilterAddOn::~ZEBDetailFilterAddOn() = default;

ZEBDetailName::ZEBDetailName(ConstStr255Param text)
{
    if (text[0] == 0)
        return;
    // Kept for the program's life: the rows of any detail may point at them.
    static std::mutex guard;
    static std::unordered_set<std::string> names;
    const std::lock_guard<std::mutex> hold(guard);
    mText = reinterpret_cast<const unsigned char*>(
        names.emplace(reinterpret_cast<const char*>(text), size_t(text[0]) + 1).first->data());
}

namespace {

// The attribution month of an operation as year * 12 + month - 1.
SInt32 AttributionKey(const Operation& op)
{
    const SInt32 month = op.mois >= 1 && op.mois <= 12 ? SInt32(op.mois) : SInt32(CPGetMonth(op.date));
    const SInt32 year = op.mois >= 1 && op.mois <= 12 ? SInt32(YearOfOperationMonth(op.mois, op.date))
                                                      : SInt32(CPGetYear(op.date));
    return year * 12 + month - 1;
}

// "Janvier 24".
PString MonthText(SInt16 month, SInt16 year)
{
    PString text = CPGetMonthName(month);
    Str255 digits = {};
    CPYearToTwoDigits(year, digits);
    text += ' ';
    text += digits;
    return text;
}

// The group category an account's category is counted under (0: none), as the totals
// match them: by name.
ResID GroupCategoryOf(ZEBUserPreferences* group, ZEBGroupAccount& account, ResID category)
{
    if (category == 0 || !group || !group->GetCategories())
        return 0;
    Str255 name = {};
    if (!account.GetCategoryName(category, name))
        return 0;
    try {
        return group->GetCategories()->IdByName(name);
    } catch (...) {
        return 0;
    }
}

} // namespace

// --- The filter base ---------------------------------------------------------------------

ZEBUserDetailFilter::ZEBUserDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 option0, SInt16 option1,
                                         UInt8 statusMask, UInt8 side, SInt16 option2)
    : mGroup(group), mModule(module), mOption0(option0), mOption1(option1), mOption2(option2),
      mStatusMask(statusMask), mSide(side)
{
}

ZEBUserDetailFilter::~ZEBUserDetailFilter()
{
    if (mOwnsAddOn)
        delete mAddOn;
}

void ZEBUserDetailFilter::SetAddOn(ZEBDetailFilterAddOn* addOn, bool owned)
{
    if (mOwnsAddOn && mAddOn != addOn)
        delete mAddOn;
    mAddOn = addOn;
    mOwnsAddOn = owned && addOn != nullptr;
}

void ZEBUserDetailFilter::GetDescription(PString& out)
{
    out = PString(376, SInt16(mKind + 21));
    if (mAddOn)
        mAddOn->AppendDescription(out);
}

bool ZEBUserDetailFilter::AcceptsAccount(SInt16 position)
{
    if (!mGroup)
        return false;
    return mModule == 2 || mGroup->GetAccounts().GetModuleFlag(position, mModule);
}

bool ZEBUserDetailFilter::AcceptsMonth(const Operation&) { return true; }

bool ZEBUserDetailFilter::Accepts(ZEBGroupAccount& account, const Operation& op, const SousOperation* sop,
                                  double amount)
{
    if (amount == 0 || op.status > kOpPointe || !(mStatusMask & (1u << op.status)))
        return false;
    const bool income = amount >= 0;
    if ((mSide == kUserDetailExpenses && income) || (mSide == kUserDetailIncome && !income))
        return false;
    if (!AcceptsMonth(op))
        return false;
    if (!mAddOn)
        return true;
    if (sop)
        return income ? mAddOn->AcceptsOtherSideSubOperation(account, op, *sop)
                      : mAddOn->AcceptsSubOperation(account, op, *sop);
    return income ? mAddOn->AcceptsOtherSideOperation(account, op) : mAddOn->AcceptsOperation(account, op);
}

template <typename PartTest>
void ZEBUserDetailFilter::CollectAccount(SInt16 position, bool figuresOnly, const PartTest& takes,
                                         std::vector<ZEBUserDetailRow>& out)
{
    ZEBUserAccounts& accounts = mGroup->GetAccounts();
    ZEBGroupAccount* account = nullptr;
    if (!accounts.FindOpenAccount(position, account, false) || !account || !account->IsOpened() ||
        account->IsClosing())
        return;
    ZEBUserCurrencies currencies = mGroup->GetCurrencies();
    const DeviseCode reference = mGroup->GetReferenceCurrency();
    Str255 accountName = {};
    account->GetName(accountName);
    const DeviseCode currency = account->GetCurrency();
    const bool convert = currency != 0 && currency != reference && mGroup->FindCurrency(currency) != 1;
    const ZEBUserCurrencies::ReferenceConversion conversion =
        convert ? currencies.GetReferenceConversion(currency) : ZEBUserCurrencies::ReferenceConversion{};
    const auto toReference = [&](double amount) { return convert ? conversion(amount) : amount; };
    const ZEBDetailName accountText(accountName);
    // The account's few categories named once each, by their ids (most are small).
    std::vector<ZEBDetailName> named;
    std::vector<bool> isNamed;
    std::unordered_map<ResID, ZEBDetailName> namedApart;
    const auto categoryName = [&](ResID category) -> ZEBDetailName {
        if (category == 0)
            return ZEBDetailName();
        const auto name = [&] {
            Str255 text = {};
            return account->GetCategoryName(category, text) ? ZEBDetailName(text) : ZEBDetailName();
        };
        if (category > 0 && category < 4096) {
            const size_t at = size_t(category);
            if (at >= named.size()) {
                named.resize(at + 1);
                isNamed.resize(at + 1);
            }
            if (!isNamed[at]) {
                named[at] = name();
                isNamed[at] = true;
            }
            return named[at];
        }
        auto known = namedApart.find(category);
        if (known == namedApart.end())
            known = namedApart.emplace(category, name()).first;
        return known->second;
    };
    const auto add = [&](const Operation& op, ResID category, double amount, bool sub, UInt32 part) {
        ZEBUserDetailRow& row = out.emplace_back();
        row.account = accountText;
        row.categorie = categoryName(category);
        row.libelle = op.libelle;
        row.amount = amount;
        row.operation = UInt32{op.header.dataID};
        row.part = part;
        row.date = op.date;
        row.position = position;
        row.sub = sub;
        row.status = UInt8(op.status);
    };
    if (!SplitsOperations()) {
        // Whole operations: read off the store with what the tests read, or alone.
        if (figuresOnly) {
            account->ForEachStoredOperation(
                ZEBStoredFields::kFiguresAndLabels, [&](const Operation& op, const std::vector<SousOperation>& sops) {
                    if (op.header.deleted)
                        return;
                    const double amount = toReference(op.montant);
                    if (takes(*account, op, nullptr, amount, 0, &sops))
                        add(op, op.categorie, amount, false, 0);
                });
            return;
        }
        account->ForEachOperationAlone([&](const Operation& op) {
            if (op.header.deleted)
                return;
            const double amount = toReference(op.montant);
            if (takes(*account, op, nullptr, amount, 0, nullptr))
                add(op, op.categorie, amount, false, 0);
        });
        return;
    }
    // In one pass over the account's store, reading only what the tests and the rows
    // take where the tests say so.
    account->ForEachStoredOperation(
        figuresOnly ? ZEBStoredFields::kFiguresAndLabels : ZEBStoredFields::kWhole,
        [&](const Operation& op, const std::vector<SousOperation>& sops) {
            if (op.header.deleted)
                return;
            if (op.sousOpsNbr <= 0) {
                const double amount = toReference(op.montant);
                if (takes(*account, op, nullptr, amount, 0, nullptr))
                    add(op, op.categorie, amount, false, 0);
                return;
            }
            // As the totals count it: the remainder under the operation's category.
            const double remainder = toReference(op.montant) - toReference(op.montantSousOp);
            if (remainder > 1e-9 || remainder < -1e-9) {
                if (takes(*account, op, nullptr, remainder, 0, nullptr))
                    add(op, op.categorie, remainder, true, 0);
            }
            for (const SousOperation& sop : sops) {
                const double amount = toReference(sop.montant);
                const UInt32 part = UInt32{sop.header.dataID};
                if (!sop.header.deleted && takes(*account, op, &sop, amount, part, nullptr))
                    add(op, sop.categorie, amount, true, part);
            }
        });
}

void ZEBUserDetailFilter::Collect(std::vector<ZEBUserDetailRow>& out)
{
    out.clear();
    if (!mGroup)
        return;
    CollectBegins();
    // The month tests take many dates apart: the zone read once.
    CPDateZoneHold zone;
    const bool figuresOnly = TestsFiguresOnly();
    const bool whole = !SplitsOperations();
    const auto accepts = [this, whole](ZEBGroupAccount& account, const Operation& op, const SousOperation* sop,
                                       double amount, UInt32, const std::vector<SousOperation>* sops) {
        return whole ? AcceptsWhole(account, op, sops, amount) : Accepts(account, op, sop, amount);
    };
    const SInt16 count = mGroup->GetAccounts().CountAccounts();
    std::vector<size_t> runs;   // where each account's rows begin
    for (SInt16 position = 1; position <= count; ++position)
        if (AcceptsAccount(position)) {
            runs.push_back(out.size());
            CollectAccount(position, figuresOnly, accepts, out);
        }
    const auto compare = [&](const ZEBUserDetailRow& a, const ZEBUserDetailRow& b) {
        switch (mSortColumn) {
        case 1: return CPCompareStrings(a.account.Data(), b.account.Data()) < 0;
        case 3: return CPCompareStrings(a.libelle.Data(), b.libelle.Data()) < 0;
        case 4: return CPCompareStrings(a.categorie.Data(), b.categorie.Data()) < 0;
        case 5: return a.amount < b.amount;
        default: return a.date < b.date;
        }
    };
    // The rows are large: their order found first, then each moved once.
    std::vector<UInt32> order(out.size());
    if (mSortColumn == 1 || mSortColumn == 3 || mSortColumn == 4 || mSortColumn == 5) {
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = UInt32(i);
        std::stable_sort(order.begin(), order.end(), [&](UInt32 a, UInt32 b) { return compare(out[a], out[b]); });
    } else {
        // By date: each row's date beside its place, one number, sorted as numbers (equal
        // dates keep their places, as a stable sort keeps them). Each account's rows come
        // in its order, most often by date already: each run sorted, then the runs merged.
        std::vector<UInt64> dated(out.size());
        for (size_t i = 0; i < out.size(); ++i)
            dated[i] = UInt64(out[i].date) << 32 | i;
        runs.push_back(out.size());
        for (size_t r = 0; r + 1 < runs.size(); ++r)
            if (!std::is_sorted(dated.begin() + runs[r], dated.begin() + runs[r + 1]))
                std::sort(dated.begin() + runs[r], dated.begin() + runs[r + 1]);
        for (size_t width = 1; width + 1 < runs.size(); width *= 2)
            for (size_t r = 0; r + width + 1 < runs.size(); r += 2 * width)
                std::inplace_merge(dated.begin() + runs[r], dated.begin() + runs[r + width],
                                   dated.begin() + runs[std::min(r + 2 * width, runs.size() - 1)]);
        for (size_t i = 0; i < dated.size(); ++i)
            order[i] = UInt32(dated[i]);
    }
    // Gathered in their order into rows of their own: each account's rows read in turn.
    bool moved = false;
    for (size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (moved) {
        std::vector<ZEBUserDetailRow> sorted;
        sorted.reserve(out.size());
        for (UInt32 from : order)
            sorted.push_back(std::move(out[from]));
        out.swap(sorted);
    }
    double cumul = 0;
    for (ZEBUserDetailRow& row : out) {
        cumul += row.amount;
        row.cumul = cumul;
    }
}

void ZEBUserDetailFilter::CollectLines(const std::vector<ZEBUserDetailLineKey>& lines,
                                       std::vector<ZEBUserDetailRow>& out)
{
    out.clear();
    if (!mGroup)
        return;
    std::vector<SInt16> positions;
    for (const ZEBUserDetailLineKey& key : lines)
        if (std::find(positions.begin(), positions.end(), key.position) == positions.end())
            positions.push_back(key.position);
    // Each account read once, for the lines it holds.
    std::vector<ZEBUserDetailRow> found;
    for (SInt16 position : positions) {
        std::vector<std::pair<UInt32, UInt32>> wanted;
        for (const ZEBUserDetailLineKey& key : lines)
            if (key.position == position)
                wanted.emplace_back(key.operation, key.part);
        std::sort(wanted.begin(), wanted.end());
        CollectAccount(
            position, false,
            [&](ZEBGroupAccount&, const Operation& op, const SousOperation*, double, UInt32 part,
                const std::vector<SousOperation>*) {
                return std::binary_search(wanted.begin(), wanted.end(), std::pair{UInt32{op.header.dataID}, part});
            },
            found);
    }
    for (const ZEBUserDetailLineKey& key : lines) {
        const auto at = std::find_if(found.begin(), found.end(), [&](const ZEBUserDetailRow& row) {
            return row.position == key.position && row.operation == key.operation && row.part == key.part;
        });
        if (at != found.end())
            out.push_back(*at);
    }
    double cumul = 0;
    for (ZEBUserDetailRow& row : out) {
        cumul += row.amount;
        row.cumul = cumul;
    }
}

// --- Month kinds ---------------------------------------------------------------------------

ZEBUserMonthDetailFilter::ZEBUserMonthDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 option0,
                                                   SInt16 option1, UInt8 statusMask, UInt8 side, SInt16 month,
                                                   SInt16 year, SInt16 option2)
    : ZEBUserModuleDetailFilter(group, module, option0, option1, statusMask, side, option2), mMonth(month),
      mYear(year)
{
}

bool ZEBUserMonthDetailFilter::AcceptsMonth(const Operation& op)
{
    return AttributionKey(op) == SInt32(mYear) * 12 + mMonth - 1;
}

void ZEBUserMonthDetailFilter::GetDescription(PString& out)
{
    ZEBUserDetailFilter::GetDescription(out);
    out += PString::FromUTF8(" (");
    out += MonthText(mMonth, mYear);
    out += ')';
}

ZEBUserMonthsDetailFilter::ZEBUserMonthsDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 option0,
                                                     SInt16 option1, UInt8 statusMask, UInt8 side, SInt16 startMonth,
                                                     SInt16 startYear, SInt16 endMonth, SInt16 endYear, SInt16 option2)
    : ZEBUserModuleDetailFilter(group, module, option0, option1, statusMask, side, option2),
      mFirst(SInt32(startYear) * 12 + startMonth - 1), mLast(SInt32(endYear) * 12 + endMonth - 1)
{
}

bool ZEBUserMonthsDetailFilter::AcceptsMonth(const Operation& op)
{
    const SInt32 key = AttributionKey(op);
    return key >= mFirst && key <= mLast;
}

void ZEBUserMonthsDetailFilter::GetDescription(PString& out)
{
    ZEBUserDetailFilter::GetDescription(out);
    out += PString::FromUTF8(" (");
    out += MonthText(SInt16(mFirst % 12 + 1), SInt16(mFirst / 12));
    if (mLast != mFirst) {
        out += PString::FromUTF8(" - ");
        out += MonthText(SInt16(mLast % 12 + 1), SInt16(mLast / 12));
    }
    out += ')';
}

// --- Category add-ons --------------------------------------------------------------------

ZEBUserCategorieFilterAddOn::ZEBUserCategorieFilterAddOn(ZEBUserPreferences* group, ResID category)
    : mGroup(group), mCategory(category)
{
    if (category == 0 || !group || !group->GetCategories() || !group->GetCategories()->Exists(category))
        return;
    Str255 name = {};
    group->GetCategories()->GetName(category, name);
    mName = PString(name);
}

void ZEBUserCategorieFilterAddOn::AppendDescription(PString& text)
{
    text += PString::FromUTF8(", ");
    text += mCategory == 0 || mName.GetLength() == 0 ? PString(272, 2) : mName;
}

bool ZEBUserCategorieFilterAddOn::AcceptsCategory(ZEBGroupAccount& account, ResID category)
{
    if (mCategory == 0 || mName.GetLength() == 0)
        return GroupCategoryOf(mGroup, account, category) == 0;
    Str255 name = {};
    if (category == 0 || !account.GetCategoryName(category, name))
        return false;
    return CPEqualStrings(name, mName.Data(), false);
}

bool ZEBUserCategorieFilterAddOn::AcceptsOperation(ZEBGroupAccount& account, const Operation& op)
{
    return AcceptsCategory(account, op.categorie);
}

bool ZEBUserCategorieFilterAddOn::AcceptsSubOperation(ZEBGroupAccount& account, const Operation&,
                                                      const SousOperation& sop)
{
    return AcceptsCategory(account, sop.categorie);
}

ZEBUserTypeOfCategorieFilterAddOn::ZEBUserTypeOfCategorieFilterAddOn(ZEBUserPreferences* group, UInt8 type)
    : mGroup(group), mType(type)
{
}

void ZEBUserTypeOfCategorieFilterAddOn::AppendDescription(PString& text)
{
    static const SInt16 kNames[] = {0, 4, 7, 70};   // "Dépense", "Recette", "Epargne"
    if (mType < 1 || mType > 3)
        return;
    text += PString::FromUTF8(", ");
    text += PString(350, kNames[mType]);
}

bool ZEBUserTypeOfCategorieFilterAddOn::AcceptsCategory(ZEBGroupAccount& account, ResID category)
{
    const ResID id = GroupCategoryOf(mGroup, account, category);
    if (id == 0)
        return false;
    Categorie record;
    if (!mGroup->GetCategories()->SafeReadRecord(id, record))
        return false;
    return record.type == mType;
}

bool ZEBUserTypeOfCategorieFilterAddOn::AcceptsOperation(ZEBGroupAccount& account, const Operation& op)
{
    return AcceptsCategory(account, op.categorie);
}

bool ZEBUserTypeOfCategorieFilterAddOn::AcceptsSubOperation(ZEBGroupAccount& account, const Operation&,
                                                            const SousOperation& sop)
{
    return AcceptsCategory(account, sop.categorie);
}

// --- The category report's filters ----------------------------------------------------------

ZEBUserBilanMonthDetailFilter::ZEBUserBilanMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                             UInt8 statusMask, UInt8 side, SInt16 month, SInt16 year,
                                                             SInt16 option2)
    : ZEBUserMonthDetailFilter(group, 5, option0, 1, statusMask, side, month, year, option2)
{
    SetKind(kUserDetailKindBilan);
}

ZEBUserBilanMonthsDetailFilter::ZEBUserBilanMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                               UInt8 statusMask, UInt8 side, SInt16 startMonth,
                                                               SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                                               SInt16 option2)
    : ZEBUserMonthsDetailFilter(group, 5, option0, 1, statusMask, side, startMonth, startYear, endMonth, endYear,
                                option2)
{
    SetKind(kUserDetailKindBilan);
}

ZEBUserBilanCatMonthDetailFilter::ZEBUserBilanCatMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                   UInt8 statusMask, UInt8 side, ResID category,
                                                                   SInt16 month, SInt16 year, SInt16 option2)
    : ZEBUserBilanMonthDetailFilter(group, option0, statusMask, side, month, year, option2)
{
    SetAddOn(new ZEBUserCategorieFilterAddOn(group, category));
}

ZEBUserBilanCatMonthsDetailFilter::ZEBUserBilanCatMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                     UInt8 statusMask, UInt8 side, ResID category,
                                                                     SInt16 startMonth, SInt16 startYear,
                                                                     SInt16 endMonth, SInt16 endYear, SInt16 option2)
    : ZEBUserBilanMonthsDetailFilter(group, option0, statusMask, side, startMonth, startYear, endMonth, endYear,
                                     option2)
{
    SetAddOn(new ZEBUserCategorieFilterAddOn(group, category));
}

ZEBUserBilanCatsMonthDetailFilter::ZEBUserBilanCatsMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                     UInt8 statusMask, UInt8 side, UInt8 type,
                                                                     SInt16 month, SInt16 year, SInt16 option2)
    : ZEBUserBilanMonthDetailFilter(group, option0, statusMask, side, month, year, option2)
{
    SetAddOn(new ZEBUserTypeOfCategorieFilterAddOn(group, type));
}

ZEBUserBilanCatsMonthsDetailFilter::ZEBUserBilanCatsMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                       UInt8 statusMask, UInt8 side,
                                                                       SInt16 startMonth, SInt16 startYear,
                                                                       SInt16 endMonth, SInt16 endYear, UInt8 type,
                                                                       SInt16 option2)
    : ZEBUserBilanMonthsDetailFilter(group, option0, statusMask, side, startMonth, startYear, endMonth, endYear,
                                     option2)
{
    SetAddOn(new ZEBUserTypeOfCategorieFilterAddOn(group, type));
}

ZEBUserCategorieDetailFilter::ZEBUserCategorieDetailFilter(ZEBUserPreferences* group, ResID category)
    : ZEBUserCategorieFilterAddOn(group, category),
      ZEBUserModuleDetailFilter(group, 2, 0, 1, kUserDetailAllStatuses, kUserDetailBothSides, 2)
{
    SetKind(kUserDetailKindCategorie);
    SetAddOn(this, false);
    SetSortColumn(2);
}
