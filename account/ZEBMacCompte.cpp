#include "account/ZEBMacCompte.h"

#include "account/ZEBContainer.h"
#include "account/exchange/ZEBCompteCopyMaker.h"
#include "core/CPAlerts.h"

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

void ZEBMacCompte::CopyIntoOpenAccount(ZEBCompte& destination, CPDialDialog* progress, DeviseCode currency)
{
    CPBusyCursor busy;
    ZEBMacCompteCopyMaker maker(*this, progress);
    maker.CopyIntoAccount(destination, currency);
}
