// The period of the month reports and its commands: 9105 "Début de période…", 9106
// "Nombre de mois…", 9108 and 9109 back and on, 9110 to 9114 three, six, nine, twelve
// and twenty-four months; the month titles ("Janvier 24") and the period text.
#pragma once

#include "core/CPCommandMenuBar.h"
#include "core/CPPeriod.h"
#include "core/text/PString.h"

enum : CPCommand {
    kZEBReportStartCommand = 9105,
    kZEBReportMonthCountCommand = 9106,
    kZEBReportObjectivesCommand = 9107,
    kZEBReportBackCommand = 9108,
    kZEBReportOnCommand = 9109,
    kZEBReportThreeMonthsCommand = 9110,
    kZEBReportTwentyFourMonthsCommand = 9114,
    kZEBReportCurrencyCommand = 9200,
};

// The most months a report shows.
constexpr SInt32 kZEBReportMaxMonths = 120;

enum class ZEBReportPeriodChange { NotHandled, Unchanged, Changed, ChangedWithRows };

// "<month name> <two-digit year>".
PString ZEBReportMonthTitle(SInt16 month, SInt16 year);
// The month of a month column (1-based) counted on from the period's start.
void ZEBReportColumnMonth(const CPMonthPeriod& period, SInt16 column, SInt16& month, SInt16& year);
// "Janvier 24 - Mars 24" (one title for one month, nothing for none).
PString ZEBReportPeriodText(const CPMonthPeriod& period);
// "Janvier/Décembre 2024", or "Mars 2024/Février 2025" over two years.
PString ZEBReportPeriodTitle(const CPMonthPeriod& period);
// The months a period shows, never below 0.
SInt16 ZEBReportMonthCount(const CPMonthPeriod& period);
// The period moved by whole months.
void ZEBReportShiftPeriod(CPMonthPeriod& period, SInt32 months);

// Enabled and marked of the period commands; false for another command.
bool ZEBReportPeriodCommandState(const CPMonthPeriod& period, CPCommand command, bool& enabled, bool& marked);
// Runs a period command, asking what it needs: a start that does not read, a count
// that is no number, above 120 or below a minimum above 0 (beep) leave the period as it
// was; without a minimum a count below 0 counts as 0. ChangedWithRows for the steps back
// and on.
ZEBReportPeriodChange ZEBRunReportPeriodCommand(CPMonthPeriod& period, CPCommand command, SInt32 minimumMonths = 0);
