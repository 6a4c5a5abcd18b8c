// ZEBUserTitres: the group portfolio report ("Portefeuille global"): one line per
// security of the group's securities set (a security held in two accounts gives two
// lines, each with its account's figures), fourteen fixed columns over a period of whole
// months (quantity and average purchase price at the start, purchases, sales with their
// taxable gain, quantity and average price at the end, quote, value and latent gain),
// then a "Total" line. Quotes come from the quotes service (3203, 3205); a quantity or
// amount opens its operations in the account's detail window. Its settings are the
// group's record 1017.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "records/Titre.h"
#include "records/TitreTotalValues.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "reports/ZEBUserReport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

class CPTableView;
class CPWebBrowser;
class ZEBCompte;
class ZEBModule;
class ZEBUserTitres;
class ZEBUserTitresSet;
class ZEBUserTotaux;

constexpr SInt16 kZEBTitresModuleID = 1017;
constexpr UInt8 kZEBTitresModuleNumber = 7;
constexpr SInt16 kZEBTitresColumnCount = 14;

enum : CPCommand {
    kZEBTitresPageCommand = 2015,
    kZEBTitresFileQuotesCommand = 3201,
    kZEBTitresUpdateQuotesCommand = 3203,
    kZEBTitresInfoCommand = 3204,
    kZEBTitresUpdateQuoteCommand = 3205,
    kZEBTitresEditCommand = 3206,
};

enum : SInt16 {
    kTitresColumnStartQuantity = 1,
    kTitresColumnStartPAMP,
    kTitresColumnBought,
    kTitresColumnPurchases,
    kTitresColumnSold,
    kTitresColumnSales,
    kTitresColumnGain,
    kTitresColumnGainPercent,
    kTitresColumnQuantity,
    kTitresColumnEndPAMP,
    kTitresColumnQuote,
    kTitresColumnValue,
    kTitresColumnLatentGain,
    kTitresColumnLatentPercent,
};

// A formatted figure as the report shows it: quantities without their trailing zeros
// and separator, percents the same and followed by "%"; nothing changes when the
// quantities have no decimals.
void ZEBTitresTrimText(SInt16 column, SInt16 quantityDecimals, SInt16 amountDecimals, StringPtr text);

// What the portfolio tables of the group and of an account share: one line a security,
// its fourteen figures computed once in BeginRowCompute (amounts in the module's
// currency, quantities in shares), their texts, colours and bold cells, the "Total" line
// and the cell filters of a line's operations.
// A portfolio's display record as far as it reads: flags other than 0 and 1 and a
// period that is no period take their defaults; the other fields stay as read.
ZEBCompteTitresPrefs ZEBSaneTitresPrefs(ZEBCompteTitresPrefs prefs);
// The months of a stored period (at most 120), and back.
void ZEBSetTitresPeriod(CPMonthPeriod& period, const PeriodRec& stored);
PeriodRec ZEBTitresPeriodRec(const CPMonthPeriod& period);

// Whether the quotes service knows the security (an ISIN or a SICOVAM code).
bool ZEBTitreHasCode(const Titre& titre);
// The alert of a failed quote: 439 entry 16 (one) or 18 (several) with the service's
// text, 17 or 19 without one.
void ZEBAlertQuoteFailure(const PString& error, bool several);
// The text of that alert for one security.
PString ZEBQuoteFailureText(const PString& error);
// The security line of a view's selection: the first item's row with the normal
// orientation (rows or cells selected), its column when swapped (columns or cells);
// false for another selection or beyond the count.
bool ZEBSelectedTitresLine(CPTableView* view, SInt16 count, SInt16& outPosition);

class ZEBTitresTable : public CPTable, public CPListener {
public:
    // group: its decimals and colours; module: the statuses shown and the currency.
    ZEBTitresTable(ZEBUserPreferences* group, ZEBModule& module);
    ~ZEBTitresTable() override;

    // Amount decimals; quantity decimals in the quantity columns.
    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    void GetCellNumberFormat(SInt16 row, SInt16 column, SInt16& decimals, bool& grouping, double value) override;
    void GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                     UInt8& alignment) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    void GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                         UInt8& alignment) override;
    // Nothing in the price and percent columns.
    double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    void BeginFill() override;
    void BeginRowCompute(SInt16 row) override;
    void EndRowCompute(SInt16 row) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    // The operations of the line's security in its account: purchases, sales or all.
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    // 'MODU' 1 and 2 of the module.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    bool IsComputing() const { return mComputing; }

protected:
    // The securities shown.
    virtual SInt16 CountLines() = 0;
    // The period the figures are of.
    virtual PeriodRec GetLinePeriod() = 0;
    // A line's security: its record, its totals over the period and the average purchase
    // price method over the statuses shown, amounts in the module's reference currency
    // (the quotes still in the account's); false when the security is gone.
    virtual bool ReadLine(SInt16 row, Titre& record, TitreTotalValues& totals, TitreResults& results) = 0;
    // The quotes of a line's record into the module's reference currency (as they are here).
    virtual void ConvertQuotes(SInt16, Titre&) {}
    // The account holding a line's security and the security's id there; null when none.
    virtual ZEBCompte* LineAccount(SInt16 row, ResID& outTitre) = 0;
    // An amount of the line (in the module's reference currency) in the currency shown.
    virtual double ToShown(double amount);

    ZEBUserPreferences* mGroup;
    ZEBModule& mModule;

private:
    void ColourOf(double value, CPRGBColor& out);

    ZEBTableBuffer mBuffer;
    // The line being computed.
    bool mComputing = false;
    bool mHasLine = false;
    Titre mRecord{};
    TitreTotalValues mTotals;
    double mStartPAMP = 0, mEndPAMP = 0, mFiscalGain = 0;
    float mGainPercent = 0;
    double mValue = 0, mLatentGain = 0;
    float mLatentPercent = 0;
    // The lines whose quote is of today, from the last fill.
    std::vector<bool> mQuotedToday;
};

// The group's table: the securities of the group's set, their figures from the group's
// totals, in the reference currency.
class ZEBUserTitresTable : public ZEBTitresTable {
public:
    ZEBUserTitresTable(ZEBUserPreferences* group, ZEBUserTitres& report);
    // Then 'TOTO' 8 of the group's totals and the securities set's 'RSRC' unless a line
    // is being computed.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    SInt16 CountLines() override;
    PeriodRec GetLinePeriod() override;
    bool ReadLine(SInt16 row, Titre& record, TitreTotalValues& totals, TitreResults& results) override;
    void ConvertQuotes(SInt16 row, Titre& record) override;
    ZEBCompte* LineAccount(SInt16 row, ResID& outTitre) override;

private:
    ZEBUserTitres& mReport;
    ZEBUserTotaux* mTotaux;
    ZEBUserTitresSet* mTitres;
    DeviseCode mCurrency = 0;
    ResID mCurrencyId = 0;
};

class ZEBUserTitresTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserTitresTopLeft(ZEBUserTitres* report);
};

class ZEBUserTitresColumns : public CPTableHeader {
public:
    ZEBUserTitresColumns(CPTable* table, const CPMonthPeriod& period) : CPTableHeader(table, false), mPeriod(period)
    {
    }
    SInt16 GetEntryCount() override { return kZEBTitresColumnCount; }
    SInt16 CountItems() { return kZEBTitresColumnCount; }
    SInt16 CountAll() { return kZEBTitresColumnCount; }
    // List 365, "^1" the period's first day in 1 and 2, its last in 9 and 10.
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    // The groups bought, sold, end of period and valuation.
    bool IsDividerBefore(SInt16 index) override { return HasDivider(index); }
    static bool HasDivider(SInt16 index) { return index == 3 || index == 5 || index == 9 || index == 11; }

private:
    const CPMonthPeriod& mPeriod;
};

class ZEBUserTitresRows : public CPResourceTableHeader {
public:
    ZEBUserTitresRows(CPTable* table, CPResourceSet* titres) : CPResourceTableHeader(table, titres, true) {}
    bool HasTotal() override { return true; }
};

// The header strip of the report's window: nothing of its own.
class ZEBUserTitresTopView {
public:
    ZEBUserTitresTopView() = default;
};

class ZEBUserTitres : public ZEBUserReport {
public:
    // main: the group's portfolio report (registered, its record written back on
    // closing, the quotes update enabled).
    ZEBUserTitres(ZEBUserPreferences* group, bool main);
    ~ZEBUserTitres() override;

    OSType GetKind() override { return 'ePor'; }
    bool IsMain() const { return mMain; }
    ZEBUserTitresSet* GetTitres() const { return mTitres; }
    ZEBUserTitresTable& GetTable() { return mTable; }
    ZEBUserTitresColumns& GetColumns() { return mColumns; }
    ZEBUserTitresRows& GetRows() { return mRows; }
    void GetPrefs(ZEBCompteTitresPrefs& out) const { out = mPrefs; }
    const ZEBCompteTitresPrefs& GetPrefs() const { return mPrefs; }
    // The period as the totals take it.
    PeriodRec GetPeriodRec() const;

    // Opens the module in the window, or in its own ("^1 (Portefeuille global)").
    virtual void SetUpWindow(CPWindow* window);
    void GetKindTitle(PString& out);
    // The web display the host shows security pages in; none in a window of its own.
    virtual CPWebBrowser* GetInfoWebView() { return nullptr; }

    // The selected security line: its account and its id in the group's set.
    bool GetSelectedSecurity(ZEBCompte*& outAccount, SInt16& outId);
    // The security dialog over the account's record, then the record written and renamed.
    void EditTitre(SInt16 id);
    void EditSelectedSecurity();
    // Every security's quote from the service, with the progress dialog and one alert
    // for the failures of the securities that have a code.
    void UpdateQuotes();
    void UpdateSelectedQuote();
    // The selected security's page in the host's web display.
    void OpenSecurityInfo();
    void SetMonthCount(SInt16 n);

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    // One value a cell, no display modes.
    SInt16 GetDisplayMode() override { return 1; }
    void StoreDisplayMode(SInt16) override {}
    SInt16 CountDisplayModes() override { return 0; }
    SInt32 GetMinimumMonths() override { return 1; }
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override;
    void StoreStatusFlags(bool planned, bool committed, bool reconciled) override;
    DeviseCode GetReportCurrency() override { return mPrefs.devise; }
    void StoreReportCurrency(DeviseCode code) override { mPrefs.devise = code; }
    // "Famille (Portefeuille global)", whatever window shows it.
    void GetPrintTitle(PString& title) override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // A group closing ends a quotes update after the request under way.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    // The account and its security id of a line of the set; null when the link is gone.
    ZEBCompte* AccountOf(SInt16 id, ResID& outTitre);

    bool mMain;
    ZEBUserTitresSet* mTitres;
    ZEBCompteTitresPrefs mPrefs;
    ZEBUserTitresTable mTable;
    ZEBUserTitresTopLeft mTopLeft;
    ZEBUserTitresColumns mColumns;
    ZEBUserTitresRows mRows;
    bool mUpdating = false;
    bool mStopUpdate = false;
};
