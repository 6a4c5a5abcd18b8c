#include "account/ZEBMacCompte.h"

#include <cstring>

#include "account/ZEBCompteTransfers.h"
#include "account/ZEBContainer.h"
#include "account/ZEBOpenEvent.h"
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

// --- Transfers ------------------------------------------------------------------------

bool ZEBMacCompte::GetModeTransferTarget(ResID modeId, ResID& outTarget, SInt32, bool interactive)
{
    return ZEBGetModeTransferTarget(*this, modeId, outTarget, interactive);
}

bool ZEBMacCompte::PropagateTransfer(UInt32 id, Operation& op, bool negate, bool convert, bool ask, bool mayOpen,
                                     ZEBCompteAction* action)
{
    return ZEBPropagateTransfer(*this, id, op, negate, convert, ask, mayOpen, action);
}

bool ZEBMacCompte::UpdateLinkedAutoOperation(ConstStr255Param name, const OperationAuto* former,
                                             OperationAuto& record, bool ask, bool mayOpen)
{
    return ZEBUpdateLinkedAutoOperation(*this, name, former, record, ask, mayOpen);
}

bool ZEBMacCompte::DeleteLinkedAutoOperation(ConstStr255Param name, ResID target, ResID linkedId, bool ask,
                                             bool mayOpen)
{
    return ZEBDeleteLinkedAutoOperation(*this, name, target, linkedId, ask, mayOpen);
}

void ZEBMacCompte::DescribeTransferEvent(ResID id, ZEBOpenEvent& event)
{
    SInt16 subkind = 0;
    SInt32 key = 0;
    Operation op;
    if (!ZEBReadTransferEvent(*this, id, subkind, key, op)) {
        ZEBCompte::DescribeTransferEvent(id, event);
        return;
    }
    event.date = op.date;
    event.status = op.status;
    std::memcpy(event.label, op.libelle, size_t(op.libelle[0]) + 1);
}

void ZEBMacCompte::ApplyTransferEvent(const ZEBOpenEvent& event) { ZEBApplyTransferEvent(*this, event.id); }

void ZEBMacCompte::CopyIntoOpenAccount(ZEBCompte& destination, CPDialDialog* progress, DeviseCode currency)
{
    CPBusyCursor busy;
    ZEBMacCompteCopyMaker maker(*this, progress);
    maker.CopyIntoAccount(destination, currency);
}
