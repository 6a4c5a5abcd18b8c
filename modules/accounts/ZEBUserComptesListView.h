// The views of the accounts list (ZEBUserComptes): its persistent column set, kept in
// the group's preference record 10000; the list that computes and draws each line's
// figures (an open account's from the account, a closed one's from its entry); and the
// corner button with the menu of columns, font, size and saved column sets.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/files/CPFileSpec.h"
#include "core/CPListener.h"
#include "records/Montant.h"
#include "records/UserCompte.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListWithHeaderDisplayView.h"
#include "ui/lists/CPListWithHeaderView.h"

class CPMenu;
class ZEBGroupAccount;
class ZEBUserComptes;
class ZEBUserPreferences;
struct ZEBUserComptesItem;

constexpr ResID kZEBUserComptesColumnsId = 10000;

enum : CPListHeaderColumnID {
    kComptesColName = 1,
    kComptesColCurrency = 2,
    kComptesColHistory = 3,
    kComptesColBank = 4,
    kComptesColReal = 5,
    kComptesColFinal = 6,
    kComptesColBalances = 7,   // obsolete
    kComptesColCashFlow = 8,
    kComptesColBilan = 9,
    kComptesColFilters = 10,
    kComptesColPortfolio = 11,
    kComptesColBudget = 12,
    kComptesColBackup = 13,
    kComptesColObsolete14 = 14,
    kComptesColSchedule = 15,
    kComptesColCards = 16,
    kComptesColObsolete17 = 17,
    kComptesColPath = 18,
    kComptesColInternet = 19,
};

class ZEBUserComptesHeader : public CPListHeader, public CPListener {
public:
    // Reads the stored column set.
    explicit ZEBUserComptesHeader(ZEBUserComptes* module);
    // Writes it back under 10000 "Liste des comptes (colonnes)".
    ~ZEBUserComptesHeader() override;

    CPListView* GetListView() override;
    // Defines every column anew (titles and sizes), hides the obsolete ones, hands the
    // font to the module, then the base.
    void ColumnsChanged() override;
    bool GetColumnHelp(CPListHeaderColumnID id, PString& text) override;
    // No sorting by the titles.
    void SortClicked(CPListHeaderColumnID, bool) override {}
    void ColumnClicked(CPListHeaderColumnID, UInt32) override {}
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The group module number a mark column changes (0 for another column).
    static SInt16 ModuleOfColumn(CPListHeaderColumnID id);

private:
    ZEBUserComptes* mModule;
    bool mDefining = false;
};

// The figures of one line.
struct ZEBUserComptesFigures {
    bool valid = false;          // the entry exists
    UserCompte entry;
    CPFileSpec file{};
    bool isProtected = false;
    MontantSet balances;         // prevu final, engage real, pointe bank
    double cards = 0;
    double internet = 0;
    DeviseCode currency = 0;
    ZEBGroupAccount* open = nullptr;
};

class ZEBUserComptesListView : public CPListWithHeaderView {
public:
    ZEBUserComptesListView(ZEBUserComptes* module, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           CPListHeader* header);
    ~ZEBUserComptesListView() override;

    ZEBUserComptes* GetModule() const { return mModule; }
    virtual void Setup();
    // Fills the figures of a 0-based line.
    virtual void ComputeLine(SInt32 row);
    const ZEBUserComptesFigures& GetFigures() const { return mFigures; }
    const ZEBUserComptesItem& GetLineItem() const;

    void PrepareLine(SInt32 line) override;
    void PrepareCell(CPGraphicEnv& env, SInt32 line) override;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    void WriteLineText(SInt32 line, CPFormattedStream& writer) override;
    bool HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleCellContextualClick(SInt32 row, CPListHeaderColumnID id, Point where) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void SelectionChanged() override;
    bool CanDragOut() override;
    void MoveLine(SInt32 from, SInt32 to) override;
    // A refused drop only beeps.
    void DropRefused() override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The contextual menu of a line: its entries' commands, 0 for a separator.
    std::vector<CPCommand> ContextCommands(SInt32 row);

private:
    void Figures(const ZEBUserComptesItem& item, ZEBUserComptesFigures& out);
    void Convert(ZEBUserComptesFigures& figures, bool round);
    bool IsProtected(ResID id, const UserCompte& entry);

    ZEBUserComptes* mModule;
    ZEBUserPreferences* mGroup;
    ZEBUserComptesFigures mFigures;
    std::unique_ptr<ZEBUserComptesItem> mItem;
    UInt16 mFontId = 0;
    UInt16 mFontSize = 12;
    std::map<ResID, std::pair<std::string, bool>> mProtection;
};

class ZEBUserComptesDisplayView : public CPListWithHeaderDisplayView {
public:
    ZEBUserComptesDisplayView(ZEBUserComptes* module, ZEBUserComptesListView* list, CPWindow* window,
                              CPPaneContainer* container, SInt32 id);
    ~ZEBUserComptesDisplayView() override;

    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    // Builds the menu, shows it and acts on the choice.
    void RunColumnsMenu();

private:
    ZEBUserComptes* mModule;
};
