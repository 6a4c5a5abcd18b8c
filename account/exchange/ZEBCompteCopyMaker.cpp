#include "account/exchange/ZEBCompteCopyMaker.h"

#include <algorithm>
#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteModuleLink.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/text/CPNumberText.h"
#include "core/CPPasswordScrambler.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "storage/CocoaResourceStorage.h"

namespace {

constexpr ResID kCopiedPrefRecord = 10000;

using SetGetter = CPResourceSet* (*)(ZEBCompte&);

// The sets copied, in this order.
const SetGetter kCopiedSets[] = {
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetCategories(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetAffectations(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetTargets(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetModes(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetChequiers(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetOpAutos(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetOpGenerates(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetAutosSsOps(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetOpPreds(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetPredSsOps(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetSsOpPreds(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetLibelles(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetDico(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetTitres(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetFilters(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetFiltersSets(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetSelections(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetListColumns(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetEvents(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetSimulations(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetPlacementsEmprunts(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetNotesText(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetTauxTVA(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetTablePrefs(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetWindowPositions(); },
    [](ZEBCompte& a) -> CPResourceSet* { return a.GetPageSetups(); },
};

// The sets whose order travels in 'HIER'.
const SetGetter kOrderedSets[] = {
    kCopiedSets[0],  kCopiedSets[1],  kCopiedSets[2],  kCopiedSets[3],  kCopiedSets[4],
    kCopiedSets[5],  kCopiedSets[6],  kCopiedSets[7],  kCopiedSets[8],  kCopiedSets[9],
    kCopiedSets[10], kCopiedSets[11], kCopiedSets[12], kCopiedSets[13], kCopiedSets[14],
    kCopiedSets[15], kCopiedSets[16], kCopiedSets[19], kCopiedSets[20], kCopiedSets[22],
};

// Every record of a resource type from one storage to another, without messages.
void CopyType(CPResourceStorage* from, CPResourceStorage* to, OSType type)
{
    if (!from || !to)
        return;
    CPResourceSet source(from, type, -1);
    CPResourceSet destination(to, type, -1);
    source.CopyTo(destination, false);
}

// Each record of a typed set in the set's order, written back when change says so.
template <class T, class Set, class Change>
void EachRecord(Set* set, Change change)
{
    if (!set)
        return;
    for (SInt16 p = 1; p <= set->Count(); ++p) {
        const ResID id = set->IdAt(p);
        T record;
        set->InitRecord(id, record);
        set->ReadRecord(id, record);
        Str255 name = {};
        set->GetName(id, name);
        if (change(record, name))
            set->WriteRecord(id, record);
    }
}

} // namespace

bool CompteCopyDataItemLess(const CompteCopyDataItem& a, const CompteCopyDataItem& b)
{
    if (!CPSameDate(a.date, b.date, false))
        return CPCompareDates(a.date, b.date, false) < 0;
    if (a.operation != b.operation)
        return a.operation < b.operation;
    return a.sousOperation < b.sousOperation;
}

// --- Base ---------------------------------------------------------------------------------

ZEBCompteCopyMaker::ZEBCompteCopyMaker(ZEBCompte& source, CPDialDialog* progress)
    : mSource(source), mProgress(progress)
{
    mSourceCurrency = source.GetCurrency();
    if (mSourceCurrency == 0)
        if (ZEBCompteGroup* group = source.GetGroup())
            mSourceCurrency = group->GetReferenceCurrency();
}

ZEBCompteCopyMaker::~ZEBCompteCopyMaker() = default;

void ZEBCompteCopyMaker::SetProgress(int percent)
{
    if (mProgress)
        mProgress->SetProgress(percent);
}

void ZEBCompteCopyMaker::Copy(ZEBCompte& destination, DeviseCode target, CPDate historyDate)
{
    mDest = &destination;
    mTarget = target;
    mHistoryDate = historyDate;
    try {
        CopyInfos();
        SetProgress(10);
        CopyPrefs();
        SetProgress(30);
        CopyResources();
        SetProgress(70);
        CopyOperations();
        SetProgress(100);
        AdjustReport();
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlertFromList(e.GetCode(), 351, 31);
        throw CPException(SInt16(0));
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlertFromList(code, 351, 31);
        throw CPException(SInt16(0));
    } catch (...) {
        CPAlertFromList(351, 31);
        throw CPException(SInt16(0));
    }
}

double ZEBCompteCopyMaker::ConvertAmount(double amount)
{
    if (!Converts())
        return amount;
    ZEBCompteGroup* group = mSource.GetGroup();
    if (group == nullptr)
        return amount;
    return group->ConvertFromReferenceCurrency(mTarget, group->ConvertToReferenceCurrency(mSourceCurrency, amount));
}

void ZEBCompteCopyMaker::CopyInfos()
{
    ZEBCompte& s = mSource;
    ZEBCompte& d = *mDest;
    d.SetCurrency(mTarget != 0 ? mTarget : mSourceCurrency);
    d.SetAccountType(s.GetAccountType());
    MontantSet report = s.GetReport();
    report.prevu = ConvertAmount(report.prevu);
    report.engage = ConvertAmount(report.engage);
    report.pointe = ConvertAmount(report.pointe);
    d.SetReport(report);

    ZEBUserAddress address;
    s.GetUserAddress(address);
    d.SetUserAddress(address);
    ZEBCompteBanqueInfos bank;
    s.GetBankRecord(bank);
    d.SetBankRecord(bank);
    RemiseInfos remise;
    s.GetRemiseInfos(remise);
    d.SetRemiseInfos(remise);
    ZEBCompteDefaultValues defaults;
    s.GetDefaultValues(defaults);
    d.SetDefaultValues(defaults);

    Str255 password;
    s.GetPassword(password);
    d.SetPassword(password[0] != 0, password);
    CPWipeSecret(password, sizeof password);

    d.SetVATAccount(s.IsVATAccount());
    d.SetSecuritiesAccount(s.IsSecuritiesAccount(), true);
    d.SetAutoGenerate(s.GetAutoGenerate());

    ZEBComptePointagePrefs internet;
    s.GetInternetSettings(internet);
    d.SetInternetSettings(internet);
    ZEBComptePalmPrefs palm;
    s.GetPalmSettings(palm);
    d.SetPalmSettings(palm);
}

void ZEBCompteCopyMaker::CopyPrefs()
{
    ZEBCompte& s = mSource;
    ZEBCompte& d = *mDest;

    ZEBCompteListPrefs list;
    ZEBCompteModuleLink* listModule = s.GetModule(ZEBCompteModuleKind::List);
    if (!listModule || !listModule->GetLiveListPrefs(list))
        s.GetListPrefs(list);
    d.SetListPrefs(list);
    ZEBCompteListGroupPrefs groups;
    s.GetListGroupPrefs(groups);
    d.SetListGroupPrefs(groups);

    // One record for the four balance reports: the last one given stays.
    for (SInt16 kind = 0; kind < 4; ++kind) {
        ZEBCompteBilanPrefs bilan;
        ZEBCompteModuleLink* module = s.GetModule(ZEBCompteModuleKind::Bilan, kind);
        if (!module || !module->GetLiveBilanPrefs(bilan))
            s.GetBilanPrefs(bilan);
        d.SetBilanPrefs(bilan);
    }

    ZEBComptePalmPrefs palm;
    s.GetPalmSettings(palm);
    d.SetPalmSettings(palm);
    ZEBComptePointagePrefs internet;
    s.GetInternetSettings(internet);
    d.SetInternetSettings(internet);
    ZEBCompteEcheancierPrefs schedule;
    s.GetScheduleSettings(schedule);
    d.SetScheduleSettings(schedule);
    ZEBCompteBilanCroisePrefs croise;
    s.GetBilanCroisePrefs(croise);
    d.SetBilanCroisePrefs(croise);
    ZEBCompteAffectationsPrefs affectations;
    s.GetAffectationsPrefs(affectations);
    d.SetAffectationsPrefs(affectations);
    ZEBCompteFiltresPrefs filtres;
    s.GetFiltresPrefs(filtres);
    d.SetFiltresPrefs(filtres);
    ZEBCompteTresorPrefs tresor;
    s.GetTresorPrefs(tresor);
    d.SetTresorPrefs(tresor);
    ZEBCompteTitresPrefs titres;
    s.GetTitresPrefs(titres);
    d.SetTitresPrefs(titres);
    ZEBCompteInternetPrefs statements;
    s.GetInternetPrefs(statements);
    d.SetInternetPrefs(statements);
    ZEBCompteNotesPrefs notes;
    s.GetNotesPrefs(notes);
    d.SetNotesPrefs(notes);
    ZEBCompteRelevesPrefs releves;
    s.GetRelevesPrefs(releves);
    d.SetRelevesPrefs(releves);

    CPResourceSet* from = s.GetPreferencesSet();
    CPResourceSet* to = d.GetPreferencesSet();
    if (from && to && from->Exists(kCopiedPrefRecord))
        from->CopyRecordTo(kCopiedPrefRecord, *to);
}

bool ZEBCompteCopyMaker::WrapFormula(StringPtr formula, ConstStr255Param rate, ConstStr255Param recordName)
{
    if (formula[0] == 0)
        return false;   // no amount to convert
    PString wrapped(430, 45);
    const size_t length = size_t(CPGetIndString(430, 45).GetLength()) + formula[0] +
                          CPGetIndString(430, 46).GetLength() + CPGetIndString(430, 47).GetLength() + rate[0];
    if (length > 255) {
        PString warning = PString::FromUTF8("La formule de ^1 est trop longue pour être convertie : elle est "
                                            "gardée telle quelle.");
        CPReplacePlaceholders(warning, recordName);
        CPAlert(warning);
        return false;
    }
    wrapped += formula;
    wrapped += CPGetIndString(430, 46);
    wrapped += CPGetIndString(430, 47);
    wrapped += rate;
    wrapped.CopyTo(formula);
    return true;
}

void ZEBCompteCopyMaker::CopyResources()
{
    ZEBCompte& s = mSource;
    ZEBCompte& d = *mDest;
    for (SetGetter get : kCopiedSets) {
        CPResourceSet* from = get(s);
        CPResourceSet* to = get(d);
        if (from && to)
            from->CopyTo(*to, false);
    }

    for (SetGetter get : kOrderedSets)
        if (CPResourceSet* set = get(s))
            set->SaveIndex();
    if (s.GetResIndexes() && d.GetResIndexes())
        s.GetResIndexes()->CopyTo(*d.GetResIndexes(), false);
    for (SetGetter get : kOrderedSets)
        if (CPResourceSet* set = get(d))
            set->LoadIndex();

    if (mTarget == 0)
        return;

    EachRecord<Categorie>(d.GetCategories(), [this](Categorie& c, StringPtr) {
        c.objectif = ConvertAmount(c.objectif);
        return true;
    });
    EachRecord<Affectation>(d.GetAffectations(), [this](Affectation& a, StringPtr) {
        a.objectif = ConvertAmount(a.objectif);
        return true;
    });
    EachRecord<Titre>(d.GetTitres(), [this](Titre& t, StringPtr) {
        t.initialSolde = ConvertAmount(t.initialSolde);
        t.initialPAMP = ConvertAmount(t.initialPAMP);
        t.coursAchat = ConvertAmount(t.coursAchat);
        t.coursVente = ConvertAmount(t.coursVente);
        return true;
    });

    ZEBCompteGroup* group = s.GetGroup();
    const double sourceFactor = group ? group->GetCurrencyFactor(mSourceCurrency) : 1.0;
    const double targetFactor = group ? group->GetCurrencyFactor(mTarget) : 1.0;
    const double rate = sourceFactor == 0 ? 1.0 : targetFactor / sourceFactor;
    const PString rateText = CPNumberToString(5, false, rate);

    EachRecord<OperationAuto>(d.GetOpAutos(), [&](OperationAuto& o, StringPtr name) {
        return WrapFormula(o.montant, rateText, name);
    });
    EachRecord<OpPredefinie>(d.GetOpPreds(), [&](OpPredefinie& o, StringPtr name) {
        return !o.askForMontant && WrapFormula(o.montant, rateText, name);
    });
    EachRecord<SousOpPredefinie>(d.GetSsOpPreds(), [&](SousOpPredefinie& o, StringPtr name) {
        return !o.askForMontant && WrapFormula(o.montant, rateText, name);
    });
    EachRecord<Simulation>(d.GetSimulations(), [&](Simulation& o, StringPtr name) {
        return WrapFormula(o.montant, rateText, name);
    });
}

void ZEBCompteCopyMaker::CopyOperations()
{
    CollectOperations();
    WriteOperations();
}

void ZEBCompteCopyMaker::AdjustReport()
{
    ZEBCompte& d = *mDest;
    MontantSet report = d.GetReport();
    if (auto* titres = d.GetTitres()) {
        for (SInt16 p = 1; p <= titres->Count(); ++p) {
            Titre titre;
            titres->ReadRecord(titres->IdAt(p), titre);
            report.pointe -= titre.initialSolde;
        }
    }
    d.SetReport(report);
}

void ZEBCompteCopyMaker::CollectOperations()
{
    mItems.clear();
    Operation op;
    SInt32 id = 0;
    for (bool more = FirstSourceOperation(op, id); more; more = NextSourceOperation(op, id)) {
        AddOperationItem(op, id);
        if (op.sousOpsNbr > 0) {
            SousOperation sop;
            SInt32 sid = 0;
            for (bool sub = FirstSourceSousOperationOf(op, sop, sid); sub; sub = NextSourceSousOperationOf(op, sop, sid))
                AddSousOperationItem(op, id, sid);
        }
    }
}

bool ZEBCompteCopyMaker::FirstSourceOperation(Operation& out, SInt32& id)
{
    UInt32 u = 0;
    const bool found = mSource.FirstOperation(out, u);
    id = SInt32(u);
    return found;
}

bool ZEBCompteCopyMaker::NextSourceOperation(Operation& out, SInt32& id)
{
    UInt32 u = UInt32(id);
    const bool found = mSource.NextOperation(out, u);
    id = SInt32(u);
    return found;
}

void ZEBCompteCopyMaker::AddOperationItem(const Operation& op, SInt32 id) { mItems.push_back({op.date, id, 0}); }

bool ZEBCompteCopyMaker::FirstSourceSousOperation(DataID number, SousOperation& out, SInt32& id)
{
    UInt32 u = 0;
    const bool found = mSource.FirstSousOperation(number, out, u);
    id = SInt32(u);
    return found;
}

bool ZEBCompteCopyMaker::NextSourceSousOperation(DataID number, SousOperation& out, SInt32& id)
{
    UInt32 u = UInt32(id);
    const bool found = mSource.NextSousOperation(number, out, u);
    id = SInt32(u);
    return found;
}

bool ZEBCompteCopyMaker::FirstSourceSousOperationOf(const Operation& op, SousOperation& out, SInt32& id)
{
    return FirstSourceSousOperation(op.header.dataID, out, id);
}

bool ZEBCompteCopyMaker::NextSourceSousOperationOf(const Operation& op, SousOperation& out, SInt32& id)
{
    return NextSourceSousOperation(op.header.dataID, out, id);
}

void ZEBCompteCopyMaker::AddSousOperationItem(const Operation& op, SInt32 opId, SInt32 sopId)
{
    mItems.push_back({op.date, opId, sopId});
}

void ZEBCompteCopyMaker::AdjustOrigin(DeviseCode& deviseOrigine, double& montantOrigine, double montant) const
{
    if (deviseOrigine != 0)
        return;   // an origin of its own stays as it was
    if (Converts() && mSourceCurrency != 0) {
        deviseOrigine = mSourceCurrency;
        montantOrigine = montant;
    }
}

void ZEBCompteCopyMaker::WriteOperations()
{
    ZEBCompteChangesGuard batch(*mDest);
    std::stable_sort(mItems.begin(), mItems.end(), CompteCopyDataItemLess);
    // The origin and the amounts of an operation or a sub-operation, in the destination's terms.
    const auto convert = [this](auto& line) {
        DeviseCode origin = line.deviseOrigine;
        double originAmount = line.montantOrigine;
        AdjustOrigin(origin, originAmount, line.montant);
        line.deviseOrigine = origin;
        line.montantOrigine = originAmount;
        line.montant = ConvertAmount(line.montant);
        line.montantTva = ConvertAmount(line.montantTva);
    };
    UInt32 lastOperation = 0;
    for (const CompteCopyDataItem& item : mItems) {
        if (item.sousOperation == 0) {
            Operation op;
            GetSourceOperation(item.operation, op);
            convert(op);
            op.montantSousOp = ConvertAmount(op.montantSousOp);
            op.montantTvaSousOp = ConvertAmount(op.montantTvaSousOp);
            AddDestOperation(op, lastOperation);
        } else {
            if (lastOperation == 0)
                continue;   // its operation could not be added
            SousOperation sop;
            GetSourceSousOperation(item.sousOperation, sop);
            convert(sop);
            UInt32 sopId = 0;
            AddDestSousOperation(lastOperation, sop, sopId);
        }
    }
}

void ZEBCompteCopyMaker::GetSourceOperation(SInt32 id, Operation& out) { mSource.GetOperation(UInt32(id), out); }

void ZEBCompteCopyMaker::AddDestOperation(Operation& op, UInt32& outId) { mDest->AddOperation(op, outId, true); }

void ZEBCompteCopyMaker::GetSourceSousOperation(SInt32 id, SousOperation& out)
{
    mSource.GetSousOperation(UInt32(id), out);
}

void ZEBCompteCopyMaker::AddDestSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId)
{
    mDest->AddSousOperation(operationId, sop, outId);
}

// --- Mac layer ----------------------------------------------------------------------------

void ZEBMacCompteCopyMaker::CopyResources()
{
    ZEBCompteCopyMaker::CopyResources();
    CopyType(mSource.GetResourceStorage(), mDestStorage, 'styl');
    CopyType(mSource.GetFileReferenceStorage(), mDestReferenceStorage, 'alis');
    CopyType(mSource.GetFileReferenceStorage(), mDestReferenceStorage, 'FILR');
}

void ZEBMacCompteCopyMaker::AddDestOperation(Operation& op, UInt32& outId)
{
    ZEBCompteCopyMaker::AddDestOperation(op, outId);
    ZEBCopySmallNote(mSource, *mDest, op.note);
}

void ZEBMacCompteCopyMaker::AddDestSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId)
{
    ZEBCompteCopyMaker::AddDestSousOperation(operationId, sop, outId);
    ZEBCopySmallNote(mSource, *mDest, sop.note);
}

void ZEBMacCompteCopyMaker::CopyIntoFileAccount(ZEBCompte& destination, DeviseCode target, CPDate historyDate)
{
    mDestStorage = destination.GetResourceStorage();
    mDestReferenceStorage = destination.GetFileReferenceStorage();
    Copy(destination, target, historyDate);
}

void ZEBMacCompteCopyMaker::CopyIntoAccount(ZEBCompte& destination, DeviseCode target)
{
    CocoaResourceStorage scratch;
    mDestStorage = &scratch;
    mDestReferenceStorage = &scratch;
    struct Forget {
        ZEBMacCompteCopyMaker& maker;
        ~Forget() { maker.mDestStorage = maker.mDestReferenceStorage = nullptr; }
    } forget{*this};
    Copy(destination, target, 0);
}
