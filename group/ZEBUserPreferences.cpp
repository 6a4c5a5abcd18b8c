#include "group/ZEBUserPreferences.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPTemporaryFolder.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBQIFAccountParts.h"
#include "group/ZEBUserBackup.h"
#include "group/ZEBUserExchange.h"
#include "group/ZEBUserPrefsCopyMaker.h"
#include "group/ZEBUserStoreBatch.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/CPServices.h"
#include "core/formats/CPXMLWriter.h"
#include "core/formats/CPXMD.h"
#include "core/text/CPTextFaults.h"
#include "core/CPAlerts.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferencesSet.h"
#include "group/ZEBUserTitresSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/prefs/ZEBDialogPosSet.h"
#include "records/ZEBUserPreferencesSetsAccess.h"
#include "storage/CPFileReference.h"

namespace {

ZEBUserPreferences* gCurrentGroup = nullptr;

// Messages of an account ('CPTE').
constexpr OSType kAccountMessage = 'CPTE';
bool MergesLists(SInt32 code) { return code == 15 || code == 16 || code == 17 || code == 22 || code == 23 || code == 24; }
bool ChangesSummary(SInt32 code) { return code == 2 || code == 3 || code == 18 || code == 19; }

// Asks where to save an export of the group, proposing its name with extension beside it.
bool ChooseExportFile(const ZEBUserPreferences& group, const char* extension, OSType type, CPFileSpec& chosen)
{
    Str255 fileName = {};
    group.GetFileName(fileName);
    const PString proposed(fileName, PString(extension));
    CPFileSpec groupFile, folder;
    group.GetFileSpec(groupFile);
    const bool hasFolder = CPGetParentFolder(groupFile, folder);
    bool replacing = false;
    return CPChooseSaveFile(PString(), proposed, hasFolder ? &folder : nullptr, type, chosen, replacing);
}

} // namespace

// One named record of the 'PREF' set: its id, name and the group's copy.
struct ZEBUserPreferences::PrefRecord {
    ResID id;
    const char* name;   // Mac Roman
    void* record;
    SInt32 size;
};

ZEBUserPreferences::ZEBUserPreferences(ZEBGroupContainer* container, void* owner)
    : CPFunctionsProvider(nullptr, 0),
      CPVariablesProvider(nullptr, kZEBGroupVariablesList, kZEBGroupFirstVariable, kZEBGroupLastOfferedVariable),
      mContainer(container),
      mOwner(owner),
      mTotaux(std::make_unique<ZEBUserTotaux>(*this))
{
    // A report never opened has no period of its own: it opens on the year of the day
    // it is first shown, not on the year the group was made.
    for (PeriodRec* period : {&mBilanPrefs.period, &mAffectationsPrefs.period, &mBilanCroisePrefs.period,
                              &mFiltresPrefs.period, &mTresorPrefs.period, &mTitresPrefs.period,
                              &mBudgetPrefs.period})
        *period = PeriodRec{};
    if (mContainer)
        mContainer->GetContainerBroadcaster().AttachListener(this, true);
}

ZEBUserPreferences::~ZEBUserPreferences()
{
    if (mContainer) {
        try {
            mContainer->CloseNoteWindows(this);
        } catch (...) {
        }
    }
    if (gCurrentGroup == this)
        gCurrentGroup = nullptr;
}

ZEBUserPreferences* ZEBUserPreferences::GetCurrent() { return gCurrentGroup; }

namespace {

// The budget items of a group as the accounts' category descriptor reaches them.
class GroupSetsAccess : public ZEBUserPreferencesSetsAccess {
public:
    explicit GroupSetsAccess(ZEBUserPreferences& group) : mGroup(group) {}
    CPResourceSet* GetPostes() const override { return mGroup.GetPostes(); }
    bool GetCategoryPoste(ConstStr255Param category, ResID& posteId) override
    {
        return mGroup.GetCategoryPoste(category, posteId);
    }
    bool SetCategoryPoste(ConstStr255Param category, ConstStr255Param poste, bool create) override
    {
        return mGroup.SetCategoryPoste(category, poste, create);
    }

private:
    ZEBUserPreferences& mGroup;
};

} // namespace

bool ZEBUserPreferences::GetCategoryPoste(ConstStr255Param category, ResID& outItem)
{
    ResID item = 0;
    if (!FindCategoryBudgetItem(category, item) || item == 0)
        return false;
    outItem = item;
    return true;
}

ZEBUserPreferencesSetsAccess& ZEBUserPreferences::GetSetsAccess()
{
    if (!mSetsAccess)
        mSetsAccess = std::make_unique<GroupSetsAccess>(*this);
    return *mSetsAccess;
}

void ZEBUserPreferences::SetCurrent(ZEBUserPreferences* group) { gCurrentGroup = group; }

// Life cycle ---------------------------------------------------------------------------

void ZEBUserPreferences::Open(bool, bool, bool fixCurrencies, bool, bool)
{
    if (fixCurrencies)
        NormaliseCurrencies();
    NormaliseMasterLists();
    MergeOpenAccountsLists();
    AttachTotals();
    // The securities follow the accounts from now on.
    if (ZEBUserTitresSet* titres = GetTitres()) {
        AttachListener(titres, true);
        titres->Rebuild();
    }
    // What a copy, a backup or an import killed before left beside the group goes.
    if (ZEBGroupContainer* container = GetContainer()) {
        // A new account's changes in the group's accounts kept once the group took it in.
        CPFileSpec groupFile;
        GetFileSpec(groupFile);
        container->SettleHeldChanges(groupFile, [this](const CPFileSpec& account) {
            SInt16 position = 0;
            return GetAccounts().FindAccountByFileSpec(account, position);
        });
        ZEBUserPrefsCopyMaker::RemoveLeftovers(*this);
    }
    AutoBackup();
    if (CheckPhoneSync())
        StartPhoneSync();
}

void ZEBUserPreferences::AutoBackup() { ZEBUserBackup::Run(*this); }

void ZEBUserPreferences::Close()
{
    if (mClosed)
        return;
    mClosed = true;
    DeleteDependants();
    NotifyListeners(kZEBUserMessage, kUserClosing, this);
}

bool ZEBUserPreferences::IsFile(const CPFileSpec& spec) const
{
    CPFileSpec own;
    GetFileSpec(own);
    return CPEqualFileSpecs(own, spec);
}

void ZEBUserPreferences::NotifyChanged()
{
    DidChange();
    NotifyListeners(kZEBUserMessage, kUserChanged, this);
}

bool ZEBUserPreferences::GetColor(ResID id, CPRGBColor& outColor, StringPtr outName)
{
    ZEBUserColorsSet* colors = GetColors();
    if (!colors || !colors->Exists(id))
        return false;
    colors->ReadRecord(id, outColor);
    if (outName)
        colors->GetName(id, outName);
    return true;
}

// File references -----------------------------------------------------------------------

bool ZEBUserPreferences::AddFileReference(const CPFileSpec& file, ResID& outId)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    if (!storage)
        return false;
    CPFileSpec base;
    GetReferenceBaseSpec(base);
    return ::AddFileReference(&base, file, *storage, outId, GetFileReferenceVersion());
}

bool ZEBUserPreferences::WriteFileReference(const CPFileSpec& file, ResID id)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    if (!storage)
        return false;
    CPFileSpec base;
    GetReferenceBaseSpec(base);
    return ::WriteFileReference(&base, file, *storage, id, GetFileReferenceVersion());
}

bool ZEBUserPreferences::FileReferenceExists(ResID id)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    return storage && ::FileReferenceExists(*storage, id, GetFileReferenceVersion());
}

bool ZEBUserPreferences::UpdateFileReference(ResID id, const CPFileSpec& file)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    if (!storage)
        return false;
    CPFileSpec base;
    GetReferenceBaseSpec(base);
    return ::UpdateFileReference(*storage, id, &base, file, GetFileReferenceVersion());
}

void ZEBUserPreferences::RemoveFileReference(ResID id)
{
    if (CPResourceStorage* storage = GetFileReferenceStorage())
        ::RemoveFileReference(*storage, id, GetFileReferenceVersion());
}

bool ZEBUserPreferences::ResolveFileReference(ResID id, bool ask, ConstStr255Param prompt, const OSType* types,
                                              SInt16 typeCount, CPFileSpec& outFile, bool* outFormerPlace)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    if (!storage)
        return false;
    CPFileSpec base;
    GetReferenceBaseSpec(base);
    return ::ResolveFileReference(*storage, id, ask, prompt, types, typeCount, &base, outFile,
                                  GetFileReferenceVersion(), outFormerPlace);
}

// Preference records --------------------------------------------------------------------

std::vector<ZEBUserPreferences::PrefRecord> ZEBUserPreferences::PrefRecords()
{
    auto r = [](ResID id, const char* name, auto& record) {
        return PrefRecord{id, name, &record, SInt32(sizeof record)};
    };
    // The names in Mac Roman (\x8E is "é").
    return {
        r(kUserPrefAddress, "Identit\x8E", mAddress),
        r(kUserPrefComptes, "Comptes", mComptesPrefs),
        r(kUserPrefSoldes, "Soldes globaux", mSoldesPrefs),
        r(kUserPrefBilan, "Bilan global", mBilanPrefs),
        r(kUserPrefAffectations, "Affectations globales", mAffectationsPrefs),
        r(kUserPrefBilanCroise, "BilanCroise global", mBilanCroisePrefs),
        r(kUserPrefFiltres, "Filtres globaux", mFiltresPrefs),
        r(kUserPrefTresor, "Tr\x8Esorerie globale", mTresorPrefs),
        r(kUserPrefTitres, "Portefeuille global", mTitresPrefs),
        r(kUserPrefBudget, "Budget", mBudgetPrefs),
        r(kUserPrefEuroConverter, "Convertisseur Euro", mEuroConverterPrefs),
        r(kUserPrefSendSoldes, "Envoi des soldes", mSendSoldesPrefs),
        r(kUserPrefBackup, "Backup", mBackupPrefs),
        r(kUserPrefEcheancier, "Ech\x8E" "ancier", mEcheancierPrefs),
        r(kUserPrefGraphView, "GrophView", mGraphViewPrefs),
        r(kUserPrefLivreComptes, "Livre de comptes", mLivreComptesInfos),
        r(kUserPrefSynchroiOS, "SynchroiOS", mSynchroiOSPrefs),
    };
}

ZEBUserPreferences::KeptPreferences ZEBUserPreferences::KeepPreferences()
{
    KeptPreferences kept;
    for (const PrefRecord& p : PrefRecords()) {
        const auto* bytes = static_cast<const unsigned char*>(p.record);
        kept.records.emplace_back(bytes, bytes + p.size);
    }
    const auto* display = reinterpret_cast<const unsigned char*>(&mDisplay);
    kept.display.assign(display, display + sizeof mDisplay);
    return kept;
}

void ZEBUserPreferences::PutBackPreferences(const KeptPreferences& kept)
{
    const std::vector<PrefRecord> records = PrefRecords();
    for (size_t i = 0; i < records.size() && i < kept.records.size(); ++i)
        if (kept.records[i].size() == size_t(records[i].size))
            std::memcpy(records[i].record, kept.records[i].data(), kept.records[i].size());
    if (kept.display.size() == sizeof mDisplay)
        std::memcpy(static_cast<void*>(&mDisplay), kept.display.data(), sizeof mDisplay);
    NotifyChanged();
}

void ZEBUserPreferences::ReadPrefRecords()
{
    if (ZEBUserPreferencesSet* set = GetPreferencesSet()) {
        for (const PrefRecord& p : PrefRecords()) {
            // A record that cannot be read leaves the default, even half read.
            std::vector<unsigned char> copy(static_cast<unsigned char*>(p.record),
                                            static_cast<unsigned char*>(p.record) + p.size);
            if (!set->SafeRead(p.id, copy.data(), p.size))
                continue;
            std::memcpy(p.record, copy.data(), size_t(p.size));
        }
    }
    if (ZEBDialogPosSet* positions = GetDialogPositions())
        positions->ReadPositions();
}

void ZEBUserPreferences::WritePrefRecords()
{
    if (ZEBUserPreferencesSet* set = GetPreferencesSet()) {
        for (const PrefRecord& p : PrefRecords())
            set->WriteOrAdd(p.id, PString(p.name), p.record, p.size);
    }
    if (ZEBDialogPosSet* positions = GetDialogPositions()) {
        try {
            positions->WritePositions();
        } catch (...) {
        }
    }
}

SInt32 ZEBUserPreferences::GetEnumerationsDialogPos() const { return ZEBDialogPosSet::GetPosition(kDialogPosEnumerations); }
SInt32 ZEBUserPreferences::GetPreferencesDialogPos() const { return ZEBDialogPosSet::GetPosition(kDialogPosPreferences); }
SInt32 ZEBUserPreferences::GetOperationDialogPos() const { return ZEBDialogPosSet::GetPosition(kDialogPosOperations); }
SInt32 ZEBUserPreferences::GetSubOperationDialogPos() const
{
    return ZEBDialogPosSet::GetPosition(kDialogPosSousOperations);
}

void ZEBUserPreferences::SetSynchroiOSPrefs(const ZEBUserSynchroiOSPrefs& p)
{
    mSynchroiOSPrefs = p;
    if (p.on && !IsPhoneSyncActive())
        StartPhoneSync();
    else if (!p.on && IsPhoneSyncActive())
        StopPhoneSync();
}

// The display record ----------------------------------------------------------------------

void ZEBUserPreferences::SetDecimals(SInt16 decimals)
{
    mDisplay.decimales = decimals;
    NotifyListeners(kZEBUserMessage, kUserDecimalsChanged, &mDisplay);
}

void ZEBUserPreferences::SetThousandsSeparator(bool on)
{
    mDisplay.milliers = on ? 1 : 0;
    NotifyListeners(kZEBUserMessage, kUserThousandsChanged, &mDisplay);
}

void ZEBUserPreferences::SetQuantityDecimals(SInt16 decimals)
{
    mDisplay.titresQtyDecimals = decimals;
    NotifyListeners(kZEBUserMessage, kUserDecimalsChanged, &mDisplay);
}

void ZEBUserPreferences::SetReportDecimals(SInt16 decimals)
{
    mDisplay.resultDecimals = decimals;
    NotifyListeners(kZEBUserMessage, kUserDecimalsChanged, &mDisplay);
}

void ZEBUserPreferences::BroadcastByte(SInt32 code, UInt8 value) { NotifyListeners(kZEBUserMessage, code, &value); }

void ZEBUserPreferences::SetColumnSeparators(bool on)
{
    mDisplay.columnsSep = on ? 1 : 0;
    BroadcastByte(kUserColumnSeparatorsChanged, mDisplay.columnsSep);
}

void ZEBUserPreferences::SetLineSeparators(bool on)
{
    mDisplay.linesSep = on ? 1 : 0;
    BroadcastByte(kUserLineSeparatorsChanged, mDisplay.linesSep);
}

void ZEBUserPreferences::SetAlternatingRows(bool on)
{
    mDisplay.linesListing = on ? 1 : 0;
    BroadcastByte(kUserAlternatingRowsChanged, mDisplay.linesListing);
}

// Currencies ---------------------------------------------------------------------------------

ZEBUserCurrencies ZEBUserPreferences::GetCurrencies() const { return ZEBUserCurrencies(*GetDevises(), mDisplay); }

void ZEBUserPreferences::NormaliseCurrencies()
{
    if (GetDevises())
        GetCurrencies().Normalise();
}

// Name ---------------------------------------------------------------------------------------

void ZEBUserPreferences::GetGroupName(StringPtr out) const { CPCopyPString(mGroupName, out); }

void ZEBUserPreferences::SetGroupName(ConstStr255Param name) { mGroupName = name; }

void ZEBUserPreferences::GetShownName(StringPtr out) const
{
    GetGroupName(out);
    if (out[0] != 0)
        return;
    GetFileName(out);
    for (UInt8 i = out[0]; i > 1; --i)
        if (out[i] == '.') {
            out[0] = UInt8(i - 1);
            break;
        }
}

// Accounts -------------------------------------------------------------------------------------

void ZEBUserPreferences::CloseAccountDocument(ZEBGroupAccount* account)
{
    if (GetContainer() && account)
        GetContainer()->CloseAccountDocument(account);
}

void ZEBUserPreferences::MergeAccountLists(ZEBGroupAccount* account)
{
    if (!account)
        return;
    SetAccountCurrency(account, account->GetCurrency());
    if (!AreMasterListsLocked())
        Masters().MergeAccountLists(*account);
}

void ZEBUserPreferences::MergeOpenAccountsLists()
{
    if (!mContainer)
        return;
    const UInt32 count = mContainer->CountOpenAccountDocuments();
    for (UInt32 i = 1; i <= count; ++i) {
        ZEBGroupAccount* account = mContainer->GetOpenAccountDocument(i);
        SInt16 position = 0;
        if (account && FindAccountPosition(account, position))
            MergeAccountLists(account);
    }
}

void ZEBUserPreferences::AccountOpened(ZEBGroupAccount* account)
{
    SInt16 position = 0;
    if (!FindAccountPosition(account, position))
        return;
    mScheduleCache.Forget();
    MergeAccountLists(account);
    NotifyListeners(kZEBUserMessage, kUserAccountOpened, account);
    if (CPBroadcaster* b = account->GetAccountBroadcaster(); b && !IsListeningTo(b))
        b->AttachListener(this, false);
}

void ZEBUserPreferences::AccountJoined(ZEBGroupAccount* account)
{
    // Registered with the container before it had an entry: its opening passed by.
    AccountOpened(account);
    if (account && !AreMasterListsLocked())
        Masters().ShareMasterCategories(*account);
}

void ZEBUserPreferences::AccountClosing(ZEBGroupAccount* account)
{
    SInt16 position = 0;
    if (!FindAccountPosition(account, position))
        return;
    mScheduleCache.Forget();
    try {
        StoreAccountSummary(account, position);
    } catch (...) {
    }
    if (CPBroadcaster* b = account->GetAccountBroadcaster())
        DetachFromBroadcaster(b);
    NotifyListeners(kZEBUserMessage, kUserAccountClosing, account);
}

ZEBGroupAccount* ZEBUserPreferences::FindOpenAccountByBroadcaster(CPBroadcaster* broadcaster) const
{
    if (!mContainer || !broadcaster)
        return nullptr;
    const UInt32 count = mContainer->CountOpenAccountDocuments();
    for (UInt32 i = 1; i <= count; ++i) {
        ZEBGroupAccount* account = mContainer->GetOpenAccountDocument(i);
        if (account && account->GetAccountBroadcaster() == broadcaster)
            return account;
    }
    return nullptr;
}

// Windows --------------------------------------------------------------------------------------

void ZEBUserPreferences::AddModule(ZEBModule* module)
{
    if (module && FindModule(module) == 0)
        mModules.AddObject(module);
}

void ZEBUserPreferences::RemoveModule(ZEBModule* module)
{
    const UInt32 at = FindModule(module);
    if (at)
        mModules.RemoveItemAt(at);
}

UInt32 ZEBUserPreferences::FindModule(const ZEBModule* module) const
{
    for (UInt32 i = 1; i <= mModules.GetCount(); ++i)
        if (mModules.GetObjectAt(i) == module)
            return i;
    return 0;
}

ZEBModule* ZEBUserPreferences::GetBilanWindow(UInt8 kind) const
{
    if (kind > 3)
        return nullptr;
    return GetWindowSlot(ZEBUserWindowSlot(UInt8(ZEBUserWindowSlot::kBilan0) + kind));
}

// Messages and commands -------------------------------------------------------------------

void ZEBUserPreferences::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBContainerKind && mContainer && broadcaster == &mContainer->GetContainerBroadcaster()) {
        if (code == kContAccountAdded)
            AccountOpened(mContainer->GetMessageAccount(param));
        else if (code == kContAccountRemoved)
            AccountClosing(mContainer->GetMessageAccount(param));
        return;
    }
    if (kind == kAccountMessage && ZEBUserEcheancierCache::ReachesSchedule(code))
        mScheduleCache.Forget();
    if (kind != kAccountMessage || !(MergesLists(code) || ChangesSummary(code)))
        return;
    ZEBGroupAccount* account = FindOpenAccountByBroadcaster(broadcaster);
    SInt16 position = 0;
    if (!account || !FindAccountPosition(account, position))
        return;
    if (MergesLists(code))
        MergeAccountLists(account);
    else
        StoreAccountSummary(account, position);
}

ZEBUserEcheancierCache& ZEBUserPreferences::GetScheduleCache()
{
    mScheduleCache.Follow(GetComptes(), GetComptesEvents());
    return mScheduleCache;
}

void ZEBUserPreferences::AttachTotals() { mTotaux->AttachToGroup(); }

// Exchange ---------------------------------------------------------------------------------

bool ZEBUserPreferences::ExportXML()
{
    CPFileSpec chosen;
    if (!ChooseExportFile(*this, ".xml", 'XML ', chosen))
        return false;
    CPFileStream stream(chosen);
    stream.Create('ttxt', 'XML ', true, false);
    stream.Open(2);
    {
        CPXMLWriterDocument document(stream, PString("zeb"));
        document.Begin();
        CPXMLWriterValue version(&document, PString("version"), PString::FromUTF8(CPGetServices().BundleVersion()),
                                 true, false);
        version.WriteElement();
        WriteXML(document);
        document.WriteToStream();
    }
    stream.Close();
    return true;
}

void ZEBUserPreferences::WriteXML(CPXMLWriterNode& document) { ZEBUserExchange::WriteXML(*this, document); }

bool ZEBUserPreferences::ExportXMD(bool withAccounts, bool olderEdition)
{
    CPFileSpec chosen;
    if (!ChooseExportFile(*this, ".xmd", 'XMDF', chosen))
        return false;
    CPFileStream stream(chosen);
    stream.Create('ttxt', 'XMDF', true, false);
    stream.Open(kCPWritePermission);
    XMDWriteHeader(stream, PString("ZEB3"), PString("GROUPE"), PString("2"), kXMDCharSetMac);
    SInt16 level = 1;
    WriteXMD(stream, level, kXMDCharSetMac, withAccounts, olderEdition);
    XMDWriteEnd(stream, kXMDCharSetMac);
    stream.Close();
    return true;
}

void ZEBUserPreferences::WriteXMD(CPStream& stream, SInt16& level, UInt8 charSet, bool withAccounts,
                                  bool olderEdition)
{
    ZEBUserExchange::WriteXMD(*this, stream, level, charSet, withAccounts, olderEdition);
}

namespace {

// "Les 2 comptes du fichier « Famille.xmd » sont déjà dans le groupe, sous le même nom.
// Les ajouter à nouveau ?" and its forms for one and for some, as the operations list's
// import asks of its operations.
PString HeldAccountsQuestion(const PString& file, size_t held, size_t count)
{
    const std::string name = "« " + PString(file.Data(), 80).ToUTF8() + (file.GetLength() > 80 ? "…" : "") + " »";
    const std::string same = ", sous le même nom. ";
    std::string text;
    if (held == count) {
        text = count == 1 ? "Le compte du fichier " + name + " est déjà dans le groupe" + same + "L'ajouter à nouveau ?"
                          : "Les " + std::to_string(count) + " comptes du fichier " + name +
                                " sont déjà dans le groupe" + same + "Les ajouter à nouveau ?";
    } else {
        const size_t others = count - held;
        text = std::to_string(held) + " des " + std::to_string(count) + " comptes du fichier " + name +
               (held == 1 ? " est" : " sont") + " déjà dans le groupe" + same + (held == 1 ? "L'ajouter" : "Les ajouter") +
               " à nouveau ? Sinon, " +
               (others == 1 ? "seul l'autre est ajouté." : "seuls les " + std::to_string(others) + " autres sont ajoutés.");
    }
    return PString::FromUTF8(text);
}

} // namespace

bool ZEBUserPreferences::ImportXMD(const CPFileSpec& file)
{
    Str255 fileName = {};
    CPGetFileName(file, fileName, true);
    auto refuse = [&](std::string_view reason) {
        CPAlert(CPNotImportedMessage(PString(fileName), reason));
        return false;
    };
    // "problème rencontré lors de l'import du groupe de comptes." after the file's name.
    auto problem = [] {
        std::string text = PString(425, 71).ToUTF8();
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
            text[0] = char(text[0] - 'A' + 'a');
        return text;
    };
    std::string bytes;
    try {
        CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
    } catch (...) {
        CPAlertCurrentException();
        return false;
    }
    // A file that is no whole group text is refused before anything of it is taken.
    if (const std::string fault = XMDHeaderFault(bytes, "GROUPE", {"2"}); !fault.empty())
        return refuse(fault);
    CPFileStream stream(file);
    try {
        stream.Open(kCPReadPermission);
    } catch (const CPException&) {
        return false;
    }
    PString creator, type, version;
    UInt8 charSet = kXMDCharSetMac;
    CPDate date = 0;
    if (!XMDReadHeader(stream, &creator, &type, &version, &charSet, &date))
        return refuse(problem());
    // A text cut short, inside one of its blocks or inside its last line, is refused
    // before anything of it is taken.
    const ZEBUserExchange::XMDOutline outline = ZEBUserExchange::OutlineOfXMD(stream, charSet);
    const bool endsInsideALine = bytes.back() != '\r' && bytes.back() != '\n';
    if (outline.blockCut || (outline.groupOpen && endsInsideALine))
        return refuse("son groupe XMD est incomplet : le fichier s'arrête avant « </GROUPE> ».");
    // Accounts the group holds under the same names: added again only when the user says so.
    const std::vector<PString>& names = outline.accountNames;
    std::vector<PString> held;
    for (const PString& name : names)
        for (SInt16 p = 1; p <= CountAccounts(); ++p) {
            Str255 entryName = {};
            ResID id = 0;
            if (GetAccountIdAt(p, id) && GetComptes()->GetName(id, entryName) && CPEqualStrings(entryName, name, true)) {
                held.push_back(name);
                break;
            }
        }
    if (!held.empty() && !CPAskYesNo(HeldAccountsQuestion(PString(fileName), held.size(), names.size()))) {
        if (held.size() == names.size())
            return false;
    } else {
        held.clear();
    }
    SInt16 failure = 0;
    if (!ZEBUserExchange::ReadXMD(*this, stream, charSet, held, &failure)) {
        if (failure == 1)
            return false;   // the group's write refused, said
        // A full disk said with the system's sentence.
        return refuse(failure == dskFulErr ? problem() + " " + CPStatusText(dskFulErr).ToUTF8() : problem());
    }
    return true;
}

bool ZEBUserPreferences::ReadXMD(CPStream& stream, UInt8 charSet) { return ZEBUserExchange::ReadXMD(*this, stream, charSet); }

// New accounts from statement files ---------------------------------------------------------

namespace {

// Endings compared ignoring case.
bool EndsWithIgnoringCase(ConstStr255Param text, const PString& ending)
{
    return CPStringEndsWith(text, ending, false);
}

} // namespace

// Commands ------------------------------------------------------------------------------------

bool ZEBUserPreferences::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
    case 5: case 6: case 1034: case 2029:
        enabled = false;
        return true;
    case 1027:
        SetCommandText(command, CPGetIndString(kZEBGroupCommandsList, 9));
        enabled = HasForm(command);
        return true;
    case 1033:
        enabled = GetCurrencyCode(kZEBReferenceCurrencyID) != kZEBEuroCode;
        return true;
    case 2033:
        enabled = IsPhoneSyncActive();
        return true;
    case 18: case 2002: case 2004: case 2009: case 2010: case 2011: case 2012: case 2013: case 2014: case 2015:
    case 2016: case 2017: case 2018: case 2019: case 2020: case 2021: case 2026: case 2027: case 2028: case 2032:
    case 2034: case 2153: case 3024: case 3025: case 3026: case 3027: case 3028: case 3029: case 3030: case 3031:
        enabled = true;
        return true;
    default:
        return false;
    }
}

std::function<void(ZEBUserPreferences&, SInt16)>& ZEBUserPreferences::PreferencesOpener()
{
    static std::function<void(ZEBUserPreferences&, SInt16)> opener;
    return opener;
}

std::function<void(ZEBUserPreferences&)>& ZEBUserPreferences::AssistantOpener(AssistantKind kind)
{
    static std::function<void(ZEBUserPreferences&)> openers[3];
    return openers[static_cast<int>(kind)];
}

bool ZEBUserPreferences::HasForm(CPCommand command) const
{
    return command == 1027 && AssistantOpener(AssistantKind::kReferenceCurrency) != nullptr;
}

void ZEBUserPreferences::ChangeReferenceCurrency()
{
    if (auto& open = AssistantOpener(AssistantKind::kReferenceCurrency))
        open(*this);
}

void ZEBUserPreferences::OpenNewGroupAssistant()
{
    if (auto& open = AssistantOpener(AssistantKind::kNewGroup))
        open(*this);
}

void ZEBUserPreferences::OpenPhoneSyncAssistant(SInt32 argument)
{
    if (auto& open = PhoneSyncAssistantOpener())
        open(*this, argument != 0);
}

std::function<void(ZEBUserPreferences&, bool)>& ZEBUserPreferences::PhoneSyncAssistantOpener()
{
    static std::function<void(ZEBUserPreferences&, bool)> opener;
    return opener;
}

ZEBUserPreferences::TicketAccess& ZEBUserPreferences::Tickets()
{
    static TicketAccess access;
    return access;
}

bool ZEBUserPreferences::HasTickets()
{
    const TicketAccess& access = Tickets();
    return access.read && access.read(*this, nullptr);
}

bool ZEBUserPreferences::GetTickets(std::vector<ZEBSynchroiOSTicket>& out)
{
    const TicketAccess& access = Tickets();
    return access.read && access.read(*this, &out);
}

bool ZEBUserPreferences::DeleteTicket(const ZEBSynchroiOSTicket& ticket)
{
    const TicketAccess& access = Tickets();
    return access.remove && access.remove(*this, ticket);
}

std::function<void(ZEBUserPreferences&, bool)>& ZEBUserPreferences::DetailOpener()
{
    static std::function<void(ZEBUserPreferences&, bool)> opener;
    return opener;
}

void ZEBUserPreferences::OpenGlobalDetail()
{
    if (auto& open = DetailOpener())
        open(*this, false);
}

void ZEBUserPreferences::FindOperations()
{
    if (auto& open = DetailOpener())
        open(*this, true);
}

void ZEBUserPreferences::UpdateCurrencies()
{
    if (auto& open = AssistantOpener(AssistantKind::kCurrenciesUpdate))
        open(*this);
}

void ZEBUserPreferences::OpenPreferences(SInt16 tab)
{
    if (auto& open = PreferencesOpener())
        open(*this, tab);
}

bool ZEBUserPreferences::RunCommand(CPCommand command)
{
    switch (command) {
    case 18: SaveGroupCopy(true); return true;
    case 1027: ChangeReferenceCurrency(); return true;
    case 1033: SaveGroupCopyInEuros(); return true;
    case 1034: case 2009: case 2010: case 2028: case 2153: return true;
    case 2002: OpenPreferences(mPreferencesTab); return true;
    case 2004: OpenNewGroupAssistant(); return true;
    case 2011: EnsureModuleAccountsOpen(kUserModuleCashFlow); return true;
    case 2012: case 2017: case 2018: case 2019: EnsureModuleAccountsOpen(kUserModuleBilan); return true;
    case 2013: EnsureModuleAccountsOpen(kUserModuleFilters); return true;
    case 2014: OpenGlobalDetail(); return true;
    case 2015: EnsureModuleAccountsOpen(kUserModulePortfolio); return true;
    case 2016: EnsureModuleAccountsOpen(kUserModuleBudget); return true;
    case 2020: FindOperations(); return true;
    case 2021: case 3024: UpdateCurrencies(); return true;
    case 2026: EnsureModuleAccountsOpen(23); return true;
    case 2027: EnsureModuleAccountsOpen(24); return true;
    case 2029: OpenPhoneSyncAssistant(0); return true;
    case 2033: case 2034: SynchronizeNow(); return true;
    case 3025: case 3026: case 3027: case 3028: case 3029: case 3030: case 3031:
        SetPreferencesTab(SInt16(command - 3025 + 4));
        OpenPreferences(mPreferencesTab);
        return true;
    default:
        return false;   // 5, 6, 2032 and the rest go on along the chain
    }
}

void ZEBUserPreferences::SynchronizeNow()
{
    // Without a synchronizer the assistant sets one up.
    if (!IsPhoneSyncActive())
        OpenPhoneSyncAssistant(0);
}

bool ZEBUserPreferences::EnsureModuleAccountsOpen(SInt16 module)
{
    if (AreModuleAccountsOpen(module))
        return true;
    SInt16 question = 0;
    switch (module) {
    case kUserModuleCashFlow: question = 66; break;
    case kUserModuleBilan: case 23: case 24: question = 67; break;
    case kUserModuleFilters: question = 68; break;
    case kUserModulePortfolio: question = 69; break;
    case kUserModuleBudget: question = 70; break;
    default: return true;
    }
    if (!CPAskYesNoFromList(kZEBGroupQuestionsList, question))
        return false;
    OpenModuleAccounts(module);
    return AreModuleAccountsOpen(module);
}

// Formula functions and variables --------------------------------------------------------------

namespace {

// The function of the currency at a position: "Dev" and its name, the argument list
// and the help with the currency's full name; the code and symbol on the side.
bool CurrencyFunction(ZEBUserDevisesSet* devises, SInt16 position, CPFunctionInfo& info, DeviseCode& code,
                      PString& symbol)
{
    std::memset(&info, 0, sizeof info);
    if (!devises || position < 1 || position > devises->Count())
        return false;
    Str255 name = {};
    devises->NameAt(position, name);
    Devise devise;
    if (!devises->SafeReadRecord(devises->IdAt(position), devise))
        return false;
    const PString description = CPGetIndString(kZEBGroupFunctionsList, 1);
    CPParseFunctionInfo(description, info);
    PString fname(info.name, name);
    fname.SetLength(std::min<UInt8>(fname.GetLength(), 31));
    fname.CopyTo(info.name);
    PString help(info.help);
    PString monnaie(devise.monnaie);
    monnaie.SetLength(std::min<UInt8>(monnaie.GetLength(), 31));
    CPReplacePlaceholders(help, monnaie);
    help.SetLength(std::min<UInt8>(help.GetLength(), 31));
    help.CopyTo(info.help);
    code = ZEBUserCurrencies::CurrencyCodeFromText(name);
    symbol = PString(devise.symbol);
    return true;
}

} // namespace

namespace {

// What became of one file of a list: its account made, the file refused (the user told
// why, nothing made for it) or the list to stop (a name taken, no account made).
enum class QIFTaken { Made, Refused, Stop };

QIFTaken NewAccountFromQIFFile(ZEBUserPreferences& group, const CPFileSpec& file, const CPFileSpec* cashFile);

} // namespace

bool ZEBUserPreferences::NewAccountsFromQIFFiles(std::vector<CPFileSpec>& files, bool* stopped)
{
    const PString caisse = PString::FromUTF8(" (caisse)");
    const PString liquidites = PString::FromUTF8(" (liquidités)");
    auto take = [&](const CPFileSpec& folder, const PString& name, CPFileSpec& out) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            CPFileSpec parent;
            Str255 itName = {};
            CPGetFileName(*it, itName, true);
            if (CPGetParentFolder(*it, parent) && CPEqualFileSpecs(parent, folder) &&
                CPEqualStrings(itName, name, false)) {
                out = *it;
                files.erase(it);
                return true;
            }
        }
        return false;
    };
    bool all = true;
    while (!files.empty()) {
        const CPFileSpec file = files.front();
        files.erase(files.begin());
        Str255 base = {};
        CPGetFileName(file, base, false);
        CPFileSpec folder;
        CPGetParentFolder(file, folder);
        const PString* ending = EndsWithIgnoringCase(base, caisse)       ? &caisse
                                : EndsWithIgnoringCase(base, liquidites) ? &liquidites
                                                                         : nullptr;
        QIFTaken taken = QIFTaken::Stop;
        CPFileSpec other;
        const std::string baseText(reinterpret_cast<const char*>(base + 1), base[0]);
        if (ending) {
            const PString main((baseText.substr(0, baseText.size() - ending->GetLength()) + ".qif").c_str());
            if (take(folder, main, other))
                taken = NewAccountFromQIFFile(*this, other, &file);
            else
                taken = NewAccountFromQIFFile(*this, file, nullptr);
        } else {
            const PString withCaisse((baseText + caisse.ToStdString() + ".qif").c_str());
            const PString withLiquidites((baseText + liquidites.ToStdString() + ".qif").c_str());
            if (take(folder, withCaisse, other) || take(folder, withLiquidites, other))
                taken = NewAccountFromQIFFile(*this, file, &other);
            else
                taken = NewAccountFromQIFFile(*this, file, nullptr);
        }
        // A refused file was named with why; the next ones go on.
        if (taken == QIFTaken::Stop) {
            if (stopped)
                *stopped = true;
            return false;
        }
        all = all && taken == QIFTaken::Made;
    }
    return all;
}

namespace {

// The file of an account named so, one safe component: "/" and control characters
// become "-", a leading "." a "_", then the account files' extension.
PString AccountFileName(const PString& name)
{
    std::string text = name.ToStdString();
    for (char& c : text)
        if (c == '/' || UInt8(c) < 0x20 || UInt8(c) == 0x7F)
            c = '-';
    if (text.empty() || text[0] == '.')
        text.insert(text.begin(), '_');
    const std::string extension = ".zebcompte";
    if (text.size() > 255 - extension.size())
        text.resize(255 - extension.size());
    return PString((text + extension).c_str());
}

// What the imports of accounts built aside wrote in the group's other accounts, kept
// only once the group took them in (Settle(true)); put back otherwise.
class HeldChanges {
public:
    HeldChanges() = default;
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;
    ~HeldChanges() { Settle(false); }
    void Take(ZEBGroupAccount& account)
    {
        for (auto& change : account.TakeHeldChanges())
            mChanges.push_back(std::move(change));
    }
    void Settle(bool takenIn) noexcept
    {
        for (auto& change : mChanges)
            change(takenIn);
        mChanges.clear();
    }

private:
    std::vector<std::function<void(bool)>> mChanges;
};

// A new account that goes whole or not at all: made in a hidden folder beside its place,
// filled there (its statement imported), then moved beside the group, where it stays
// only once the group's write took it in (after a kill, the group's next opening takes
// it away); opened again at its place and shown. Refused when its file was (the user
// told why), Stop when it could not be made; nothing left of it either way.
QIFTaken MakeStatementAccount(ZEBUserPreferences& group, const PString& accountName,
                              const std::function<bool(ZEBGroupAccount&)>& fill)
{
    CPFileSpec groupFile, folder, file;
    group.GetFileSpec(groupFile);
    ZEBGroupContainer* container = group.GetContainer();
    if (!container || !CPGetParentFolder(groupFile, folder))
        return QIFTaken::Stop;
    const PString name = AccountFileName(accountName);
    if (CPMakeFileSpec(folder, name, file) || CPFolderExists(file)) {
        PString message = PString::FromUTF8("Création du compte impossible, un fichier avec le nom ^1 existe déjà.");
        CPReplacePlaceholders(message, name);
        CPAlert(message);
        return QIFTaken::Stop;
    }
    QIFTaken taken = QIFTaken::Stop;
    CPCatchAndAlert([&] {
        CPTemporaryFolder aside(StringWithFileSpec(file));
        const CPFileSpec built = CPFileSpecFromString(aside.Path() + "/" + name.ToUTF8());
        ZEBGroupAccount* account = nullptr;
        if (!container->CreateAccountDocument(built, account) || !account)
            return;
        // Its transfers' counterparts in the group's accounts go with its taking in.
        HeldChanges held;
        account->HoldChangesUntilTakenIn(file);
        account->NotifyContainer();
        const bool filled = fill(*account);
        held.Take(*account);
        // A write the disk refused stops what is being made; a file refused does not.
        const bool writeFailed = !filled && account->LastImportWriteFailed();
        container->CloseAccountDocument(account);
        if (!filled) {
            taken = writeFailed ? QIFTaken::Stop : QIFTaken::Refused;
            return;
        }
        // Open at its place before it joins the group, which gives it the group's records.
        aside.PublishDocuments(false, true);
        ZEBGroupAccount* placed = nullptr;
        if (!container->OpenAccountDocument(file, placed) || !placed)
            return;
        if (group.AddAccount(file, 0) == 0) {
            container->DiscardAccountDocument(placed);   // said by the group
            return;
        }
        held.Settle(true);
        aside.Keep();
        placed->NotifyContainer();
        taken = QIFTaken::Made;
    });
    return taken;
}

// The name of the account a statement file gives: the file's name without extension.
PString StatementAccountName(const CPFileSpec& file)
{
    Str255 name = {};
    CPGetFileName(file, name, false);
    if (name[0] == 0)
        CPGetFileName(file, name, true);
    return PString(name);
}

// What one build of a file's accounts came to: all taken in by the group, nothing left
// (the user told why), or to be built again without a part refused after others had
// put transfers' counterparts into its account.
enum class PartsBuilt { Made, Stop, Again };

struct PartAccount {
    size_t part;
    CPFileSpec built, file;   // aside, and at its place beside the group
    ZEBGroupAccount* account = nullptr;
};

// The parts not left out, each an account built in one hidden folder beside the group:
// each made open, entered in the group (which the transfers between them look up) and
// filled, then all closed, published and taken in by the group's one write. Until that
// write, what stops the build takes its accounts out of the group and away.
PartsBuilt BuildQIFParts(ZEBUserPreferences& group, const std::vector<ZEBQIFAccountPart>& parts,
                         const std::vector<PString>& names, const std::vector<CPFileSpec>& texts,
                         std::vector<bool>& leftOut, bool& refused)
{
    CPFileSpec groupFile, folder;
    group.GetFileSpec(groupFile);
    ZEBGroupContainer* container = group.GetContainer();
    if (!container || !CPGetParentFolder(groupFile, folder))
        return PartsBuilt::Stop;
    std::vector<PartAccount> made;
    PartsBuilt built = PartsBuilt::Stop;
    CPCatchAndAlert([&] {
        ZEBUserStoreBatch batch(&group);
        CPTemporaryFolder aside(StringWithFileSpec(groupFile));
        // The parts' transfers' counterparts in the group's accounts go with the batch.
        HeldChanges held;
        // Out of the group before the batch writes, and closed before the folder goes.
        struct Forget {
            ZEBUserPreferences& group;
            ZEBGroupContainer& container;
            std::vector<PartAccount>& made;
            bool kept = false;
            ~Forget()
            {
                if (kept)
                    return;
                for (PartAccount& m : made) {
                    if (m.account)
                        container.CloseAccountDocument(m.account);
                    SInt16 position = 0;
                    if (group.GetAccounts().FindAccountByFileSpec(m.built, position) ||
                        group.GetAccounts().FindAccountByFileSpec(m.file, position))
                        group.RemoveAccount(position);
                }
            }
        } forget{group, *container, made};
        const CPFileSpec asideFolder = CPFileSpecFromString(aside.Path());
        for (size_t i = 0; i < parts.size(); ++i) {
            if (leftOut[i])
                continue;
            PartAccount m{i, {}, {}, nullptr};
            CPMakeFileSpec(asideFolder, names[i], m.built);
            CPMakeFileSpec(folder, names[i], m.file);
            if (!container->CreateAccountDocument(m.built, m.account) || !m.account)
                return;
            made.push_back(m);
            m.account->HoldChangesUntilTakenIn(m.file);
            if (group.AddAccount(m.built, 0) == 0)
                return;   // said by the group
        }
        for (PartAccount& m : made) {
            // Shown, with its operations list, which imports its part.
            m.account->NotifyContainer();
            const bool imported = m.account->ImportStatementFile(texts[m.part], true);
            held.Take(*m.account);
            if (!imported) {
                if (m.account->LastImportWriteFailed())
                    return;
                // Refused (the user told why): the part goes. An account another part
                // already put counterparts into is built again without it, so that no
                // transfer stays on one side.
                bool holds = false;
                m.account->ForEachOperation([&](const Operation&, const std::vector<SousOperation>&) { holds = true; });
                refused = true;
                leftOut[m.part] = true;
                if (holds) {
                    built = PartsBuilt::Again;
                    return;
                }
                container->CloseAccountDocument(m.account);
                m.account = nullptr;
                SInt16 position = 0;
                if (group.GetAccounts().FindAccountByFileSpec(m.built, position))
                    group.RemoveAccount(position);
                CPDeleteFile(m.built);
                continue;
            }
            if (m.account->GetAccountType() != parts[m.part].accountType)
                m.account->SetAccountType(parts[m.part].accountType);
        }
        std::erase_if(made, [](const PartAccount& m) { return m.account == nullptr; });
        if (made.empty()) {
            built = PartsBuilt::Made;
            return;
        }
        for (PartAccount& m : made) {
            container->CloseAccountDocument(m.account);
            m.account = nullptr;
        }
        aside.PublishDocuments(false, true);
        for (const PartAccount& m : made) {
            SInt16 position = 0;
            if (group.GetAccounts().FindAccountByFileSpec(m.built, position))
                group.RelocateAccount(position, m.file);
        }
        if (!batch.End())
            return;   // said by the batch, its entries gone with it
        held.Settle(true);
        aside.Keep();
        forget.kept = true;
        built = PartsBuilt::Made;
        // Opened again at their places and shown.
        for (const PartAccount& m : made) {
            ZEBGroupAccount* placed = nullptr;
            if (container->OpenAccountDocument(m.file, placed) && placed)
                placed->NotifyContainer();
        }
    });
    return built;
}

// A file of several accounts gives one account each, all or none of them in the group:
// each filled with its part, the transfers between them made on both sides.
QIFTaken NewAccountsFromQIFParts(ZEBUserPreferences& group, const CPFileSpec& file,
                                 const std::vector<ZEBQIFAccountPart>& parts)
{
    CPFileSpec groupFile, folder;
    group.GetFileSpec(groupFile);
    if (!CPGetParentFolder(groupFile, folder))
        return QIFTaken::Stop;
    // Each account's file beside the group, none there yet nor twice.
    std::vector<PString> names;
    for (const ZEBQIFAccountPart& part : parts) {
        const PString name = AccountFileName(part.name);
        CPFileSpec place;
        const bool twice = std::any_of(names.begin(), names.end(),
                                       [&](const PString& other) { return CPEqualStrings(other, name, false); });
        if (twice || CPMakeFileSpec(folder, name, place) || CPFolderExists(place)) {
            PString message = PString::FromUTF8("Création du compte impossible, un fichier avec le nom ^1 existe déjà.");
            CPReplacePlaceholders(message, name);
            CPAlert(message);
            return QIFTaken::Stop;
        }
        names.push_back(name);
    }
    Str255 base = {};
    CPGetFileName(file, base, false);
    // The parts' texts, each a file named after its account, in a folder beside the
    // group's that goes with them.
    std::unique_ptr<CPTemporaryFolder> textsAside;
    std::vector<CPFileSpec> texts;
    try {
        textsAside = std::make_unique<CPTemporaryFolder>(StringWithFileSpec(folder) + "/" + PString(base).ToUTF8());
        for (const ZEBQIFAccountPart& part : parts) {
            // Named after its account, as the import names the file it reads.
            std::string name = part.name.ToUTF8();
            std::replace(name.begin(), name.end(), '/', '-');
            if (name.empty() || name[0] == '.')
                name.insert(name.begin(), '_');
            // Written whole, a refusal thrown with the system's code (a full disk said so).
            texts.push_back(CPFileSpecFromString(textsAside->Path() + "/" + name + ".qif"));
            CPWriteWholeFile(texts.back(), part.text);
        }
    } catch (...) {
        CPAlertCurrentException();
        return QIFTaken::Stop;
    }
    std::vector<bool> leftOut(parts.size(), false);
    bool refused = false;
    for (;;) {
        const PartsBuilt built = BuildQIFParts(group, parts, names, texts, leftOut, refused);
        if (built == PartsBuilt::Stop)
            return QIFTaken::Stop;
        if (built == PartsBuilt::Made)
            return refused ? QIFTaken::Refused : QIFTaken::Made;
    }
}

QIFTaken NewAccountFromQIFFile(ZEBUserPreferences& group, const CPFileSpec& file, const CPFileSpec* cashFile)
{
    if (!cashFile) {
        std::string bytes;
        try {
            CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
        } catch (...) {
            bytes.clear();
        }
        const std::vector<ZEBQIFAccountPart> parts = ZEBCutQIFAccounts(bytes);
        if (!parts.empty())
            return NewAccountsFromQIFParts(group, file, parts);
    }
    return MakeStatementAccount(group, StatementAccountName(file), [&](ZEBGroupAccount& account) {
        if (!account.ImportStatementFile(file, true))
            return false;
        if (cashFile) {
            // The cash file's own section kind does not turn the main account into a cash
            // account.
            const UInt8 type = account.GetAccountType();
            account.ImportStatementFile(*cashFile, false);
            if (account.GetAccountType() != type)
                account.SetAccountType(type);
        }
        return true;
    });
}

} // namespace

bool ZEBUserPreferences::NewAccountFromQIF(const CPFileSpec& file, const CPFileSpec* cashFile)
{
    return NewAccountFromQIFFile(*this, file, cashFile) == QIFTaken::Made;
}

bool ZEBUserPreferences::NewAccountFromText(const CPFileSpec& file)
{
    if (!CPConfirm(PString::FromUTF8("Créer un nouveau compte et importer le fichier TEXT ?")))
        return false;
    Str255 name = {};
    CPGetFileName(file, name, true);
    if (CPStringEndsWith(name, PString(".txt"), false))
        name[0] = UInt8(name[0] - 4);
    return MakeStatementAccount(*this, PString(name), [&](ZEBGroupAccount& account) {
        return account.ImportStatementFile(file, false);
    }) == QIFTaken::Made;
}

SInt16 ZEBUserPreferences::CountCurrencies() const
{
    ZEBUserDevisesSet* devises = GetDevises();
    return devises ? devises->Count() : 0;
}

bool ZEBUserPreferences::GetCurrencyFunctionAt(SInt16 position, DeviseCode& code, PString& symbol,
                                               PString& functionName) const
{
    CPFunctionInfo info;
    if (!CurrencyFunction(GetDevises(), position, info, code, symbol))
        return false;
    functionName = PString(info.name);
    return true;
}

SInt16 ZEBUserPreferences::CountFunctions() const
{
    const SInt16 own = CountCurrencies();
    return SInt16(own + (CPFunctionsProvider::GetNext() ? CPFunctionsProvider::GetNext()->CountFunctions() : 0));
}

void ZEBUserPreferences::GetFunctionInfo(SInt16 index, CPFunctionInfo& info) const
{
    const SInt16 own = CountCurrencies();
    if (index >= 1 && index <= own) {
        DeviseCode code = 0;
        PString symbol;
        CurrencyFunction(GetDevises(), index, info, code, symbol);
        return;
    }
    if (CPFunctionsProvider::GetNext())
        CPFunctionsProvider::GetNext()->GetFunctionInfo(SInt16(index - own), info);
    else
        std::memset(&info, 0, sizeof info);
}

bool ZEBUserPreferences::EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                                          double& result, bool& accepted)
{
    ZEBUserDevisesSet* devises = GetDevises();
    const SInt16 count = devises ? devises->Count() : 0;
    CPFunctionsProvider::mCount = count;
    const bool numeric = arguments.count == 1;
    for (SInt16 position = 1; position <= count; ++position) {
        CPFunctionInfo info;
        DeviseCode code = 0;
        PString symbol;
        if (!CurrencyFunction(devises, position, info, code, symbol))
            continue;
        // The full factor: rate over base, and the fixed euro rates.
        if (CPEqualStrings(name, info.name, true)) {
            accepted = numeric;
            if (numeric)
                result = arguments.values[0] * GetCurrencyFactor(code);
            return true;
        }
        if (numeric && !symbol.IsEmpty() && CPEqualStrings(name, symbol, true)) {
            result = arguments.values[0] * GetCurrencyFactor(code);
            accepted = true;
            return true;
        }
    }
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

bool ZEBUserPreferences::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    const ZEBUserAddress& a = mAddress.userAddress;
    for (SInt16 item = kZEBGroupFirstVariable; item <= kZEBGroupLastVariable; ++item) {
        if (!CPMatchListName(name, kZEBGroupVariablesList, item))
            continue;
        PString text;
        switch (item) {
        case 34: text = PString(a.company); break;
        case 35: text = PString(a.firstName); break;
        case 36: text = PString(a.lastName); break;
        case 37: text = PString(a.address1); break;
        case 38: text = PString(a.address2); break;
        case 39: text = PString(a.cp); break;
        case 40: text = PString(a.town); break;
        case 41: text = PString(a.country); break;
        case 42: text = PString(a.phone); break;
        case 43: text = PString(a.fax); break;
        case 44: text = PString(a.siren); break;
        case 45: text = PString(a.etablissement); break;
        case 46: text = PString(a.codeAPE); break;
        default: break;
        }
        text.CopyTo(value);
        return true;
    }
    return CPVariablesProvider::GetValue(name, mayAsk, value);
}
