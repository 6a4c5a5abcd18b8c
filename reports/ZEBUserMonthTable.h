// ZEBUserMonthTable: the grid model the month reports of the group share (categories,
// filters): one row's amounts of every month of the period (and of the same months one
// and two years back in modes 4 and 5) and their total, from the group's totals; the
// month, "Total" and "Moyenne" columns; the value lines, names, symbols and colours of
// the display modes; the statuses shown summed and converted into the report's
// currency, each figure shown rounded to its decimals (the report's) while the "Total"
// and "Cumul" lines add the figures as computed; "Total" bold, "Cumul" under the months
// only; and the status mask, side and months a cell's detail takes.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "records/Montant.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

class ZEBMonthReport;
class ZEBTotaux;
class ZEBUserPreferences;
class ZEBUserReport;

class ZEBUserMonthTable : public CPTable, public CPListener {
public:
    ZEBUserMonthTable(ZEBUserPreferences* group, ZEBUserReport& report);
    // Over any month report (an account's: no group, the report's totals).
    ZEBUserMonthTable(ZEBUserPreferences* group, ZEBMonthReport& report);
    ~ZEBUserMonthTable() override;

    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    // Rounded to the cell's decimals.
    double ShownFigure(SInt16 row, SInt16 column, double value) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    // The month columns only.
    double GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override;
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour) override;
    // The row's amounts, each year the mode looks at.
    void BeginRowCompute(SInt16 row) override;
    // 'TOTO' 1 invalidates, 2, 3 and the report's own code recompute; 'MODU' 1 and 2 of
    // the report recompute.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The amounts by status a value line shows.
    MontantSet LineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts);
    // The colour of a figure of a line.
    void GetLineColor(SInt16 line, CPRGBColor& out, double value);
    // Of the row begun: a month column, "Total" (m + 1) or "Moyenne" (m + 2, total / m).
    MontantSet ColumnAmounts(SInt16 column, SInt16 line);
    // The amounts of the expense and income of a cell, as its line shows them.
    MontantSet Shown(SInt16 line, const ExtMontantSet& amounts);
    // The statuses shown summed, in the report's currency.
    double ShownValue(const MontantSet& amounts);

    // What a cell's detail takes.
    struct CellDetail {
        UInt8 statusMask;
        UInt8 side;
        SInt16 startMonth, startYear, endMonth, endYear;   // the period, moved back in modes 4 and 5
        SInt16 month, year;                                // a month column's
        bool monthColumn;                                  // 1 to m
        bool wholeColumn;                                  // "Total", or "Moyenne" when shown
    };
    CellDetail DetailOf(SInt16 column, SInt16 line);

protected:
    // One item per month of the range and their sum, for a row.
    virtual void FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                          std::vector<ExtMontantSet>& months, ExtMontantSet& total) = 0;
    // Whether the column's cells are bold (the "Total" column here).
    virtual bool IsBoldColumn(SInt16 column);
    // Whether "Moyenne" is shown.
    virtual bool ShowsAverage() = 0;
    // The further 'TOTO' code the report recomputes on.
    virtual SInt32 GetOwnTotalsCode() = 0;

    ZEBUserPreferences* mGroup;
    ZEBMonthReport& mReport;
    ZEBTotaux* mTotaux;

private:
    ZEBUserMonthTable(ZEBUserPreferences* group, ZEBMonthReport& report, ZEBTotaux* totaux);

    ZEBTableBuffer mBuffer;
    std::vector<ExtMontantSet> mMonths[3];   // years N, N-1, N-2
    ExtMontantSet mTotals[3];
};

// The columns of a month report: the months of the period ("Janvier 24"), "Total"
// (bold), then the extra columns the report shows: "Moyenne", "Objectif", "Ecart" (bold).
class ZEBUserMonthColumns : public CPTableHeader {
public:
    ZEBUserMonthColumns(CPTable* table, ZEBMonthReport& report) : CPTableHeader(table, false), mMonthReport(report) {}
    SInt16 GetEntryCount() override { return CountAll(); }
    // A chart's items are the months: "Total" and the columns after it are no month.
    SInt16 CountChartItems() override { return CountItems(); }
    SInt16 CountItems();
    SInt16 CountAll() { return SInt16(CountItems() + 1 + CountExtraColumns()); }
    // After "Total": 0 to 3.
    virtual SInt16 CountExtraColumns() = 0;
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBMonthReport& mMonthReport;
};
