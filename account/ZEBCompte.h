// ZEBCompte: an open account as the rest of the program sees it. Modules, dialogs,
// reports, actions and exchanges all come here for the resource sets, the operation and
// split store, the side records (bank, defaults, address, module settings), currency and
// status totals and the module windows attached.
//
// Changes are broadcast as 'CPTE' codes (listed below). This class is abstract; a 'CPT3'
// file gives ZEB3Compte, built on ZEBMacCompte (file, container) and ZEBCarbonCompte
// (resource storages).
//
// An operation's id is the file offset of its 256-byte slot, stable for its lifetime and
// never recycled. Its number (the header's dataID) is odd, 1, 3, 5...; splits point at
// their operation through that number in a 16-bit field.
#pragma once

#include <cmath>
#include <functional>

#include <map>

#include <memory>
#include <optional>
#include <vector>

#include "account/ZEBOpenEvent.h"
#include "core/collections/CPArray_T.h"
#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/collections/CPEncodableArray_T.h"
#include "core/files/CPFileSpec.h"
#include "core/CPFunctionsProvider.h"
#include "core/collections/CPIdArray.h"
#include "core/CPLifeControler.h"
#include "core/CPListener.h"
#include "core/collections/CPObjectArray_T.h"
#include "core/CPRect.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Chequier.h"
#include "records/CompteInfos.h"
#include "records/CompteTarget.h"
#include "records/GenerateAuto.h"
#include "records/LibelleTelematique.h"
#include "records/Mode.h"
#include "records/Montant.h"
#include "records/OpPredefinie.h"
#include "records/Operation.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"
#include "records/SousOperation.h"
#include "records/TauxTVA.h"
#include "records/Titre.h"
#include "records/TitreTotalValues.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/ZEBScheduleChanges.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBCompteListGroupPref.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/ZEBCompteOperationMessage.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "records/ZEBUserAddress.h"
#include "records/ZEBEcheancierKeys.h"
#include "records/ZEBUserEcheancierItem.h"
#include "storage/CPFileReference.h"
#include "storage/CPResourceSet_T.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteAutosSsOpsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteDicoSet.h"
#include "account/sets/ZEBCompteEventsSet.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "account/sets/ZEBCompteListColumnsSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteNotesTextSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpGeneratesSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBComptePredSsOpsSet.h"
#include "account/sets/ZEBCompteSetsOwner.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "account/sets/ZEBCompteTauxTVASet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "account/ZEBCompteImportOptions.h"
#include "account/ZEBCopySettingsOptions.h"
#include "records/ZEBSelectionCriteria.h"

class CPDialDialog;
class CPWebBrowser;
class CPFormattedStream;
class CPImExStructure;
class CPResourceStorage;
class CPStream;
class CPXMLWriterNode;
class ZEBCompteAction;
class ZEBCompteModelObject;
class OperationFields;
struct ZEBImportedOperation;
class ZEBCompteGroup;
class ZEBContainer;
class ZEBCompteModuleLink;
class ZEBCompteTotaux;
class ZEBComptePreferencesSet;
class ZEBModuleDisplayPrefsSet;
class ZEBPageSetupSet;
class ZEBPlacementEmpruntSet;
class ZEBSmallNotesInfosSet;
class ZEBSmallNotesStyleSet;
class ZEBSmallNotesTextSet;
class ZEBTablePrefsSet;
class ZEBWindowPosSet;
enum class ZEBCompteModuleKind : UInt8;

// --- 'CPTE' messages ------------------------------------------------------------------

constexpr OSType kZEBCompteMessage = 'CPTE';

enum : SInt32 {
    kCompteCurrencySet = 1,          // the default-values record
    kCompteBankRecordSet = 2,        // ZEBCompteBanqueInfos
    kCompteAddressSet = 3,           // ZEBUserAddress
    kCompteDefaultValuesSet = 4,     // ZEBCompteDefaultValues
    kCompteListPrefsSet = 5,         // ZEBCompteListPrefs
    kCompteOperationAdded = 6,       // ZEBCompteOperationMessage
    kCompteOperationModified = 7,    // ZEBCompteOperationChangeMessage
    kCompteOperationDeleted = 8,     // ZEBCompteOperationMessage, the record before deletion
    kCompteSousOperationAdded = 9,   // ZEBCompteSousOperationMessage
    kCompteSousOperationModified = 10,  // ZEBCompteSousOperationChangeMessage
    kCompteSousOperationDeleted = 11,   // ZEBCompteSousOperationMessage, marked deleted
    kCompteReportChanged = 12,       // ZEBCompteReportMessage
    kCompteRemiseInfosSet = 13,      // RemiseInfos
    kComptePlusValuePublished = 14,  // MontantSet
    kCompteCategoryAdded = 15,       // the account
    kCompteAffectationAdded = 16,    // the account
    kCompteModeAdded = 17,           // the account
    kCompteAccountTypeSet = 18,      // the type byte
    kCompteSecuritiesFlagSet = 19,   // the flag byte
    kCompteBeginChanges = 20,        // none
    kCompteEndChanges = 21,          // none; always follows a 20
    kCompteTauxTVAAdded = 22,        // the account
    kCompteScheduleSettingsSet = 25, // none
    kCompteLockDateSet = 26,         // CPDate
    kCompteOpAutosChanged = 27,      // none: an automatic operation added, changed or removed
};

struct ZEBCompteReportMessage {
    MontantSet old;
    const MontantSet* now;
};

// Account types (the header's typeOfCompte; 0 reads as 1).
enum : UInt8 {
    kCompteCheque = 1,
    kCompteEpargne = 2,
    kComptePlacement = 3,
    kComptePatrimoine = 4,
    kCompteCaisse = 5,
    kCompteCredit = 6,
    kCompteNonBancaire = 7,
};

// Ids of the two preference records read and written on demand.
constexpr ResID kComptePrefInternetSettings = 904;   // 2310 bytes
constexpr ResID kComptePrefPalmSettings = 905;       // 270 bytes
constexpr ResID kComptePrefListGroups = 1083;        // array of ZEBCompteListGroupPref

using ZEBCompteListGroupPrefs = CPEncodableArray_T<ZEBCompteListGroupPref>;

class ZEBCompte : public CPLifeControler,
                  public CPCommandHandler,
                  public CPBroadcaster,
                  public ZEBCompteDefaultsSource,
                  public ZEBCompteSetsOwner,
                  public ZEBSelectionSource {
public:
    ZEBCompte(const ZEBCompte&) = delete;
    ZEBCompte& operator=(const ZEBCompte&) = delete;
    ~ZEBCompte() override;

    // --- Life ---------------------------------------------------------------------------
    // Opens or creates the file and brings the account to the opened state.
    virtual void Open(bool create, bool skipHook, bool keepTrailer, bool unused = false) = 0;
    virtual void DidOpen() {}
    virtual bool IsOpened() const { return mOpened; }
    virtual bool IsClosing() const { return mClosing; }
    // Once: deletes the dependants, sets the closing flag, and has the container forget
    // the account ('CONT' 7).
    virtual void Close();

    // --- Identity and files -----------------------------------------------------------
    // The file name without its extension.
    virtual void GetName(StringPtr out) const;
    virtual ZEBCompte* GetCompte() { return this; }
    virtual void GetFileSpec(CPFileSpec& out) const = 0;
    virtual bool IsFile(const CPFileSpec& spec) const;
    // The container broadcasts 'CONT' 8 with the account.
    virtual void NotifyContainer() = 0;
    virtual ZEBCompteGroup* GetGroup() const = 0;
    virtual ZEBContainer* GetContainer() const = 0;
    virtual void* GetOwner() const { return mOwner; }
    virtual CPResourceStorage* GetResourceStorage() const = 0;
    virtual CPResourceStorage* GetFileReferenceStorage() const { return GetResourceStorage(); }
    virtual SInt16 GetFileReferenceVersion() const { return 1; }
    // References from the account to outside files, relative to the account file, in
    // the file-reference storage (storage/CPFileReference.h).
    virtual bool AddFileReference(const CPFileSpec& file, ResID& outId);
    virtual bool WriteFileReference(ResID id, const CPFileSpec& file);
    virtual bool FileReferenceExists(ResID id);
    virtual bool UpdateFileReference(ResID id, const CPFileSpec& file);
    virtual void RemoveFileReference(ResID id);
    // Asks the user to locate a missing file only when ask is set.
    virtual bool ResolveFileReference(ResID id, bool ask, ConstStr255Param prompt, const OSType* types,
                                      SInt16 typeCount, CPFileSpec& outFile);

    // --- Resource sets (null until opened) --------------------------------------------
    virtual CPResourceSet* GetResIndexes() const = 0;
    virtual ZEBComptePreferencesSet* GetPreferencesSet() const = 0;
    virtual ZEBCompteCategoriesSet* GetCategories() const = 0;
    virtual ZEBCompteAffectationsSet* GetAffectations() const = 0;
    virtual ZEBCompteChequiersSet* GetChequiers() const = 0;
    virtual ZEBCompteTargetsSet* GetTargets() const = 0;
    virtual ZEBCompteModesSet* GetModes() const = 0;
    virtual ZEBCompteOpAutosSet* GetOpAutos() const = 0;
    virtual ZEBCompteOpGeneratesSet* GetOpGenerates() const = 0;
    virtual ZEBCompteAutosSsOpsSet* GetAutosSsOps() const = 0;
    virtual ZEBCompteOpPredsSet* GetOpPreds() const = 0;
    virtual ZEBComptePredSsOpsSet* GetPredSsOps() const = 0;
    virtual ZEBCompteSsOpPredsSet* GetSsOpPreds() const = 0;
    virtual ZEBCompteDicoSet* GetDico() const = 0;
    virtual ZEBCompteTitresSet* GetTitres() const = 0;
    virtual ZEBCompteLibellesSet* GetLibelles() const = 0;
    virtual CPResourceSet* GetFilters() const = 0;
    virtual CPResourceSet* GetFiltersSets() const = 0;
    virtual CPResourceSet* GetSelections() const = 0;
    virtual ZEBCompteEventsSet* GetEvents() const = 0;
    virtual ZEBCompteSimulationsSet* GetSimulations() const = 0;
    virtual ZEBPlacementEmpruntSet* GetPlacementsEmprunts() const = 0;
    virtual ZEBCompteListColumnsSet* GetListColumns() const = 0;
    virtual ZEBModuleDisplayPrefsSet* GetModuleDisplayPrefs() const = 0;
    virtual ZEBCompteTauxTVASet* GetTauxTVA() const = 0;
    virtual ZEBTablePrefsSet* GetTablePrefs() const = 0;
    virtual ZEBPageSetupSet* GetPageSetups() const = 0;
    virtual ZEBWindowPosSet* GetWindowPositions() const = 0;
    virtual ZEBCompteNotesTextSet* GetNotesText() const = 0;
    virtual ZEBCompteNotesStyleSet* GetNotesStyleSet() const = 0;
    virtual ZEBSmallNotesTextSet* GetSmallNotesText() const = 0;
    virtual ZEBSmallNotesStyleSet* GetSmallNotesStyle() const = 0;
    virtual ZEBSmallNotesInfosSet* GetSmallNotesInfos() const = 0;

    // What the selections and filters ask of their account (their names are translated
    // with its categories, allocations and payment modes): the group's decimals of
    // amounts, 2 without a group.
    SInt16 GetDecimals() override;

    // What the sets ask of their account: 'CPTE' 15, 16 and 17 with the account, the
    // group's colours, and what the record dialogs receive from the group.
    void AnnounceRecordAdded(SInt32 code) override { Broadcast(code, this); }
    bool GetGroupColor(SInt16 colorID, CPRGBColor& outColor) override;
    ZEBRecordDialogSettings GetRecordDialogSettings() override;
    // The reference sets' deletions: the usage tests and the clearing below, by set
    // type; the securities' share of the carried-forward amount; a simulation's loan.
    bool IsRecordUsed(OSType type, ResID id) override;
    void ForgetRecord(OSType type, ResID id) override;
    void AddToReconciledReport(double amount) override;
    void RemoveLoanRecord(ResID id) override;

    // --- Preferences tab, on-demand records ---------------------------------------------
    virtual void SetPreferencesTab(SInt16 tab) { mPrefsTab = tab; }
    virtual SInt16 GetPrefsTab() const { return mPrefsTab; }
    // PREF 904 "Internet" (2310 bytes) and 905 "PalmOS" (270 bytes), read and written
    // whole; a missing record reads as the defaults.
    virtual void GetInternetSettings(ZEBComptePointagePrefs& out);
    virtual void SetInternetSettings(const ZEBComptePointagePrefs& settings);
    virtual void GetPalmSettings(ZEBComptePalmPrefs& out);
    virtual void SetPalmSettings(const ZEBComptePalmPrefs& settings);

    // --- Header fields ----------------------------------------------------------------
    virtual UInt8 GetAccountType();                          // 0 reads as 1
    virtual void SetAccountType(UInt8 type);                 // 'CPTE' 18
    virtual bool IsVATAccount() { return false; }
    virtual void SetVATAccount(bool flag);
    virtual bool IsSecuritiesAccount();
    virtual void SetSecuritiesAccount(bool flag, bool announce);   // 'CPTE' 19 when announced
    // True as soon as one live operation is not a securities operation.
    virtual bool HasNonSecuritiesOperation();
    // The header's code; 0 means the group's reference currency.
    virtual DeviseCode GetCurrency();
    virtual void SetCurrency(DeviseCode code);               // 'CPTE' 1
    virtual bool IsEuro();                                   // 'EUR ' or 'XEU '
    virtual double ConvertToEuro(double amount);
    virtual double ConvertFromEuro(double amount);
    // The password in clear (empty when none). Never log, show or export it.
    virtual void GetPassword(StringPtr out);
    virtual void SetPassword(bool hasPassword, ConstStr255Param password);
    // Asks for the password when the account has one the group does not remember:
    // "Mot de passe pour ^1 :", then a second try; false on cancel or a second mismatch
    // ("Mot de passe incorrect !"). Compared without regard to case and accents.
    virtual bool CheckPassword();
    virtual CPDate GetHistoryDate();
    virtual CPDate GetLockDate();
    virtual void SetLockDate(CPDate date);                   // 'CPTE' 26
    virtual bool GetAutoGenerate();
    virtual void SetAutoGenerate(bool flag);

    // --- Records kept in the document (written at closing) ------------------------------
    virtual void GetUserAddress(ZEBUserAddress& out) { out = mAddress; }
    virtual void SetUserAddress(const ZEBUserAddress& address);       // 'CPTE' 3
    virtual void GetBankRecord(ZEBCompteBanqueInfos& out) { out = mBank; }
    virtual void SetBankRecord(const ZEBCompteBanqueInfos& bank);     // 'CPTE' 2
    // The same, its record written in the account's preferences first; false when that
    // write failed (the record is set all the same).
    bool StoreBankRecord(const ZEBCompteBanqueInfos& bank);
    // Lets the user pick one of the bank record's three contacts; false on cancel.
    virtual bool ChooseBankContact();
    virtual SInt16 GetChosenBankContact() const { return mChosenContact; }
    virtual void GetRemiseInfos(RemiseInfos& out) { out = mListPrefs.remiseInfos; }
    virtual void SetRemiseInfos(const RemiseInfos& infos);            // 'CPTE' 13
    void GetDefaultValues(ZEBCompteDefaultValues& out) override { out = mDefaults; }
    virtual void SetDefaultValues(const ZEBCompteDefaultValues& values);   // 'CPTE' 4
    virtual void GetListPrefs(ZEBCompteListPrefs& out) { out = mListPrefs; }
    virtual void SetListPrefs(const ZEBCompteListPrefs& prefs);       // 'CPTE' 5
    virtual void GetListGroupPrefs(ZEBCompteListGroupPrefs& out) { out = mListGroupPrefs; }
    virtual void SetListGroupPrefs(const ZEBCompteListGroupPrefs& prefs) { mListGroupPrefs = prefs; }
    virtual void GetBilanPrefs(ZEBCompteBilanPrefs& out) { out = mBilanPrefs; }
    virtual void SetBilanPrefs(const ZEBCompteBilanPrefs& prefs) { mBilanPrefs = prefs; }
    virtual void GetAffectationsPrefs(ZEBCompteAffectationsPrefs& out) { out = mAffectationsPrefs; }
    virtual void SetAffectationsPrefs(const ZEBCompteAffectationsPrefs& prefs) { mAffectationsPrefs = prefs; }
    virtual void GetBilanCroisePrefs(ZEBCompteBilanCroisePrefs& out) { out = mBilanCroisePrefs; }
    virtual void SetBilanCroisePrefs(const ZEBCompteBilanCroisePrefs& prefs) { mBilanCroisePrefs = prefs; }
    virtual void GetFiltresPrefs(ZEBCompteFiltresPrefs& out) { out = mFiltresPrefs; }
    virtual void SetFiltresPrefs(const ZEBCompteFiltresPrefs& prefs) { mFiltresPrefs = prefs; }
    virtual void GetTresorPrefs(ZEBCompteTresorPrefs& out) { out = mTresorPrefs; }
    virtual void SetTresorPrefs(const ZEBCompteTresorPrefs& prefs) { mTresorPrefs = prefs; }
    virtual void GetTitresPrefs(ZEBCompteTitresPrefs& out) { out = mTitresPrefs; }
    virtual void SetTitresPrefs(const ZEBCompteTitresPrefs& prefs) { mTitresPrefs = prefs; }
    virtual void GetInternetPrefs(ZEBCompteInternetPrefs& out) { out = mInternetPrefs; }
    virtual void SetInternetPrefs(const ZEBCompteInternetPrefs& prefs) { mInternetPrefs = prefs; }
    // The same, and its record written in the account's preferences at once.
    void StoreInternetPrefs(const ZEBCompteInternetPrefs& prefs);
    virtual void GetNotesPrefs(ZEBCompteNotesPrefs& out) { out = mNotesPrefs; }
    virtual void SetNotesPrefs(const ZEBCompteNotesPrefs& prefs) { mNotesPrefs = prefs; }
    virtual void GetScheduleSettings(ZEBCompteEcheancierPrefs& out) { out = mSchedule; }
    virtual void SetScheduleSettings(const ZEBCompteEcheancierPrefs& settings);  // 'CPTE' 25
    virtual void GetRelevesPrefs(ZEBCompteRelevesPrefs& out) { out = mRelevesPrefs; }
    virtual void SetRelevesPrefs(const ZEBCompteRelevesPrefs& prefs) { mRelevesPrefs = prefs; }

    // --- Lists and settings taken from another account -----------------------------------
    // From the account open on the file, or from the file opened for the copy and closed
    // after it; nothing when it cannot be opened.
    virtual void CopySettingsFromFile(const ZEBCopySettingsOptions& options);
    // Records are copied under their own ids; none that this account has is replaced.
    virtual void CopySettingsFromAccount(ZEBCompte& other, const ZEBCopySettingsOptions& options);
    // The import of the new-account assistant: the same copy, its flags read from the
    // record (which stays as it is).
    virtual void ImportFromAccountFile(const ZEBCompteImportOptions& options);

    // --- Bank texts ---------------------------------------------------------------------
    // "etablissement guichet numeroCompte cleRIB".
    virtual void GetRIBText(StringPtr out);
    // prefixIBAN and the four RIB parts run together, then grouped by four.
    virtual void GetIBANText(StringPtr out);

    // --- Balances -----------------------------------------------------------------------
    virtual MontantSet GetReport();
    virtual void SetReport(const MontantSet& report);        // header written, 'CPTE' 12
    virtual void ReportChanged(const MontantSet& old, const MontantSet& now);
    virtual MontantSet GetTotal();                           // live operations by status
    virtual void SetTotal(const MontantSet& total);          // header written
    virtual MontantSet GetPlusValue();                       // gain of the securities
    // One security over a period, in the account's currency (ZEBCompteTotaux).
    bool GetTitreTotals(const PeriodRec& period, ResID id, TitreTotalValues& out);
    bool GetTitreResults(const PeriodRec& period, ResID id, TitreResults& out, bool planned, bool committed,
                         bool reconciled);
    virtual void PublishPlusValue();                         // 'CPTE' 14
    virtual MontantSet GetStatusTotals();                    // report + total + gain
    // pointe = bank, engage = real (bank + committed), prevu = final (real + planned).
    virtual MontantSet GetBalances();
    virtual bool GetLinkedAccountFile(CPFileSpec&) { return false; }
    // The carried-over amounts plus the total of the account in that file: from the open
    // account of that file, or else from the file's header. False for a file that is no
    // account or cannot be read (a read error is shown).
    virtual bool GetAccountFileBalance(const CPFileSpec& spec, MontantSet& out);
    virtual ExtMontant GetAllSides() const { return mAllSides; }
    virtual void ResetAllSides() { mAllSides.Init(); }
    virtual ExtMontant GetReconciledSides() const { return mReconciledSides; }
    virtual void ResetReconciledSides() { mReconciledSides.Init(); }
    // What deferred-debit cards will still take from the account, as a positive
    // amount (0 when their operations add up to a credit).
    virtual double GetCardOutstanding() const;

    // --- Automatic and predefined operations, opening events ----------------------------
    // Empties the list, then fills it in order with what is due up to limit: the
    // occurrences of the automatic operations, the generated operations to commit, the
    // transfer events and the refresh of the quotes. Nothing stored changes, except the
    // bookkeeping of the generated operations.
    virtual void ListDueAutoOperations(UInt8 flag, CPDate limit, ZEBOpenEvents& events);
    // The opening-events dialog (installed by the interface, ZEBGetCompteDialogs); the
    // user marks events deleted or postponed. True when confirmed; false without one.
    virtual bool ShowOpenEvents(ZEBOpenEvents& events);
    // Applies every event of the list inside one batch of changes ('CPTE' 20 ... 21).
    virtual void GenerateAutoOperations(const ZEBOpenEvents& events);
    // Lists, shows and applies the events; at opening only when GetAutoGenerate.
    virtual void CheckOpenEvents(bool atOpening, CPDate limit);
    // Builds the occurrence at the record's next date into op, which holds the
    // account's defaults. False when the amount formula cannot be evaluated (the user
    // is told; op's amount is then 0).
    virtual bool MakeOperationFromAuto(const OperationAuto& record, ResID id, Operation& op, OpStatus status,
                                       bool interactive);
    // The lists of predefined sub-operation ids of the automatic ('AUSO') and predefined
    // ('PDSO') operations, by the operation's id; a missing list reads empty (false).
    virtual bool GetAutoSousOps(ResID id, CPIdArray& out);
    virtual void SetAutoSousOps(ResID id, ConstStr255Param name, const CPIdArray& ids);
    virtual bool GetPredSousOps(ResID id, CPIdArray& out);
    virtual void SetPredSousOps(ResID id, ConstStr255Param name, const CPIdArray& ids);
    // Builds into out a sub-operation of parent from the predefined sub-operation id
    // (out's amount on entry is the sub-operation's own, for the formulas). False when
    // the record is missing, the user cancels the amount or the formula fails.
    virtual bool ApplyPredefinedSousOps(ResID predefinedId, const Operation& parent, SousOperation& out);
    // One sub-operation per predefined id, each built on the operation read again and
    // added; true when at least one was added.
    virtual bool AddSousOperationsFromPredefined(UInt32 operationId, const CPIdArray& ids);

    // --- Operation and sub-operation store ---------------------------------------------
    // Whether a change may be made: every account allows all. A lock date stored in the
    // file (GetLockDate) is kept and reported to the group but never refuses a change;
    // the refusals below serve an account that answers false.
    virtual bool CanAddOperation(const Operation&) { return true; }
    virtual bool CanModifyOperation(const Operation&, const Operation&) { return true; }
    virtual bool CanDeleteOperation(const Operation&) { return true; }
    virtual UInt16 CountOperations();
    // Appends the operation; fills its head and, unless kept, its number. 'CPTE' 6.
    // Every failure comes out as CPException.
    virtual void AddOperation(Operation& op, UInt32& outId, bool keepNumber = false) = 0;
    // The number the next addition gives an operation that keeps none of its own.
    UInt32 NextOperationNumber() { return UInt32(HeaderInfos().autoIncrement) + 1; }
    // Whether one more operation fits: numbers and the count are 16 bits, and numbers are
    // never given twice, so an account takes 32,767 additions in its life.
    bool HasRoomForOperation() { return NextOperationNumber() < 0xFFFF && CountOperations() < 0xFFFF; }
    virtual void ModifyOperation(UInt32 id, Operation& op) = 0;           // 'CPTE' 7
    // Deletes its live sub-operations ('CPTE' 11 each), then the operation ('CPTE' 8).
    virtual void DeleteOperation(UInt32 id) = 0;
    // Ids the store did not give for an operation throw CPException 351/12.
    virtual void GetOperation(UInt32 id, Operation& out) = 0;
    // Only the fields named read (a sort's keys); the store's own form reads no others.
    virtual void GetOperationFields(UInt32 id, const OperationFields& fields, Operation& out)
    {
        (void)fields;
        GetOperation(id, out);
    }
    // A hint that those fields of the operation are read soon (a sort reads many in turn).
    virtual void ForeseeOperationFields(UInt32 id, const OperationFields& fields)
    {
        (void)id;
        (void)fields;
    }
    virtual bool FirstOperation(Operation& out, UInt32& outId) = 0;
    virtual bool NextOperation(Operation& out, UInt32& id) = 0;
    virtual bool GetNthOperation(UInt32 n, Operation& out, UInt32& outId);
    virtual bool FindOperationByDataID(DataID number, Operation& out, UInt32& outId);
    // Asks the open operations list to show the operation; false without one.
    virtual bool RevealOperation(UInt32 id, bool flag);
    virtual void AddSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId) = 0;   // 'CPTE' 9
    virtual void ModifySousOperation(UInt32 operationId, SousOperation& sop, UInt32 id) = 0;    // 'CPTE' 10
    virtual void DeleteSousOperation(UInt32 operationId, UInt32 id) = 0;                        // 'CPTE' 11
    // A deletion taken back where it was made, written in place (no room needed): the
    // deleted record at id, of the same number as record, live again as record under
    // its id ('CPTE' 6, and 9 for a sub-operation of the operation). False, nothing
    // changed, when the slot holds no such record; the base keeps no slots.
    virtual bool ReviveOperation(UInt32 id, const Operation& record);
    virtual bool ReviveSousOperation(UInt32 operationId, UInt32 id, const SousOperation& record);
    virtual void GetSousOperation(UInt32 id, SousOperation& out) = 0;
    virtual bool FirstSousOperation(DataID operationNumber, SousOperation& out, UInt32& outId) = 0;
    virtual bool NextSousOperation(DataID operationNumber, SousOperation& out, UInt32& id) = 0;
    virtual bool FirstSousOperationOf(const Operation& op, SousOperation& out, UInt32& outId);
    virtual bool NextSousOperationOf(const Operation& op, SousOperation& out, UInt32& id);
    virtual bool FindSousOperationByDataID(UInt32 operationId, DataID number, SousOperation& out, UInt32& outId);
    virtual ZEBCompteTotaux* GetTotaux() const { return mTotaux.get(); }
    // A committed operation of a mode of card type (2 or 3) whose debit is deferred.
    virtual bool IsDeferredCardOperation(const Operation& op);
    virtual bool GetLastReconciledDate(CPDate& out);
    // The schedule's one walk over the live operations, in their order: each operation
    // not reconciled whose amount passes the operation thresholds of settings appended
    // as an item (type 1, compteID 0) when withOperations; answers the latest reconciled
    // date as GetLastReconciledDate does (false when none is reconciled).
    virtual bool WalkScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                        std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled);
    // WalkScheduleOperations' items in the schedule's order with their keys (account left
    // out), as the account keeps them (null without operations); false when it keeps
    // none.
    virtual bool WalkOrderedScheduleOperations(const ZEBCompteEcheancierPrefs&, bool,
                                               std::shared_ptr<const ZEBEcheancierRun>&, CPDate&, bool&)
    {
        return false;
    }
    // What a live operation moving a security (isATitre set) brings to its holding.
    struct SecurityMove {
        ResID titre;
        OpStatus status;
        double quantity;
        double montant;
    };
    // Every one of them in the walk's order, the others passed over without being read
    // whole (the visitor changes nothing in the account).
    virtual void ForEachSecurityMove(const std::function<void(const SecurityMove&)>& visit);
    // Whether an operation of this amount passes the operation thresholds.
    static bool PassesOperationThresholds(const ZEBCompteEcheancierPrefs& settings, double amount)
    {
        return std::fabs(amount) >= 0.0001 && ((settings.hasSeuilOpPositif && amount > settings.seuilOpPositif) ||
                                               (settings.hasSeuilOpNegatif && amount < -settings.seuilOpNegatif));
    }
    // A new item made the item (type 1) of an operation not reconciled; label a
    // length-prefixed text (its first 31 characters taken), none when null.
    static void MakeOperationItem(DataID id, CPDate date, CPDate datePointe, OpStatus status, double amount,
                                  const unsigned char* label, ZEBUserEcheancierItem& item);
    // Whether a reconciled date found falls on a later day than the last one kept (the
    // first found always does).
    static bool IsLaterReconciledDay(CPDate date, CPDate last, bool found);
    virtual bool IsReconciledUpToLastDate();
    virtual bool IsReconciledUpTo(CPDate date);

    // A batch of changes: 'CPTE' 20 ... 21; each call sends its message.
    virtual void BeginChanges();
    virtual void EndChanges();
    // A batch of additions: while only records newer than the file's header are written,
    // the header's write waits for the batch's end (a kill meanwhile leaves a header the
    // opening recomputes). Nested calls pair up.
    virtual void BeginHeaderBatch() {}
    virtual void EndHeaderBatch() {}
    // A change of several records that goes whole, or not at all, whatever the moment a
    // kill falls (an operation with its sub-operations deleted, added back or changed):
    // the records it writes are kept as they were until its end, and an opening that
    // finds it unfinished puts them back. Nested calls pair up; the outermost end
    // closes it, also after a failure.
    virtual void BeginWholeChange() {}
    virtual void EndWholeChange() {}
    // Inside a whole change of this account: the other account's writes belong to it
    // too, until its outermost end, which commits both at once (a transfer's
    // counterpart). Throws, before the other account is written, when that cannot be
    // prepared (a full disk).
    virtual void JoinWholeChange(ZEBCompte& /*other*/) {}
    // At the end of the outermost whole change that others joined, before it ends: the
    // change committed in every account at once; throws when it cannot be (a full disk),
    // so that the action takes its steps back before the change ends.
    virtual void CommitWholeChange() {}
    // Inside a whole change of this account, before an event (its id and name) is posted
    // into a closed account's file: the event goes with the change, taken away at that
    // account's opening when the change did not commit. Throws, before the event is
    // posted, when that cannot be prepared (a full disk).
    virtual void NoteWholeChangeEvent(const CPFileSpec& /*account*/, ResID /*id*/, const PString& /*name*/) {}
    // The whole change under way is not to be committed at its end (its steps could not
    // be taken back): at its end what it wrote is put back from its records, in memory
    // and in the files, or, when the files refuse that, by the next openings.
    virtual void RefuseWholeChange() {}

    // --- References to categories, allocations, modes, securities, cheque books and
    // destinations -------------------------------------------------------------------------
    // Replace: every record of the account that carries the old id gets the new one
    // (0: none), each rewritten record sending its own message; nothing when the set
    // does not hold the old id. Rename: onto the name of another record of the set,
    // the record is merged into that one (its references moved, the record removed);
    // onto its own name, nothing. Forget: Replace by none.
    virtual void ReplaceCategorie(ResID oldId, ResID newId);
    virtual void RenameCategorie(ResID id, ConstStr255Param name);
    virtual void ForgetCategorie(ResID id);
    // The account's record matching a master record of the group by name (a former
    // name first renames the account's record of that name): its id, after taking the
    // master's data when overwrite; created under the master's name when create;
    // 0 otherwise.
    virtual ResID UpdateCategorieFromGroup(ZEBCompteGroup* group, ResID masterId, ConstStr255Param formerName,
                                           bool create, bool overwrite);
    // The group's (or the other account's) record of the same name: its id, after
    // taking this record's data when overwrite (the group only); created when create;
    // 0 otherwise.
    virtual ResID CopyCategorieToGroup(ZEBCompteGroup* group, ResID id, bool create, bool overwrite);
    virtual ResID CopyCategorieToAccount(ResID id, ZEBCompte* other, bool create);
    virtual void ReplaceAffectation(ResID oldId, ResID newId);
    virtual void RenameAffectation(ResID id, ConstStr255Param name);
    virtual void ForgetAffectation(ResID id);
    virtual ResID UpdateAffectationFromGroup(ZEBCompteGroup* group, ResID masterId, ConstStr255Param formerName,
                                             bool create, bool overwrite);
    virtual ResID CopyAffectationToGroup(ZEBCompteGroup* group, ResID id, bool create, bool overwrite);
    virtual ResID CopyAffectationToAccount(ResID id, ZEBCompte* other, bool create);
    virtual void ReplaceMode(ResID oldId, ResID newId);
    virtual void RenameMode(ResID id, ConstStr255Param name);
    virtual void ForgetMode(ResID id);
    // Payment modes never take data from the other side once they exist; a mode made
    // on the other side has no cheque book, destination nor card details.
    virtual ResID UpdateModeFromGroup(ZEBCompteGroup* group, ResID masterId, ConstStr255Param formerName, bool create);
    virtual ResID CopyModeToGroup(ZEBCompteGroup* group, ResID id, bool create);
    virtual ResID CopyModeToAccount(ResID id, ZEBCompte* other, bool create);
    virtual void ReplaceTitre(ResID oldId, ResID newId);
    virtual void RenameTitre(ResID id, ConstStr255Param name);
    virtual void ForgetTitre(ResID id);
    virtual void ReplaceChequier(ResID oldId, ResID newId);
    virtual void RenameChequier(ResID id, ConstStr255Param name);
    virtual void ForgetChequier(ResID id);
    virtual void ReplaceTarget(ResID oldId, ResID newId);
    virtual void RenameTarget(ResID id, ConstStr255Param name);
    virtual void ForgetTarget(ResID id);
    // The date on which the bank books an operation dated date under a debit or
    // credit rule: shifted by days (kind 1) or deferred to a day of a later month
    // (kind 2; day -1: the month's last working day); the date itself otherwise.
    virtual CPDate ComputeModeDate(CPDate date, const ModeTypeInfo& rule);
    // The bank date of the mode's debit (side 0) or credit (side 1) rule; the date
    // itself when the rule is off. False, with the date, when the mode is missing.
    virtual bool GetModeDate(CPDate date, ResID modeId, UInt8 side, CPDate& outDate);
    // The bank date of a card's debit (or credit) under the mode's rule; false for mode
    // 0 or a missing mode.
    bool GetDeferredDebitDate(CPDate date, ResID modeId, bool credit, CPDate& outDate)
    {
        return modeId != 0 && GetModeDate(date, modeId, credit ? 1 : 0, outDate);
    }
    // The account file a destination leads to ('CPT2' or 'CPT3'); when it has moved
    // and interactive, the user is asked where it is.
    virtual bool ResolveTransferTarget(const CompteTarget& target, ConstStr255Param name, CPFileSpec& outFile,
                                       bool interactive);
    // The first destination (in DEST order) that leads to the account file; the user is
    // asked about moved files only when interactive.
    virtual bool FindTransferTargetOfAccount(const CPFileSpec& accountFile, ResID& outId, bool interactive);

    // Usage tests: whether something of the account names the record. Each first puts
    // the account's name into outName (when given), whatever the answer. Categories,
    // allocations and modes count every record that Replace rewrites (operations,
    // sub-operations, default values, predefined and automatic operations, bank-label
    // rules), so that a deletion never clears them unseen.
    bool IsCategoryUsed(ResID id, StringPtr outName = nullptr);
    bool IsAffectationUsed(ResID id, StringPtr outName = nullptr);
    bool IsModeUsed(ResID id, StringPtr outName = nullptr);
    // A live securities operation moves the security.
    bool IsTitreUsed(ResID id, StringPtr outName = nullptr);
    // A payment mode that does not ask for its cheque book is bound to it.
    bool IsChequierUsed(ResID id, StringPtr outName = nullptr);
    // A mode that does not ask for its destination, an automatic or predefined
    // operation, or a live operation names the destination.
    bool IsTargetUsed(ResID id, StringPtr outName = nullptr);
    // Destinations that lead to the same account file as an earlier one are merged
    // into it and removed once nothing names them.
    void MergeDuplicateTargets();

    // --- Schedule alerts ------------------------------------------------------------------
    // Appends the account's alerts (compteID left for the caller): the operations not
    // reconciled whose amount passes a threshold, then the occurrences of its automatic
    // operations still to come up to the schedule's horizon that pass it (planned, no
    // id, the automatic operation's id in extra; ZEBCompteForecast counts them), then the
    // crossings of the balance thresholds on the real-balance curve, then those of the
    // final-balance curve with those occurrences not already listed.
    virtual void GetScheduleItems(CPArray_T<ZEBUserEcheancierItem>& items);
    // The same items appended to a vector (the items already there are not looked at).
    virtual void AppendScheduleItems(std::vector<ZEBUserEcheancierItem>& items);
    // The same items in the schedule's order (the balance alerts, then the operations'),
    // with their keys (account left out) appended to keys; with shared, the operations'
    // items are given there as the account keeps them instead (null when none). False,
    // the items appended as AppendScheduleItems gives them and no key, when the account
    // keeps no ordered walk.
    virtual bool AppendOrderedScheduleItems(std::vector<ZEBUserEcheancierItem>& items,
                                            std::vector<ZEBEcheancierKey>& keys,
                                            std::shared_ptr<const ZEBEcheancierRun>* shared);
    // A number renewed at every change that may change those items (its 'CPTE' messages
    // that ZEBReachesSchedule names), never given to another account.
    UInt64 GetScheduleStamp() const { return mScheduleStamp; }
    // Whether those items are still what its opening found: nothing that reaches them
    // changed since, and none depends on the day (it has no automatic operation).
    bool ScheduleKeptSinceOpened();
    // When its file last changed (0 when not known).
    virtual CPDate GetLastFileChange() const { return 0; }

    // --- VAT, cheque numbers, line colours, formula values ------------------------------
    // The VAT part of amount at the rate of the 'TVA ' record (0 without one): added to
    // the amount, or included in it.
    virtual double ComputeVATAmount(ResID rateId, bool added, double amount);
    // The cheque book of a payment mode (the user chooses one when the mode asks for
    // it) and its next number.
    virtual bool GetModeNextChequeNumber(ResID modeId, ResID& outChequierId, StringPtr outNumber, SInt32 value);
    // The next number of the book, 7 characters with the prefix in front; "???????" for
    // a used-up book.
    virtual bool GetNextChequeNumber(ResID chequierId, StringPtr outNumber);
    // Moves the book past the number (or onto it when reuse), asking for a new book
    // when it is used up.
    virtual bool UseChequeNumber(ResID chequierId, ConstStr255Param number, bool reuse);
    // The 1-based position of the number in the book; false when it is not one of its.
    virtual bool ParseChequeNumber(ResID chequierId, ConstStr255Param number, SInt16* outPosition);
    // Starts the book again at the number (as its second cheque) through its dialog.
    virtual bool RestartChequier(ResID chequierId, ConstStr255Param number);
    // The first live operation, in file order, with that exact cheque number.
    virtual bool FindOperationByChequeNumber(ConstStr255Param number, UInt32& outId, UInt32 skipId);
    virtual bool IsChequeNumberOfChequier(ResID chequierId, ConstStr255Param number);
    // Colour of an operation's line for a colour mode (0 none, 1 sign, 2 status,
    // 3 category, 4 payment mode): outColor unchanged when none applies.
    virtual void GetOperationColor(SInt16 colorMode, OpStatus status, ResID categorie, ResID mode,
                                   SInt16 fallbackMode, double amount, CPRGBColor& outColor);
    // Every live operation, in file order, as one line through the layout (whose
    // descriptor is the operations' one), its sub-operations after it when the layout
    // has the column "Nbr de sous-opérations"; a line of titles first when the layout
    // has one.
    virtual void ExportOperationsText(const CPImExStructure& layout, CPFormattedStream& output);
    // One line through the layout: its titles; an operation (true when the layout holds
    // the sub-operations, which then follow it); a sub-operation.
    void WriteTitleLine(const CPImExStructure& layout, CPFormattedStream& output);
    bool WriteOperationLine(const Operation& op, const CPImExStructure& layout, CPFormattedStream& output);
    void WriteSousOperationLine(const SousOperation& sop, const CPImExStructure& layout, CPFormattedStream& output);
    // The same into a new text file (an existing one is replaced), every field of the
    // operations in order, tab-separated, lines ended by CR.
    virtual void ExportOperationsFile(const CPFileSpec& file);
    // The account's formula functions ("SoldeFinal", "NombreOp", the currencies...) and
    // variables ("Banque", "Compte", "NoCompte"); other names go to the group's.
    virtual bool GetFunctionValue(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                                  bool& accepted);
    virtual bool GetVariableValue(ConstStr255Param name, bool mayAsk, StringPtr value);

    // --- Transfers and quotes (the base does the least) ------------------------------------
    // The transfer destination a payment mode gives; none in the base.
    virtual bool GetModeTransferTarget(ResID modeId, ResID& outTarget, SInt32 value, bool interactive);
    // Creates or updates the counterpart of a transfer operation; true when op changed
    // and must be stored again; an action given journals what changes in the other
    // account. Nothing in the base.
    virtual bool PropagateTransfer(UInt32 id, Operation& op, bool negate, bool convert, bool ask, bool mayOpen,
                                   ZEBCompteAction* action = nullptr);
    // The linked automatic operation in the destination account; nothing in the base.
    virtual bool UpdateLinkedAutoOperation(ConstStr255Param name, const OperationAuto* former, OperationAuto& record,
                                           bool ask, bool mayOpen);
    virtual bool DeleteLinkedAutoOperation(ConstStr255Param name, ResID target, ResID linkedId, bool ask,
                                           bool mayOpen);
    // A pending transfer event ('VRMT' record): its date, status and label for the
    // list (the base shows the record's name, dated now); and the application of one
    // neither deleted nor postponed, which removes its record (the base leaves it).
    virtual void DescribeTransferEvent(ResID id, ZEBOpenEvent& event);
    virtual void ApplyTransferEvent(const ZEBOpenEvent& event);

    // --- Securities' prices -------------------------------------------------------------
    // The quotes file: one line per security in display order (name, ISIN code or else
    // SICOVAM, buying and selling prices in the group's number format), tab-separated,
    // ended by CR alone. True when written.
    bool ExportSecuritiesList(const CPFileSpec& file);
    // Reads a quotes file: refused (false) when its first line has fewer than four
    // fields; a line sets the prices and the update date of the security it names when
    // its code column is empty or equals one of the codes; a price that is no number
    // stops the reading (still true).
    bool ImportQuotes(const CPFileSpec& file);
    // The reference of the linked quotes file under the id (kind 1), none without storage.
    std::optional<CPFileReference> InitQuotesFileInfo(ResID id);
    // Reads the linked quotes file again when the settings ask it; false only when the
    // file was found and its reading failed (after the alert).
    virtual bool ReimportLinkedQuotes(const ZEBCompteTitresPrefs& prefs);
    // The first security in display order with that code gets the prices and the date.
    bool SetQuoteByCode(ConstStr255Param code, CPDate date, double buying, double selling);
    // The selling price from the web service; the update date is 0 after a failure or
    // for a security without codes. The service's error text goes to error.
    bool UpdateSecurityQuote(ResID id, PString& error);
    // Every security, with the progress dialog and one message for the failures of
    // securities that have a code.
    void UpdateAllSecurityQuotes();
    // Loads the page the web service gives for the security in the view.
    bool OpenSecurityInfoPage(ResID id, CPWebBrowser& view, PString& error);

    // --- Module windows -----------------------------------------------------------------
    virtual bool AddModule(ZEBCompteModuleLink* module);
    virtual bool RemoveModule(ZEBCompteModuleLink* module);
    virtual bool FindModule(ZEBCompteModuleLink* module, UInt32& outIndex) const;
    // One typed pointer per kind, set by the module itself (null when closed); the
    // balance report has four (index 0 to 3), another index gives null.
    virtual ZEBCompteModuleLink* GetModule(ZEBCompteModuleKind kind, SInt16 index = 0) const;
    // The open operations list shows the page of its balances strip with that figure (1
    // carried forward, 3 capital gains...); false, nothing shown, without an open list.
    virtual bool ShowListFigure(SInt16 figure);
    virtual void SetModule(ZEBCompteModuleKind kind, ZEBCompteModuleLink* module, SInt16 index = 0);
    // The operations list open on the account, or null.
    ZEBCompteModuleLink* GetListModule() const;
    // The operations list imports a statement file (QIF, tab-separated text, XMD or
    // another account file); the flag is the first-file flag of a new account, which
    // also updates the securities' prices. False when the list refused the file, when
    // the import failed with an error (a refused write), or when no list is open, the
    // user told why; a file that holds nothing to import is no failure.
    virtual bool ImportStatementFile(const CPFileSpec& file, bool flag);
    bool LastImportWriteFailed() const { return mImportWriteFailed; }
    UInt32 CountModules() const { return mModules.GetCount(); }
    ZEBCompteModuleLink* GetModuleAt(UInt32 index) const { return mModules.GetObjectAt(index); }

    // --- Statement files next to the account ---------------------------------------------
    // "<file> (Relevés)/Relevés PDF" beside the account file, made when asked.
    virtual bool GetStatementsFolder(CPFileSpec& out, bool create);
    virtual bool GetStatementPDFFile(ConstStr255Param name, CPFileSpec& out);

    // The first-display flag (off when the account opens) as it was; set when asked.
    bool TestAndSetFlag(bool set)
    {
        const bool was = mFirstDisplayDone;
        if (set)
            mFirstDisplayDone = true;
        return was;
    }

    // --- Exchange -----------------------------------------------------------------------
    // The account as XMD text (account/exchange/ZEBCompteXMDWriter.h and
    // ZEBCompteXMDReader.h). ExportXMD asks for the file and writes a whole document,
    // in the older layout ("No pièce", version 2) when asked; WriteXMD writes the
    // "COMPTE" block into an open document at the writer's level, which comes back as
    // it was. ImportXMD checks the file's header and reads it with ReadXMD, which
    // merges the sets and notes by id, appends the operations and sets the account's
    // records at the block's end; true when the whole block was read.
    virtual void ExportXMD(bool olderLayout);
    virtual void WriteXMD(CPStream& stream, SInt16& level, UInt8 charSet, bool olderLayout);
    virtual bool ImportXMD(const CPFileSpec& spec);
    virtual bool ReadXMD(CPStream& stream, UInt8 charSet);
    // As ImportXMD, each operation read whole (with its sub-operations and their notes)
    // gathered into operations, in the file's order, instead of added.
    bool ImportXMDGathering(const CPFileSpec& spec, std::vector<ZEBImportedOperation>& operations);
    // A copy of the account in a new account file at spec (replacing any file there
    // once the copy is whole), its amounts converted into currency (0: none) and its
    // history cut at historyDate (0: none). A copy that fails has been reported and
    // throws the code 0 (a file that cannot be made throws its own error); nothing is
    // then left under the temporary name and a file already at spec stays as it was.
    virtual void CopyInto(const CPFileSpec& spec, CPDialDialog* progress, DeviseCode currency,
                          CPDate historyDate) = 0;

    // --- XML form and SQL schema (account/ZEBCompteTextForms.cpp) -----------------------
    // "COMPTE" under the parent: identity, carried-forward amounts, and the live
    // operations with their sub-operations by field id.
    virtual void WriteXML(CPXMLWriterNode& parent);
    // The save panel ("<name>.txt"), then the table definitions of the account's sets;
    // false when the user cancelled.
    virtual bool ExportText(SInt16 unused = 1);
    virtual bool WriteResourceSetsAsText(CPStream& stream);

    // --- Object model (account/ZEBCompteModelObject.h) ---------------------------------
    // The account's node, made on first use; it lives as long as the account.
    virtual ZEBCompteModelObject& GetModelObject();

    // --- Commands, copies and templates (account/ZEBCompteCommands.cpp) ----------------
    // The account's own commands (5 to 1113); true when the account handles it.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // A copy under a name the user chooses ("<name> - Copie"); failures are shown.
    virtual void SaveDatedCopy();
    // A copy converted to the euro, under a name the user chooses, then opened (and
    // put in the group's entry of the account). Failures propagate.
    virtual void SaveEuroCopy();
    // A copy converted to the currency beside the account file ("Compte[CHF]"), never
    // over another file: a name taken gets " 1", " 2"... Failures propagate.
    virtual void SaveCurrencyCopy(DeviseCode currency, bool updateGroup, bool open);
    // Rewrites the account file with another history date (0 removes it): the account
    // is closed and destroyed, its file opened again. Failures are shown.
    virtual void SetHistoryDate(CPDate date);
    // Fill a letter (after choosing the bank contact) or a bank-details template.
    virtual void WriteLetter();
    virtual void WriteRIB();
    // The template variables of string list 400 (names compared ignoring case and
    // accents); false for any other name.
    virtual bool GetTemplateVariable(ConstStr255Param name, PString& value);
    virtual void AddToGroup();
    virtual void ShowListLine(SInt32 line);

protected:
    explicit ZEBCompte(void* owner);

    // The header in memory form, and its write to the file.
    virtual CompteInfos& HeaderInfos() = 0;
    virtual void WriteHeader() = 0;
    // The container's forgetting of this account (Close).
    virtual void ForgetInContainer() = 0;

    // The header's totals of the live operations once old became now (either absent or
    // deleted); the store writes them with the slot's count in one header write.
    static MontantSet TotalAfterChange(MontantSet total, const Operation* old, const Operation* now);
    // Base steps of the store: sides and messages after the file work.
    virtual void OperationAdded(UInt32 id, const Operation& op);
    virtual void OperationModified(UInt32 id, const Operation& old, const Operation& now);
    virtual void OperationDeleted(UInt32 id, const Operation& op);
    // A record about to be deleted: its small note removed (its window closed without
    // being written back) and its enclosure's reference removed.
    virtual void ForgetOperationNotes(UInt32 id, const Operation& op);
    virtual void ForgetSousOperationNotes(UInt32 operationId, UInt32 id, const SousOperation& sop);

    // Deletes every module window still open on the account.
    void DeleteModules();
    // Reads the named records from the PREF set (missing ones keep their value).
    void ReadNamedRecords();
    void WriteNamedRecords();
    // One named record written in the preferences at once; false when it could not be.
    bool StoreNamedRecord(ResID id, const char* name, const void* record, SInt32 size);
    // Income and expense of every live operation, of the reconciled ones, and the card
    // outstanding, from the operations.
    virtual void RecomputeSides();
    // The same in steps, for a store that reads the fields itself: one addition per
    // live operation after the beginning.
    void BeginSides();
    void AddToSides(double montant, UInt8 status, ResID mode);
    // The sums of a whole walk of the sides given at once; a committed operation's part.
    void SetSides(const ExtMontant& all, const ExtMontant& reconciled)
    {
        mAllSides = all;
        mReconciledSides = reconciled;
    }
    void AddToCardOutstanding(double montant, ResID mode);
    // Attaches the account totals and the set listeners (end of opening).
    void AttachTotals();
    void Broadcast(SInt32 code, void* param)
    {
        if (ZEBReachesSchedule(code))
            mScheduleStamp = NextScheduleStamp();
        NotifyListeners(kZEBCompteMessage, code, param);
    }
    static UInt64 NextScheduleStamp();

    std::unique_ptr<ZEBCompteTotaux> mTotaux;
    bool mOpened = false;
    bool mClosing = false;
    UInt64 mScheduleStamp = NextScheduleStamp();
    UInt64 mOpenedScheduleStamp = 0;   // as the opening left it
    bool mImportWriteFailed = false;   // the last statement import's write was refused

private:
    class SetsListener : public CPListener {
    public:
        explicit SetsListener(ZEBCompte& account) : mAccount(account) {}
        void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    private:
        ZEBCompte& mAccount;
    };

    void* mOwner;
    SInt16 mPrefsTab = 2;   // "Compte", the first tab
    SInt16 mChosenContact = 0;
    SInt32 mBatchDepth = 0;
    bool mFirstDisplayDone = false;
    ExtMontant mAllSides;
    ExtMontant mReconciledSides;
    // Counted on first use after a change of the payment modes (a cache).
    mutable double mCardOutstanding = 0;
    std::map<ResID, bool> mDeferredModes;   // during a recomputation of the sides
    mutable bool mCardOutstandingValid = false;

    ZEBCompteBanqueInfos mBank;
    ZEBCompteDefaultValues mDefaults;
    ZEBUserAddress mAddress;
    ZEBCompteListPrefs mListPrefs;
    ZEBCompteListGroupPrefs mListGroupPrefs;
    ZEBCompteBilanPrefs mBilanPrefs;
    ZEBCompteAffectationsPrefs mAffectationsPrefs;
    ZEBCompteBilanCroisePrefs mBilanCroisePrefs;
    ZEBCompteFiltresPrefs mFiltresPrefs;
    ZEBCompteTresorPrefs mTresorPrefs;
    ZEBCompteTitresPrefs mTitresPrefs;
    ZEBCompteInternetPrefs mInternetPrefs;
    ZEBCompteNotesPrefs mNotesPrefs;
    ZEBCompteEcheancierPrefs mSchedule;
    ZEBCompteRelevesPrefs mRelevesPrefs;

    CPObjectArray_T<ZEBCompteModuleLink> mModules{5};
    ZEBCompteModuleLink* mTypedModules[14] = {};
    SetsListener mSetsListener{*this};
    std::unique_ptr<ZEBCompteModelObject> mModelObject;
};

// Brackets a batch of changes of an account ('CPTE' 20 and 21), also on exceptions. The
// header a new operation rewrites waits for the batch's end (BeginHeaderBatch: the one
// on disk asks the opening for a recomputation meanwhile), so a batch of additions
// writes it twice, whatever their number.
class ZEBCompteChangesGuard {
public:
    explicit ZEBCompteChangesGuard(ZEBCompte& account) : mAccount(account)
    {
        mAccount.BeginChanges();
        mAccount.BeginHeaderBatch();
    }
    ~ZEBCompteChangesGuard()
    {
        try {
            mAccount.EndHeaderBatch();
        } catch (...) {
            // The header on disk asks for a recomputation; the next change writes it.
        }
        mAccount.EndChanges();
    }
    ZEBCompteChangesGuard(const ZEBCompteChangesGuard&) = delete;
    ZEBCompteChangesGuard& operator=(const ZEBCompteChangesGuard&) = delete;

private:
    CPDateZoneHold mZone;   // the time zone read once for the batch's dates
    ZEBCompte& mAccount;
};

// Brackets a whole change of an account (BeginWholeChange), also on exceptions.
class ZEBCompteWholeChange {
public:
    explicit ZEBCompteWholeChange(ZEBCompte& account) : mAccount(account) { mAccount.BeginWholeChange(); }
    ~ZEBCompteWholeChange() { mAccount.EndWholeChange(); }
    ZEBCompteWholeChange(const ZEBCompteWholeChange&) = delete;
    ZEBCompteWholeChange& operator=(const ZEBCompteWholeChange&) = delete;

private:
    ZEBCompte& mAccount;
};

// What an account's opening calls last, before anything reads or changes the account
// (not for a copy opened without its hooks): the parts above it settle their own files
// that follow the account, as the account holds it after a kill. None until set.
using ZEBCompteOpenedHook = void (*)(ZEBCompte& account);
void ZEBSetCompteOpenedHook(ZEBCompteOpenedHook hook);
ZEBCompteOpenedHook ZEBGetCompteOpenedHook();

// The text of an IBAN grouped by four: a space after characters 4, 8 ... 28 when more
// follow, none after.
void ZEBGroupIBAN(ConstStr255Param compact, StringPtr out);
