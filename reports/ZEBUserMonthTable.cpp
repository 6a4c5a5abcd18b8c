#include "reports/ZEBUserMonthTable.h"

#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBUserReport.h"

ZEBUserMonthTable::ZEBUserMonthTable(ZEBUserPreferences* group, ZEBUserReport& report)
    : ZEBUserMonthTable(group, static_cast<ZEBMonthReport&>(report), group ? group->GetTotaux() : nullptr)
{
}

ZEBUserMonthTable::ZEBUserMonthTable(ZEBUserPreferences* group, ZEBMonthReport& report)
    : ZEBUserMonthTable(group, report, report.GetReportTotaux())
{
}

ZEBUserMonthTable::ZEBUserMonthTable(ZEBUserPreferences* group, ZEBMonthReport& report, ZEBTotaux* totaux)
    : mGroup(group), mReport(report), mTotaux(totaux)
{
    SetBuffer(&mBuffer);
    if (mTotaux)
        mTotaux->AttachListener(this);
    report.GetReportBroadcaster().AttachListener(this);
}

ZEBUserMonthTable::~ZEBUserMonthTable() = default;

void ZEBUserMonthTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mReport.GetReportDecimals();
    grouping = mReport.GetReportThousandsSeparator();
}

bool ZEBUserMonthTable::IsBoldColumn(SInt16 column) { return column == mReport.CountMonths() + 1; }

double ZEBUserMonthTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                       UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    if (IsBoldColumn(column))
        style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

double ZEBUserMonthTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                           UInt8& alignment)
{
    const double value = CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

double ZEBUserMonthTable::GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                           UInt8& alignment)
{
    const double value =
        column <= mReport.CountMonths() ? CPTable::GetCumulRowValue(column, line, colour, style, alignment) : 0;
    style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

void ZEBUserMonthTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    PString name;
    ZEBReportModeLineName(mReport.GetColourGroup(), mReport.GetDisplayMode(), line, name, colour);
    name.CopyTo(text);
}

unsigned char ZEBUserMonthTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    const unsigned char symbol = ZEBReportModeLineSymbol(mReport.GetColourGroup(), mReport.GetDisplayMode(), line, colour);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, colour);
}

void ZEBUserMonthTable::GetLineColor(SInt16 line, CPRGBColor& out, double value)
{
    ZEBReportModeLineColor(mReport.GetColourGroup(), mReport.GetDisplayMode(), line, value, out);
}

MontantSet ZEBUserMonthTable::LineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts)
{
    return ZEBReportModeLineAmounts(mode, line, amounts);
}

void ZEBUserMonthTable::BeginRowCompute(SInt16 row)
{
    for (auto& months : mMonths)
        months.clear();
    for (auto& total : mTotals)
        total.Init();
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 years = mode == 4 ? 2 : mode == 5 ? 3 : 1;
    for (SInt16 y = 0; y < years; ++y) {
        CPMonthPeriod period = mReport.GetPeriod();
        ZEBReportShiftPeriod(period, -12 * y);
        if (ZEBReportMonthCount(period) == 0)
            continue;
        UInt16 sm = 1, sy = 0, em = 1, ey = 0;
        period.GetStartMonth(sm, sy);
        period.GetEndMonth(em, ey);
        FetchRow(row, SInt16(sm), SInt16(sy), SInt16(em), SInt16(ey), mMonths[y], mTotals[y]);
    }
}

MontantSet ZEBUserMonthTable::Shown(SInt16 line, const ExtMontantSet& amounts)
{
    const SInt16 mode = mReport.GetDisplayMode();
    return mode == 4 || mode == 5 ? amounts.Combined() : LineAmounts(mode, line, amounts);
}

MontantSet ZEBUserMonthTable::ColumnAmounts(SInt16 column, SInt16 line)
{
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 m = mReport.CountMonths();
    if (line < 1 || line > ZEBReportModeLineCount(mode))
        return {};
    // In modes 4 and 5 a line is a year: N, N-1, N-2.
    const SInt16 year = mode == 4 || mode == 5 ? SInt16(line - 1) : 0;
    if (column >= 1 && column <= m)
        return size_t(column) <= mMonths[year].size() ? Shown(line, mMonths[year][size_t(column) - 1])
                                                      : MontantSet();
    if (column == m + 1)
        return Shown(line, mTotals[year]);
    if (column == m + 2 && m >= 1) {
        const MontantSet total = Shown(line, mTotals[year]);
        return MontantSet(total.prevu / m, total.engage / m, total.pointe / m);
    }
    return {};
}

double ZEBUserMonthTable::ShownValue(const MontantSet& amounts)
{
    bool planned = true, committed = true, reconciled = true;
    mReport.GetStatusFlags(planned, committed, reconciled);
    return mReport.ToDisplayCurrency(ZEBReportShownAmount(amounts, planned, committed, reconciled));
}

double ZEBUserMonthTable::ShownFigure(SInt16 row, SInt16 column, double value)
{
    SInt16 decimals = 0;
    bool grouping = false;
    GetCellNumberFormat(row, column, decimals, grouping, value);
    return CPRoundToDecimals(decimals, value);
}

ZEBUserMonthTable::CellDetail ZEBUserMonthTable::DetailOf(SInt16 column, SInt16 line)
{
    CellDetail out{};
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 m = mReport.CountMonths();
    bool planned = true, committed = true, reconciled = true;
    mReport.GetStatusFlags(planned, committed, reconciled);
    out.statusMask = ZEBReportModeStatusMask(mode, line, planned, committed, reconciled);
    out.side = ZEBReportModeSide(mode, line);
    CPMonthPeriod period = mReport.GetPeriod();
    ZEBReportShiftPeriod(period, -12 * ZEBReportModeYearsBack(mode, line));
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    period.GetStartMonth(sm, sy);
    period.GetEndMonth(em, ey);
    out.startMonth = SInt16(sm);
    out.startYear = SInt16(sy);
    out.endMonth = SInt16(em);
    out.endYear = SInt16(ey);
    out.monthColumn = column >= 1 && column <= m;
    out.wholeColumn = column == m + 1 || (ShowsAverage() && column == m + 2);
    if (out.monthColumn)
        ZEBReportColumnMonth(period, column, out.month, out.year);
    return out;
}

void ZEBUserMonthTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTotaux && kind == kZEBTotauxMessage) {
        if (code == kTotauxReset)
            Invalidate();
        else if (code == kTotauxChanged || code == kTotauxRecomputed || code == GetOwnTotalsCode())
            Changed();
        return;
    }
    if (broadcaster == &mReport.GetReportBroadcaster() && kind == kZEBModuleMessage &&
        (code == kModuleCurrencySet || code == kModuleStatusDisplaySet))
        Changed();
}

SInt16 ZEBUserMonthColumns::CountItems() { return mMonthReport.CountMonths(); }

void ZEBUserMonthColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const SInt16 m = CountItems();
    style = 0;
    if (index >= 1 && index <= m) {
        SInt16 month = 0, year = 0;
        ZEBReportColumnMonth(mMonthReport.GetPeriod(), index, month, year);
        ZEBReportMonthTitle(month, year).CopyTo(text);
        return;
    }
    if (index == m + 1) {
        PString(375, 4).CopyTo(text);   // "Total"
        style = kCPStyleBold;
        return;
    }
    const SInt16 extra = SInt16(index - m - 1);
    if (extra >= 1 && extra <= CountExtraColumns() && extra <= 3) {
        PString(375, SInt16(70 + extra)).CopyTo(text);   // "Moyenne", "Objectif", "Ecart"
        style = extra == 3 ? kCPStyleBold : 0;
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}
