#include "reports/group/ZEBUserAffectationsTotaux.h"

#include <cstring>
#include <typeinfo>

#include "group/ZEBUserAffectationsSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "storage/CPResourceSet.h"

ZEBUserAffectationsTotaux::ZEBUserAffectationsTotaux(ZEBUserPreferences* group)
    : ZEBUserModuleOperationTotalizer_T(group, kZEBAffectationsTotauxModule)
{
    SetSource(group ? group->GetAffectations() : nullptr);
}

void ZEBUserAffectationsTotaux::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    const bool gone = kind == kCPResourceSetMessage && code == kCPResourceSetRemoved && GetSource() &&
                      broadcaster == static_cast<CPBroadcaster*>(GetSource());
    ZEBUserModuleOperationTotalizer_T::ReceiveMessage(broadcaster, kind, code, param);
    if (gone) {
        mPlans.clear();
        ResetAndNotify();
    }
}

ResID ZEBUserAffectationsTotaux::FindGroupAllocation(ZEBGroupAccount& account, ResID allocation)
{
    if (!mWalking)
        return LookUp(account, allocation);
    constexpr SInt32 kUnknown = kUnknownAnswer;
    const size_t at = UInt16(allocation);
    if (at >= mWalkAnswers.size())
        mWalkAnswers.resize(at + 1, kUnknown);
    if (mWalkAnswers[at] == kUnknown)
        mWalkAnswers[at] = LookUp(account, allocation);
    return ResID(mWalkAnswers[at]);
}

void ZEBUserAffectationsTotaux::AddAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    mWalkAnswers.clear();
    mWalking = true;
    try {
        ZEBUserModuleOperationTotalizer_T::AddAccountOperations(account, quiet);
    } catch (...) {
        mWalking = false;
        throw;
    }
    mWalking = false;
}

void ZEBUserAffectationsTotaux::RemoveAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    mPlans.erase(&account);
    mWalkAnswers.clear();
    mWalking = true;
    try {
        ZEBUserModuleOperationTotalizer_T::RemoveAccountOperations(account, quiet);
    } catch (...) {
        mWalking = false;
        throw;
    }
    mWalking = false;
}

bool ZEBUserAffectationsTotaux::CountsWalkedRecords() const { return typeid(*this) == typeid(ZEBUserAffectationsTotaux); }

void ZEBUserAffectationsTotaux::CountWalked(ZEBGroupAccount& account, const Operation& op,
                                            const std::vector<SousOperation>& subs, bool add)
{
    // As the chain counts the copies: each amount converted on its own.
    const double sign = add ? 1 : -1;
    WalkShares(op, subs, add, [&](double amount) { return ConvertedAmount(amount); },
               [&](ResID, ResID allocation, auto status, SInt16 month, SInt16 year, double amount) {
                   CountQuietly(GroupAllocation(account, allocation), month, year, status, amount, sign);
               });
}

void ZEBUserAffectationsTotaux::CountWalkedFigures(ZEBGroupAccount& account, const ZEBRecordFiguresList& records, bool add)
{
    // As CountWalked counts the same records.
    if (add && CountPlanned(account, records))
        return;
    const double sign = add ? 1 : -1;
    // Convert(0) is 0: the zero amounts as they are.
    const bool converts = ConvertsAmounts();
    WalkFigureShares(records, add,
                     [&](double amount) { return converts && amount != 0 ? ConvertedAmount(amount) : amount; },
                     [&](ResID, ResID allocation, auto status, SInt16 month, SInt16 year, double amount) {
                         CountQuietly(GroupAllocation(account, allocation), month, year, status, amount, sign);
                     });
}

bool ZEBUserAffectationsTotaux::CountPlanned(ZEBGroupAccount& account, const ZEBRecordFiguresList& records)
{
    const UInt64 figures = account.GetRecordFiguresStamp();
    if (figures == 0 || !WalkCellsOn())
        return false;
    const bool converts = ConvertsAmounts();
    const ZEBUserCurrencies::ReferenceConversion conversion =
        converts ? AmountConversion() : ZEBUserCurrencies::ReferenceConversion{};
    WalkPlan& plan = mPlans[&account];
    if (plan.figures != figures || plan.zone != WalkZone() || plan.whole != GetWholeOperations() ||
        plan.converts != converts || std::memcmp(&plan.factor, &conversion.factor, sizeof plan.factor) != 0 ||
        plan.decimals != conversion.decimals) {
        plan = WalkPlan{};
        MakePlan(plan, records);
        plan.figures = figures;
        plan.zone = WalkZone();
        plan.whole = GetWholeOperations();
        plan.converts = converts;
        plan.factor = conversion.factor;
        plan.decimals = conversion.decimals;
    }
    // Every cell made first: their addresses hold while the amounts are added.
    const size_t keys = plan.keys.size();
    for (const WalkPlan::Key& key : plan.keys)
        WalkCell(GroupAllocation(account, key.allocation), key.month, key.year);
    mPlanTargets.resize(keys * 6);
    for (size_t k = 0; k < keys; ++k) {
        const WalkPlan::Key& key = plan.keys[k];
        char* cell = reinterpret_cast<char*>(WalkCell(GroupAllocation(account, key.allocation), key.month, key.year));
        for (size_t n = 0; n < 6; ++n)
            mPlanTargets[k * 6 + n] = reinterpret_cast<double*>(cell + ZEBWalkCells::kShareOffsets[n]);
    }
    double* const* targets = mPlanTargets.data();
    const UInt32* places = plan.places.data();
    const double* amounts = plan.amounts.data();
    const size_t total = plan.amounts.size();
    for (size_t i = 0; i < total; ++i)
        *targets[places[i]] += amounts[i];
    return true;
}

void ZEBUserAffectationsTotaux::MakePlan(WalkPlan& plan, const ZEBRecordFiguresList& records)
{
    const bool converts = ConvertsAmounts();
    std::unordered_map<UInt64, UInt32> known;
    UInt64 lastKey = ~UInt64(0);
    UInt32 last = 0;
    plan.places.reserve(records.size());
    plan.amounts.reserve(records.size());
    WalkFigureShares(records, true,
                     [&](double amount) { return converts && amount != 0 ? ConvertedAmount(amount) : amount; },
                     [&](ResID, ResID allocation, auto status, SInt16 month, SInt16 year, double amount) {
                         const UInt64 key = UInt64(UInt16(allocation)) << 32 | UInt64(UInt16(year)) << 16 | UInt16(month);
                         if (key != lastKey) {
                             const auto [at, added] = known.try_emplace(key, UInt32(plan.keys.size()));
                             if (added)
                                 plan.keys.push_back({allocation, month, year});
                             lastKey = key;
                             last = at->second;
                         }
                         // Another status makes its cell and counts nothing.
                         if (status > kOpPointe)
                             return;
                         plan.places.push_back(last * 6 + (amount >= 0 ? 3 : 0) + status);
                         plan.amounts.push_back(amount);
                     });
    plan.places.shrink_to_fit();
    plan.amounts.shrink_to_fit();
}

ResID ZEBUserAffectationsTotaux::LookUp(ZEBGroupAccount& account, ResID allocation)
{
    CPResourceSet* own = account.GetAllocationSet();
    CPResourceSet* master = GetGroup() ? GetGroup()->GetAffectations() : nullptr;
    if (allocation == 0 || !own || !master || !own->Exists(allocation))
        return 0;
    Str255 name = {};
    own->GetName(allocation, name);
    ResID id = 0;
    return name[0] != 0 && ZEBFindNamedRecord(master, name, id) ? id : 0;
}

ResID ZEBUserAffectationsTotaux::GetOperationResource(ZEBGroupAccount& account, const Operation& op)
{
    return GroupAllocation(account, op.affectation);
}

ResID ZEBUserAffectationsTotaux::GetSubOperationResource(ZEBGroupAccount& account, const Operation&,
                                                         const SousOperation& sop)
{
    return GroupAllocation(account, sop.affectation);
}
