// ZEBUserSoldes: the group balances report ("Solde global"): one row per account of the
// group and seven columns (carried forward, sum, capital gains, total, bank, real and
// final balances), from each open account's figures, or from its entry in the group
// when it is closed and has no password (a protected closed account shows nothing),
// converted into the report's currency; then a "Total" line. No page shows it: it
// opens in a window of its own. Its settings are the group's record 1003.
#pragma once

#include "core/CPListener.h"
#include "records/Montant.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "reports/ZEBUserReport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

class ZEBGroupAccount;
class ZEBUserSoldes;

constexpr SInt16 kZEBSoldesModuleID = 1003;
constexpr UInt8 kZEBSoldesModuleNumber = 3;
constexpr CPCommand kZEBSoldesDetailedCommand = 5000;   // "Prévu/Engagé/Pointé"

enum : SInt16 {
    kSoldesColumnReport = 1,
    kSoldesColumnSum,
    kSoldesColumnPlusValue,
    kSoldesColumnTotal,
    kSoldesColumnBank,
    kSoldesColumnReal,
    kSoldesColumnFinal,
};

class ZEBUserSoldesTable : public CPTable, public CPListener {
public:
    ZEBUserSoldesTable(ZEBUserPreferences* group, ZEBUserSoldes& report);
    ~ZEBUserSoldesTable() override;

    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override;
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour) override;
    void BeginRowCompute(SInt16 row) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The figures of an account's row: carried forward, sum, capital gains, total and
    // balances (bank, real, final in pointe, engage, prevu), in the row's currency.
    struct RowFigures {
        MontantSet report, sum, plusValue, total, balances;
        DeviseCode currency = 0;
    };
    RowFigures FiguresOf(SInt16 position);

private:
    void ColourOf(SInt16 column, SInt16 line, double value, CPRGBColor& out);
    ZEBUserPreferences* mGroup;
    ZEBUserSoldes& mReport;
    ZEBTableBuffer mBuffer;
    RowFigures mRow;
};

class ZEBUserSoldesTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserSoldesTopLeft(ZEBUserSoldes* report) : CPTableTopLeft(report) {}
};

class ZEBUserSoldesColumns : public CPTableHeader {
public:
    ZEBUserSoldesColumns(CPTable* table, ZEBUserSoldes& report) : CPTableHeader(table, false), mReport(report) {}
    SInt16 GetEntryCount() override { return 7; }
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    // The balances start at column 5.
    bool IsDividerBefore(SInt16 index) override { return index == kSoldesColumnBank; }

private:
    ZEBUserSoldes& mReport;
};

class ZEBUserSoldesRows : public CPResourceTableHeader {
public:
    ZEBUserSoldesRows(CPTable* table, ZEBUserPreferences* group);
    bool HasTotal() override { return true; }
    // An open account's title in bold.
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBUserPreferences* mGroup;
};

class ZEBUserSoldes : public ZEBUserReport {
public:
    ZEBUserSoldes(ZEBUserPreferences* group, bool main);
    ~ZEBUserSoldes() override;

    OSType GetKind() override { return 'eSol'; }
    // Its own window ("^1 (Solde global)") when none is given, then the display stored.
    virtual void SetUpWindow(CPWindow* window);
    // One value a cell, or three (reconciled, committed, planned).
    void SetDisplay(bool detailed);
    bool IsDetailed() const { return mPrefs.display == 2; }
    const ZEBUserSoldesPrefs& GetPrefs() const { return mPrefs; }
    ZEBUserSoldesTable& GetTable() { return mTable; }
    ZEBUserSoldesRows& GetRows() { return mRows; }
    ZEBUserSoldesColumns& GetColumns() { return mColumns; }
    void GetKindTitle(PString& out);
    // "Famille (Solde global)", whatever window shows it.
    void GetPrintTitle(PString& title) override { GetKindTitle(title); }

    bool HasPeriod() override { return false; }
    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    SInt16 GetDisplayMode() override { return IsDetailed() ? 3 : 1; }
    void StoreDisplayMode(SInt16 mode) override { mPrefs.display = mode == 3 ? 2 : 1; }
    SInt16 CountDisplayModes() override { return 0; }
    void GetStatusFlags(bool& p, bool& c, bool& r) override { p = c = r = true; }
    void StoreStatusFlags(bool, bool, bool) override {}
    DeviseCode GetReportCurrency() override { return mPrefs.devise; }
    void StoreReportCurrency(DeviseCode code) override { mPrefs.devise = code; }

    void AccountOpened(ZEBGroupAccount* account) override;
    void AccountClosing(ZEBGroupAccount* account) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    bool mMain;
    ZEBUserSoldesPrefs mPrefs;
    ZEBUserSoldesTable mTable;
    ZEBUserSoldesTopLeft mTopLeft;
    ZEBUserSoldesColumns mColumns;
    ZEBUserSoldesRows mRows;
};
