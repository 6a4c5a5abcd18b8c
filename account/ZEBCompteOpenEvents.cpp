// ZEBCompte: the automatic and predefined operations and the opening events: listing
// what is due, applying what the user confirmed, building an operation from an
// automatic operation and a sub-operation from a predefined sub-operation.
#include "account/ZEBCompte.h"

#include <cmath>
#include <set>

#include "account/ZEBCompteDialogs.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPAlerts.h"
#include "core/CPEvaluateExpression.h"
#include "records/TimeUnit.h"

namespace {

constexpr UInt8 kLabelLength = 99;
// Bound of the passes over months a month filter excludes.
constexpr int kMaxSkippedOccurrences = 10000;

// A budget month code of a template relative to a month: the month after, the same,
// the month before, or the stored value.
UInt16 ResolveMonthCode(UInt16 code, UInt16 month)
{
    switch (code) {
    case kDefaultMonthNext:
        return month >= 12 ? 1 : UInt16(month + 1);
    case kDefaultMonthCurrent:
        return month;
    case kDefaultMonthPrevious:
        return month <= 1 ? 12 : UInt16(month - 1);
    default:
        return code;
    }
}

void CopyLabel(ConstStr255Param text, Libelle& label)
{
    const UInt8 n = CPLength(text) > kLabelLength ? kLabelLength : CPLength(text);
    label[0] = n;
    for (int i = 1; i <= n; ++i)
        label[i] = text[i];
}

void FormulaAlert(ConstStr255Param formula)
{
    PString message(258, 10);
    CPReplacePlaceholders(message, formula);
    CPAlert(message);
}

bool ReadAuto(CPResourceSet* autos, ResID id, OperationAuto& record)
{
    if (!autos || id == 0 || !autos->Exists(id))
        return false;
    OperationAuto::Init(record, id);
    autos->Read(id, &record, sizeof record);
    record.sousOpsID = id;   // its list of sub-operations is kept under its own id
    return true;
}

// Moves the schedule past the months its filter excludes; false when it cannot get
// there (the date does not move on).
bool SkipExcludedMonths(OperationAuto& record, bool& moved)
{
    moved = false;
    for (int n = 0; !IsMonthInFilter(record, SInt16(CPGetMonth(record.next))); ++n) {
        const CPDate before = record.next;
        AdvanceToNextDate(record);
        if (n >= kMaxSkippedOccurrences || record.next <= before)
            return false;
        moved = true;
    }
    return true;
}

SInt16 OpenEventSubkind(unsigned char letter)
{
    switch (letter) {
    case 'A':
        return kOpenEventTransferCreate;
    case 'M':
        return kOpenEventTransferModify;
    case 'C':
        return kOpenEventTransferCommit;
    case 'D':
        return kOpenEventTransferDelete;
    default:
        return -1;
    }
}

} // namespace

bool ZEBIsScheduleActive(const OperationAuto& record)
{
    return record.periode > 0 && record.periodeUnit >= kTimeDays && record.periodeUnit <= kTimeYears &&
           (record.monthFilter & 0xFFF) != 0;
}

// --- Listing -------------------------------------------------------------------------

void ZEBCompte::ListDueAutoOperations(UInt8, CPDate limit, ZEBOpenEvents& events)
{
    events.RemoveAll();

    // Occurrences of the automatic operations, on a copy of each record.
    if (CPResourceSet* autos = GetOpAutos()) {
        for (SInt16 p = 1; p <= autos->Count(); ++p) {
            const ResID id = autos->IdAt(p);
            OperationAuto record;
            if (!ReadAuto(autos, id, record) || !ZEBIsScheduleActive(record))
                continue;
            bool first = true;
            UInt32 listed = 0;
            while (IsWithinLimits(record) && listed < kZEBMaxEventsPerRecord) {
                ZEBOpenEvent event;
                if (CPCompareDates(limit, record.next, false) >= 0) {
                    event.subkind = record.doNotConvert ? kOpenEventCreatePlanned : kOpenEventCreateCommitted;
                } else if (record.createBefore &&
                           CPCompareDates(AddTimeUnits(record.next, SInt16(-record.before), record.beforeUnit),
                                          limit, false) <= 0) {
                    event.subkind = kOpenEventCreatePlanned;
                } else {
                    break;
                }
                event.status = event.subkind == kOpenEventCreateCommitted ? kOpEngage : kOpPrevu;
                Operation op;
                Operation::InitForCompte(op, *this, false);
                if (!MakeOperationFromAuto(record, id, op, event.status, false))
                    break;
                event.kind = kOpenEventAuto;
                event.later = first ? 0 : 1;
                event.date = record.next;
                CPCopyPString(op.libelle, event.label);
                event.id = id;
                first = false;
                if (IsMonthInFilter(record, SInt16(CPGetMonth(record.next)))) {
                    ZEBInsertOpenEvent(events, event);
                    ++record.number;
                    ++listed;
                }
                const CPDate before = record.next;
                AdvanceToNextDate(record);
                if (record.next <= before)
                    break;
            }
        }
    }

    // Planned operations generated earlier, to commit once their date has come.
    if (CPResourceSet* generated = GetOpGenerates()) {
        for (SInt16 p = 1; p <= generated->Count(); ++p) {
            const ResID id = generated->IdAt(p);
            GenerateAuto record;
            generated->Read(id, &record, sizeof record);
            if (record.toBeDeleted)
                continue;
            Operation op;
            UInt32 opId = 0;
            if (!FindOperationByDataID(DataID(UInt16(record.dataID)), op, opId) || op.header.deleted ||
                op.status != kOpPrevu) {
                record.toBeDeleted = 1;
                generated->Write(id, &record, sizeof record);
                continue;
            }
            if (record.dateEngage != op.date) {
                record.dateEngage = op.date;
                generated->Write(id, &record, sizeof record);
            }
            if (record.dateEngage <= limit) {
                ZEBOpenEvent event;
                event.kind = kOpenEventAuto;
                event.subkind = kOpenEventCommitGenerated;
                event.date = record.dateEngage;
                event.status = kOpEngage;
                CPCopyPString(record.libelle, event.label);
                event.id = id;
                ZEBInsertOpenEvent(events, event);
            }
        }
    }

    // Transfer events other accounts left for this one.
    if (CPResourceSet* pending = GetEvents()) {
        for (SInt16 p = 1; p <= pending->Count(); ++p) {
            const ResID id = pending->IdAt(p);
            Str255 name = {};
            pending->GetName(id, name);
            const SInt16 subkind = CPLength(name) ? OpenEventSubkind(name[1]) : -1;
            if (subkind < 0)
                continue;
            ZEBOpenEvent event;
            event.kind = kOpenEventTransfer;
            event.subkind = UInt8(subkind);
            event.id = id;
            event.key = CPStringToInt(PString(name, 2, SInt16(CPLength(name) - 1)));
            DescribeTransferEvent(id, event);
            ZEBInsertOpenEvent(events, event);
        }
    }

    // The refresh of the securities quotes.
    ZEBCompteTitresPrefs titres;
    GetTitresPrefs(titres);
    if (titres.autoUpdate) {
        ZEBOpenEvent event;
        event.kind = kOpenEventQuotes;
        event.date = CPGetCurrentDate();
        ZEBInsertOpenEvent(events, event);
    }
}

bool ZEBCompte::ShowOpenEvents(ZEBOpenEvents& events) { return ZEBShowOpenEventsDialog(this, events); }

void ZEBCompte::CheckOpenEvents(bool atOpening, CPDate limit)
{
    if (atOpening && !GetAutoGenerate())
        return;
    ZEBOpenEvents events;
    ListDueAutoOperations(0, limit, events);
    if (events.GetCount() > 0 && ShowOpenEvents(events))
        GenerateAutoOperations(events);
}

// --- Application ---------------------------------------------------------------------

void ZEBCompte::GenerateAutoOperations(const ZEBOpenEvents& events)
{
    ZEBCompteChangesGuard batch(*this);
    // Automatic operations whose occurrence could not be built: their further events
    // wait for a later check, the schedule unchanged.
    std::set<ResID> failed;
    CPResourceSet* autos = GetOpAutos();
    CPResourceSet* generated = GetOpGenerates();
    for (UInt32 i = 1; i <= events.GetCount(); ++i) {
        const ZEBOpenEvent event = events.GetItem(i);
        if (event.kind == kOpenEventTransfer) {
            CPResourceSet* pending = GetEvents();
            if (event.postponed || !pending || !pending->Exists(event.id))
                continue;
            if (event.deleted)
                pending->Remove(event.id);
            else
                ApplyTransferEvent(event);
            continue;
        }
        if (event.kind == kOpenEventQuotes) {
            if (!event.deleted && !event.postponed) {
                ZEBCompteTitresPrefs titres;
                GetTitresPrefs(titres);
                ReimportLinkedQuotes(titres);
            }
            continue;
        }
        if (event.kind != kOpenEventAuto)
            continue;

        if (event.subkind == kOpenEventCommitGenerated) {
            if (!generated || !generated->Exists(event.id) || event.postponed)
                continue;
            GenerateAuto record;
            generated->Read(event.id, &record, sizeof record);
            if (!event.deleted) {
                Operation op;
                UInt32 opId = 0;
                if (FindOperationByDataID(DataID(UInt16(record.dataID)), op, opId) && !op.header.deleted &&
                    op.status == kOpPrevu) {
                    op.status = kOpEngage;
                    ModifyOperation(opId, op);
                    if (PropagateTransfer(opId, op, true, true, true, true))
                        ModifyOperation(opId, op);
                }
            }
            generated->Remove(event.id);
            continue;
        }

        // An occurrence of an automatic operation.
        OperationAuto record;
        if (event.postponed || failed.count(event.id) || !ReadAuto(autos, event.id, record) ||
            !ZEBIsScheduleActive(record))
            continue;
        bool moved = false;
        if (!SkipExcludedMonths(record, moved))
            continue;
        if (moved)
            autos->Write(event.id, &record, sizeof record);
        if (event.deleted) {
            AdvanceToNextDate(record);
            autos->Write(event.id, &record, sizeof record);
            continue;
        }
        Operation op;
        Operation::InitForCompte(op, *this, false);
        if (!MakeOperationFromAuto(record, event.id, op, event.subkind, true)) {
            // Told to the user; no operation of 0, and the occurrence comes again.
            failed.insert(event.id);
            continue;
        }
        UInt32 opId = 0;
        AddOperation(op, opId);
        CPIdArray sousOps;
        GetAutoSousOps(record.sousOpsID, sousOps);
        AddSousOperationsFromPredefined(opId, sousOps);
        GetOperation(opId, op);
        if (event.subkind == kOpenEventCreatePlanned && !record.doNotConvert && generated) {
            GenerateAuto pending;
            GenerateAuto::Init(pending);
            pending.dateEngage = record.next;
            pending.confirmation = 1;
            pending.dataID = SInt16(op.header.dataID);
            CPCopyPString(op.libelle, pending.libelle);
            Str255 name = {};
            CPCopyPString(op.libelle, name);
            generated->Add(generated->UniqueID(), name, &pending, sizeof pending, nullptr);
        }
        AdvanceToNextDate(record);
        ++record.number;
        autos->Write(event.id, &record, sizeof record);
        if (PropagateTransfer(opId, op, true, false, true, true))
            ModifyOperation(opId, op);
    }
}

// --- Building operations and sub-operations -------------------------------------------

bool ZEBCompte::MakeOperationFromAuto(const OperationAuto& record, ResID id, Operation& op, OpStatus status,
                                      bool interactive)
{
    op.automatique = id;
    op.date = record.next;
    op.status = status;
    op.mode = record.mode;
    op.categorie = record.categorie;
    op.affectation = record.affectation;
    op.tiers = record.tiers;
    op.affaire = record.affaire;
    op.mois = ResolveMonthCode(record.mois, UInt16(CPGetMonth(record.next)));

    op.virementKey = 0;
    if (record.virement != 0) {
        op.virementId = record.virementDestID == 0 ? record.virement : 0;
    } else {
        ResID target = 0;
        if (GetModeTransferTarget(record.mode, target, 0, interactive))
            op.virementId = target;
    }

    op.fictive = record.fictive;
    double amount = 0;
    if (!record.fictive) {
        ZEBOperationFunctions operationFunctions(*this, op);
        ZEBOpAutoFunctions autoFunctions(*this, record);
        autoFunctions.SetNext(&operationFunctions);
        double value = 0;
        SInt16 error = 0, position = 0, length = 0;
        if (!CPEvaluateExpression(record.montant, &autoFunctions, value, error, position, length)) {
            FormulaAlert(record.montant);
            op.montant = 0;
            return false;
        }
        amount = record.debCred == 0 ? -value : value;
    }
    op.montant = amount;
    op.tva = record.tva;
    op.montantTva = ComputeVATAmount(record.tva, false, amount);

    Str255 label = {};
    CPCopyPString(record.libelle, label);
    ZEBOperationVariables operationVariables(*this, op);
    ZEBOpAutoVariables autoVariables(&operationVariables, record);
    CPExpandVariables(label, interactive, &autoVariables);
    CopyLabel(label, op.libelle);

    CPDate bankDate = op.date;
    GetModeDate(op.date, op.mode, amount > 0 ? 1 : 0, bankDate);
    op.datePointe = bankDate;
    op.releve[0] = 0;
    return true;
}

bool ZEBCompte::GetAutoSousOps(ResID id, CPIdArray& out)
{
    out.RemoveAll();
    CPResourceSet* lists = GetAutosSsOps();
    return lists && lists->ReadArray(id, out);
}

void ZEBCompte::SetAutoSousOps(ResID id, ConstStr255Param name, const CPIdArray& ids)
{
    if (CPResourceSet* lists = GetAutosSsOps())
        lists->WriteArray(id, name, ids);
}

bool ZEBCompte::GetPredSousOps(ResID id, CPIdArray& out)
{
    out.RemoveAll();
    CPResourceSet* lists = GetPredSsOps();
    return lists && lists->ReadArray(id, out);
}

void ZEBCompte::SetPredSousOps(ResID id, ConstStr255Param name, const CPIdArray& ids)
{
    if (CPResourceSet* lists = GetPredSsOps())
        lists->WriteArray(id, name, ids);
}

bool ZEBCompte::ApplyPredefinedSousOps(ResID predefinedId, const Operation& parent, SousOperation& out)
{
    const double ownAmount = out.montant;
    SousOperation sop;
    SousOperation::InitFromOperation(sop, parent);
    auto* templates = GetSsOpPreds();
    if (predefinedId == 0 || !templates || !templates->Exists(predefinedId))
        return false;
    SousOpPredefinie record;
    templates->InitRecord(predefinedId, record);
    templates->ReadRecord(predefinedId, record);

    sop.categorie = record.opCategorie ? parent.categorie : record.categorie;
    sop.affectation = record.opAffectation ? parent.affectation : record.affectation;
    sop.tiers = record.opTiers ? parent.tiers : record.tiers;
    sop.affaire = record.opAffaire ? parent.affaire : record.affaire;
    sop.mois = ResolveMonthCode(record.mois, parent.mois);

    PString formula(record.montant);
    if (record.askForMontant) {
        PString prompt(353, 8);
        CPReplacePlaceholders(prompt, record.libelle);
        for (;;) {
            PString answer;
            if (!CPAskText(prompt, answer))
                return false;
            if (!answer.IsEmpty()) {
                formula = answer;
                break;
            }
        }
    }
    ZEBOperationFunctions operationFunctions(*this, parent);
    ZEBSsOperationFunctions functions(&operationFunctions, parent, sop, ownAmount);
    double value = 0;
    SInt16 error = 0, position = 0, length = 0;
    if (!CPEvaluateExpression(formula, &functions, value, error, position, length)) {
        FormulaAlert(formula);
        return false;
    }
    double amount = value;
    if (record.debCred == kMontantTypeOfOperation)
        amount = parent.montant < 0 ? -value : value;
    else if (record.debCred == 1)
        amount = std::fabs(value);
    else
        amount = -std::fabs(value);
    sop.montant = amount;
    sop.tva = record.opTva ? parent.tva : record.tva;
    sop.montantTva = ComputeVATAmount(sop.tva, false, amount);

    Str255 label = {};
    CPCopyPString(record.libelle, label);
    ZEBOperationVariables operationVariables(*this, parent);
    ZEBSsOperationVariables variables(&operationVariables, parent, sop);
    CPExpandVariables(label, true, &variables);
    CopyLabel(label, sop.libelle);
    out = sop;
    return true;
}

bool ZEBCompte::AddSousOperationsFromPredefined(UInt32 operationId, const CPIdArray& ids)
{
    bool added = false;
    for (UInt32 i = 1; i <= ids.GetCount(); ++i) {
        Operation op;
        GetOperation(operationId, op);
        SousOperation sop;
        SousOperation::InitFromOperation(sop, op);
        if (!ApplyPredefinedSousOps(ids.GetItem(i), op, sop))
            continue;
        UInt32 sousId = 0;
        AddSousOperation(operationId, sop, sousId);
        added = true;
    }
    return added;
}
