#include "account/sets/ZEBCompteTargetsSet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "core/CPAlerts.h"
#include "core/CPServices.h"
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

namespace {

// The account files of the group that can become destinations: neither the account's
// own nor one a destination already leads to.
std::vector<CPFileSpec> OfferedGroupAccounts(ZEBCompteTargetsSet& set, ZEBCompteSetsOwner& owner,
                                             const CPFileSpec& own)
{
    ZEBCompte* account = owner.GetCompte();
    ZEBCompteGroup* group = account ? account->GetGroup() : nullptr;
    if (!group)
        return {};
    static const OSType kTypes[] = {'CPT2', 'CPT3'};
    std::vector<CPFileSpec> targets;
    for (SInt16 p = 1; p <= set.Count(); ++p) {
        CompteTarget target;
        CPFileSpec file;
        if (set.SafeReadRecord(set.IdAt(p), target) && target.aliasID != 0 &&
            owner.FileReferenceExists(target.aliasID) &&
            owner.ResolveFileReference(target.aliasID, false, PString().Data(), kTypes, 2, file))
            targets.push_back(file);
    }
    std::vector<CPFileSpec> offered;
    for (const CPFileSpec& file : group->GetGroupAccountFiles()) {
        const auto same = [&](const CPFileSpec& other) { return CPEqualFileSpecs(file, other); };
        if (!CPEqualFileSpecs(file, own) && std::none_of(targets.begin(), targets.end(), same) &&
            std::none_of(offered.begin(), offered.end(), same))
            offered.push_back(file);
    }
    return offered;
}

} // namespace

PString ZEBTargetNameOfFile(const CPFileSpec& file)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    PString text(name);
    const std::string suffix = std::string(".") + CPFileTypeExtension('CPT3');
    const std::string_view bytes = text.Bytes();
    if (bytes.size() > suffix.size() && bytes.substr(bytes.size() - suffix.size()) == suffix)
        text.SetLength(UInt8(bytes.size() - suffix.size()));
    return text;
}

bool ZEBCompteTargetsSet::ChooseFile(const CompteTarget& record, CPFileSpec& chosen)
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
        bool picked = false;
        if (!known) {
            // A new destination: the group's accounts first, by their names, then any file.
            const std::vector<CPFileSpec> offered = OfferedGroupAccounts(*this, *owner, own);
            if (!offered.empty()) {
                std::vector<PString> lines;
                for (const CPFileSpec& file : offered)
                    lines.push_back(ZEBTargetNameOfFile(file));
                lines.emplace_back(353, 100);   // "Autre compte…"
                int choice = 0;
                if (!CPGetServices().ChooseItem(prompt, lines, choice) || choice < 1 || size_t(choice) > lines.size())
                    return false;
                if (size_t(choice) <= offered.size()) {
                    chosen = offered[size_t(choice) - 1];
                    picked = true;
                }
            }
        }
        if (!picked) {
            // The panel opens where the destination's file is, else in the group's folder.
            CPFileSpec start = own;
            if (known) {
                CPFileSpec designated;
                if (owner->ResolveFileReference(record.aliasID, false, prompt, kTypes, 2, designated))
                    start = designated;
            } else if (ZEBCompte* account = owner->GetCompte()) {
                CPFileSpec groupFile, groupFolder;
                if (ZEBCompteGroup* group = account->GetGroup();
                    group && group->GetGroupFile(groupFile) && CPGetParentFolder(groupFile, groupFolder))
                    start = groupFolder;
            }
            if (!CPChooseFileToSelect(prompt, &start, kTypes, 2, 0, chosen))
                return false;
        }
        // Checked before any reference changes, so that a refused choice leaves it alone.
        if (!CPEqualFileSpecs(chosen, own))
            return true;
        CPAlertFromList(351, 23);
    }
}

bool ZEBCompteTargetsSet::EditRecordTyped(StringPtr name, CompteTarget& record)
{
    ZEBCompteSetsOwner* owner = GetOwner();
    CPFileSpec chosen;
    if (owner == nullptr || !ChooseFile(record, chosen))
        return false;
    if (record.aliasID != 0 && owner->FileReferenceExists(record.aliasID)) {
        if (!owner->UpdateFileReference(record.aliasID, chosen))
            return false;
    } else {
        ResID reference = 0;
        if (!owner->AddFileReference(chosen, reference))
            return false;
        record.aliasID = reference;
    }
    ZEBTargetNameOfFile(chosen).CopyTo(name);
    return true;
}

bool ZEBCompteTargetsSet::EditRecord(ResID id, StringPtr outName, SInt16* outPosition)
{
    ZEBCompteSetsOwner* owner = GetOwner();
    ZEBCompte* account = owner ? owner->GetCompte() : nullptr;
    if (!account || !Exists(id) || !RecordUsed(id))
        return ZEBCompteTypedSet_T::EditRecord(id, outName, outPosition);
    CompteTarget record;
    InitRecord(id, record);
    if (!SafeReadRecord(id, record))
        return false;
    CPFileSpec chosen;
    if (!ChooseFile(record, chosen))
        return false;
    // The destination kept as it is, or another one, chosen (made when there is none).
    ResID answered = id;
    CPFileSpec current;
    Str255 name = {};
    GetName(id, name);
    const bool same = account->ResolveTransferTarget(record, name, current, false) && CPEqualFileSpecs(current, chosen);
    if (!same && !account->FindTransferTargetOfAccount(chosen, answered, false)) {
        ResID reference = 0;
        if (!owner->AddFileReference(chosen, reference))
            return false;
        CompteTarget made;
        InitRecord(0, made);
        made.aliasID = reference;
        answered = UniqueID();
        ZEBTargetNameOfFile(chosen).CopyTo(name);
        if (NamesMustBeUnique(answered, CPDataEncoding::Native(), name, &made))
            MakeUniqueName(name);
        try {
            AddRecord(answered, name, made, nullptr);
        } catch (...) {
            owner->RemoveFileReference(reference);
            throw;
        }
    }
    if (outName)
        GetName(answered, outName);
    if (outPosition) {
        try {
            *outPosition = PositionOf(answered);
        } catch (...) {
            *outPosition = 0;
        }
    }
    return true;
}
