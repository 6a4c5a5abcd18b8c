#include "reports/ZEBReportPeriod.h"

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "records/TimeUnit.h"

PString ZEBReportMonthTitle(SInt16 month, SInt16 year)
{
    PString text = CPGetMonthName(month);
    Str255 digits = {};
    CPYearToTwoDigits(year, digits);
    text += ' ';
    text += digits;
    return text;
}

void ZEBReportColumnMonth(const CPMonthPeriod& period, SInt16 column, SInt16& month, SInt16& year)
{
    UInt16 startMonth = 1, startYear = 0;
    period.GetStartMonth(startMonth, startYear);
    const SInt32 key = SInt32(startYear) * 12 + startMonth - 1 + column - 1;
    month = SInt16(key % 12 + 1);
    year = SInt16(key / 12);
}

SInt16 ZEBReportMonthCount(const CPMonthPeriod& period)
{
    const SInt32 n = period.GetMonthCount();
    return SInt16(n < 0 ? 0 : n > kZEBReportMaxMonths ? kZEBReportMaxMonths : n);
}

PString ZEBReportPeriodText(const CPMonthPeriod& period)
{
    const SInt16 n = ZEBReportMonthCount(period);
    if (n == 0)
        return PString();
    SInt16 month = 0, year = 0;
    ZEBReportColumnMonth(period, 1, month, year);
    PString text = ZEBReportMonthTitle(month, year);
    if (n > 1) {
        ZEBReportColumnMonth(period, n, month, year);
        text += PString::FromUTF8(" - ");
        text += ZEBReportMonthTitle(month, year);
    }
    return text;
}

PString ZEBReportPeriodTitle(const CPMonthPeriod& period)
{
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    period.GetStartMonth(sm, sy);
    period.GetEndMonth(em, ey);
    // Each append clipped at 255 bytes.
    PString title = CPGetMonthName(SInt16(sm));
    if (sy != ey) {
        title += ' ';
        title += CPIntToString(sy);
    }
    title += '/';
    title += CPGetMonthName(SInt16(em));
    title += ' ';
    title += CPIntToString(ey);
    return title;
}

void ZEBReportShiftPeriod(CPMonthPeriod& period, SInt32 months)
{
    UInt16 m = 1, y = 0;
    const SInt32 n = period.GetMonthCount();
    period.GetStartMonth(m, y);
    const SInt32 key = SInt32(y) * 12 + m - 1 + months;
    period.SetStartMonth(UInt16(key % 12 + 1), UInt16(key / 12));
    period.SetMonthCount(n);
}

namespace {
constexpr SInt32 kMonthChoices[] = {3, 6, 9, 12, 24};
} // namespace

bool ZEBReportPeriodCommandState(const CPMonthPeriod& period, CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case kZEBReportStartCommand:
    case kZEBReportMonthCountCommand:
    case kZEBReportBackCommand:
    case kZEBReportOnCommand:
        enabled = true;
        marked = false;
        return true;
    default:
        if (command >= kZEBReportThreeMonthsCommand && command <= kZEBReportTwentyFourMonthsCommand) {
            enabled = true;
            marked = period.GetMonthCount() == kMonthChoices[command - kZEBReportThreeMonthsCommand];
            return true;
        }
        return false;
    }
}

ZEBReportPeriodChange ZEBRunReportPeriodCommand(CPMonthPeriod& period, CPCommand command, SInt32 minimumMonths)
{
    switch (command) {
    case kZEBReportStartCommand: {
        const SInt32 n = period.GetMonthCount();
        PString text = CPDateToString(period.GetStart());
        if (!CPAskTextFromList(353, 56, text))
            return ZEBReportPeriodChange::Unchanged;
        CPDate start = 0;
        if (!CPStringToDate(text, start))
            return ZEBReportPeriodChange::Unchanged;   // quietly, as a cancel
        period.SetStart(start);
        period.SetMonthCount(n);
        return ZEBReportPeriodChange::Changed;
    }
    case kZEBReportMonthCountCommand: {
        PString text = CPIntToString(period.GetMonthCount() < 0 ? 0 : period.GetMonthCount());
        if (!CPAskTextFromList(353, 57, text))
            return ZEBReportPeriodChange::Unchanged;
        // Only a whole number, with its sign, reads.
        bool digits = false, number = text.GetLength() > 0;
        for (int i = 1; i <= text.GetLength(); ++i) {
            const unsigned char c = text[i];
            if (c >= '0' && c <= '9')
                digits = true;
            else if (!((c == '-' || c == '+') && i == 1) && c != ' ')
                number = false;
        }
        const SInt32 n = number && digits ? CPStringToInt(text) : -1;
        if (!(number && digits) || n > kZEBReportMaxMonths || text.GetLength() > 6 ||
            (minimumMonths > 0 && n < minimumMonths)) {
            CPGetServices().Beep();
            return ZEBReportPeriodChange::Unchanged;
        }
        period.SetMonthCount(n < 0 ? 0 : n);
        return ZEBReportPeriodChange::Changed;
    }
    case kZEBReportBackCommand:
        StepBackward(period);
        return ZEBReportPeriodChange::ChangedWithRows;
    case kZEBReportOnCommand:
        StepForward(period);
        return ZEBReportPeriodChange::ChangedWithRows;
    default:
        if (command >= kZEBReportThreeMonthsCommand && command <= kZEBReportTwentyFourMonthsCommand) {
            period.SetMonthCount(kMonthChoices[command - kZEBReportThreeMonthsCommand]);
            return ZEBReportPeriodChange::Changed;
        }
        return ZEBReportPeriodChange::NotHandled;
    }
}
