// The account's references to its categories, allocations, payment modes, securities,
// cheque books and transfer destinations: usage tests, replacement, renaming with
// merge, copies by name between the account, the group and other accounts, merging of
// destinations that lead to one file, and the bank dates of payment modes.
#include <cstring>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "core/CPDate.h"
#include "core/files/CPFileOperations.h"
#include "records/ZEBPlacementEmpruntSet.h"

namespace {

// A record of a set read over its defaults (a record stored shorter keeps them).
template <class T>
T ReadOver(CPResourceSet& set, ResID id)
{
    T record;
    set.InitNewRecord(id, &record);
    set.Read(id, &record, SInt32(sizeof(T)));
    return record;
}

// Every record of a set in its display order; those that change are written back.
template <class T, class Change>
void RewriteRecords(CPResourceSet* set, Change change)
{
    if (set == nullptr)
        return;
    for (SInt16 p = 1; p <= set->Count(); ++p) {
        const ResID id = set->IdAt(p);
        T record = ReadOver<T>(*set, id);
        if (change(record))
            set->Write(id, &record, SInt32(sizeof(T)));
    }
}

template <class T, class Test>
bool AnyRecord(CPResourceSet* set, Test test)
{
    if (set == nullptr)
        return false;
    for (SInt16 p = 1; p <= set->Count(); ++p)
        if (test(ReadOver<T>(*set, set->IdAt(p))))
            return true;
    return false;
}

// A 16-bit id field: replaced when it holds the old id.
bool Swap(CPResID& field, ResID oldId, ResID newId)
{
    if (ResID(field) != oldId)
        return false;
    field = newId;
    return true;
}

bool Holds(CPResourceSet* set, ResID id) { return set != nullptr && id != 0 && set->Exists(id); }

// The id of the record of that name, 0 when none.
ResID NamedId(CPResourceSet* set, ConstStr255Param name)
{
    if (set == nullptr || name == nullptr || !set->ExistsNamed(name))
        return 0;
    return set->IdByName(name);
}

// A payment mode as it goes to another document: cheque book, destination and card
// details are the account's own.
void ClearAccountDetails(Mode& mode)
{
    mode.chequierID = 0;
    mode.virementID = 0;
    mode.noCarte[0] = 0;
    mode.titulaireCarte[0] = 0;
    mode.expirationCarte = 0;
}

// The record of one set, by name, in another set of the same kind: the id found or
// made there, 0 otherwise. overwrite: the data go into an existing record too.
template <class T>
ResID CopyByName(CPResourceSet* from, ResID id, CPResourceSet* to, bool create, bool overwrite,
                 void (*prepare)(T&) = nullptr)
{
    if (!Holds(from, id) || to == nullptr)
        return 0;
    T record = ReadOver<T>(*from, id);
    Str255 name = {};
    from->GetName(id, name);
    if (const ResID existing = NamedId(to, name)) {
        if (overwrite)
            to->Write(existing, &record, SInt32(sizeof(T)));
        return existing;
    }
    if (!create)
        return 0;
    if (prepare)
        prepare(record);
    const ResID newId = to->UniqueID();
    to->Add(newId, name, &record, SInt32(sizeof(T)), nullptr);
    return newId;
}

// The account's record matching a master record: found by the former name (and then
// renamed) or by the master's name, else made when create.
template <class T>
ResID UpdateFromMaster(CPResourceSet* master, ResID masterId, CPResourceSet* mine, ConstStr255Param formerName,
                       bool create, bool overwrite, void (*prepare)(T&) = nullptr)
{
    if (!Holds(master, masterId) || mine == nullptr)
        return 0;
    T record = ReadOver<T>(*master, masterId);
    Str255 name = {};
    master->GetName(masterId, name);
    if (const ResID former = NamedId(mine, formerName)) {
        Str255 newName;
        CPCopyPString(name, newName);
        mine->Rename(former, newName);
        if (overwrite)
            mine->Write(former, &record, SInt32(sizeof(T)));
        return former;
    }
    if (const ResID existing = NamedId(mine, name)) {
        if (overwrite)
            mine->Write(existing, &record, SInt32(sizeof(T)));
        return existing;
    }
    if (!create)
        return 0;
    if (prepare)
        prepare(record);
    const ResID newId = mine->UniqueID();
    mine->Add(newId, name, &record, SInt32(sizeof(T)), nullptr);
    return newId;
}

void PutName(const ZEBCompte& account, StringPtr outName)
{
    if (outName)
        account.GetName(outName);
}

} // namespace

// --- Operations and the records that follow them ------------------------------------------

namespace {

// Rewrites the live operations (and, when subChange is given, the sub-operations of
// those that have some) through the account's store.
template <class OpChange, class SubChange>
void RewriteOperations(ZEBCompte& account, OpChange opChange, SubChange subChange, bool withSubs)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        Operation changed = op;
        if (opChange(changed))
            account.ModifyOperation(id, changed);
        if (!withSubs || op.sousOpsNbr <= 0)
            continue;
        SousOperation sop;
        UInt32 sid = 0;
        for (bool sub = account.FirstSousOperationOf(op, sop, sid); sub; sub = account.NextSousOperationOf(op, sop, sid))
            if (subChange(sop))
                account.ModifySousOperation(id, sop, sid);
    }
}

template <class OpTest, class SubTest>
bool AnyOperation(ZEBCompte& account, OpTest opTest, SubTest subTest, bool withSubs)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        if (opTest(op))
            return true;
        if (!withSubs || op.sousOpsNbr <= 0)
            continue;
        SousOperation sop;
        UInt32 sid = 0;
        for (bool sub = account.FirstSousOperationOf(op, sop, sid); sub; sub = account.NextSousOperationOf(op, sop, sid))
            if (subTest(sop))
                return true;
    }
    return false;
}

constexpr auto kNoSub = [](auto&) { return false; };

} // namespace

// --- Categories and allocations -------------------------------------------------------------

void ZEBCompte::ReplaceCategorie(ResID oldId, ResID newId)
{
    if (!Holds(GetCategories(), oldId))
        return;
    RewriteOperations(
        *this, [&](Operation& op) { return Swap(op.categorie, oldId, newId); },
        [&](SousOperation& sop) { return Swap(sop.categorie, oldId, newId); }, true);
    ZEBCompteDefaultValues defaults;
    GetDefaultValues(defaults);
    if (Swap(defaults.categorie, oldId, newId))
        SetDefaultValues(defaults);
    RewriteRecords<OpPredefinie>(GetOpPreds(), [&](OpPredefinie& r) { return Swap(r.categorie, oldId, newId); });
    RewriteRecords<SousOpPredefinie>(GetSsOpPreds(),
                                     [&](SousOpPredefinie& r) { return Swap(r.categorie, oldId, newId); });
    RewriteRecords<OperationAuto>(GetOpAutos(), [&](OperationAuto& r) { return Swap(r.categorie, oldId, newId); });
    RewriteRecords<LibelleTelematique>(GetLibelles(),
                                       [&](LibelleTelematique& r) { return Swap(r.categorie, oldId, newId); });
}

void ZEBCompte::ReplaceAffectation(ResID oldId, ResID newId)
{
    if (!Holds(GetAffectations(), oldId))
        return;
    RewriteOperations(
        *this, [&](Operation& op) { return Swap(op.affectation, oldId, newId); },
        [&](SousOperation& sop) { return Swap(sop.affectation, oldId, newId); }, true);
    ZEBCompteDefaultValues defaults;
    GetDefaultValues(defaults);
    if (Swap(defaults.affectation, oldId, newId))
        SetDefaultValues(defaults);
    RewriteRecords<OpPredefinie>(GetOpPreds(), [&](OpPredefinie& r) { return Swap(r.affectation, oldId, newId); });
    RewriteRecords<SousOpPredefinie>(GetSsOpPreds(),
                                     [&](SousOpPredefinie& r) { return Swap(r.affectation, oldId, newId); });
    RewriteRecords<OperationAuto>(GetOpAutos(), [&](OperationAuto& r) { return Swap(r.affectation, oldId, newId); });
    RewriteRecords<LibelleTelematique>(GetLibelles(),
                                       [&](LibelleTelematique& r) { return Swap(r.affectation, oldId, newId); });
}

void ZEBCompte::ForgetCategorie(ResID id) { ReplaceCategorie(id, 0); }

void ZEBCompte::ForgetAffectation(ResID id) { ReplaceAffectation(id, 0); }

bool ZEBCompte::IsCategoryUsed(ResID id, StringPtr outName)
{
    PutName(*this, outName);
    if (id == 0)
        return false;
    if (AnyOperation(
            *this, [&](const Operation& op) { return ResID(op.categorie) == id; },
            [&](const SousOperation& sop) { return ResID(sop.categorie) == id; }, true))
        return true;
    ZEBCompteDefaultValues defaults;
    GetDefaultValues(defaults);
    return ResID(defaults.categorie) == id ||
           AnyRecord<OpPredefinie>(GetOpPreds(), [&](const OpPredefinie& r) { return ResID(r.categorie) == id; }) ||
           AnyRecord<SousOpPredefinie>(GetSsOpPreds(),
                                       [&](const SousOpPredefinie& r) { return ResID(r.categorie) == id; }) ||
           AnyRecord<OperationAuto>(GetOpAutos(), [&](const OperationAuto& r) { return ResID(r.categorie) == id; }) ||
           AnyRecord<LibelleTelematique>(GetLibelles(),
                                         [&](const LibelleTelematique& r) { return ResID(r.categorie) == id; });
}

bool ZEBCompte::IsAffectationUsed(ResID id, StringPtr outName)
{
    PutName(*this, outName);
    if (id == 0)
        return false;
    if (AnyOperation(
            *this, [&](const Operation& op) { return ResID(op.affectation) == id; },
            [&](const SousOperation& sop) { return ResID(sop.affectation) == id; }, true))
        return true;
    ZEBCompteDefaultValues defaults;
    GetDefaultValues(defaults);
    return ResID(defaults.affectation) == id ||
           AnyRecord<OpPredefinie>(GetOpPreds(), [&](const OpPredefinie& r) { return ResID(r.affectation) == id; }) ||
           AnyRecord<SousOpPredefinie>(GetSsOpPreds(),
                                       [&](const SousOpPredefinie& r) { return ResID(r.affectation) == id; }) ||
           AnyRecord<OperationAuto>(GetOpAutos(), [&](const OperationAuto& r) { return ResID(r.affectation) == id; }) ||
           AnyRecord<LibelleTelematique>(GetLibelles(),
                                         [&](const LibelleTelematique& r) { return ResID(r.affectation) == id; });
}

ResID ZEBCompte::UpdateCategorieFromGroup(ZEBCompteGroup* group, ResID masterId, ConstStr255Param formerName,
                                          bool create, bool overwrite)
{
    if (group == nullptr || masterId == 0)
        return 0;
    return UpdateFromMaster<Categorie>(group->GetMasterCategories(), masterId, GetCategories(), formerName, create,
                                       overwrite);
}

ResID ZEBCompte::CopyCategorieToGroup(ZEBCompteGroup* group, ResID id, bool create, bool overwrite)
{
    if (group == nullptr || id == 0)
        return 0;
    return CopyByName<Categorie>(GetCategories(), id, group->GetMasterCategories(), create, overwrite);
}

ResID ZEBCompte::CopyCategorieToAccount(ResID id, ZEBCompte* other, bool create)
{
    if (other == nullptr || id == 0)
        return 0;
    return CopyByName<Categorie>(GetCategories(), id, other->GetCategories(), create, false);
}

ResID ZEBCompte::UpdateAffectationFromGroup(ZEBCompteGroup* group, ResID masterId, ConstStr255Param formerName,
                                            bool create, bool overwrite)
{
    if (group == nullptr || masterId == 0)
        return 0;
    return UpdateFromMaster<Affectation>(group->GetMasterAffectations(), masterId, GetAffectations(), formerName,
                                         create, overwrite);
}

ResID ZEBCompte::CopyAffectationToGroup(ZEBCompteGroup* group, ResID id, bool create, bool overwrite)
{
    if (group == nullptr || id == 0)
        return 0;
    return CopyByName<Affectation>(GetAffectations(), id, group->GetMasterAffectations(), create, overwrite);
}

ResID ZEBCompte::CopyAffectationToAccount(ResID id, ZEBCompte* other, bool create)
{
    if (other == nullptr || id == 0)
        return 0;
    return CopyByName<Affectation>(GetAffectations(), id, other->GetAffectations(), create, false);
}

// --- Payment modes ----------------------------------------------------------------------------

void ZEBCompte::ReplaceMode(ResID oldId, ResID newId)
{
    if (!Holds(GetModes(), oldId))
        return;
    RewriteOperations(*this, [&](Operation& op) { return Swap(op.mode, oldId, newId); }, kNoSub, false);
    ZEBCompteDefaultValues defaults;
    GetDefaultValues(defaults);
    if (Swap(defaults.mode, oldId, newId))
        SetDefaultValues(defaults);
    RewriteRecords<OpPredefinie>(GetOpPreds(), [&](OpPredefinie& r) { return Swap(r.mode, oldId, newId); });
    RewriteRecords<OperationAuto>(GetOpAutos(), [&](OperationAuto& r) { return Swap(r.mode, oldId, newId); });
    RewriteRecords<LibelleTelematique>(GetLibelles(), [&](LibelleTelematique& r) { return Swap(r.mode, oldId, newId); });
}

void ZEBCompte::ForgetMode(ResID id) { ReplaceMode(id, 0); }

bool ZEBCompte::IsModeUsed(ResID id, StringPtr outName)
{
    PutName(*this, outName);
    if (id == 0)
        return false;
    if (AnyOperation(*this, [&](const Operation& op) { return ResID(op.mode) == id; }, kNoSub, false))
        return true;
    ZEBCompteDefaultValues defaults;
    GetDefaultValues(defaults);
    return ResID(defaults.mode) == id ||
           AnyRecord<OpPredefinie>(GetOpPreds(), [&](const OpPredefinie& r) { return ResID(r.mode) == id; }) ||
           AnyRecord<OperationAuto>(GetOpAutos(), [&](const OperationAuto& r) { return ResID(r.mode) == id; }) ||
           AnyRecord<LibelleTelematique>(GetLibelles(),
                                         [&](const LibelleTelematique& r) { return ResID(r.mode) == id; });
}

ResID ZEBCompte::UpdateModeFromGroup(ZEBCompteGroup* group, ResID masterId, ConstStr255Param formerName, bool create)
{
    if (group == nullptr || masterId == 0)
        return 0;
    return UpdateFromMaster<Mode>(group->GetMasterModes(), masterId, GetModes(), formerName, create, false,
                                  ClearAccountDetails);
}

ResID ZEBCompte::CopyModeToGroup(ZEBCompteGroup* group, ResID id, bool create)
{
    if (group == nullptr || id == 0)
        return 0;
    return CopyByName<Mode>(GetModes(), id, group->GetMasterModes(), create, false, ClearAccountDetails);
}

ResID ZEBCompte::CopyModeToAccount(ResID id, ZEBCompte* other, bool create)
{
    if (other == nullptr || id == 0)
        return 0;
    return CopyByName<Mode>(GetModes(), id, other->GetModes(), create, false, ClearAccountDetails);
}

CPDate ZEBCompte::ComputeModeDate(CPDate date, const ModeTypeInfo& rule)
{
    switch (rule.ModeType) {
    case kDebitCreditDelta: {
        const SInt64 moved = SInt64(date) + SInt64(rule.Types.Delta.DeltaDay) * kCPSecondsPerDay;
        return moved > 0 && moved <= SInt64(kCPLastDate) ? CPDate(moved) : 0;
    }
    case kDebitCreditDiffered: {
        const SInt16 monthDay = rule.Types.Differed.MonthDay;
        const SInt16 stopDay = rule.Types.Differed.StopDay;
        const SInt16 late = SInt16(CPGetDay(date)) > stopDay ? 1 : 0;
        SInt16 month = SInt16(CPGetMonth(date) + late);
        SInt16 year = SInt16(CPGetYear(date));
        if (monthDay == -1) {
            if (month > 12) {
                month = 1;
                ++year;
            }
            return CPLastWorkingDayOfMonth(CPMakeDate(1, month, year));
        }
        if (stopDay >= monthDay)
            ++month;
        if (month > 12) {
            month = SInt16(month - 12);
            ++year;
        }
        SInt16 day = monthDay;
        CPDate result = CPMakeDate(day, month, year);
        // A day the month lacks comes down to the month's last one.
        while (result != 0 && SInt16(CPGetDay(result)) != day && day >= 2) {
            --day;
            result = CPMakeDate(day, month, year);
        }
        return result;
    }
    default:
        return date;
    }
}

bool ZEBCompte::GetModeDate(CPDate date, ResID modeId, UInt8 side, CPDate& outDate)
{
    outDate = date;
    ZEBCompteModesSet* modes = GetModes();
    if (!Holds(modes, modeId))
        return false;
    const Mode mode = ReadOver<Mode>(*modes, modeId);
    if (side != 0 && side != 1)
        return true;
    const ModeTypeInfo& rule = side == 1 ? mode.creditModeType : mode.debitModeType;
    if (rule.Enabled)
        outDate = ComputeModeDate(date, rule);
    return true;
}

// --- Securities and cheque books ---------------------------------------------------------------

void ZEBCompte::ReplaceTitre(ResID oldId, ResID newId)
{
    if (!Holds(GetTitres(), oldId))
        return;
    RewriteOperations(
        *this, [&](Operation& op) { return op.isATitre && Swap(op.titre, oldId, newId); }, kNoSub, false);
}

void ZEBCompte::ForgetTitre(ResID id) { ReplaceTitre(id, 0); }

bool ZEBCompte::IsTitreUsed(ResID id, StringPtr outName)
{
    PutName(*this, outName);
    return id != 0 &&
           AnyOperation(*this, [&](const Operation& op) { return op.isATitre && ResID(op.titre) == id; }, kNoSub, false);
}

void ZEBCompte::ReplaceChequier(ResID oldId, ResID newId)
{
    if (!Holds(GetChequiers(), oldId))
        return;
    RewriteRecords<Mode>(GetModes(), [&](Mode& m) { return Swap(m.chequierID, oldId, newId); });
}

void ZEBCompte::ForgetChequier(ResID id) { ReplaceChequier(id, 0); }

bool ZEBCompte::IsChequierUsed(ResID id, StringPtr outName)
{
    PutName(*this, outName);
    return id != 0 &&
           AnyRecord<Mode>(GetModes(), [&](const Mode& m) { return !m.askForChequier && ResID(m.chequierID) == id; });
}

// --- Transfer destinations ------------------------------------------------------------------------

void ZEBCompte::ReplaceTarget(ResID oldId, ResID newId)
{
    if (!Holds(GetTargets(), oldId))
        return;
    RewriteOperations(*this, [&](Operation& op) { return Swap(op.virementId, oldId, newId); }, kNoSub, false);
    RewriteRecords<Mode>(GetModes(), [&](Mode& m) { return !m.askForVirement && Swap(m.virementID, oldId, newId); });
    RewriteRecords<OperationAuto>(GetOpAutos(), [&](OperationAuto& r) {
        if (!Swap(r.virement, oldId, newId))
            return false;
        r.virementDestID = 0;
        return true;
    });
    RewriteRecords<OpPredefinie>(GetOpPreds(), [&](OpPredefinie& r) { return Swap(r.virement, oldId, newId); });
}

void ZEBCompte::ForgetTarget(ResID id) { ReplaceTarget(id, 0); }

bool ZEBCompte::IsTargetUsed(ResID id, StringPtr outName)
{
    PutName(*this, outName);
    if (id == 0)
        return false;
    return AnyRecord<Mode>(GetModes(), [&](const Mode& m) { return !m.askForVirement && ResID(m.virementID) == id; }) ||
           AnyRecord<OperationAuto>(GetOpAutos(), [&](const OperationAuto& r) { return ResID(r.virement) == id; }) ||
           AnyRecord<OpPredefinie>(GetOpPreds(), [&](const OpPredefinie& r) { return ResID(r.virement) == id; }) ||
           AnyOperation(*this, [&](const Operation& op) { return ResID(op.virementId) == id; }, kNoSub, false);
}

bool ZEBCompte::ResolveTransferTarget(const CompteTarget& target, ConstStr255Param name, CPFileSpec& outFile,
                                      bool interactive)
{
    static const OSType kTypes[] = {'CPT2', 'CPT3'};
    if (target.aliasID == 0)
        return false;
    PString prompt(270, 15);
    const PString targetName = name ? PString(name) : PString();
    CPReplacePlaceholders(prompt, targetName);
    return ResolveFileReference(target.aliasID, interactive, prompt, kTypes, 2, outFile);
}

bool ZEBCompte::FindTransferTargetOfAccount(const CPFileSpec& accountFile, ResID& outId, bool interactive)
{
    ZEBCompteTargetsSet* targets = GetTargets();
    if (targets == nullptr)
        return false;
    for (SInt16 i = 1; i <= targets->Count(); ++i) {
        const ResID id = targets->IdAt(i);
        CompteTarget target = ReadOver<CompteTarget>(*targets, id);
        Str255 name = {};
        targets->GetName(id, name);
        CPFileSpec file;
        if (ResolveTransferTarget(target, name, file, interactive) && CPEqualFileSpecs(file, accountFile)) {
            outId = id;
            return true;
        }
    }
    return false;
}

void ZEBCompte::MergeDuplicateTargets()
{
    ZEBCompteTargetsSet* targets = GetTargets();
    if (targets == nullptr)
        return;
    auto resolve = [&](SInt16 position, ResID& outId, CPFileSpec& outFile) {
        outId = targets->IdAt(position);
        CompteTarget target = ReadOver<CompteTarget>(*targets, outId);
        Str255 name = {};
        targets->GetName(outId, name);
        return ResolveTransferTarget(target, name, outFile, true);
    };
    for (SInt16 m = 1; m <= targets->Count(); ++m) {
        ResID kept = 0;
        CPFileSpec file;
        if (!resolve(m, kept, file))
            continue;
        SInt16 i = SInt16(m + 1);
        while (i <= targets->Count()) {
            ResID other = 0;
            CPFileSpec otherFile;
            if (resolve(i, other, otherFile) && CPEqualFileSpecs(file, otherFile)) {
                ReplaceTarget(other, kept);
                if (!IsTargetUsed(other)) {
                    targets->Remove(other);
                    continue;   // the next destination moved into position i
                }
            }
            ++i;
        }
    }
}

// --- What the sets ask ------------------------------------------------------------------------

bool ZEBCompte::IsRecordUsed(OSType type, ResID id)
{
    switch (type) {
    case 'CATE': return IsCategoryUsed(id);
    case 'AFFE': return IsAffectationUsed(id);
    case 'MODE': return IsModeUsed(id);
    case 'TITR': return IsTitreUsed(id);
    case 'CHQS': return IsChequierUsed(id);
    case 'DEST': return IsTargetUsed(id);
    default: return false;
    }
}

void ZEBCompte::ForgetRecord(OSType type, ResID id)
{
    switch (type) {
    case 'CATE': ForgetCategorie(id); break;
    case 'AFFE': ForgetAffectation(id); break;
    case 'MODE': ForgetMode(id); break;
    case 'TITR': ForgetTitre(id); break;
    case 'CHQS': ForgetChequier(id); break;
    case 'DEST': ForgetTarget(id); break;
    default: break;
    }
}

void ZEBCompte::AddToReconciledReport(double amount)
{
    if (amount == 0)
        return;
    MontantSet report = GetReport();
    report.pointe += amount;
    SetReport(report);
}

void ZEBCompte::RemoveLoanRecord(ResID id)
{
    ZEBPlacementEmpruntSet* loans = GetPlacementsEmprunts();
    if (Holds(loans, id))
        loans->Remove(id);
}

// --- Renaming with merge ----------------------------------------------------------------------

namespace {

void RenameOrMerge(ZEBCompte& account, CPResourceSet* set, ResID id, ConstStr255Param name,
                   void (ZEBCompte::*replace)(ResID, ResID))
{
    if (!Holds(set, id) || name == nullptr)
        return;
    const ResID named = NamedId(set, name);
    if (named == 0) {
        Str255 newName;
        CPCopyPString(name, newName);
        set->Rename(id, newName);
        return;
    }
    if (named == id)
        return;
    (account.*replace)(id, named);
    set->Remove(id);
}

} // namespace

void ZEBCompte::RenameCategorie(ResID id, ConstStr255Param name)
{
    RenameOrMerge(*this, GetCategories(), id, name, &ZEBCompte::ReplaceCategorie);
}

void ZEBCompte::RenameAffectation(ResID id, ConstStr255Param name)
{
    RenameOrMerge(*this, GetAffectations(), id, name, &ZEBCompte::ReplaceAffectation);
}

void ZEBCompte::RenameMode(ResID id, ConstStr255Param name)
{
    RenameOrMerge(*this, GetModes(), id, name, &ZEBCompte::ReplaceMode);
}

void ZEBCompte::RenameTitre(ResID id, ConstStr255Param name)
{
    RenameOrMerge(*this, GetTitres(), id, name, &ZEBCompte::ReplaceTitre);
}

void ZEBCompte::RenameChequier(ResID id, ConstStr255Param name)
{
    RenameOrMerge(*this, GetChequiers(), id, name, &ZEBCompte::ReplaceChequier);
}

void ZEBCompte::RenameTarget(ResID id, ConstStr255Param name)
{
    RenameOrMerge(*this, GetTargets(), id, name, &ZEBCompte::ReplaceTarget);
}
