// ZEBUserAccounts: the accounts of the group, through the entries of its accounts set
// ('CPTE'): where the account files lie (file references kept in the group's storage,
// resolved at most once per open group), the open account documents of the group,
// adding, removing and relocating accounts, the inclusion of each account in the
// group's modules, the figures cached in an entry when its account closes (with its
// schedule events, 'CEVT') and the currency of each account.
//
// It is the group's (ZEBUserPreferences owns one and answers through it), and reaches
// everything through the group: its sets, its file references, its container's open
// accounts. Positions are 1-based in the accounts set's order. The group broadcasts
// 'USER' 5 (an account added: its CPFileSpec), 6 (removed: the entry's 16-bit id) and 9
// (a module flag changed: ZEBUserModuleFlagMessage).
#pragma once

#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/files/CPFileSpec.h"
#include "core/collections/CPObjectArray_T.h"
#include "core/text/PString.h"
#include "records/UserCompte.h"
#include "records/ZEBUserEcheancierItem.h"

class ZEBGroupAccount;
class ZEBUserComptesEventsSet;
class ZEBUserComptesSet;
class ZEBUserCurrencies;
class ZEBUserPreferences;

// A document's name as the user reads it: a file name without ".zebgroupe" or
// ".zebcompte" (an account's entry keeps its file's name).
PString ZEBDocumentDisplayName(ConstStr255Param fileName);

#pragma pack(push, 2)
struct ZEBUserModuleFlagMessage {
    SInt16 position;
    UInt8 module;
    UInt8 value;
};
// One resolved account file: the entry's id and where its file is.
struct ZEBUserComptesFileSpec {
    ResID id;
    CPFileSpec file;
};
#pragma pack(pop)
static_assert(sizeof(ZEBUserModuleFlagMessage) == 4);

// Module numbers of the group's windows and reports.
enum : SInt16 {
    kUserModuleAll = 0,          // every report flag
    kUserModuleBalances = 3,
    kUserModuleCashFlow = 4,
    kUserModuleBilan = 5,
    kUserModuleFilters = 6,
    kUserModulePortfolio = 7,
    kUserModuleBudget = 8,
    kUserModuleSchedule = 9,
    kUserModuleBackup = 11,
    kUserModuleNever = 22,
};

class ZEBUserAccounts {
public:
    explicit ZEBUserAccounts(ZEBUserPreferences& group) : mGroup(group) {}
    ZEBUserAccounts(const ZEBUserAccounts&) = delete;
    ZEBUserAccounts& operator=(const ZEBUserAccounts&) = delete;

    // --- Entries ----------------------------------------------------------------------
    SInt16 CountAccounts();
    bool GetAccountIdAt(SInt16 position, ResID& outId);
    bool GetAccountPosition(ResID id, SInt16& outPosition);
    bool ReadAccountEntry(SInt16 position, UserCompte& out);
    bool WriteAccountEntry(SInt16 position, const UserCompte& entry);

    // --- Files and documents ------------------------------------------------------------
    // The entry's file: through its reference, else a file of the entry's name next to
    // the group file, else (when ask) from the user. An entry whose file was found
    // under another name takes that name, unless another entry has it.
    bool ResolveAccountFile(SInt16 position, CPFileSpec& out, bool ask);
    // The open document of the entry's file (not one that is closing).
    bool FindOpenAccount(SInt16 position, ZEBGroupAccount*& out, bool ask);
    bool FindAccountPosition(ZEBGroupAccount* account, SInt16& outPosition);
    bool FindAccountByFileSpec(const CPFileSpec& file, SInt16& outPosition);
    bool GetAccountIdOf(ZEBGroupAccount* account, ResID& outId);
    bool FindOpenAccountByFile(const CPFileSpec& file, ZEBGroupAccount*& out);
    bool FindOpenAccountById(ResID id, ZEBGroupAccount*& out, bool ask);
    // The container opens (or brings forward) the account of the file; null when not.
    ZEBGroupAccount* OpenAccountFile(const CPFileSpec& file);
    // The entry's account, shown when it is open already, else opened from the file
    // the group resolves (asking the user once at most); null when none.
    ZEBGroupAccount* OpenAccount(SInt16 position);
    // A new entry for the file, under id (0: a new one), with the entry defaults and a
    // reference to the file; 'USER' 5. The new position, 0 (nothing added) when the
    // reference or the entry cannot be stored.
    SInt16 AddAccount(const CPFileSpec& file, ResID id);
    // Removes the entry (its schedule events go with it), its reference and its
    // resolved file; 'USER' 6.
    void RemoveAccount(SInt16 position);
    // The entry's account file is now this one.
    void RelocateAccount(SInt16 position, const CPFileSpec& file);
    // The resolved file of every entry that resolves.
    UInt32 FillAccountFileList(CPArray_T<CPFileSpec>& list, bool ask);
    // Every open document of the group, in entry order.
    UInt32 FillOpenAccountList(CPObjectArray_T<ZEBGroupAccount>& list);
    // The open panel for an account file: "Veuillez indiquer le compte :".
    bool ChooseAccountFile(CPFileSpec& out);
    // One line per entry (its file's name, empty when it does not resolve); the chosen
    // entry's id.
    bool ChooseAccountEntry(ConstStr255Param prompt, ResID& outId);

    // --- Modules ----------------------------------------------------------------------
    SInt16 CountModuleAccounts(SInt16 module);
    bool GetModuleAccountAt(SInt16 index, SInt16 module, SInt16& outPosition);
    // The positions of the accounts the module includes, in one walk of the list.
    std::vector<SInt16> GetModuleAccountPositions(SInt16 module);
    bool GetModuleFlag(SInt16 position, SInt16 module);
    bool GetModuleFlagOf(ZEBGroupAccount* account, SInt16 module);
    // True when the flag changed (entry written, 'USER' 9); modules 0, 1, 2, 10, 18 to
    // 20, 22 and above 25 have no flag of their own.
    bool SetModuleFlag(SInt16 position, SInt16 module, bool value);
    bool SetModuleFlagOf(ZEBGroupAccount* account, SInt16 module, bool value);
    // True when every account of the module is open (and when the module has none).
    bool AreModuleAccountsOpen(SInt16 module);
    void OpenModuleAccounts(SInt16 module);

    // --- Figures cached in the entry ----------------------------------------------------
    // From an account that finished opening, at that position: its balances, dates,
    // currency, password verifier, type, owner, bank, card outstanding and schedule
    // events. Failures leave the entry as it was.
    void StoreAccountSummary(ZEBGroupAccount* account, SInt16 position);
    // Every closed account whose entry's figures lag its file (the container tells) is
    // opened and closed again, which sums it up; protected accounts are left alone.
    void RefreshLaggingSummaries();
    // Whether a closed account's figures are hidden: the entry has a password that is
    // not exactly the group's name.
    static bool IsEntryProtected(const UserCompte& entry, ConstStr255Param groupName);
    // The same for the entry at a position, against the group's name.
    bool IsAccountProtected(SInt16 position);

    // --- Currencies of the accounts -------------------------------------------------------
    ResID GetAccountCurrencyId(SInt16 position);
    ResID GetAccountCurrencyIdOf(ZEBGroupAccount* account);
    void SetAccountCurrencyIdOf(ZEBGroupAccount* account, ResID id);
    DeviseCode GetAccountCurrency(SInt16 position);
    DeviseCode GetDocumentCurrency(ZEBGroupAccount* account);
    // Records the account's currency in its entry: code 0 is the reference (id 1); a
    // code the group lacks gets a new currency record (rate 1, base 1).
    void SetAccountCurrency(ZEBGroupAccount* account, DeviseCode code);

    // Forgets every resolved file.
    void ForgetResolvedFiles() { mResolved.RemoveAll(); }

    // What the cache keeps of an account's schedule items: those dated from the first
    // of the month a year before today, at most kZEBMaxCachedScheduleItems of them (the
    // nearest to today), in the account's order.
    static CPArray_T<ZEBUserEcheancierItem> ItemsToCache(const CPArray_T<ZEBUserEcheancierItem>& items, CPDate today);

private:
    ZEBUserComptesSet& Comptes() const;
    ZEBUserComptesEventsSet& Events() const;
    ZEBUserCurrencies Currencies() const;
    bool FindResolved(ResID id, UInt32& outIndex);
    void SetResolved(ResID id, const CPFileSpec& file);
    static Boolean* ModuleFlag(UserCompte& entry, SInt16 module);
    void StoreScheduleEvents(ZEBGroupAccount& account, ResID id, const UserCompte& entry);
    // The account's events record is there, current, named so and holds those items.
    bool HoldsScheduleEvents(ResID id, ConstStr255Param name, const CPArray_T<ZEBUserEcheancierItem>& items);
    // The account's events record is there, current, named so, and was written after
    // the account's file last changed, in today's month (on today when it holds as many
    // items as it may).
    bool EventsWrittenSince(ResID id, ConstStr255Param name, CPDate changed, CPDate today);

    ZEBUserPreferences& mGroup;
    CPArray_T<ZEBUserComptesFileSpec> mResolved{5};
};
