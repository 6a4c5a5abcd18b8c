#include "account/ZEBCompteSetsAdapter.h"

#include "account/ZEBCompte.h"

CPResourceSet* ZEBCompteSetsAdapter::GetCategories() const { return mAccount.GetCategories(); }
CPResourceSet* ZEBCompteSetsAdapter::GetAffectations() const { return mAccount.GetAffectations(); }
CPResourceSet* ZEBCompteSetsAdapter::GetModes() const { return mAccount.GetModes(); }
CPResourceSet* ZEBCompteSetsAdapter::GetTitres() const { return mAccount.GetTitres(); }
