// An account's record sets as the ordering of operations reads them (names of
// categories, payment modes, VAT rates, targets, assignments and securities).
#pragma once

#include "records/OperationOrdering.h"

class CPResourceSet;
class ZEBCompte;

class ZEBCompteOrdering : public ZEBOrderingAccount {
public:
    explicit ZEBCompteOrdering(ZEBCompte* account);   // none: every name empty

    ZEBNamedRecords* GetCategories() override { return &mCategories; }
    ZEBNamedRecords* GetModes() override { return &mModes; }
    ZEBNamedRecords* GetTauxTVA() override { return &mTauxTVA; }
    ZEBNamedRecords* GetTargets() override { return &mTargets; }
    ZEBNamedRecords* GetAffectations() override { return &mAffectations; }
    ZEBNamedRecords* GetTitres() override { return &mTitres; }
    void GetName(StringPtr name) override;

private:
    class Names : public ZEBNamedRecords {
    public:
        explicit Names(CPResourceSet* set) : mSet(set) {}
        bool Exists(CPResID id) override;
        void GetName(CPResID id, StringPtr name) override;

    private:
        CPResourceSet* mSet;
    };

    ZEBCompte* mAccount;
    Names mCategories, mModes, mTauxTVA, mTargets, mAffectations, mTitres;
};
