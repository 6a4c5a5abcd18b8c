// The text variables an account adds to the chains of CPExpandVariables (string list
// 369), written «name» in labels. Like the functions, the providers refer to records
// their caller owns and read them when asked.
//
//   ZEBCompteVariables       "Banque", "Compte", "NoCompte"; then the group's (or the
//                            standard ones)
//   ZEBOperationVariables    the operation's type, months, quarter, years, security;
//                            then the account's
//   ZEBSsOperationVariables  the sub-operation's label of its operation, type, month;
//                            then the given provider
//   ZEBOpAutoVariables       the occurrence's dates, years, quarter, months, day and
//                            rank; then the given provider
//   ZEBDicoVariables         one variable per payee of the account's dictionary (for
//                            the chooser only); then the given provider
//
// Variable names match exactly: "MoisOp" and "moisOp" are two variables.
#pragma once

#include "core/text/CPVariablesProvider.h"
#include "records/Operation.h"
#include "records/OperationAuto.h"
#include "records/SousOperation.h"

class ZEBCompte;

constexpr SInt16 kZEBVariablesList = 369;

class ZEBCompteVariables : public CPVariablesProvider {
public:
    explicit ZEBCompteVariables(ZEBCompte& account);
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override;

private:
    ZEBCompte& mAccount;
};

class ZEBOperationVariables : public CPVariablesProvider {
public:
    ZEBOperationVariables(ZEBCompte& account, const Operation& operation);
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override;

private:
    ZEBCompteVariables mAccountVariables;
    ZEBCompte& mAccount;
    const Operation& mOperation;
};

class ZEBSsOperationVariables : public CPVariablesProvider {
public:
    ZEBSsOperationVariables(CPVariablesProvider* next, const Operation& operation, const SousOperation& sousOperation);
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override;

private:
    const Operation& mOperation;
    const SousOperation& mSousOperation;
};

class ZEBOpAutoVariables : public CPVariablesProvider {
public:
    ZEBOpAutoVariables(CPVariablesProvider* next, const OperationAuto& record);
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override;

private:
    const OperationAuto& mRecord;
};

class ZEBDicoVariables : public CPVariablesProvider {
public:
    ZEBDicoVariables(ZEBCompte& account, CPVariablesProvider* next);
    // The payees counted when asked, then the next provider's variables.
    SInt16 CountVariables() const override;
    void GetVariableInfo(SInt16 index, VariablesInfos& info) const override;

private:
    SInt16 OwnCount() const;
    ZEBCompte& mAccount;
};

// The standard variables, the end of the chains when the group gives none.
CPVariablesProvider& ZEBStandardVariables();
