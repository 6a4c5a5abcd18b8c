#include "reports/group/ZEBUserAffectationsTotaux.h"

#include <typeinfo>

#include "group/ZEBUserAffectationsSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "storage/CPResourceSet.h"

ZEBUserAffectationsTotaux::ZEBUserAffectationsTotaux(ZEBUserPreferences* group)
    : ZEBUserModuleOperationTotalizer_T(group, kZEBAffectationsTotauxModule)
{
    SetSource(group ? group->GetAffectations() : nullptr);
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
    const double sign = add ? 1 : -1;
    // Convert(0) is 0: the zero amounts as they are.
    const bool converts = ConvertsAmounts();
    WalkFigureShares(records, add,
                     [&](double amount) { return converts && amount != 0 ? ConvertedAmount(amount) : amount; },
                     [&](ResID, ResID allocation, auto status, SInt16 month, SInt16 year, double amount) {
                         CountQuietly(GroupAllocation(account, allocation), month, year, status, amount, sign);
                     });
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
