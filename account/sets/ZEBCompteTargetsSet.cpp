#include "account/sets/ZEBCompteTargetsSet.h"

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"

ZEBCompteTargetsSet::ZEBCompteTargetsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {46, 47}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

bool ZEBCompteTargetsSet::CanRemoveRecord(ResID id) { return !RecordUsed(id); }

void ZEBCompteTargetsSet::RemoveAt(ResID id, SInt16 position)
{
    ZEBCompteSetsOwner* owner = GetOwner();
    CompteTarget target;
    InitRecord(id, target);
    if (owner && SafeReadRecord(id, target) && target.aliasID != 0 && owner->FileReferenceExists(target.aliasID))
        owner->RemoveFileReference(target.aliasID);
    ForgetReferences(id);
    ZEBCompteTypedSet_T::RemoveAt(id, position);
}

bool ZEBCompteTargetsSet::EditRecordTyped(StringPtr name, CompteTarget& record)
{
    ZEBCompteSetsOwner* owner = GetOwner();
    if (owner == nullptr)
        return false;
    static const OSType kTypes[] = {'CPT2', 'CPT3'};
    CPFileSpec own;
    owner->GetFileSpec(own);
    const PString prompt(353, 29);
    for (;;) {
        const bool known = record.aliasID != 0 && owner->FileReferenceExists(record.aliasID);
        CPFileSpec start = own;
        if (known) {
            CPFileSpec designated;
            if (owner->ResolveFileReference(record.aliasID, false, prompt, kTypes, 2, designated))
                start = designated;
        }
        CPFileSpec chosen;
        if (!CPChooseFileToSelect(prompt, &start, kTypes, 2, 0, chosen))
            return false;
        // Checked before the reference changes, so that a refused choice leaves it alone.
        if (CPEqualFileSpecs(chosen, own)) {
            CPAlertFromList(351, 23);
            continue;
        }
        if (known) {
            if (!owner->UpdateFileReference(record.aliasID, chosen))
                return false;
        } else {
            ResID reference = 0;
            if (!owner->AddFileReference(chosen, reference))
                return false;
            record.aliasID = reference;
        }
        CPGetFileName(chosen, name, true);
        return true;
    }
}
