// Formula functions contributed by an account (names in string list 368). Providers
// point at records owned by the caller and read them on each call, so the caller may
// edit a record between evaluations; chains are assembled on the stack per evaluation.
//
//   ZEBCompteFunctions      "NombreOp", "SoldeEnBanque", "SoldeReel", "SoldeFinal",
//                           currencies; falls back to the group's or the standard set
//   ZEBOperationFunctions   "MontantOp", "TotalSousOp", "Complément", "NbSousOp";
//                           falls back to the account
//   ZEBSsOperationFunctions "Complément" of a split; falls back to the given provider
//   ZEBOpAutoFunctions      "Nième" of an automatic operation; then the account
//   ZEBSimulationFunctions  "Nième" of a simulation; then the account
//
// Lookup ignores case and accents.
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
