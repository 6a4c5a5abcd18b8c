// The categories, allocations, modes and securities of an open account, as the
// operation descriptors resolve names in them.
#pragma once

#include "records/ZEBCompteSetsAccess.h"

class ZEBCompte;

class ZEBCompteSetsAdapter : public ZEBCompteSetsAccess {
public:
    explicit ZEBCompteSetsAdapter(ZEBCompte& account) : mAccount(account) {}
    CPResourceSet* GetCategories() const override;
    CPResourceSet* GetAffectations() const override;
    CPResourceSet* GetModes() const override;
    CPResourceSet* GetTitres() const override;

private:
    ZEBCompte& mAccount;
};
