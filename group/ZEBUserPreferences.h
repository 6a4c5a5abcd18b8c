// ZEBUserPreferences: the open group, one at a time, found through GetCurrent(). The
// container (ZEBGroupContainer) creates, opens, publishes and destroys it; the group
// holds its sets, its display record and its preference records, and listens to the
// container ('CONT' 6, 7) and to its open accounts.
//
// Storage is layered: this abstract class, then ZEBMacUserPreferences (file),
// ZEBCarbonUserPreferences (resources) and ZEB3UserPreferences ('USR3' file).
// Opening broadcasts 'CONT' 1; closing is 'CONT' 2, delete, 'CONT' 3, and the concrete
// destructor sends 'USER' 1 once and saves the records. Changes go out as 'USER' codes
// listed below.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/files/CPFileSpec.h"
#include "core/CPFunctionsProvider.h"
#include "core/CPLifeControler.h"
#include "core/CPListener.h"
#include "core/collections/CPObjectArray_T.h"
#include "core/text/CPVariablesProvider.h"
#include "core/CPRect.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserEcheancierCache.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "records/prefs/ZEBStdUserPrefs.h"
#include "records/ZEBUserAddress.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "group/ZEBUserBudgetNotes.h"
#include "group/ZEBUserMasterLists.h"

class CPDialDialog;
class CPStream;
class CPXMLWriterNode;
class CPResourceSet;
class CPResourceStorage;
class ZEBGroupAccount;
class ZEBGroupContainer;
struct ZEBSynchroiOSTicket;
class ZEBModule;
class ZEBUserListeAllCategories;
class ZEBUserPreferencesSetsAccess;
class ZEBUserResIndexesSet;
class ZEBUserTotaux;
class ZEBUserPreferencesSet;
class ZEBUserComptesSet;
class ZEBUserComptesEventsSet;
class ZEBUserDevisesSet;
class ZEBUserCategoriesSet;
class ZEBUserAffectationsSet;
class ZEBUserModesSet;
class ZEBUserPostesSet;
class ZEBUserPostesExtraSet;
class ZEBUserFiltersSet;
class ZEBUserFiltersSetsSet;
class ZEBUserTitresSet;
class ZEBUserDicoSet;
class ZEBUserOpSelectionsSet;
class ZEBUserColumnsSet;
class ZEBUserListColumnsSet;
class ZEBUserColorsSet;
class ZEBModuleDisplayPrefsSet;
class ZEBTablePrefsSet;
class ZEBWindowPosSet;
class ZEBDialogPosSet;
class ZEBPageSetupSet;
class ZEBSmallNotesTextSet;
class ZEBSmallNotesStyleSet;
class ZEBSmallNotesInfosSet;

constexpr OSType kZEBUserMessage = 'USER';

// String lists of the group's services.
constexpr SInt16 kZEBGroupQuestionsList = 353;   // 66 to 70: open the accounts of a report?
constexpr SInt16 kZEBGroupFunctionsList = 368;   // 1: the currency functions
constexpr SInt16 kZEBGroupVariablesList = 369;
constexpr SInt16 kZEBGroupFirstVariable = 34;          // "Société"
constexpr SInt16 kZEBGroupLastOfferedVariable = 43;    // "Fax"
constexpr SInt16 kZEBGroupLastVariable = 46;           // "CodeAPE"
constexpr SInt16 kZEBGroupCommandsList = 407;

enum : SInt32 {
    kUserClosing = 1,               // the group
    kUserChanged = 2,               // the group
    kUserAccountAdded = 5,          // the account file's CPFileSpec
    kUserAccountRemoved = 6,        // the removed entry's ResID
    kUserAccountOpened = 7,         // the account (ZEBGroupAccount)
    kUserAccountClosing = 8,        // the account (ZEBGroupAccount)
    kUserModuleFlagChanged = 9,     // {SInt16 position, UInt8 module, UInt8 value}
    kUserDecimalsChanged = 10,      // the display record
    kUserThousandsChanged = 11,     // the display record
    kUserColumnSeparatorsChanged = 12,   // the new byte
    kUserLineSeparatorsChanged = 13,     // the new byte
    kUserAlternatingRowsChanged = 14,    // the new byte
    kUserSaveBegins = 20,
    kUserSaveEnds = 21,
};

// The single-instance report windows of the group, by slot.
enum class ZEBUserWindowSlot : UInt8 {
    kSoldes, kBilan0, kBilan1, kBilan2, kBilan3, kAffectations, kBilanCroise, kFiltres, kTresor, kTitres,
    kBudget, kEcheancier, kCategories, kAffectationsList, kUnused,
};
constexpr int kZEBUserWindowSlots = 15;

class ZEBUserPreferences : public CPLifeControler,
                           public CPCommandHandler,
                           public CPListener,
                           public CPBroadcaster,
                           public CPFunctionsProvider,
                           public CPVariablesProvider {
public:
    // The group listens to the container from now on. owner is handed on to copies.
    ZEBUserPreferences(ZEBGroupContainer* container, void* owner);
    // Clears the current group when it is this one.
    ~ZEBUserPreferences() override;
    ZEBUserPreferences(const ZEBUserPreferences&) = delete;
    ZEBUserPreferences& operator=(const ZEBUserPreferences&) = delete;

    // The open group; null when none is open.
    static ZEBUserPreferences* GetCurrent();

    ZEBGroupContainer* GetContainer() const { return mContainer; }
    void* GetOwner() const { return mOwner; }

    // --- Life cycle ---------------------------------------------------------------------
    // Opens the group. The lower layers open the file and build the sets, then this
    // layer normalises the currencies (when asked) and the master lists, merges the
    // lists of the accounts already open, attaches the totals, runs the automatic
    // backup and starts the phone synchronisation when it is active. created and the
    // two reserved flags are read by no layer.
    virtual void Open(bool created, bool reserved1, bool fixCurrencies, bool remember, bool reserved2);
    // Once: deletes the group's life dependants, then broadcasts 'USER' 1.
    virtual void Close();
    bool IsClosed() const { return mClosed; }
    virtual void GetFileName(StringPtr outName) const = 0;   // with its extension
    virtual void GetFileSpec(CPFileSpec& out) const = 0;
    virtual bool IsFile(const CPFileSpec& spec) const;
    virtual ZEBUserPreferences* GetUserPreferences() { return this; }
    // The after-change hook, then 'USER' 2.
    virtual void NotifyChanged();
    // A group file is never a special group.
    virtual bool IsSpecialGroup() const { return false; }

    // --- Storage and sets ------------------------------------------------------------------
    virtual CPResourceStorage* GetResourceStorage() const = 0;
    virtual CPResourceStorage* GetDocumentStorage() const { return GetResourceStorage(); }
    virtual CPResourceStorage* GetFileReferenceStorage() const { return GetResourceStorage(); }
    virtual SInt32 GetFileReferenceVersion() const { return 1; }
    virtual void GetReferenceBaseSpec(CPFileSpec& out) const { GetFileSpec(out); }

    // Each set of the open group; never null while it is open.
    virtual ZEBUserResIndexesSet* GetResIndexes() const = 0;
    virtual ZEBUserPreferencesSet* GetPreferencesSet() const = 0;
    virtual ZEBUserColorsSet* GetColors() const = 0;
    virtual ZEBUserComptesSet* GetComptes() const = 0;
    virtual ZEBUserComptesEventsSet* GetComptesEvents() const = 0;
    virtual ZEBUserDevisesSet* GetDevises() const = 0;
    virtual ZEBUserCategoriesSet* GetCategories() const = 0;
    virtual ZEBUserAffectationsSet* GetAffectations() const = 0;
    virtual ZEBUserModesSet* GetModes() const = 0;
    virtual ZEBUserPostesSet* GetPostes() const = 0;
    virtual ZEBUserPostesExtraSet* GetPostesExtra() const = 0;
    virtual ZEBUserFiltersSet* GetFilters() const = 0;
    virtual ZEBUserFiltersSetsSet* GetFiltersSets() const = 0;
    virtual ZEBUserTitresSet* GetTitres() const = 0;
    virtual ZEBUserDicoSet* GetDico() const = 0;
    virtual ZEBUserOpSelectionsSet* GetSelections() const = 0;
    virtual ZEBUserColumnsSet* GetColumns() const = 0;
    virtual ZEBUserListColumnsSet* GetListColumns() const = 0;
    virtual ZEBModuleDisplayPrefsSet* GetModuleDisplayPrefs() const = 0;
    virtual ZEBTablePrefsSet* GetTablePrefs() const = 0;
    virtual ZEBWindowPosSet* GetWindowPositions() const = 0;
    virtual ZEBDialogPosSet* GetDialogPositions() const = 0;
    virtual ZEBPageSetupSet* GetPageSetups() const = 0;
    virtual ZEBSmallNotesTextSet* GetSmallNotesTexts() const = 0;
    virtual ZEBSmallNotesStyleSet* GetSmallNotesStyles() const = 0;
    virtual ZEBSmallNotesInfosSet* GetSmallNotesInfos() const = 0;

    // The colour of a colour id (0 to 31) and, when outName is given, its name; false,
    // nothing written, for an id the colours do not have.
    virtual bool GetColor(ResID id, CPRGBColor& outColor, StringPtr outName);
    virtual bool GetColor(ResID id, CPRGBColor& outColor) { return GetColor(id, outColor, nullptr); }

    // --- File references to account files (kind GetFileReferenceVersion, relative to
    // the group file) -------------------------------------------------------------------------
    virtual bool AddFileReference(const CPFileSpec& file, ResID& outId);
    virtual bool WriteFileReference(const CPFileSpec& file, ResID id);
    virtual bool FileReferenceExists(ResID id);
    virtual bool UpdateFileReference(ResID id, const CPFileSpec& file);
    virtual void RemoveFileReference(ResID id);
    // outFormerPlace: see ::ResolveFileReference.
    virtual bool ResolveFileReference(ResID id, bool ask, ConstStr255Param prompt, const OSType* types,
                                      SInt16 typeCount, CPFileSpec& outFile, bool* outFormerPlace = nullptr);

    // --- Preference records --------------------------------------------------------------
    // Each named record read from 'PREF' when present (a missing or unreadable one
    // keeps its default), then the four dialog positions from 'DPOS'.
    virtual void ReadPrefRecords();
    // Each named record written (added when missing, renamed when its name differs),
    // then the four dialog positions.
    virtual void WritePrefRecords();
    // The orders of the sets that keep one, as the close stores them; a write of the
    // resource file then carries them, and the close finds nothing more to store.
    virtual void StoreOrders() {}

    // --- What the user confirms in the preference forms ---------------------------------
    // The named records and the display record as they are now, to put back.
    struct KeptPreferences {
        std::vector<std::vector<unsigned char>> records;
        std::vector<unsigned char> display;
    };
    KeptPreferences KeepPreferences();
    // Those values again, announced as a change of the group.
    void PutBackPreferences(const KeptPreferences& kept);
    // The named records and the display record stored now, the records in one write of
    // the resource file; false once the failure is told ("Le disque est plein…"). Here,
    // without files: nothing to store.
    virtual bool StorePreferences() { return true; }

    // --- The display record (nothing reaches the file before the group closes) ----------
    // Each setter stores the value and broadcasts at once, changed or not.
    SInt16 GetDecimals() const { return mDisplay.decimales; }
    void SetDecimals(SInt16 decimals);                       // 'USER' 10
    bool GetThousandsSeparator() const { return mDisplay.milliers != 0; }
    void SetThousandsSeparator(bool on);                     // 'USER' 11
    SInt16 GetQuantityDecimals() const { return mDisplay.titresQtyDecimals; }
    void SetQuantityDecimals(SInt16 decimals);               // 'USER' 10
    SInt16 GetReportDecimals() const { return mDisplay.resultDecimals; }
    void SetReportDecimals(SInt16 decimals);                 // 'USER' 10
    bool GetColumnSeparators() const { return mDisplay.columnsSep != 0; }
    void SetColumnSeparators(bool on);                       // 'USER' 12
    bool GetLineSeparators() const { return mDisplay.linesSep != 0; }
    void SetLineSeparators(bool on);                         // 'USER' 13
    bool GetAlternatingRows() const { return mDisplay.linesListing != 0; }
    void SetAlternatingRows(bool on);                        // 'USER' 14
    const ZEBStdUserPrefs& GetDisplayPrefs() const { return mDisplay; }

    // --- Named preference records: copies in and out -----------------------------------
    void GetAddress(ZEBUserAddress& out) const { out = mAddress.userAddress; }
    void SetAddress(const ZEBUserAddress& address) { mAddress.userAddress = address; }
    void GetComptesPrefs(ZEBUserComptesPrefs& out) const { out = mComptesPrefs; }
    void SetComptesPrefs(const ZEBUserComptesPrefs& p) { mComptesPrefs = p; }
    void GetSoldesPrefs(ZEBUserSoldesPrefs& out) const { out = mSoldesPrefs; }
    void SetSoldesPrefs(const ZEBUserSoldesPrefs& p) { mSoldesPrefs = p; }
    void GetBilanPrefs(ZEBCompteBilanPrefs& out) const { out = mBilanPrefs; }
    void SetBilanPrefs(const ZEBCompteBilanPrefs& p) { mBilanPrefs = p; }
    void GetAffectationsPrefs(ZEBCompteAffectationsPrefs& out) const { out = mAffectationsPrefs; }
    void SetAffectationsPrefs(const ZEBCompteAffectationsPrefs& p) { mAffectationsPrefs = p; }
    void GetBilanCroisePrefs(ZEBCompteBilanCroisePrefs& out) const { out = mBilanCroisePrefs; }
    void SetBilanCroisePrefs(const ZEBCompteBilanCroisePrefs& p) { mBilanCroisePrefs = p; }
    void GetFiltresPrefs(ZEBCompteFiltresPrefs& out) const { out = mFiltresPrefs; }
    void SetFiltresPrefs(const ZEBCompteFiltresPrefs& p) { mFiltresPrefs = p; }
    void GetTresorPrefs(ZEBCompteTresorPrefs& out) const { out = mTresorPrefs; }
    void SetTresorPrefs(const ZEBCompteTresorPrefs& p) { mTresorPrefs = p; }
    void GetTitresPrefs(ZEBCompteTitresPrefs& out) const { out = mTitresPrefs; }
    void SetTitresPrefs(const ZEBCompteTitresPrefs& p) { mTitresPrefs = p; }
    void GetBudgetPrefs(ZEBUserBudgetPrefs& out) const { out = mBudgetPrefs; }
    void SetBudgetPrefs(const ZEBUserBudgetPrefs& p) { mBudgetPrefs = p; }
    void GetEuroConverterPrefs(ZEBEuroConverterPrefs& out) const { out = mEuroConverterPrefs; }
    void SetEuroConverterPrefs(const ZEBEuroConverterPrefs& p) { mEuroConverterPrefs = p; }
    void GetSendBalancesPrefs(ZEBUserSendSoldesPrefs& out) const { out = mSendSoldesPrefs; }
    void SetSendBalancesPrefs(const ZEBUserSendSoldesPrefs& p) { mSendSoldesPrefs = p; }
    // The balances of every account as text (Mac Roman, CR line ends): "Soldes au
    // <date> :", then per account its label and "B=..., R=..., F=..., E=...".
    std::string BalancesText();
    // Sends the balances by the record's method: 1 e-mail (to and from its address,
    // through its server with the application's port and login when the server is
    // theirs), 3 the calendar named after the group file (the to-do's id written back
    // into taskID), 4 the phone application (the service's upload of the phone key,
    // then its acknowledgement of the key); 2 (address book) and the others answer false.
    bool SendBalances(ZEBUserSendSoldesPrefs& record);
    // Why the last e-mail of SendBalances did not go (French, UTF-8); empty after a success.
    const std::string& GetSendBalancesError() const { return mSendBalancesError; }
    // The balances as the phone application reads them: a property-list dictionary
    // ("version", "date", the status colours, "comptes") in its text form, ASCII.
    std::string PhoneBalancesDescription();
    void GetBackupPrefs(ZEBUserBackupPrefs& out) const { out = mBackupPrefs; }
    void SetBackupPrefs(const ZEBUserBackupPrefs& p) { mBackupPrefs = p; }
    void GetEcheancierPrefs(ZEBUserEcheancierPrefs& out) const { out = mEcheancierPrefs; }
    void SetEcheancierPrefs(const ZEBUserEcheancierPrefs& p) { mEcheancierPrefs = p; }
    void GetGraphViewPrefs(ZEBGraphViewPrefs& out) const { out = mGraphViewPrefs; }
    void SetGraphViewPrefs(const ZEBGraphViewPrefs& p) { mGraphViewPrefs = p; }
    void GetLivreComptesInfos(ZEBLivreComptesInfos& out) const { out = mLivreComptesInfos; }
    void SetLivreComptesInfos(const ZEBLivreComptesInfos& p) { mLivreComptesInfos = p; }
    void GetSynchroiOSPrefs(ZEBUserSynchroiOSPrefs& out) const { out = mSynchroiOSPrefs; }
    // Starts the phone synchronisation when the record is on and none runs, stops it
    // when it is off and one runs.
    virtual void SetSynchroiOSPrefs(const ZEBUserSynchroiOSPrefs& p);

    // Positions (packed v << 16 | h, -1 centred) of four dialogs of the program, kept
    // in the group file: records 2012, 2013, 2010 and 2011 of 'DPOS'.
    virtual SInt32 GetEnumerationsDialogPos() const;
    virtual SInt32 GetPreferencesDialogPos() const;
    virtual SInt32 GetOperationDialogPos() const;
    virtual SInt32 GetSubOperationDialogPos() const;

    // --- Name and preferences dialog -------------------------------------------------------
    void GetGroupName(StringPtr out) const;
    // The name the group is shown by in titles: its own name, else its file's name
    // without the extension.
    void GetShownName(StringPtr out) const;
    void SetGroupName(ConstStr255Param name);
    void SetPreferencesTab(SInt16 tab) { mPreferencesTab = tab; }
    SInt16 GetPreferencesTab() const { return mPreferencesTab; }
    virtual bool HasPreferences() const { return true; }

    // --- Accounts (ZEBUserAccounts) ------------------------------------------------------
    // An account of the group opened ('CONT' 6): its lists merged, 'USER' 7, and the
    // group listens to it. An account of another group changes nothing.
    virtual void AccountOpened(ZEBGroupAccount* account);
    // An open account that becomes one of the group (made, or added, while open): taken
    // in as at its opening, the group's categories it lacks given to it.
    void AccountJoined(ZEBGroupAccount* account);
    // An account of the group is closing ('CONT' 7): its figures kept in its entry, the
    // group stops listening to it, 'USER' 8.
    virtual void AccountClosing(ZEBGroupAccount* account);
    ZEBUserAccounts& GetAccounts() { return mAccounts; }
    virtual SInt16 CountAccounts() { return mAccounts.CountAccounts(); }
    bool GetAccountIdAt(SInt16 position, ResID& outId) { return mAccounts.GetAccountIdAt(position, outId); }
    bool GetAccountPosition(ResID id, SInt16& outPosition) { return mAccounts.GetAccountPosition(id, outPosition); }
    virtual bool ReadAccountEntry(SInt16 position, UserCompte& out) { return mAccounts.ReadAccountEntry(position, out); }
    virtual bool WriteAccountEntry(SInt16 position, const UserCompte& entry)
    {
        return mAccounts.WriteAccountEntry(position, entry);
    }
    // The first entry whose file is the account's; false when none.
    virtual bool FindAccountPosition(ZEBGroupAccount* account, SInt16& outPosition)
    {
        return mAccounts.FindAccountPosition(account, outPosition);
    }
    // The file of the entry at a 1-based position: from the cache, else its file
    // reference, else a file of the entry's name beside the group file, else (when ask
    // is set) from the user; remembered for the rest of the open.
    virtual bool ResolveAccountFile(SInt16 position, CPFileSpec& outFile, bool ask)
    {
        return mAccounts.ResolveAccountFile(position, outFile, ask);
    }
    bool FindOpenAccount(SInt16 position, ZEBGroupAccount*& out, bool ask)
    {
        return mAccounts.FindOpenAccount(position, out, ask);
    }
    virtual ZEBGroupAccount* OpenAccountFile(const CPFileSpec& file) { return mAccounts.OpenAccountFile(file); }
    virtual ZEBGroupAccount* OpenAccount(SInt16 position) { return mAccounts.OpenAccount(position); }
    SInt16 AddAccount(const CPFileSpec& file, ResID id) { return mAccounts.AddAccount(file, id); }
    void RemoveAccount(SInt16 position) { mAccounts.RemoveAccount(position); }
    void RelocateAccount(SInt16 position, const CPFileSpec& file) { mAccounts.RelocateAccount(position, file); }
    virtual SInt16 CountModuleAccounts(SInt16 module) { return mAccounts.CountModuleAccounts(module); }
    virtual bool GetModuleAccountAt(SInt16 index, SInt16 module, SInt16& outPosition)
    {
        return mAccounts.GetModuleAccountAt(index, module, outPosition);
    }
    virtual std::vector<SInt16> GetModuleAccountPositions(SInt16 module)
    {
        return mAccounts.GetModuleAccountPositions(module);
    }
    virtual bool GetModuleFlag(SInt16 position, SInt16 module) { return mAccounts.GetModuleFlag(position, module); }
    virtual bool GetModuleFlagOf(ZEBGroupAccount* account, SInt16 module)
    {
        return mAccounts.GetModuleFlagOf(account, module);
    }
    virtual bool SetModuleFlag(SInt16 position, SInt16 module, bool value)
    {
        return mAccounts.SetModuleFlag(position, module, value);
    }
    virtual bool SetModuleFlagOf(ZEBGroupAccount* account, SInt16 module, bool value)
    {
        return mAccounts.SetModuleFlagOf(account, module, value);
    }
    virtual bool AreModuleAccountsOpen(SInt16 module) { return mAccounts.AreModuleAccountsOpen(module); }
    virtual void OpenModuleAccounts(SInt16 module) { mAccounts.OpenModuleAccounts(module); }
    // Closes an account document (through the container).
    virtual void CloseAccountDocument(ZEBGroupAccount* account);
    // The account's lists merged into the group's (master lists); nothing while a
    // change of the master lists is walking the accounts.
    virtual void MergeAccountLists(ZEBGroupAccount* account);
    // For every open account of the group, MergeAccountLists.
    virtual void MergeOpenAccountsLists();
    // The account's figures kept in its entry.
    virtual void StoreAccountSummary(ZEBGroupAccount* account, SInt16 position)
    {
        mAccounts.StoreAccountSummary(account, position);
    }

    // --- Currencies (ZEBUserCurrencies over 'DEVI' and the display record) --------------
    ZEBUserCurrencies GetCurrencies() const;
    DeviseCode GetReferenceCurrency() const { return GetCurrencies().GetReferenceCurrency(); }
    DeviseCode GetCurrencyCode(ResID id) const { return GetCurrencies().GetCurrencyCode(id); }
    ResID FindCurrency(DeviseCode code) const { return GetCurrencies().FindCurrency(code); }
    double GetCurrencyFactor(DeviseCode code) const { return GetCurrencies().GetCurrencyFactor(code); }
    double ConvertToReferenceCurrency(DeviseCode code, double amount) const
    {
        return GetCurrencies().ConvertToReferenceCurrency(code, amount);
    }
    double ConvertFromReferenceCurrency(DeviseCode code, double amount) const
    {
        return GetCurrencies().ConvertFromReferenceCurrency(code, amount);
    }
    virtual ResID GetAccountCurrencyId(SInt16 position) { return mAccounts.GetAccountCurrencyId(position); }
    virtual ResID GetAccountCurrencyIdOf(ZEBGroupAccount* account) { return mAccounts.GetAccountCurrencyIdOf(account); }
    virtual void SetAccountCurrencyIdOf(ZEBGroupAccount* account, ResID id)
    {
        mAccounts.SetAccountCurrencyIdOf(account, id);
    }
    virtual DeviseCode GetAccountCurrency(SInt16 position) { return mAccounts.GetAccountCurrency(position); }
    virtual DeviseCode GetDocumentCurrency(ZEBGroupAccount* account) { return mAccounts.GetDocumentCurrency(account); }
    virtual void SetAccountCurrency(ZEBGroupAccount* account, DeviseCode code)
    {
        mAccounts.SetAccountCurrency(account, code);
    }

    // --- Master lists across the accounts (ZEBUserMasterLists) ---------------------------
    void RemoveUnnamedRecords(CPResourceSet& set) { ZEBUserMasterLists::RemoveUnnamedRecords(set); }
    bool CanDeleteCategory(ResID) { return true; }
    bool IsCategoryUsed(ResID id, StringPtr outInfo) { return Masters().IsUsed(ZEBMasterKind::kCategories, id, outInfo); }
    bool IsAllocationUsed(ResID id, StringPtr outInfo)
    {
        return Masters().IsUsed(ZEBMasterKind::kAllocations, id, outInfo);
    }
    bool IsModeUsed(ResID id, StringPtr outInfo) { return Masters().IsUsed(ZEBMasterKind::kModes, id, outInfo); }
    void RenameCategory(ResID id, ConstStr255Param name) { Masters().Rename(ZEBMasterKind::kCategories, id, name); }
    void RenameAllocation(ResID id, ConstStr255Param name) { Masters().Rename(ZEBMasterKind::kAllocations, id, name); }
    void RenameMode(ResID id, ConstStr255Param name) { Masters().Rename(ZEBMasterKind::kModes, id, name); }
    void DeleteCategory(ResID id) { Masters().Delete(ZEBMasterKind::kCategories, id); }
    void DeleteAllocation(ResID id) { Masters().Delete(ZEBMasterKind::kAllocations, id); }
    void DeleteMode(ResID id) { Masters().Delete(ZEBMasterKind::kModes, id); }
    bool AddCategoryToAccounts(ResID id, const Categorie& record) { return Masters().AddCategoryToAccounts(id, record); }
    bool RemoveCategoryFromAccounts(ResID id) { return Masters().RemoveCategoryFromAccounts(id); }
    // While a change of the master lists walks the accounts, opening one merges nothing.
    void LockMasterLists(bool locked) { mMastersLocked += locked ? 1 : -1; }
    bool AreMasterListsLocked() const { return mMastersLocked > 0; }

    // --- Budget notes and category placement (ZEBUserBudgetNotes) --------------------------
    bool GetBudgetExtra(ResID item, UInt16 month, UInt16 year, PosteExtraItem& out)
    {
        return Notes().GetBudgetExtra(item, month, year, out);
    }
    void SetBudgetExtra(ResID item, UInt16 month, UInt16 year, const PosteExtraItem& extra)
    {
        Notes().SetBudgetExtra(item, month, year, extra);
    }
    bool SetSmallNote(OSType kind, ResID item, UInt32 key, const ZEBSmallNote& note, const ZEBSmallNoteInfos& frame)
    {
        return Notes().SetSmallNote(kind, item, key, note, frame);
    }
    bool GetSmallNote(OSType kind, ResID item, UInt32 key, ZEBSmallNote& outNote, ZEBSmallNoteInfos& outFrame)
    {
        return Notes().GetSmallNote(kind, item, key, outNote, outFrame);
    }
    bool DeleteSmallNote(OSType kind, ResID item, UInt32 key) { return Notes().DeleteSmallNote(kind, item, key); }
    bool FindCategoryBudgetItem(ConstStr255Param category, ResID& outItem)
    {
        return Notes().FindCategoryBudgetItem(category, outItem);
    }
    bool MoveCategoryToBudgetItem(ConstStr255Param category, ConstStr255Param item, bool create)
    {
        return Notes().MoveCategoryToBudgetItem(category, item, create);
    }
    // The same link as the accounts' category descriptor asks it: false also for a
    // category that no budget item holds.
    bool GetCategoryPoste(ConstStr255Param category, ResID& outItem);
    bool SetCategoryPoste(ConstStr255Param category, ConstStr255Param item, bool create)
    {
        return MoveCategoryToBudgetItem(category, item, create);
    }
    // The budget items and that link, as the accounts' exchange texts reach them.
    ZEBUserPreferencesSetsAccess& GetSetsAccess();

    // --- Open group windows ----------------------------------------------------------------
    void AddModule(ZEBModule* module);
    void RemoveModule(ZEBModule* module);
    // 1-based position; 0 when absent.
    UInt32 FindModule(const ZEBModule* module) const;
    UInt32 CountModules() const { return mModules.GetCount(); }
    ZEBModule* GetWindowSlot(ZEBUserWindowSlot slot) const { return mWindows[size_t(slot)]; }
    void SetWindowSlot(ZEBUserWindowSlot slot, ZEBModule* window) { mWindows[size_t(slot)] = window; }
    // The open list of all the master categories (a record-list window, not a module):
    // set by the list when made, cleared when it goes.
    ZEBUserListeAllCategories* GetCategoriesList() const { return mCategoriesList; }
    void SetCategoriesList(ZEBUserListeAllCategories* list) { mCategoriesList = list; }
    ZEBModule* GetSoldesWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kSoldes); }
    // Kinds 0 to 3; none above.
    ZEBModule* GetBilanWindow(UInt8 kind) const;
    ZEBModule* GetAffectationsWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kAffectations); }
    ZEBModule* GetBilanCroiseWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kBilanCroise); }
    ZEBModule* GetFiltresWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kFiltres); }
    ZEBModule* GetTresorWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kTresor); }
    ZEBModule* GetTitresWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kTitres); }
    ZEBModule* GetBudgetWindow() const { return GetWindowSlot(ZEBUserWindowSlot::kBudget); }

    // --- Copies and backups -------------------------------------------------------------------
    // Writes a copy of the group as a new group file (an existing one is replaced),
    // converted into the target currency when one is given (0: none). Not here.
    virtual void SaveCopyAs(const CPFileSpec& file, CPDialDialog* progress, DeviseCode target);
    // "Sauvegarder…": the group file and the accounts included in copies into a new
    // folder chosen by the user; a folder in the way is replaced only when it is a
    // former copy of this group, else the copy takes a unique name.
    virtual bool SaveGroupCopy(bool openAccountsFirst);
    // Its work once the place is chosen (command 18 without the panel and the closing of
    // the accounts): the group and its included accounts copied into a folder at chosen
    // (a former copy there is replaced, anything else kept), which appears only whole.
    // Throws CPException or SInt16 on failure.
    void WriteGroupCopy(const CPFileSpec& chosen, bool openAccountsFirst);
    // The group copied into euros (asking where), then opened.
    virtual bool SaveGroupCopyInEuros();
    // The group copied into a currency of the group beside the group file; opened when
    // asked.
    virtual bool SaveGroupCopyInCurrency(DeviseCode code, bool openCopy);
    // The accounts included in copies into a folder: each open one saves a copy of
    // itself, the others have their file copied; a copy that fails is reported, a file
    // that cannot be found too, and the others are still copied. False when a copy
    // failed (a file not found is no failure of the copy).
    bool CopyModuleAccountsInto(const CPFileSpec& folder, bool ask, CPDialDialog* progress, SInt16 count,
                                SInt16 failureList, SInt16 failureIndex);

    // --- Exchange (ZEBUserExchange) ----------------------------------------------------------
    // The group and its accounts as XML (root "zeb"), into a file the user chooses.
    virtual bool ExportXML();
    // "GROUPE" and "COMPTES" under the document's root.
    virtual void WriteXML(CPXMLWriterNode& document);
    // The XMD exchange text (content "GROUPE" version "2"), into a file the user
    // chooses; false when cancelled.
    virtual bool ExportXMD(bool withAccounts, bool olderEdition);
    virtual void WriteXMD(CPStream& stream, SInt16& level, UInt8 charSet, bool withAccounts, bool olderEdition);
    // Reads an XMD exchange file (opened read-only) into the group; true when the whole
    // file was taken in. Another content or version is refused with its alert.
    virtual bool ImportXMD(const CPFileSpec& file);
    virtual bool ReadXMD(CPStream& stream, UInt8 charSet);
    // New accounts beside the group file from statement files: each QIF file gives an
    // account named after it without its extension ("Banque.qif" the account "Banque",
    // its file "Banque.zebcompte"); a file "<N> (caisse).qif" or "<N> (liquidités).qif"
    // is imported second into the account of "<N>.qif" when the list holds it. A file
    // the import refuses (the user told why) leaves no account and the list goes on; a
    // name already taken beside the group, or a write the disk refused, stops it (stopped
    // set). True when every file was taken in; the list is consumed.
    virtual bool NewAccountsFromQIFFiles(std::vector<CPFileSpec>& files, bool* stopped = nullptr);
    virtual bool NewAccountFromQIF(const CPFileSpec& file, const CPFileSpec* cashFile);
    // Asks first; the account is named after the file without ".txt".
    virtual bool NewAccountFromText(const CPFileSpec& file);

    // --- Phone synchronisation ------------------------------------------------------------
    virtual void StartPhoneSync() {}
    virtual void StopPhoneSync() {}
    virtual bool IsPhoneSyncActive() const { return false; }
    // With a synchronizer, a synchronisation now; without one, the assistant.
    virtual void SynchronizeNow();

    // --- Group totals -------------------------------------------------------------------------
    // Made with the group, attached at the end of Open; never null.
    ZEBUserTotaux* GetTotaux() const { return mTotaux.get(); }
    // The schedule as last built, following the accounts set and the events cache.
    ZEBUserEcheancierCache& GetScheduleCache();

    // --- Reports: their accounts opened first ----------------------------------------------------
    // True when every account of the module is open; else asks the module's question
    // and, on "Oui", opens them all and answers whether they are open now.
    virtual bool EnsureModuleAccountsOpen(SInt16 module);

    // --- Windows, dialogs and assistants the commands start. The interface provides them;
    // here they do nothing (the copies are above). ---------------------------------------------
    // Whether the window a command opens is there (1027): until it is, the command is
    // disabled. None here.
    virtual bool HasForm(CPCommand command) const;
    // The assistants the interface installed (nothing without one): the reference
    // currency (1027), the new group (2004) and the rates update (2021, 3024).
    enum class AssistantKind { kReferenceCurrency, kNewGroup, kCurrenciesUpdate };
    static std::function<void(ZEBUserPreferences&)>& AssistantOpener(AssistantKind kind);
    virtual void ChangeReferenceCurrency();
    // The preferences dialog on that section code: the opener the interface installed
    // (PreferencesOpener), nothing without one.
    virtual void OpenPreferences(SInt16 tab);
    static std::function<void(ZEBUserPreferences&, SInt16)>& PreferencesOpener();
    virtual void OpenNewGroupAssistant();
    // "Détail global…" (2014) and the search of operations (2020): the criteria of a
    // new search, then a detail window of the operations they keep, through the opener
    // the interface installed (DetailOpener, find set for the search); nothing without one.
    virtual void OpenGlobalDetail();
    virtual void FindOperations();
    static std::function<void(ZEBUserPreferences&, bool find)>& DetailOpener();
    virtual void UpdateCurrencies();
    // The phone synchronisation assistant the interface installed (nothing without
    // one); an argument other than 0 asks for the phone's uploads first.
    virtual void OpenPhoneSyncAssistant(SInt32 argument);
    static std::function<void(ZEBUserPreferences&, bool)>& PhoneSyncAssistantOpener();

    // --- The receipt tickets the phone left for this group, through the synchronisation
    // the program installed (none without it) ---------------------------------------------
    bool HasTickets();
    // The caller's array emptied and filled; true when it holds at least one (without
    // the synchronisation, false and the array as it was).
    bool GetTickets(std::vector<ZEBSynchroiOSTicket>& out);
    // The ticket's folder removed (and its phone told while the synchronisation runs);
    // true when its phone is known.
    bool DeleteTicket(const ZEBSynchroiOSTicket& ticket);
    struct TicketAccess {
        // Fills the array when given; true when there is at least one ticket.
        std::function<bool(ZEBUserPreferences&, std::vector<ZEBSynchroiOSTicket>*)> read;
        std::function<bool(ZEBUserPreferences&, const ZEBSynchroiOSTicket&)> remove;
    };
    static TicketAccess& Tickets();

    // --- Formula functions: one per currency ("Dev" and the currency's name), then the
    // chained provider's ----------------------------------------------------------------------------
    SInt16 CountFunctions() const override;
    void GetFunctionInfo(SInt16 index, CPFunctionInfo& info) const override;
    // The currency's function, or its symbol with a numeric argument: the argument times
    // the currency's factor into the reference currency.
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                          bool& accepted) override;
    void SetFunctionsNext(CPFunctionsProvider* next) { CPFunctionsProvider::SetNext(next); }
    // The currencies as the accounts' formulas name them: their count, and the code,
    // symbol and function name of the one at a 1-based position (false beyond them).
    SInt16 CountCurrencies() const;
    bool GetCurrencyFunctionAt(SInt16 position, DeviseCode& code, PString& symbol, PString& functionName) const;

    // --- Text variables: the address fields of the group (offered: "Société" to "Fax";
    // answered: up to "CodeAPE"), then the chained provider's --------------------------------------
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override;
    void SetVariablesNext(CPVariablesProvider* next) { CPVariablesProvider::SetNext(next); }

    // --- Messages and commands -------------------------------------------------------------
    // 'CONT' 6 and 7 from the container; 'CPTE' 15, 16, 17, 22, 23 and 24 of an account
    // of the group merge its lists, 'CPTE' 2, 3, 18 and 19 keep its figures.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

protected:
    friend class ZEBGroupContainer;
    static void SetCurrent(ZEBUserPreferences* group);

    // Steps of Open in this layer, in their order; hooks of the currencies, master
    // lists, totals, backup and phone synchronisation, empty here.
    virtual void NormaliseCurrencies();
    virtual void NormaliseMasterLists() { Masters().Normalise(); }
    virtual void AttachTotals();
    // The automatic backup when it is due (ZEBUserBackup).
    virtual void AutoBackup();
    // True when the phone synchronisation of the group is set up and active here.
    virtual bool CheckPhoneSync() { return false; }
    // Sent when the group closes, before it is closed: the stored record's automatic
    // sending (an e-mail moves its next date by its delay once sent); a failure beeps.
    virtual void AutoSendBalances();
    // The phone way of SendBalances.
    bool SendBalancesToPhone(const ZEBUserSendSoldesPrefs& record);
    // Runs at the end of Open and at the start of NotifyChanged; nothing in the program
    // hooks there (the group's listeners hear 'USER' 2).
    virtual void DidChange() {}

    // The account of the container's open accounts whose broadcaster this is.
    ZEBGroupAccount* FindOpenAccountByBroadcaster(CPBroadcaster* broadcaster) const;

    ZEBStdUserPrefs mDisplay;
    ZEBUserAddressPrefs mAddress;
    ZEBUserComptesPrefs mComptesPrefs;
    ZEBUserSoldesPrefs mSoldesPrefs;
    ZEBCompteBilanPrefs mBilanPrefs;
    ZEBCompteAffectationsPrefs mAffectationsPrefs;
    ZEBCompteBilanCroisePrefs mBilanCroisePrefs;
    ZEBCompteFiltresPrefs mFiltresPrefs;
    ZEBCompteTresorPrefs mTresorPrefs;
    ZEBCompteTitresPrefs mTitresPrefs;
    ZEBUserBudgetPrefs mBudgetPrefs;
    ZEBEuroConverterPrefs mEuroConverterPrefs;
    ZEBUserSendSoldesPrefs mSendSoldesPrefs;
    std::string mSendBalancesError;
    ZEBUserBackupPrefs mBackupPrefs;
    ZEBUserEcheancierPrefs mEcheancierPrefs;
    ZEBGraphViewPrefs mGraphViewPrefs;
    ZEBLivreComptesInfos mLivreComptesInfos;
    ZEBUserSynchroiOSPrefs mSynchroiOSPrefs;

private:
    struct PrefRecord;
    // The named records of the 'PREF' set, in their order.
    std::vector<PrefRecord> PrefRecords();
    void BroadcastByte(SInt32 code, UInt8 value);
    ZEBUserMasterLists Masters() { return ZEBUserMasterLists(*this); }
    ZEBUserBudgetNotes Notes() { return ZEBUserBudgetNotes(*this); }

    ZEBGroupContainer* mContainer;
    void* mOwner;
    ZEBUserAccounts mAccounts{*this};
    PString mGroupName;
    SInt16 mPreferencesTab = 0;
    CPObjectArray_T<ZEBModule> mModules{5};
    ZEBModule* mWindows[kZEBUserWindowSlots] = {};
    ZEBUserListeAllCategories* mCategoriesList = nullptr;
    std::unique_ptr<ZEBUserTotaux> mTotaux;
    ZEBUserEcheancierCache mScheduleCache;
    std::unique_ptr<ZEBUserPreferencesSetsAccess> mSetsAccess;
    bool mClosed = false;
    SInt16 mMastersLocked = 0;
};
