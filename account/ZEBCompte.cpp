#include "account/ZEBCompte.h"
#include "account/ZEBCompteModelObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "account/ZEB3CompteFormat.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBStatementsFolder.h"
#include "account/ZEBCompteModuleLink.h"
#include "account/ZEBCompteTotaux.h"
#include "account/ZEBContainer.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/CPPasswordScrambler.h"
#include "core/CPServices.h"
#include "storage/CPFileReference.h"

namespace {

constexpr DeviseCode kEuro = 'EUR ';
constexpr DeviseCode kEcu = 'XEU ';

// A record's text field, its length kept within the field.
PString FieldText(const unsigned char* field, UInt8 capacity)
{
    Str255 text;
    text[0] = std::min(field[0], capacity);
    std::memcpy(text + 1, field + 1, text[0]);
    return PString(text);
}

void Append(PString& text, const PString& piece)
{
    const int room = 255 - text.GetLength();
    if (room <= 0)
        return;
    PString cut(piece, SInt16(std::min<int>(piece.GetLength(), room)));
    text += cut;
}

PString Utf8(const char* text) { return PString::FromUTF8(text); }

SInt16 ModuleSlot(ZEBCompteModuleKind kind, SInt16 index)
{
    switch (kind) {
    case ZEBCompteModuleKind::List: return 0;
    case ZEBCompteModuleKind::Bilan: return index >= 0 && index <= 3 ? SInt16(1 + index) : -1;
    case ZEBCompteModuleKind::Affectations: return 5;
    case ZEBCompteModuleKind::BilanCroise: return 6;
    case ZEBCompteModuleKind::Tresor: return 7;
    case ZEBCompteModuleKind::Filtres: return 8;
    case ZEBCompteModuleKind::Titres: return 9;
    case ZEBCompteModuleKind::Tel: return 10;
    case ZEBCompteModuleKind::Notes: return 11;
    case ZEBCompteModuleKind::Releves: return 12;
    case ZEBCompteModuleKind::Web: return 13;
    }
    return -1;
}

void ShowReadFailure()
{
    try {
        throw;
    } catch (const CPException& e) {
        CPErrorAlert(e.GetCode(), e.GetMessage());
    } catch (SInt16 code) {
        CPErrorAlertFromList(code, 258, 1);
    } catch (...) {
        CPAlertFromList(258, 1);
    }
}

} // namespace

void ZEBGroupIBAN(ConstStr255Param compact, StringPtr out)
{
    Str255 result;
    UInt8 n = 0;
    const UInt8 length = compact[0];
    for (int i = 1; i <= length && n < 255; ++i) {
        result[++n] = compact[i];
        if (i % 4 == 0 && i <= 28 && i < length && n < 255)
            result[++n] = ' ';
    }
    result[0] = n;
    CPCopyPString(result, out);
}

// --- Life -------------------------------------------------------------------------------

ZEBCompte::ZEBCompte(void* owner) : mOwner(owner)
{
    mTotaux = std::make_unique<ZEBCompteTotaux>(*this);
    // A report never opened has no period of its own: it opens on the year of the day
    // it is first shown, not on the year the account was made.
    for (PeriodRec* period : {&mBilanPrefs.period, &mAffectationsPrefs.period, &mBilanCroisePrefs.period,
                              &mFiltresPrefs.period, &mTresorPrefs.period, &mTitresPrefs.period})
        *period = PeriodRec{};
}

namespace {
ZEBCompteOpenedHook gOpenedHook = nullptr;
} // namespace

void ZEBSetCompteOpenedHook(ZEBCompteOpenedHook hook) { gOpenedHook = hook; }

ZEBCompteOpenedHook ZEBGetCompteOpenedHook() { return gOpenedHook; }

ZEBCompte::~ZEBCompte()
{
    DeleteModules();
    if (mTotaux)
        mTotaux->Detach();
}

void ZEBCompte::Close()
{
    if (mClosing)
        return;
    DeleteDependants();
    mClosing = true;
    ForgetInContainer();
}

void ZEBCompte::DeleteModules()
{
    while (mModules.GetCount() > 0) {
        ZEBCompteModuleLink* module = mModules.GetObjectAt(1);
        mModules.RemoveObjectAt(1);
        for (ZEBCompteModuleLink*& typed : mTypedModules)
            if (typed == module)
                typed = nullptr;
        delete module;
    }
}

// --- Identity ---------------------------------------------------------------------------

void ZEBCompte::GetName(StringPtr out) const
{
    CPFileSpec spec;
    GetFileSpec(spec);
    CPGetFileName(spec, out, false);
}

bool ZEBCompte::IsFile(const CPFileSpec& spec) const
{
    CPFileSpec mine;
    GetFileSpec(mine);
    return CPEqualFileSpecs(mine, spec);
}

// --- File references ------------------------------------------------------------------

bool ZEBCompte::AddFileReference(const CPFileSpec& file, ResID& outId)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    CPFileSpec base;
    GetFileSpec(base);
    return storage && ::AddFileReference(&base, file, *storage, outId, GetFileReferenceVersion());
}

bool ZEBCompte::WriteFileReference(ResID id, const CPFileSpec& file)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    CPFileSpec base;
    GetFileSpec(base);
    return storage && ::WriteFileReference(&base, file, *storage, id, GetFileReferenceVersion());
}

bool ZEBCompte::FileReferenceExists(ResID id)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    return storage && ::FileReferenceExists(*storage, id, GetFileReferenceVersion());
}

bool ZEBCompte::UpdateFileReference(ResID id, const CPFileSpec& file)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    CPFileSpec base;
    GetFileSpec(base);
    return storage && ::UpdateFileReference(*storage, id, &base, file, GetFileReferenceVersion());
}

void ZEBCompte::RemoveFileReference(ResID id)
{
    if (CPResourceStorage* storage = GetFileReferenceStorage())
        ::RemoveFileReference(*storage, id, GetFileReferenceVersion());
}

bool ZEBCompte::ResolveFileReference(ResID id, bool ask, ConstStr255Param prompt, const OSType* types,
                                     SInt16 typeCount, CPFileSpec& outFile)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    CPFileSpec base;
    GetFileSpec(base);
    return storage && ::ResolveFileReference(*storage, id, ask, prompt, types, typeCount, &base, outFile,
                                             GetFileReferenceVersion());
}

// --- On-demand records ------------------------------------------------------------------

void ZEBCompte::GetInternetSettings(ZEBComptePointagePrefs& out)
{
    ZEBComptePointagePrefs::Init(out);
    if (CPResourceSet* prefs = GetPreferencesSet())
        if (!prefs->SafeRead(kComptePrefInternetSettings, &out, sizeof out))
            ZEBComptePointagePrefs::Init(out);
}

void ZEBCompte::SetInternetSettings(const ZEBComptePointagePrefs& settings)
{
    if (CPResourceSet* prefs = GetPreferencesSet())
        prefs->WriteOrAdd(kComptePrefInternetSettings, PString(430, 34), &settings, sizeof settings);
}

void ZEBCompte::GetPalmSettings(ZEBComptePalmPrefs& out)
{
    ZEBComptePalmPrefs::Init(out);
    if (CPResourceSet* prefs = GetPreferencesSet())
        if (!prefs->SafeRead(kComptePrefPalmSettings, &out, sizeof out))
            ZEBComptePalmPrefs::Init(out);
}

void ZEBCompte::SetPalmSettings(const ZEBComptePalmPrefs& settings)
{
    if (CPResourceSet* prefs = GetPreferencesSet())
        prefs->WriteOrAdd(kComptePrefPalmSettings, PString(430, 35), &settings, sizeof settings);
}

// --- Header fields ----------------------------------------------------------------------

UInt8 ZEBCompte::GetAccountType()
{
    const UInt8 type = HeaderInfos().typeOfCompte;
    return type == 0 ? UInt8(kCompteCheque) : type;
}

void ZEBCompte::SetAccountType(UInt8 type)
{
    HeaderInfos().typeOfCompte = type;
    WriteHeader();
    UInt8 announced = type;
    Broadcast(kCompteAccountTypeSet, &announced);
}

void ZEBCompte::SetVATAccount(bool flag)
{
    HeaderInfos().compteTVA = flag ? 1 : 0;
    WriteHeader();
}

bool ZEBCompte::IsSecuritiesAccount() { return HeaderInfos().compteTitres != 0; }

void ZEBCompte::SetSecuritiesAccount(bool flag, bool announce)
{
    HeaderInfos().compteTitres = flag ? 1 : 0;
    WriteHeader();
    if (announce) {
        UInt8 announced = flag ? 1 : 0;
        Broadcast(kCompteSecuritiesFlagSet, &announced);
    }
}

bool ZEBCompte::HasNonSecuritiesOperation()
{
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id))
        if (!op.isATitre)
            return true;
    return false;
}

DeviseCode ZEBCompte::GetCurrency()
{
    const DeviseCode code = HeaderInfos().devise;
    if (code != 0)
        return code;
    ZEBCompteGroup* group = GetGroup();
    return group ? group->GetReferenceCurrency() : 0;
}

void ZEBCompte::SetCurrency(DeviseCode code)
{
    HeaderInfos().devise = code;
    WriteHeader();
    if (ZEBCompteGroup* group = GetGroup())
        group->SetAccountCurrency(this, code);
    Broadcast(kCompteCurrencySet, &mDefaults);
}

bool ZEBCompte::IsEuro()
{
    const DeviseCode code = GetCurrency();
    return code == kEuro || code == kEcu;
}

double ZEBCompte::ConvertToEuro(double amount)
{
    if (IsEuro())
        return amount;
    ZEBCompteGroup* group = GetGroup();
    if (group == nullptr)
        return amount;
    return group->ConvertFromReferenceCurrency(kEuro, group->ConvertToReferenceCurrency(GetCurrency(), amount));
}

double ZEBCompte::ConvertFromEuro(double amount)
{
    if (IsEuro())
        return amount;
    ZEBCompteGroup* group = GetGroup();
    if (group == nullptr)
        return amount;
    return group->ConvertFromReferenceCurrency(GetCurrency(), group->ConvertToReferenceCurrency(kEuro, amount));
}

void ZEBCompte::GetPassword(StringPtr out) { CompteInfos::GetPassword(HeaderInfos(), out); }

void ZEBCompte::SetPassword(bool hasPassword, ConstStr255Param password)
{
    const unsigned char empty[1] = {0};
    CompteInfos::SetPassword(HeaderInfos(), hasPassword ? password : empty);
    WriteHeader();
}

bool ZEBCompte::CheckPassword()
{
    Str255 stored;
    GetPassword(stored);
    struct Wipe {
        unsigned char* p;
        ~Wipe() { CPWipeSecret(p, sizeof(Str255)); }
    } wipeStored{stored};
    if (stored[0] == 0)
        return true;

    ZEBCompteGroup* group = GetGroup();
    if (group) {
        Str255 remembered;
        group->GetRememberedPassword(remembered);
        const bool same = remembered[0] != 0 && CPEqualStrings(remembered, stored, false);
        CPWipeSecret(remembered, sizeof remembered);
        if (same)
            return true;
    }

    Str255 name;
    GetName(name);
    PString prompt(378, 1);
    CPReplacePlaceholders(prompt, name);
    PString typed;
    if (!CPAskPassword(prompt, typed))
        return false;
    if (!CPEqualStrings(typed, stored, false)) {
        CPWipeSecret(typed.Data(), 256);
        if (!CPAskPassword(PString(378, 2), typed))
            return false;
        if (!CPEqualStrings(typed, stored, false)) {
            CPWipeSecret(typed.Data(), 256);
            CPAlertFromList(378, 3);
            return false;
        }
    }
    CPWipeSecret(typed.Data(), 256);
    if (group)
        group->SetRememberedPassword(stored);
    return true;
}

CPDate ZEBCompte::GetHistoryDate() { return HeaderInfos().historiqueDate; }

CPDate ZEBCompte::GetLockDate() { return HeaderInfos().lockDate; }

void ZEBCompte::SetLockDate(CPDate date)
{
    HeaderInfos().lockDate = date;
    WriteHeader();
    CPDate announced = date;
    Broadcast(kCompteLockDateSet, &announced);
}

bool ZEBCompte::GetAutoGenerate() { return HeaderInfos().autoGenerate != 0; }

void ZEBCompte::SetAutoGenerate(bool flag)
{
    HeaderInfos().autoGenerate = flag ? 1 : 0;
    WriteHeader();
}

// --- Records ----------------------------------------------------------------------------

void ZEBCompte::SetUserAddress(const ZEBUserAddress& address)
{
    mAddress = address;
    Broadcast(kCompteAddressSet, &mAddress);
}

void ZEBCompte::SetBankRecord(const ZEBCompteBanqueInfos& bank)
{
    mBank = bank;
    Broadcast(kCompteBankRecordSet, &mBank);
}

bool ZEBCompte::ChooseBankContact()
{
    std::vector<PString> items;
    for (int i = 0; i < 3; ++i) {
        PString item(375, 74);
        CPReplacePlaceholders(item, PString(430, SInt16(42 + i)));
        Append(item, FieldText(mBank.contacts[i].Name, 30));
        items.push_back(item);
    }
    int choice = 0;
    if (!CPGetServices().ChooseItem(PString(353, 60), items, choice) || choice < 1 || choice > 3)
        return false;
    mChosenContact = SInt16(choice);
    return true;
}

void ZEBCompte::SetRemiseInfos(const RemiseInfos& infos)
{
    mListPrefs.remiseInfos = infos;
    RemiseInfos announced = infos;
    Broadcast(kCompteRemiseInfosSet, &announced);
}

void ZEBCompte::SetDefaultValues(const ZEBCompteDefaultValues& values)
{
    mDefaults = values;
    Broadcast(kCompteDefaultValuesSet, &mDefaults);
}

void ZEBCompte::SetListPrefs(const ZEBCompteListPrefs& prefs)
{
    mListPrefs = prefs;
    Broadcast(kCompteListPrefsSet, &mListPrefs);
}

void ZEBCompte::SetScheduleSettings(const ZEBCompteEcheancierPrefs& settings)
{
    mSchedule = settings;
    Broadcast(kCompteScheduleSettingsSet, nullptr);
}

void ZEBCompte::ReadNamedRecords()
{
    CPResourceSet* prefs = GetPreferencesSet();
    if (prefs == nullptr)
        return;
    auto read = [prefs](ResID id, auto& record) {
        auto copy = record;
        if (prefs->SafeRead(id, &copy, sizeof copy))
            record = copy;
    };
    read(kComptePrefBanqueInfos, mBank);
    read(kComptePrefDefaultValues, mDefaults);
    read(kComptePrefAddress, mAddress);
    read(kComptePrefList, mListPrefs);
    read(kComptePrefBilan, mBilanPrefs);
    read(kComptePrefAffectations, mAffectationsPrefs);
    read(kComptePrefBilanCroise, mBilanCroisePrefs);
    read(kComptePrefFiltres, mFiltresPrefs);
    read(kComptePrefTresor, mTresorPrefs);
    read(kComptePrefTitres, mTitresPrefs);
    read(kComptePrefInternet, mInternetPrefs);
    read(kComptePrefNotes, mNotesPrefs);
    read(kComptePrefEcheancier, mSchedule);
    ZEBCompteListGroupPrefs groups;
    if (prefs->ReadArray(kComptePrefListGroups, groups))
        mListGroupPrefs = groups;
    if (mDefaults.mois == 0)
        mDefaults.mois = kDefaultMonthCurrent;
}

void ZEBCompte::WriteNamedRecords()
{
    CPResourceSet* prefs = GetPreferencesSet();
    if (prefs == nullptr)
        return;
    // A record stored as it stands is not written again, so closing an account whose
    // settings did not change leaves its resource fork alone.
    auto write = [prefs](ResID id, const char* name, const auto& record) {
        const PString wanted = Utf8(name);
        auto stored = record;
        Str255 storedName = {};
        if (prefs->Exists(id) && prefs->GetSize(id) == sizeof record && prefs->SafeRead(id, &stored, sizeof stored) &&
            std::memcmp(&stored, &record, sizeof record) == 0 && CPEqualStrings(prefs->GetName(id, storedName), wanted, true))
            return;
        prefs->WriteOrAdd(id, wanted, &record, sizeof record);
    };
    write(kComptePrefBanqueInfos, "Banque", mBank);
    write(kComptePrefDefaultValues, "Default Values", mDefaults);
    write(kComptePrefAddress, "User Address", mAddress);
    write(kComptePrefList, "Liste", mListPrefs);
    write(kComptePrefBilan, "Bilan", mBilanPrefs);
    write(kComptePrefAffectations, "Affectations", mAffectationsPrefs);
    write(kComptePrefBilanCroise, "Bilan croisé", mBilanCroisePrefs);
    write(kComptePrefFiltres, "Filtres", mFiltresPrefs);
    write(kComptePrefTresor, "Trésorerie", mTresorPrefs);
    write(kComptePrefTitres, "Portefeuille", mTitresPrefs);
    write(kComptePrefInternet, "Internet", mInternetPrefs);
    write(kComptePrefNotes, "Notes", mNotesPrefs);
    write(kComptePrefEcheancier, "Echéancier", mSchedule);
    ZEBCompteListGroupPrefs stored;
    const bool same = prefs->ReadArray(kComptePrefListGroups, stored) &&
                      stored.GetCount() == mListGroupPrefs.GetCount() &&
                      (stored.GetCount() == 0 || [&] {
                          std::vector<unsigned char> a(stored.GetDataSize()), b(mListGroupPrefs.GetDataSize());
                          stored.CopyItemsTo(a.data());
                          mListGroupPrefs.CopyItemsTo(b.data());
                          return a == b;
                      }());
    if (!same)
        prefs->WriteArray(kComptePrefListGroups, Utf8("Séparateurs"), mListGroupPrefs);
}

bool ZEBCompte::StoreNamedRecord(ResID id, const char* name, const void* record, SInt32 size)
{
    CPResourceSet* set = GetPreferencesSet();
    return set && set->WriteOrAdd(id, Utf8(name), record, size);
}

void ZEBCompte::StoreInternetPrefs(const ZEBCompteInternetPrefs& prefs)
{
    SetInternetPrefs(prefs);
    StoreNamedRecord(kComptePrefInternet, "Internet", &mInternetPrefs, sizeof mInternetPrefs);
}

bool ZEBCompte::StoreBankRecord(const ZEBCompteBanqueInfos& bank)
{
    // Written before it is announced: what a listener records of the change is never
    // ahead of the file.
    mBank = bank;
    const bool stored = StoreNamedRecord(kComptePrefBanqueInfos, "Banque", &mBank, sizeof mBank);
    Broadcast(kCompteBankRecordSet, &mBank);
    return stored;
}

// --- Bank texts -------------------------------------------------------------------------

void ZEBCompte::GetRIBText(StringPtr out)
{
    PString text = FieldText(mBank.etablissement, 5);
    const PString space(" ");
    Append(text, space);
    Append(text, FieldText(mBank.guichet, 5));
    Append(text, space);
    Append(text, FieldText(mBank.numeroCompte, 11));
    Append(text, space);
    Append(text, FieldText(mBank.cleRIB, 2));
    text.CopyTo(out);
}

void ZEBCompte::GetIBANText(StringPtr out)
{
    PString compact = FieldText(mBank.prefixIBAN, 4);
    Append(compact, FieldText(mBank.etablissement, 5));
    Append(compact, FieldText(mBank.guichet, 5));
    Append(compact, FieldText(mBank.numeroCompte, 11));
    Append(compact, FieldText(mBank.cleRIB, 2));
    ZEBGroupIBAN(compact, out);
}

// --- Balances ---------------------------------------------------------------------------

MontantSet ZEBCompte::GetReport() { return HeaderInfos().report; }

void ZEBCompte::SetReport(const MontantSet& report)
{
    const MontantSet old = HeaderInfos().report;
    HeaderInfos().report = report;
    WriteHeader();
    ReportChanged(old, report);
}

void ZEBCompte::ReportChanged(const MontantSet& old, const MontantSet& now)
{
    mTotaux->SetCurveBases(now);
    ZEBCompteReportMessage message{old, &now};
    Broadcast(kCompteReportChanged, &message);
}

MontantSet ZEBCompte::GetTotal() { return HeaderInfos().total; }

void ZEBCompte::SetTotal(const MontantSet& total)
{
    HeaderInfos().total = total;
    WriteHeader();
}

MontantSet ZEBCompte::GetPlusValue() { return mTotaux->GetPlusValue(); }

bool ZEBCompte::GetTitreTotals(const PeriodRec& period, ResID id, TitreTotalValues& out)
{
    out = TitreTotalValues();
    return mTotaux && mTotaux->GetTitreTotals(period, id, out);
}

bool ZEBCompte::GetTitreResults(const PeriodRec& period, ResID id, TitreResults& out, bool planned, bool committed,
                                bool reconciled)
{
    out = TitreResults();
    return mTotaux && mTotaux->GetTitreResults(period, id, out, planned, committed, reconciled);
}

void ZEBCompte::PublishPlusValue()
{
    MontantSet gain = GetPlusValue();
    Broadcast(kComptePlusValuePublished, &gain);
}

MontantSet ZEBCompte::GetStatusTotals()
{
    return MontantSet::Sum(MontantSet::Sum(GetReport(), GetTotal()), GetPlusValue());
}

MontantSet ZEBCompte::GetBalances()
{
    const MontantSet s = GetStatusTotals();
    const double bank = s.pointe;
    const double real = bank + s.engage;
    return MontantSet(real + s.prevu, real, bank);
}

bool ZEBCompte::GetAccountFileBalance(const CPFileSpec& spec, MontantSet& out)
{
    ZEBContainer* container = GetContainer();
    ZEBCompte* open = nullptr;
    if (container && container->FindOpenAccountByFile(spec, open) && open) {
        out = MontantSet::Sum(open->GetReport(), open->GetTotal());
        return true;
    }
    if (CPGetFileTypeOrKind(spec) != kZEB3FileType)
        return false;
    try {
        CompteInfos infos;
        if (!ZEB3ReadFileHeader(spec, infos))
            return false;
        out = MontantSet::Sum(infos.report, infos.total);
        return true;
    } catch (...) {
        ShowReadFailure();
        return false;
    }
}

// --- Store ------------------------------------------------------------------------------

UInt16 ZEBCompte::CountOperations() { return HeaderInfos().nbOfOperations; }

bool ZEBCompte::GetNthOperation(UInt32 n, Operation& out, UInt32& outId)
{
    Operation op;
    UInt32 id = 0;
    if (!FirstOperation(op, id))
        return false;
    for (UInt32 i = 2; i <= n; ++i)
        if (!NextOperation(op, id))
            return false;
    out = op;
    outId = id;
    return true;
}

bool ZEBCompte::FindOperationByDataID(DataID number, Operation& out, UInt32& outId)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id)) {
        if (op.header.dataID == number) {
            out = op;
            outId = id;
            return true;
        }
    }
    return false;
}

bool ZEBCompte::ReviveOperation(UInt32, const Operation&) { return false; }

bool ZEBCompte::ReviveSousOperation(UInt32, UInt32, const SousOperation&) { return false; }

bool ZEBCompte::RevealOperation(UInt32 id, bool flag)
{
    ZEBCompteModuleLink* list = GetModule(ZEBCompteModuleKind::List);
    return list ? list->RevealOperation(id, flag) : false;
}

bool ZEBCompte::FirstSousOperationOf(const Operation& op, SousOperation& out, UInt32& outId)
{
    return FirstSousOperation(op.header.dataID, out, outId);
}

bool ZEBCompte::NextSousOperationOf(const Operation& op, SousOperation& out, UInt32& id)
{
    return NextSousOperation(op.header.dataID, out, id);
}

bool ZEBCompte::FindSousOperationByDataID(UInt32 operationId, DataID number, SousOperation& out, UInt32& outId)
{
    Operation op;
    GetOperation(operationId, op);
    SousOperation sop;
    UInt32 id = 0;
    for (bool more = FirstSousOperationOf(op, sop, id); more; more = NextSousOperationOf(op, sop, id)) {
        if (sop.header.dataID == number) {
            out = sop;
            outId = id;
            return true;
        }
    }
    return false;
}

bool ZEBCompte::IsDeferredCardOperation(const Operation& op)
{
    if (op.status != kOpEngage || op.mode == 0 || std::fabs(op.montant) < 0.0001)
        return false;
    ZEBCompteModesSet* modes = GetModes();
    Mode mode;
    if (modes == nullptr || !modes->SafeReadRecord(op.mode, mode))
        return false;
    if (mode.type != kModeCarteCredit && mode.type != kModeCarteMagasin)
        return false;
    return mode.debitModeType.Enabled && mode.debitModeType.ModeType == kDebitCreditDiffered;
}

bool ZEBCompte::WalkScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                       std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled)
{
    bool found = false;
    CPDate last = 0;
    Operation op;
    UInt32 id = 0;
    CPDateZoneHold zone;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id)) {
        if (op.status == kOpPointe) {
            const CPDate date = Operation::EffectiveDate(op);
            if (IsLaterReconciledDay(date, last, found))
                last = date;
            found = true;
        } else if (withOperations && PassesOperationThresholds(settings, op.montant)) {
            MakeOperationItem(op.header.dataID, op.date, op.datePointe, op.status, op.montant, op.libelle,
                              out.emplace_back());
        }
    }
    if (found)
        lastReconciled = last;
    return found;
}

void ZEBCompte::ForEachSecurityMove(const std::function<void(const SecurityMove&)>& visit)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id))
        if (op.isATitre)
            visit({op.titre, op.status, op.quantity, op.montant});
}

void ZEBCompte::MakeOperationItem(DataID id, CPDate date, CPDate datePointe, OpStatus status, double amount,
                                  const unsigned char* label, ZEBUserEcheancierItem& item)
{
    item.type = 1;
    item.dataID = id;
    item.date = status == kOpEngage && datePointe != 0 ? datePointe : date;
    item.status = status;
    item.montant = amount;
    const UInt8 n = label ? std::min<UInt8>(label[0], 31) : 0;
    item.libelle[0] = n;
    if (n > 0)
        std::memcpy(item.libelle + 1, label + 1, n);
}

bool ZEBCompte::IsLaterReconciledDay(CPDate date, CPDate last, bool found)
{
    // Dates three days apart or more fall on days in their own order whatever the zone:
    // only the nearer ones are taken apart into their days.
    constexpr SInt64 kSureApart = 3 * 86400;
    const SInt64 apart = SInt64(date) - SInt64(last);
    return !found || apart >= kSureApart || (apart > -kSureApart && CPCompareDates(date, last, false) > 0);
}

bool ZEBCompte::GetLastReconciledDate(CPDate& out)
{
    // The schedule's walk, without its items.
    std::vector<ZEBUserEcheancierItem> none;
    return WalkScheduleOperations(ZEBCompteEcheancierPrefs(), false, none, out);
}

bool ZEBCompte::IsReconciledUpToLastDate()
{
    CPDate last = 0;
    if (!GetLastReconciledDate(last))
        return true;
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id))
        if (op.status != kOpPointe && CPCompareDates(Operation::EffectiveDate(op), last, false) <= 0)
            return false;
    return true;
}

bool ZEBCompte::IsReconciledUpTo(CPDate date)
{
    CPDate last = 0;
    GetLastReconciledDate(last);
    if (CPCompareDates(last, date, false) >= 0)
        return true;
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id))
        if (op.status != kOpPointe && CPCompareDates(Operation::EffectiveDate(op), date, false) <= 0)
            return false;
    return true;
}

MontantSet ZEBCompte::TotalAfterChange(MontantSet total, const Operation* old, const Operation* now)
{
    if (old && !old->header.deleted)
        total.AddByStatus(old->status, -old->montant);
    if (now && !now->header.deleted)
        total.AddByStatus(now->status, now->montant);
    return total;
}

void ZEBCompte::OperationAdded(UInt32 id, const Operation& op)
{
    mAllSides.AddSigned(op.montant);
    if (op.status == kOpPointe)
        mReconciledSides.AddSigned(op.montant);
    if (IsDeferredCardOperation(op))
        mCardOutstanding += op.montant;
    ZEBCompteOperationMessage message{id, op};
    Broadcast(kCompteOperationAdded, &message);
}

void ZEBCompte::OperationModified(UInt32 id, const Operation& old, const Operation& now)
{
    if (!now.header.deleted) {
        mAllSides.AddSigned(now.montant);
        if (now.status == kOpPointe)
            mReconciledSides.AddSigned(now.montant);
        if (IsDeferredCardOperation(now))
            mCardOutstanding += now.montant;
    }
    if (!old.header.deleted) {
        mAllSides.SubtractSigned(old.montant);
        if (old.status == kOpPointe)
            mReconciledSides.SubtractSigned(old.montant);
        if (IsDeferredCardOperation(old))
            mCardOutstanding -= old.montant;
    }
    ZEBCompteOperationChangeMessage message{id, old, now};
    Broadcast(kCompteOperationModified, &message);
}

void ZEBCompte::OperationDeleted(UInt32 id, const Operation& op)
{
    mAllSides.SubtractSigned(op.montant);
    if (op.status == kOpPointe)
        mReconciledSides.SubtractSigned(op.montant);
    if (IsDeferredCardOperation(op))
        mCardOutstanding -= op.montant;
    ZEBCompteOperationMessage message{id, op};
    Broadcast(kCompteOperationDeleted, &message);
}

void ZEBCompte::RecomputeSides()
{
    BeginSides();
    Operation op;
    UInt32 id = 0;
    for (bool more = FirstOperation(op, id); more; more = NextOperation(op, id))
        AddToSides(op.montant, op.status, op.mode);
}

void ZEBCompte::BeginSides()
{
    mAllSides.Init();
    mReconciledSides.Init();
    mCardOutstanding = 0;
    mCardOutstandingValid = true;
    mDeferredModes.clear();
}

void ZEBCompte::AddToSides(double montant, UInt8 status, ResID mode)
{
    mAllSides.AddSigned(montant);
    if (status == kOpPointe)
        mReconciledSides.AddSigned(montant);
    if (status == kOpEngage)
        AddToCardOutstanding(montant, mode);
}

void ZEBCompte::AddToCardOutstanding(double montant, ResID mode)
{
    if (mode == 0)
        return;
    auto it = mDeferredModes.find(mode);
    if (it == mDeferredModes.end()) {
        // What the mode alone says: a committed operation of a non-zero amount.
        Operation probe;
        Operation::Init(probe);
        probe.status = kOpEngage;
        probe.mode = mode;
        probe.montant = 1;
        it = mDeferredModes.emplace(mode, IsDeferredCardOperation(probe)).first;
    }
    if (it->second && std::fabs(montant) >= 0.0001)
        mCardOutstanding += montant;
}

double ZEBCompte::GetCardOutstanding() const
{
    if (!mCardOutstandingValid) {
        // Reading the operations changes nothing of the account.
        ZEBCompte& self = const_cast<ZEBCompte&>(*this);
        mCardOutstanding = 0;
        Operation op;
        UInt32 id = 0;
        for (bool more = self.FirstOperation(op, id); more; more = self.NextOperation(op, id))
            if (self.IsDeferredCardOperation(op))
                mCardOutstanding += op.montant;
        mCardOutstandingValid = true;
    }
    return mCardOutstanding < 0 ? -mCardOutstanding : 0;
}

void ZEBCompte::BeginChanges() { Broadcast(kCompteBeginChanges, nullptr); }

void ZEBCompte::EndChanges() { Broadcast(kCompteEndChanges, nullptr); }

// --- Modules ----------------------------------------------------------------------------

bool ZEBCompte::AddModule(ZEBCompteModuleLink* module) { return mModules.AddObjectIfAbsent(module); }

bool ZEBCompte::RemoveModule(ZEBCompteModuleLink* module)
{
    for (ZEBCompteModuleLink*& typed : mTypedModules)
        if (typed == module)
            typed = nullptr;
    return mModules.RemoveObject(module);
}

bool ZEBCompte::FindModule(ZEBCompteModuleLink* module, UInt32& outIndex) const
{
    return mModules.FindObject(module, &outIndex);
}

ZEBCompteModuleLink* ZEBCompte::GetModule(ZEBCompteModuleKind kind, SInt16 index) const
{
    const SInt16 slot = ModuleSlot(kind, index);
    return slot < 0 ? nullptr : mTypedModules[slot];
}

bool ZEBCompte::ShowListFigure(SInt16 figure)
{
    ZEBCompteModuleLink* list = GetModule(ZEBCompteModuleKind::List);
    return list && list->ShowFigure(figure);
}

void ZEBCompte::SetModule(ZEBCompteModuleKind kind, ZEBCompteModuleLink* module, SInt16 index)
{
    const SInt16 slot = ModuleSlot(kind, index);
    if (slot >= 0)
        mTypedModules[slot] = module;
}

ZEBCompteModuleLink* ZEBCompte::GetListModule() const { return GetModule(ZEBCompteModuleKind::List); }

bool ZEBCompte::ImportStatementFile(const CPFileSpec& file, bool flag)
{
    // Answers whether the list was there, did not refuse the file and did not fail
    // (a refused write), whatever the file held.
    ZEBCompteModuleLink* list = GetListModule();
    mImportWriteFailed = false;
    if (!list) {
        Str255 name = {};
        CPGetFileName(file, name, true);
        PString message = PString::FromUTF8(
            "Le fichier « ^1 » n'a pas été importé : la liste des opérations de son compte n'a pas pu s'ouvrir.");
        CPReplacePlaceholders(message, PString(name));
        CPAlert(message);
        return false;
    }
    list->ImportFile(file, flag);
    mImportWriteFailed = list->ImportFailed();
    return !mImportWriteFailed && !list->LastImportRefused();
}

// --- Statement files --------------------------------------------------------------------

bool ZEBCompte::GetStatementsFolder(CPFileSpec& out, bool create)
{
    CPFileSpec file, statements;
    GetFileSpec(file);
    if (!ZEBGetStatementsRootFolder(file, statements, create))
        return false;
    try {
        return create ? CPGetOrCreateSubfolder(statements, PString(425, 88), out)
                      : CPGetSubfolder(statements, PString(425, 88), out);
    } catch (...) {
        return false;
    }
}

bool ZEBCompte::GetStatementPDFFile(ConstStr255Param name, CPFileSpec& out)
{
    CPFileSpec folder;
    if (!GetStatementsFolder(folder, true))
        return false;
    PString fileName(name);
    fileName += PString(".pdf");
    try {
        CPMakeFileSpec(folder, fileName, out);
        return true;
    } catch (...) {
        return false;
    }
}

// --- What the sets ask ------------------------------------------------------------------

bool ZEBCompte::GetGroupColor(SInt16 colorID, CPRGBColor& outColor)
{
    ZEBCompteGroup* group = GetGroup();
    return group && group->GetColor(colorID, outColor);
}

SInt16 ZEBCompte::GetDecimals()
{
    ZEBCompteGroup* group = GetGroup();
    return group ? group->GetDecimals() : 2;
}

ZEBRecordDialogSettings ZEBCompte::GetRecordDialogSettings()
{
    ZEBRecordDialogSettings settings;
    if (ZEBCompteGroup* group = GetGroup()) {
        settings.decimals = group->GetDecimals();
        settings.thousandsSeparator = group->GetThousandsSeparator();
        settings.colorChooserState = group->GetColorChooserState();
    }
    return settings;
}

// --- Schedule stamps --------------------------------------------------------------------

UInt64 ZEBCompte::NextScheduleStamp()
{
    static UInt64 last = 0;
    return ++last;
}

bool ZEBCompte::ScheduleKeptSinceOpened()
{
    ZEBCompteOpAutosSet* autos = GetOpAutos();
    return mOpened && mOpenedScheduleStamp == mScheduleStamp && (!autos || autos->Count() == 0);
}

// --- Opening steps ----------------------------------------------------------------------

void ZEBCompte::AttachTotals()
{
    mTotaux->Attach();
    // A change of the payment modes may change which operations are deferred card
    // payments: the card outstanding is counted again on its next use.
    if (CPResourceSet* set = GetModes())
        set->AttachListener(&mSetsListener);
    // What the automatic operations will bring is counted by the forecasts and the
    // schedule: their changes are announced ('CPTE' 27).
    if (CPResourceSet* set = GetOpAutos())
        set->AttachListener(&mSetsListener);
}

void ZEBCompte::SetsListener::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind != kCPResourceSetMessage || !broadcaster)
        return;
    switch (code) {
    case kCPResourceSetRebuilt:
    case kCPResourceSetEndChanges:
    case kCPResourceSetAdded:
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed:
    case kCPResourceSetRemoved:
        if (broadcaster == mAccount.GetModes())
            mAccount.mCardOutstandingValid = false;
        else if (broadcaster == mAccount.GetOpAutos())
            mAccount.Broadcast(kCompteOpAutosChanged, nullptr);
        break;
    default:
        break;
    }
}
