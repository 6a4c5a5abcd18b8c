// The transfer links of ZEBUserSynchronizer.
#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "core/files/CPFileOperations.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserPreferences.h"
#include "sync/ZEBUserSynchronizer.h"

namespace {

// The open account of a file of the group, and its entry's id.
ZEBCompte* OpenAccountOfFile(ZEBUserPreferences* group, const CPFileSpec& file, ResID& outId)
{
    ZEBGroupAccount* open = nullptr;
    if (!group || !group->GetAccounts().FindOpenAccountByFile(file, open) || !open ||
        !group->GetAccounts().GetAccountIdOf(open, outId))
        return nullptr;
    return dynamic_cast<ZEBCompte*>(open);
}

} // namespace

bool ZEBUserSynchronizer::GetTransferDestination(ZEBCompte* account, ResID groupAccountId, ResID& outDestId)
{
    ZEBUserPreferences* group = GetGroup();
    CPResourceSet* targets = account ? account->GetTargets() : nullptr;
    if (!group || !targets)
        return false;
    // A destination that leads there already.
    for (SInt16 i = 1; i <= targets->Count(); ++i) {
        const ResID dest = targets->IdAt(i);
        ZEBTransferDestination destination;
        SInt16 position = 0;
        ResID id = 0;
        if (ZEBFindTransferDestination(*account, dest, false, false, destination) &&
            group->GetAccounts().FindAccountByFileSpec(destination.file, position) &&
            group->GetAccountIdAt(position, id) && id == groupAccountId) {
            outDestId = dest;
            return true;
        }
    }
    SInt16 position = 0;
    CPFileSpec file{};
    if (!group->GetAccountPosition(groupAccountId, position) || !group->ResolveAccountFile(position, file, false))
        return false;
    Str255 name = {};
    CPGetFileName(file, name, true);
    return ZEBAddTransferTarget(*account, file, name, outDestId);
}

void ZEBUserSynchronizer::LinkTransfer(ZEBCompte* account, UInt32 operationId, Operation& operation,
                                       ResID otherAccountId, UInt32 counterpartKey)
{
    ResID dest = 0;
    if (!account || !GetTransferDestination(account, otherAccountId, dest))
        return;
    operation.virementId = dest;
    ZEBGroupAccount* open = nullptr;
    if (!GetGroup()->GetAccounts().FindOpenAccountById(otherAccountId, open, false) || !open)
        return;
    auto* other = dynamic_cast<ZEBCompte*>(open);
    Operation counterpart;
    UInt32 counterpartId = 0;
    if (!other || !other->FindOperationByDataID(counterpartKey, counterpart, counterpartId))
        return;
    const SInt32 key = ZEBNewTransferKey(*account, other);
    operation.virementKey = key;
    counterpart.virementTargetKey = key;
    other->ModifyOperation(counterpartId, counterpart);
    account->ModifyOperation(operationId, operation);
}

void ZEBUserSynchronizer::RelinkTransfer(ZEBCompte* account, UInt32 operationId, Operation& operation,
                                         ResID otherAccountId, UInt32 counterpartKey)
{
    if (!account)
        return;
    CPResourceSet* targets = account->GetTargets();
    ZEBTransferDestination destination;
    ResID id = 0;
    Operation counterpart;
    UInt32 counterpartId = 0;
    if (operation.virementId != 0 && targets && targets->Exists(operation.virementId) &&
        ZEBFindTransferDestination(*account, operation.virementId, false, false, destination)) {
        ZEBCompte* other = OpenAccountOfFile(GetGroup(), destination.file, id);
        if (other && id == otherAccountId && other->FindOperationByDataID(counterpartKey, counterpart, counterpartId))
            return;
    }
    LinkTransfer(account, operationId, operation, otherAccountId, counterpartKey);
}

void ZEBUserSynchronizer::UnlinkTransfer(ZEBCompte* account, UInt32 operationId, Operation& operation)
{
    if (!account)
        return;
    CPResourceSet* targets = account->GetTargets();
    ZEBTransferDestination destination;
    if (operation.virementId != 0 && operation.virementKey != 0 && targets && targets->Exists(operation.virementId) &&
        ZEBFindTransferDestination(*account, operation.virementId, false, false, destination)) {
        ResID id = 0;
        if (ZEBCompte* other = OpenAccountOfFile(GetGroup(), destination.file, id)) {
            Operation counterpart;
            UInt32 counterpartId = 0;
            if (ZEBFindOperationByTransferKey(*other, operation.virementKey, counterpartId, counterpart)) {
                counterpart.virementTargetKey = 0;
                other->ModifyOperation(counterpartId, counterpart);
            }
        }
    }
    operation.virementId = 0;
    operation.virementKey = 0;
    account->ModifyOperation(operationId, operation);
}
