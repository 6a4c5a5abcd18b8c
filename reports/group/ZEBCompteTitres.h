// ZEBCompteTitres: the portfolio of one account (module 1011), the account twin of the
// group's portfolio: one line per security of the account, the same fourteen columns
// over a period of whole months, amounts in the account's currency shown in the module's,
// then a "Total" line. Quotes come from a quotes file (3201) or the quotes service (3203,
// 3205); securities are added (3250) and edited (3206) here; the host shows the list of
// securities (3202) and security pages (3204). Its settings are the account's
// "Portefeuille" record.
#pragma once

#include "core/CPListener.h"
#include "core/CPPeriod.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "modules/base/ZEBCompteModule.h"
#include "reports/ZEBReportPrinting.h"
#include "reports/group/ZEBUserTitres.h"

class CPPopUpButton;
class CPTableView;
class CPWebBrowser;
class ZEBCompteTitres;

constexpr SInt16 kZEBCompteTitresModuleID = 1011;

enum : CPCommand {
    kZEBCompteTitresShowCommand = 3202,
    kZEBCompteTitresAddCommand = 3250,
};

// The account's table: its securities in their display order, their figures from the
// account's totals.
class ZEBCompteTitresTable : public ZEBTitresTable {
public:
    ZEBCompteTitresTable(ZEBCompte& account, ZEBCompteTitres& module);
    ~ZEBCompteTitresTable() override;
    // Then 'TOTO' 2 and 8 of the account's totals and the securities' 'RSRC' unless a
    // line is being computed.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    SInt16 CountLines() override;
    PeriodRec GetLinePeriod() override;
    bool ReadLine(SInt16 row, Titre& record, TitreTotalValues& totals, TitreResults& results) override;
    ZEBCompte* LineAccount(SInt16 row, ResID& outTitre) override;
    // From the account's currency.
    double ToShown(double amount) override;

private:
    ZEBCompte& mAccount;
    ZEBCompteTitres& mPortfolio;
    CPResourceSet* mTitres;
    CPBroadcaster* mTotaux;
};

class ZEBCompteTitres : public ZEBGridPrintable<ZEBCompteModule> {
public:
    // main: the account's portfolio (registered with it, its record written back).
    ZEBCompteTitres(ZEBCompte& account, bool main);
    ~ZEBCompteTitres() override;

    OSType GetKind() override { return 'ePor'; }
    ZEBCompteTitresTable& GetTable() { return mTable; }
    ZEBUserTitresColumns& GetColumns() { return mColumns; }
    ZEBUserTitresRows& GetRows() { return mRows; }
    CPTableTopLeft* GetTopLeft() { return &mTopLeft; }
    // The grid as a page's report frame asks it.
    CPTable* GetReportTable() { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() { return &mTopLeft; }
    CPTableHeader* GetReportColumns() { return &mColumns; }
    CPTableHeader* GetReportRows() { return &mRows; }
    const ZEBCompteTitresPrefs& GetPrefs() const { return mPrefs; }
    CPMonthPeriod& GetPeriod() { return mPeriod; }
    PeriodRec GetPeriodRec() const;
    SInt16 CountMonths() const;
    // HeaderChanged of the columns, Changed, PeriodChanged.
    void PeriodChangeSteps();
    void SetMonthCount(SInt16 n);

    // --- Host ---------------------------------------------------------------------------
    virtual void AttachWindow(CPWindow* window) { Open(window); }
    // Keeps the view (not owned) and listens to it.
    virtual void AttachTableView(CPTableView* view);
    CPTableView* GetTableView();
    virtual void PeriodChanged() {}
    virtual void TableSelectionChanged() {}
    virtual CPPopUpButton* GetCurrencyPopUp() { return nullptr; }
    // 3202: the host shows the account's securities.
    virtual void ShowTitres() {}
    // The web display the host shows security pages in; none here.
    virtual CPWebBrowser* GetInfoWebView() { return nullptr; }

    // --- Securities ---------------------------------------------------------------------
    // The security of the selected line (row, or column when swapped); false otherwise.
    bool GetSelectedTitre(ResID& outId);
    void EditTitre(ResID id);
    void AddTitre();
    // The quotes file chosen by the user read into the securities.
    void ImportQuotesFile();
    void UpdateSelectedQuote();
    void OpenSecurityInfo();

    // --- Module -------------------------------------------------------------------------
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;
    bool ShowsPlanned() override { return mPrefs.showPrevu != 0; }
    bool ShowsCommitted() override { return mPrefs.showEngage != 0; }
    bool ShowsReconciled() override { return mPrefs.showPointe != 0; }
    void SetCurrency(DeviseCode code) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // The account's name, as the group's portfolio prints the group's.
    void GetPrintTitle(PString& title) override;

protected:
    CPTableView* PrintedGrid() override { return GetTableView(); }

private:
    void AlertQuoteFailure(const PString& error);

    bool mMain;
    ZEBCompteTitresPrefs mPrefs;
    CPMonthPeriod mPeriod;
    CPTableView* mTableView = nullptr;
    ZEBCompteTitresTable mTable;
    CPTableTopLeft mTopLeft;
    ZEBUserTitresColumns mColumns;
    ZEBUserTitresRows mRows;
};
