// ZEBUserComptes: the group module that lists the group's accounts (module number 2,
// window and module id 1014, kind 'eGrp'): one line per account entry under title
// lines that group them by one of five modes, and a last line with the global total.
// It adds, removes, opens, closes, edits and reveals accounts, imports and exports the
// group, copies the lines and prints them. Its views (ZEBUserComptesListView.h) give
// it their addresses while they live.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/collections/CPBroadcastArray_T.h"
#include "modules/base/ZEBUserModule.h"
#include "records/UserCompte.h"
#include "records/prefs/ZEBUserPrefs.h"

class CPListHeaderView;
class ZEBUserComptesDisplayView;
class ZEBUserComptesHeader;
class ZEBUserComptesListView;

#pragma pack(push, 2)
// A line: an account (its entry id), a group title (id 0) or the total (id 0, no title).
struct ZEBUserComptesItem {
    Str255 title;
    SInt16 compteId;
};
#pragma pack(pop)
static_assert(sizeof(ZEBUserComptesItem) == 258);

constexpr OSType kZEBUserComptesKind = 'eGrp';
constexpr SInt16 kZEBUserComptesModuleId = 1014;
constexpr UInt8 kZEBUserComptesModuleNumber = 2;
// The module's font changed ('CPTS' 1).
constexpr OSType kZEBUserComptesMessage = 'CPTS';

enum : UInt8 {
    kComptesPersonalOrder = 0,
    kComptesByType = 1,
    kComptesByCurrency = 2,
    kComptesByHolder = 3,
    kComptesByBank = 4,
};

enum : CPCommand {
    kZEBAddExistingAccountCommand = 2000,
    kZEBAccountInfoCommand = 2001,
    kZEBRevealAccountCommand = 2003,
    kZEBOpenAccountsCommand = 2005,
    kZEBCloseAccountsCommand = 2006,
    kZEBRemoveAccountsCommand = 2007,
    kZEBSendBalancesCommand = 2025,
    kZEBPhoneSyncCommand = 2032,
    kZEBRepairAccountCommand = 3032,
    kZEBFirstSortModeCommand = 2200,   // to 2204
    kZEBGroupWindowCommand = 9310,
};

class ZEBUserComptes : public ZEBUserModule {
    static inline std::function<void(ZEBUserPreferences&)> sSendBalancesAssistant;

public:
    explicit ZEBUserComptes(ZEBUserPreferences* group);
    ~ZEBUserComptes() override;

    OSType GetKind() override { return kZEBUserComptesKind; }
    CPBroadcastArray_T<ZEBUserComptesItem>& GetItems() { return mItems; }
    ZEBUserComptesItem GetItem(UInt32 index) const { return mItems.GetItem(index); }
    ZEBUserComptesHeader* GetHeader() const { return mHeader.get(); }

    // Opens the window (an own one when none is given), defines the columns and builds
    // the lines in the stored grouping.
    virtual void Install(CPWindow* window);
    virtual void SetSortMode(UInt8 mode);
    UInt8 GetSortMode() const { return mPrefs.sortOrder; }
    void SetCurrency(DeviseCode code) override;
    DeviseCode GetCurrency() override;

    // The lines: ClearItems then BuildItems replace the base's refreshes.
    void NotifyModuleChanged() override { ClearItems(); }
    void ForEachOpenAccount() override { BuildItems(); }
    virtual void ClearItems();
    virtual void BuildItems();
    void ApplyToAccount(ZEBGroupAccount* account) override;
    void AccountOpened(ZEBGroupAccount* account) override;
    void AccountClosing(ZEBGroupAccount* account) override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Enter and Return try 2005, Backspace tries 15.
    bool HandleKey(UInt16 character, UInt32 modifiers) override;

    // --- Actions ------------------------------------------------------------------------
    virtual void Import();
    virtual void Export();
    virtual void CopyLines();
    virtual void AddExistingAccount();
    virtual void RemoveSelectedAccounts(bool ask);
    virtual void EditSelectedAccounts();
    // An account line opens its account, a group line the accounts of its group, the
    // total line every account (and ends the walk).
    virtual void OpenSelectedAccounts(bool repair);
    virtual void CloseSelectedAccounts();
    virtual void RevealSelectedAccounts();
    // With Option the balances go at once with the stored settings; otherwise the
    // send-balances assistant opens over the group (installed at start-up).
    virtual void SendBalances();
    // The group's phone synchronisation assistant; with Option, nothing.
    virtual void PhoneSyncOptions();
    static void SetSendBalancesAssistant(std::function<void(ZEBUserPreferences&)> opener)
    {
        sSendBalancesAssistant = std::move(opener);
    }
    // How a line's account is opened (the page shows it in the main window instead).
    virtual void OpenAccountAt(SInt16 position, bool repair);
    // The 0-based lines selected, top to bottom.
    std::vector<SInt32> SelectedLines();
    bool SelectionHasAccount();
    virtual void UpdateAccountsPopUp() {}
    // The entry positions of the accounts of a group line (1-based line index of the
    // group line in the items).
    std::vector<SInt16> GroupPositions(UInt32 groupIndex);

    // --- Font ---------------------------------------------------------------------------
    void SetFontId(UInt16 id);
    void SetFontName(ConstStr255Param name);
    void SetFontSize(UInt16 size);
    UInt16 GetFontId() const { return mFontId; }
    UInt16 GetFontSize() const { return mFontSize; }

    // --- Printing -----------------------------------------------------------------------
    struct PrintLayout {
        Rect header, footer, titles, body;
    };
    void GetPrintLayout(const Rect& page, PrintLayout& layout);
    // "Famille (Liste des comptes)", whatever window shows the list.
    void GetPrintTitle(PString& title) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // The views give their addresses while they live.
    ZEBUserComptesListView* mListView = nullptr;
    CPListHeaderView* mHeaderView = nullptr;
    ZEBUserComptesDisplayView* mDisplayView = nullptr;

    // The group title of an entry in a grouping mode.
    PString TitleOf(const UserCompte& entry, UInt8 mode);

private:
    void Rebuild();
    ZEBGroupAccount* AccountOfBroadcaster(CPBroadcaster* broadcaster);

    CPBroadcastArray_T<ZEBUserComptesItem> mItems;
    ZEBUserComptesPrefs mPrefs;
    UInt16 mFontId = 0;
    UInt16 mFontSize = 12;
    std::unique_ptr<ZEBUserComptesHeader> mHeader;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);   // gone with the module
};
