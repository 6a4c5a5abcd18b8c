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
    const auto own = [&] {
        const double amount =
            OperationAmountOf(ConvertedAmount(op.montant), ConvertedAmount(op.montantTva), op.sousOpsNbr,
                              ConvertedAmount(op.montantSousOp), ConvertedAmount(op.montantTvaSousOp));
        if (amount == 0)
            return;
        SInt16 month = 0, year = 0;
        ShareMonth(op, nullptr, month, year);
        CountQuietly(GroupAllocation(account, op.affectation), month, year, op.status, amount, sign);
    };
    const auto parts = [&] {
        if (op.sousOpsNbr <= 0)
            return;
        for (const SousOperation& sop : subs) {
            const double amount = SubOperationAmountOf(ConvertedAmount(sop.montant), ConvertedAmount(sop.montantTva));
            if (amount == 0)
                continue;
            SInt16 month = 0, year = 0;
            ShareMonth(op, &sop, month, year);
            CountQuietly(GroupAllocation(account, sop.affectation), month, year, op.status, amount, sign);
        }
    };
    // As the walk: an operation, then its sub-operations; their removal the other way.
    if (add) {
        own();
        parts();
    } else {
        parts();
        own();
    }
}

void ZEBUserAffectationsTotaux::CountWalkedFigures(ZEBGroupAccount& account, const ZEBRecordFiguresList& records, bool add)
{
    // As CountWalked counts the same records.
    const double sign = add ? 1 : -1;
    const size_t count = records.size();
    // Convert(0) is 0: the zero amounts as they are.
    const bool converts = ConvertsAmounts();
    const auto converted = [&](double amount) { return converts && amount != 0 ? ConvertedAmount(amount) : amount; };
    for (size_t at = 0; at < count;) {
        const ZEBRecordFigures& f = records[at];
        size_t end = at + 1;
        while (end < count && records[end].sub)
            ++end;
        const auto own = [&] {
            const double amount = OperationAmountOf(converted(f.amount), converted(f.vat), f.subCount,
                                                    converted(f.subAmount), converted(f.subVat));
            if (amount == 0)
                return;
            SInt16 month = 0, year = 0;
            ShareMonthOf(f.date, f.mois, 0, month, year);
        CountQuietly(GroupAllocation(account, f.allocation), month, year, f.status, amount, sign);
        };
        const auto parts = [&] {
            if (f.subCount <= 0)
                return;
            for (size_t k = at + 1; k < end; ++k) {
                const ZEBRecordFigures& part = records[k];
                const double amount = SubOperationAmountOf(converted(part.amount), converted(part.vat));
                if (amount == 0)
                    continue;
                SInt16 month = 0, year = 0;
                ShareMonthOf(f.date, f.mois, part.mois, month, year);
            CountQuietly(GroupAllocation(account, part.allocation), month, year, f.status, amount, sign);
            }
        };
        if (add) {
            own();
            parts();
        } else {
            parts();
            own();
        }
        at = end;
    }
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
