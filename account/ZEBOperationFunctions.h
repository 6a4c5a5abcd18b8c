// The formula functions an account adds to the evaluator's chain (string list 368).
// Each provider refers to records its caller owns and reads them when asked, so a
// caller may change a record between two evaluations; callers build the chains on
// the stack for the record they evaluate.
//
//   ZEBCompteFunctions      the account's own: "NombreOp", "SoldeEnBanque",
//                           "SoldeReel", "SoldeFinal" and the currencies; then the
//                           group's functions (or the standard ones)
//   ZEBOperationFunctions   "MontantOp", "TotalSousOp", "Complément", "NbSousOp" of an
//                           operation; then the account's
//   ZEBSsOperationFunctions "Complément" of a sub-operation; then the given provider
//   ZEBOpAutoFunctions      "Nième" of an automatic operation; then the account's
//   ZEBSimulationFunctions  "Nième" of a simulation; then the account's
//
// Function names match without regard to case and accents.
#pragma once

#include "core/CPFunctionsProvider.h"
#include "records/Operation.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/SousOperation.h"

class ZEBCompte;

constexpr SInt16 kZEBFunctionsList = 368;

class ZEBCompteFunctions : public CPFunctionsProvider {
public:
    explicit ZEBCompteFunctions(ZEBCompte& account);
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                          bool& accepted) override;

private:
    ZEBCompte& mAccount;
};

class ZEBOperationFunctions : public CPFunctionsProvider {
public:
    ZEBOperationFunctions(ZEBCompte& account, const Operation& operation);
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                          bool& accepted) override;

private:
    ZEBCompteFunctions mAccountFunctions;
    const Operation& mOperation;
};

class ZEBSsOperationFunctions : public CPFunctionsProvider {
public:
    // amount: what the sub-operation holds itself (its share before the formula).
    ZEBSsOperationFunctions(CPFunctionsProvider* next, const Operation& operation, const SousOperation& sousOperation,
                            double amount);
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                          bool& accepted) override;

private:
    const Operation& mOperation;
    const SousOperation& mSousOperation;
    double mAmount;
};

// "Nième" of a numbered record (an automatic operation, a simulation); then the account's.
template <class Record>
class ZEBNiemeFunctions : public CPFunctionsProvider {
public:
    ZEBNiemeFunctions(ZEBCompte& account, const Record& record);
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                          bool& accepted) override;

private:
    ZEBCompteFunctions mAccountFunctions;
    const Record& mRecord;
};

extern template class ZEBNiemeFunctions<OperationAuto>;
extern template class ZEBNiemeFunctions<Simulation>;
using ZEBOpAutoFunctions = ZEBNiemeFunctions<OperationAuto>;
using ZEBSimulationFunctions = ZEBNiemeFunctions<Simulation>;

// The standard functions, the end of the chains when the group gives none.
CPFunctionsProvider& ZEBStandardFunctions();
