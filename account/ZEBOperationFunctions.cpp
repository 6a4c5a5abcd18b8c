#include "account/ZEBOperationFunctions.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"

namespace {

enum : SInt16 {
    kMontantOp = 6,
    kTotalSousOp = 7,
    kComplement = 8,
    kNbSousOp = 9,
    kNieme = 10,
};

bool Is(ConstStr255Param name, SInt16 item) { return CPFunctionNameMatches(name, kZEBFunctionsList, item); }

bool Answer(double value, double& result, bool& accepted)
{
    result = value;
    accepted = true;
    return true;
}

CPFunctionsProvider* GroupFunctions(ZEBCompte& account)
{
    ZEBCompteGroup* group = account.GetGroup();
    CPFunctionsProvider* provider = group ? group->GetFunctionsProvider() : nullptr;
    return provider ? provider : &ZEBStandardFunctions();
}

} // namespace

CPFunctionsProvider& ZEBStandardFunctions()
{
    static CPStandardFunctions standard;
    return standard;
}

// --- ZEBCompteFunctions ------------------------------------------------------------------

ZEBCompteFunctions::ZEBCompteFunctions(ZEBCompte& account)
    : CPFunctionsProvider(GroupFunctions(account), kZEBFunctionsList, 2, 5), mAccount(account)
{
}

bool ZEBCompteFunctions::EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                                          double& result, bool& accepted)
{
    return mAccount.GetFunctionValue(name, arguments, result, accepted);
}

// --- ZEBOperationFunctions ---------------------------------------------------------------

ZEBOperationFunctions::ZEBOperationFunctions(ZEBCompte& account, const Operation& operation)
    : CPFunctionsProvider(nullptr, kZEBFunctionsList, kMontantOp, kNbSousOp), mAccountFunctions(account),
      mOperation(operation)
{
    SetNext(&mAccountFunctions);
}

bool ZEBOperationFunctions::EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                                             double& result, bool& accepted)
{
    if (Is(name, kMontantOp))
        return Answer(mOperation.montant, result, accepted);
    if (Is(name, kTotalSousOp))
        return Answer(mOperation.montantSousOp, result, accepted);
    if (Is(name, kComplement))
        return Answer(mOperation.montant - mOperation.montantSousOp, result, accepted);
    if (Is(name, kNbSousOp))
        return Answer(mOperation.sousOpsNbr, result, accepted);
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

// --- ZEBSsOperationFunctions -------------------------------------------------------------

ZEBSsOperationFunctions::ZEBSsOperationFunctions(CPFunctionsProvider* next, const Operation& operation,
                                                 const SousOperation& sousOperation, double amount)
    : CPFunctionsProvider(next, 0), mOperation(operation), mSousOperation(sousOperation), mAmount(amount)
{
}

bool ZEBSsOperationFunctions::EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                                               double& result, bool& accepted)
{
    // What the sub-operation must hold for the split to balance.
    if (Is(name, kComplement))
        return Answer(mOperation.montant - mOperation.montantSousOp + mAmount, result, accepted);
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

// --- ZEBNiemeFunctions (ZEBOpAutoFunctions, ZEBSimulationFunctions) ------------------------

template <class Record>
ZEBNiemeFunctions<Record>::ZEBNiemeFunctions(ZEBCompte& account, const Record& record)
    : CPFunctionsProvider(nullptr, kZEBFunctionsList, kNieme, kNieme), mAccountFunctions(account), mRecord(record)
{
    this->SetNext(&mAccountFunctions);
}

template <class Record>
bool ZEBNiemeFunctions<Record>::EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                                                 double& result, bool& accepted)
{
    if (Is(name, kNieme))
        return Answer(mRecord.number, result, accepted);
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

template class ZEBNiemeFunctions<OperationAuto>;
template class ZEBNiemeFunctions<Simulation>;
