#include "account/ZEBMacCompte.h"

#include "account/ZEBContainer.h"

ZEBMacCompte::ZEBMacCompte(ZEBContainer* container, void* owner, const CPFileSpec& spec)
    : ZEBCompte(owner), mContainer(container), mSpec(spec)
{
}

ZEBMacCompte::~ZEBMacCompte() = default;

ZEBCompteGroup* ZEBMacCompte::GetGroup() const { return mContainer ? mContainer->GetGroup() : nullptr; }

void ZEBMacCompte::NotifyContainer()
{
    if (mContainer)
        mContainer->NotifyAccount(this);
}

void ZEBMacCompte::ForgetInContainer()
{
    if (mContainer)
        mContainer->ForgetAccount(this);
}
