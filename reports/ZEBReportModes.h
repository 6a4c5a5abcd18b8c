// The display modes of the month reports (category, filters, budget): how many value
// lines a cell shows, each line's name, colour and symbol, which statuses and side it
// counts, how many years it looks back, and which of a month's amounts it shows.
//
// Mode 1 "Montants", 2 two sides (line 1 expenses, 2 income), 3 the three statuses
// (planned, committed, reconciled), 4 and 5 the same months one and two years back.
#pragma once

#include "core/text/PString.h"
#include "records/Montant.h"
#include "core/CPCommandMenuBar.h"
#include "core/CPRect.h"

class ZEBUserPreferences;

// The commands that choose modes 1 to 5.
constexpr CPCommand kZEBReportModeFirstCommand = 9100;
constexpr CPCommand kZEBReportModeLastCommand = 9104;
constexpr SInt16 kZEBReportModeCount = 5;

// A stored mode outside 1 to 5 reads as 1.
SInt16 ZEBReportModeInRange(SInt16 mode);
// The value lines of a mode: 1, 2, 3, 2, 3.
SInt16 ZEBReportModeLineCount(SInt16 mode);
// The line's name (string list 350) and the colour it is written in ("Uni" in mode 1).
void ZEBReportModeLineName(ZEBUserPreferences* group, SInt16 mode, SInt16 line, PString& out, CPRGBColor& colour);
// The colour of a line's figures: mode 1 "Recette" for 0 and more, else "Dépense";
// mode 2 the sides, 3 the statuses, 4 and 5 the periods (colour names of list 377).
void ZEBReportModeLineColor(ZEBUserPreferences* group, SInt16 mode, SInt16 line, double value, CPRGBColor& out);
// The line's one-character symbol and its colour: a blank in mode 1, 0 in mode 2 (the
// table's default), "?", bullet and square root in mode 3, "N", "1", "2" in 4 and 5.
unsigned char ZEBReportModeLineSymbol(ZEBUserPreferences* group, SInt16 mode, SInt16 line, CPRGBColor& colour);
// The statuses a line's detail lists (1 planned, 2 committed, 4 reconciled) among those
// shown; line 0 stands for every line.
UInt8 ZEBReportModeStatusMask(SInt16 mode, SInt16 line, bool planned, bool committed, bool reconciled);
// The side a line's detail lists: 0 expenses, 1 income, 2 both.
UInt8 ZEBReportModeSide(SInt16 mode, SInt16 line);
// Years a line looks back: 0, or 1 and 2 for lines 2 and 3 in modes 4 and 5.
SInt16 ZEBReportModeYearsBack(SInt16 mode, SInt16 line);
// The amounts by status a line shows of a month's expenses and income.
MontantSet ZEBReportModeLineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts);
// The sum of the statuses shown.
double ZEBReportShownAmount(const MontantSet& amounts, bool planned, bool committed, bool reconciled);
// A colour of the group by its name in string list 377 (1-based entry); black without.
void ZEBReportNamedColor(ZEBUserPreferences* group, SInt16 entry, CPRGBColor& out);
