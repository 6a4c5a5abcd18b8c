#include "sync/ZEBSynchroiOSDataFile.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/CategoryPictogram.h"
#include "records/TimeUnit.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace {

double Small(double v) { return std::fabs(v) < 1e-4 ? 0.0 : v; }

void PutReal(const CPPlistRef& d, const char* key, double v) { d->Set(key, CPPlistObject::NewReal(Small(v))); }

CPPlistRef NewArrayIn(const CPPlistRef& d, const char* key)
{
    CPPlistRef a = CPPlistObject::NewArray();
    d->Set(key, a);
    return a;
}

CPPlistRef ArrayOf(const CPPlistRef& d, const char* key)
{
    CPPlistRef a = d && d->Kind() == CPPlistKind::Dictionary ? d->Get(key) : nullptr;
    return a && a->Kind() == CPPlistKind::Array ? a : nullptr;
}

void LogSkipped(ZEBSynchroiOSExchangeFile& file, const char* object, size_t index)
{
    if (ZEBSynchroiOSSynchronizer* s = file.GetSynchronizer()) {
        try {
            s->LogError(PString::FromUTF8("Elément ^1 de ^2 illisible, ignoré !"),
                        PString(std::to_string(index + 1).c_str()), PString(object));
        } catch (...) {
        }
    }
}

template <class Record, class Set, class ReadFn>
void ReadSet(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres, const char* key, Set* set, ReadFn read)
{
    CPPlistRef array = ArrayOf(parametres, key);
    if (!array || !set)
        return;
    for (size_t i = 0; i < array->Count(); ++i) {
        SInt16 id = 0;
        PString name;
        Record record;
        if (!read(array->At(i), id, name, record) || id <= 0) {
            LogSkipped(file, key, i);
            continue;
        }
        if (set->Exists(id))
            set->WriteRecord(id, record);
        else
            set->AddRecord(id, name, record, nullptr);
    }
}

} // namespace

// --- Writing ----------------------------------------------------------------------------

void WriteDevises(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    CPPlistRef array = NewArrayIn(parametres, "devi");
    ZEBUserDevisesSet* set = file.GetGroup()->GetDevises();
    for (SInt16 i = 1; set && i <= set->Count(); ++i) {
        const ResID id = set->IdAt(i);
        Devise d;
        Str255 name = {};
        set->ReadRecord(id, d);
        set->GetName(id, name);
        CPPlistRef dict = CPPlistObject::NewDictionary();
        file.WriteDevise(dict, id, name, &d, nullptr, nullptr);
        array->Append(dict);
    }
}

void WriteColors(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    CPPlistRef array = NewArrayIn(parametres, "colo");
    for (ResID id = 0; id < 32; ++id) {
        CPRGBColor color{};
        Str255 name = {};
        if (!file.GetGroup()->GetColor(id, color, name))
            continue;
        CPPlistRef dict = CPPlistObject::NewDictionary();
        file.WriteColor(dict, id, name, &color, nullptr, nullptr);
        array->Append(dict);
    }
}

void WriteCategories(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    CPPlistRef array = NewArrayIn(parametres, "cate");
    ZEBUserCategoriesSet* set = file.GetGroup()->GetCategories();
    for (SInt16 i = 1; set && i <= set->Count(); ++i) {
        const ResID id = set->IdAt(i);
        Categorie c;
        Str255 name = {};
        set->ReadRecord(id, c);
        set->GetName(id, name);
        if (c.pictogram == 0)
            GuessCategoryPictogram(c, name);   // the copy sent, not the set
        CPPlistRef dict = CPPlistObject::NewDictionary();
        file.WriteCategorie(dict, id, name, &c, nullptr, nullptr);
        array->Append(dict);
    }
}

void WriteAffectations(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    CPPlistRef array = NewArrayIn(parametres, "affe");
    ZEBUserAffectationsSet* set = file.GetGroup()->GetAffectations();
    for (SInt16 i = 1; set && i <= set->Count(); ++i) {
        const ResID id = set->IdAt(i);
        Affectation a;
        Str255 name = {};
        set->ReadRecord(id, a);
        set->GetName(id, name);
        CPPlistRef dict = CPPlistObject::NewDictionary();
        file.WriteAffectation(dict, id, name, &a, nullptr, nullptr);
        array->Append(dict);
    }
}

void WriteGeolocs(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    CPPropertyList geolocs;
    CPPlistRef root;
    if (file.GetSynchronizer()) {
        if (!ZEBSyncOpenGeolocFile(file.GetSynchronizer(), geolocs, root))
            return;
    } else {
        root = geolocs.NewRoot();
    }
    CPPlistRef array = ArrayOf(root, "geoloc");
    parametres->Set("geoloc", array ? array : CPPlistObject::NewArray());
}

void WriteCompte(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& comptes, SInt16 accountId, ZEBCompte& account,
                 ConstStr255Param name, CPDate start)
{
    CPPlistRef dict = CPPlistObject::NewDictionary();
    comptes->Append(dict);
    CPPlistRef para = CPPlistObject::NewDictionary();
    CPPlistRef opers = CPPlistObject::NewArray();
    dict->Set("id", CPPlistObject::NewInteger(accountId));
    Str255 own = {};
    account.GetName(own);
    dict->Set("name", CPPlistObject::NewString(PString(name ? name : own).ToUTF8()));
    file.WriteCompteType(dict, account);
    file.WriteCompteBanque(dict, account);
    dict->Set("devise", CPPlistObject::NewString(ZEBSyncCurrencyText(account.GetCurrency())));
    MontantSet report = account.GetReport();
    const MontantSet balances = account.GetBalances();
    PutReal(dict, "solF", balances.prevu);
    PutReal(dict, "solR", balances.engage);
    PutReal(dict, "solE", balances.pointe);
    PutReal(dict, "enCB", account.GetCardOutstanding());
    dict->Set("para", para);

    CPPlistRef modes = NewArrayIn(para, "mode");
    CPResourceSet* modeSet = account.GetModes();
    for (SInt16 i = 1; modeSet && i <= modeSet->Count(); ++i) {
        const ResID id = modeSet->IdAt(i);
        Mode m;
        Str255 modeName = {};
        account.GetModes()->ReadRecord(id, m);
        modeSet->GetName(id, modeName);
        CPPlistRef d = CPPlistObject::NewDictionary();
        file.WriteMode(d, 0, false, account, id, modeName, &m, nullptr, nullptr);
        modes->Append(d);
    }
    if (account.GetAutoGenerate()) {
        CPPlistRef autos = NewArrayIn(para, "auto");
        CPResourceSet* autoSet = account.GetOpAutos();
        for (SInt16 i = 1; autoSet && i <= autoSet->Count(); ++i) {
            const ResID id = autoSet->IdAt(i);
            OperationAuto a;
            Str255 autoName = {};
            account.GetOpAutos()->ReadRecord(id, a);
            autoSet->GetName(id, autoName);
            CPPlistRef d = CPPlistObject::NewDictionary();
            file.WriteOpAuto(d, accountId, 0, false, account, id, autoName, &a, nullptr, nullptr);
            autos->Append(d);
        }
    }

    dict->Set("oper", opers);
    Operation op;
    UInt32 opId = 0;
    for (bool more = account.FirstOperation(op, opId); more; more = account.NextOperation(op, opId)) {
        if (op.date < start && Operation::EffectiveDate(op) < start) {
            report.AddByStatus(op.status, op.montant);
            continue;
        }
        CPPlistRef d = CPPlistObject::NewDictionary();
        file.WriteOperation(d, accountId, account, op.header.dataID, op, nullptr);
        if (op.sousOpsNbr > 0) {
            CPPlistRef subs = NewArrayIn(d, "ssop");
            SousOperation sop;
            UInt32 sopId = 0;
            for (bool sub = account.FirstSousOperationOf(op, sop, sopId); sub;
                 sub = account.NextSousOperationOf(op, sop, sopId)) {
                CPPlistRef sd = CPPlistObject::NewDictionary();
                file.WriteSousOperation(sd, accountId, account, sop.header.dataID, sop, nullptr);
                subs->Append(sd);
            }
        }
        opers->Append(d);
    }
    PutReal(dict, "repP", report.prevu);
    PutReal(dict, "repE", report.engage);
    PutReal(dict, "repT", report.pointe);
}

bool ZEBSyncWriteDataFile(ZEBSynchroiOSSynchronizer* synchronizer, const CPFileSpec& spec)
{
    if (!synchronizer || !synchronizer->GetGroup())
        return false;
    ZEBUserPreferences* group = synchronizer->GetGroup();
    CPDialDialog progress(PString::FromUTF8("Activation de la synchronisation avec ZEB Money..."), 0, 0);
    SInt16 months = 12;
    bool shortNames = true;
    std::vector<ZEBSynchroiOSGroupeCompte> accounts;
    if (!ZEBSyncReadAccountList(group, months, accounts, shortNames)) {
        months = 12;
        shortNames = true;
        ZEBSyncDefaultAccountList(group, accounts);
    }
    const CPDate start = AddTimeUnits(CPGetCurrentDate(), SInt16(-months), kTimeMonths);

    ZEBSynchroiOSExchangeFile file(group, synchronizer);
    CPPlistRef root = file.NewRoot();
    if (!root)
        return false;
    CPPlistRef parametres = CPPlistObject::NewDictionary();
    CPPlistRef comptes = CPPlistObject::NewArray();
    root->Set("parametres", parametres);
    root->Set("comptes", comptes);
    Str255 groupName = {};
    group->GetFileName(groupName);
    root->Set("name", CPPlistObject::NewString(PString(groupName).ToUTF8()));
    root->Set("devise", CPPlistObject::NewString(ZEBSyncCurrencyText(group->GetReferenceCurrency())));
    WriteDevises(file, parametres);
    WriteColors(file, parametres);
    WriteCategories(file, parametres);
    WriteAffectations(file, parametres);
    WriteGeolocs(file, parametres);

    progress.SetRange(10, 100);
    const size_t n = accounts.size();
    for (size_t i = 0; i < n; ++i) {
        progress.SetProgress(int(100 * (i + 1) / n));
        const ZEBSynchroiOSGroupeCompte& item = accounts[i];
        ZEBGroupAccount* open = nullptr;
        if (!group->GetAccounts().FindOpenAccountById(item.id, open, false) || !open) {
            SInt16 position = 0;
            if (group->GetAccountPosition(item.id, position))
                open = group->OpenAccount(position);
        }
        auto* account = dynamic_cast<ZEBCompte*>(open);
        if (!account || account->IsSecuritiesAccount())
            continue;
        WriteCompte(file, comptes, item.id, *account, shortNames ? item.shortName.Data() : nullptr, start);
    }
    // The save's own result: without the file the phones have nothing to start from.
    return file.Save(spec);
}

// --- Reading an upload ------------------------------------------------------------------------

void ReadDevises(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    ReadSet<Devise>(file, parametres, "devi", file.GetGroup()->GetDevises(),
                    [&](const CPPlistRef& d, SInt16& id, PString& name, Devise& r) {
                        return file.ReadDevise(d, id, name, r);
                    });
}

void ReadCategories(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    ReadSet<Categorie>(file, parametres, "cate", file.GetGroup()->GetCategories(),
                       [&](const CPPlistRef& d, SInt16& id, PString& name, Categorie& r) {
                           return file.ReadCategorie(d, id, name, r);
                       });
}

void ReadAffectations(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    ReadSet<Affectation>(file, parametres, "affe", file.GetGroup()->GetAffectations(),
                         [&](const CPPlistRef& d, SInt16& id, PString& name, Affectation& r) {
                             return file.ReadAffectation(d, id, name, r);
                         });
}

void ReadColors(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres)
{
    CPPlistRef array = ArrayOf(parametres, "colo");
    ZEBUserColorsSet* set = file.GetGroup()->GetColors();
    if (!array || !set)
        return;
    for (size_t i = 0; i < array->Count(); ++i) {
        SInt16 id = 0;
        PString name;
        CPRGBColor color{};
        file.GetGroup()->GetColor(0, color);
        if (!file.ReadColor(array->At(i), id, name, color)) {
            LogSkipped(file, "colo", i);
            continue;
        }
        CPRGBColor current{};
        if (file.GetGroup()->GetColor(id, current)) {
            set->WriteRecord(id, color);
            set->Rename(id, name);
        }
    }
}

UInt32 ReadCompte(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& compte, SInt16 localId, SInt64 distantId,
                  ZEBCompte& account)
{
    ZEBSynchroiOSSynchronizer* sync = file.GetSynchronizer();
    if (!compte || compte->Kind() != CPPlistKind::Dictionary)
        return 0;
    ZEBSyncIDChanges ids(sync);   // id.plist saved once, at the end
    if (sync)
        sync->StoreIDs(0, "cpte", distantId, localId);
    file.ReadCompteType(compte, account);
    file.ReadCompteDevise(compte, account);
    file.ReadCompteBanque(compte, account);
    MontantSet report;
    double v = 0;
    report.prevu = ZEBSyncGetReal(compte, "repP", v) ? v : 0;
    report.engage = ZEBSyncGetReal(compte, "repE", v) ? v : 0;
    report.pointe = ZEBSyncGetReal(compte, "repT", v) ? v : 0;
    account.SetReport(report);

    CPPlistRef para = compte->Get("para");
    if (CPPlistRef modes = ArrayOf(para, "mode")) {
        for (size_t i = 0; i < modes->Count(); ++i) {
            SInt16 id = 0;
            PString name;
            Mode m;
            Mode::Init(m);
            if (!file.ReadMode(modes->At(i), localId, account, id, name, m) || id <= 0) {
                LogSkipped(file, "mode", i);
                continue;
            }
            if (account.GetModes()->Exists(id))
                account.GetModes()->WriteRecord(id, m);
            else
                account.GetModes()->AddRecord(id, name, m, nullptr);
        }
    }
    if (CPPlistRef autos = ArrayOf(para, "auto")) {
        for (size_t i = 0; i < autos->Count(); ++i) {
            SInt16 id = 0;
            PString name;
            OperationAuto a;
            OperationAuto::Init(a, 0);
            if (!file.ReadOpAuto(autos->At(i), localId, account, id, name, a) || id <= 0) {
                LogSkipped(file, "auto", i);
                continue;
            }
            if (account.GetOpAutos()->Exists(id))
                account.GetOpAutos()->WriteRecord(id, a);
            else
                account.GetOpAutos()->AddRecord(id, name, a, nullptr);
        }
    }

    CPPlistRef opers = ArrayOf(compte, "oper");
    if (!opers)
        return 0;
    ZEBCompteChangesGuard batch(account);
    for (size_t i = 0; i < opers->Count(); ++i) {
        // A full account takes no more: what is left stays with the phone's file.
        if (!account.HasRoomForOperation()) {
            const UInt32 left = UInt32(opers->Count() - i);
            if (sync) {
                try {
                    sync->LogError(PString::FromUTF8("Le compte ^1 a atteint le nombre maximal d'opérations : ^2 "
                                                     "opérations sont gardées dans le dossier Upload !"),
                                   PString(std::to_string(localId).c_str()), PString(std::to_string(left).c_str()));
                } catch (...) {
                }
            }
            return left;
        }
        CPPlistRef d = opers->At(i);
        Operation op;
        Operation::Init(op);
        SInt64 distant = 0;
        ZEBSynchroiOSTransfer transfer;
        if (!file.ReadOperation(d, localId, account, distant, op, &transfer)) {
            LogSkipped(file, "oper", i);
            continue;
        }
        UInt32 opId = 0;
        op.sousOpsNbr = 0;
        account.AddOperation(op, opId);   // op's head filled: its number
        const Operation& stored = op;
        if (sync && d->Get("id"))
            sync->StoreIDs(localId, "oper", distant, stored.header.dataID);
        CPPlistRef subs = ArrayOf(d, "ssop");
        if (!subs)
            continue;
        UInt32 subCount = 0;
        for (size_t j = 0; j < subs->Count(); ++j) {
            if (subCount == kZEBSyncMaxSousOperations) {
                LogSkipped(file, "ssop", j);
                break;
            }
            SousOperation sop;
            SousOperation::Init(sop);
            sop.mois = stored.mois;
            SInt64 sopDistant = 0;
            if (!file.ReadSousOperation(subs->At(j), localId, account, sopDistant, sop)) {
                LogSkipped(file, "ssop", j);
                continue;
            }
            UInt32 sopId = 0;
            account.AddSousOperation(opId, sop, sopId);   // sop's head filled: its number
            ++subCount;
            SInt64 key = 0;
            if (sync && sync->SousOperationKey(stored.header.dataID, sop.header.dataID, key))
                sync->StoreIDs(localId, "ssop", sopDistant, key);
        }
    }
    return 0;
}
