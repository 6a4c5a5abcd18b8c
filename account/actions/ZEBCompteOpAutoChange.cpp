#include "account/actions/ZEBCompteOpAutoChange.h"

#include "account/ZEBCompte.h"

ZEBCompteOpAutoChange::ZEBCompteOpAutoChange(ZEBCompte& account, CPResID id, const OperationAuto& oldRecord,
                                             const OperationAuto& newRecord)
    : ZEBCompteActionExtra(account), mID(id), mOld(oldRecord), mNew(newRecord)
{
}

ZEBCompteOpAutoChange::~ZEBCompteOpAutoChange() = default;

void ZEBCompteOpAutoChange::Undo() { Write(mOld); }

void ZEBCompteOpAutoChange::Redo() { Write(mNew); }

void ZEBCompteOpAutoChange::Write(const OperationAuto& record)
{
    auto* autos = mAccount.GetOpAutos();
    if (autos && autos->Exists(mID))
        autos->WriteRecord(mID, record);
}
