#include "reports/ZEBReportModes.h"

#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserPreferences.h"

namespace {
// Entries of list 377: "Uni", "Dépense", "Recette", "Prévu", "Engagé", "Pointé", ...,
// "Période N", "Période N-1", "Période N-2".
constexpr SInt16 kUni = 1, kDepense = 2, kRecette = 3, kPrevu = 4, kPeriodeN = 9;

SInt16 LineColorEntry(SInt16 mode, SInt16 line)
{
    switch (mode) {
    case 2: return line == 1 ? kDepense : kRecette;
    case 3: return SInt16(kPrevu + (line >= 1 && line <= 3 ? line - 1 : 0));
    case 4:
    case 5: return SInt16(kPeriodeN + (line >= 1 && line <= 3 ? line - 1 : 0));
    default: return kUni;
    }
}
} // namespace

SInt16 ZEBReportModeInRange(SInt16 mode) { return mode >= 1 && mode <= kZEBReportModeCount ? mode : 1; }

SInt16 ZEBReportModeLineCount(SInt16 mode)
{
    static const SInt16 kLines[] = {1, 1, 2, 3, 2, 3};
    return kLines[ZEBReportModeInRange(mode)];
}

void ZEBReportNamedColor(ZEBUserPreferences* group, SInt16 entry, CPRGBColor& out)
{
    out = CPRGBColor{0, 0, 0};
    if (!group || !group->GetColors())
        return;
    ResID id = ResID(entry - 1);   // the default names stand at their entries
    const PString name(377, entry);
    try {
        if (group->GetColors()->ExistsNamed(name))
            id = group->GetColors()->IdByName(name);
    } catch (...) {
    }
    if (!group->GetColor(id, out))
        out = CPRGBColor{0, 0, 0};
}

void ZEBReportModeLineName(ZEBUserPreferences* group, SInt16 mode, SInt16 line, PString& out, CPRGBColor& colour)
{
    mode = ZEBReportModeInRange(mode);
    static const SInt16 kNames[6][3] = {{1, 0, 0}, {1, 0, 0}, {4, 7, 0}, {22, 25, 28}, {56, 58, 0}, {56, 58, 60}};
    out = PString();
    colour = CPRGBColor{0, 0, 0};
    if (line < 1 || line > ZEBReportModeLineCount(mode))
        return;
    out = PString(350, kNames[mode][line - 1]);
    ZEBReportNamedColor(group, mode == 1 ? kUni : LineColorEntry(mode, line), colour);
}

void ZEBReportModeLineColor(ZEBUserPreferences* group, SInt16 mode, SInt16 line, double value, CPRGBColor& out)
{
    mode = ZEBReportModeInRange(mode);
    if (mode == 1)
        ZEBReportNamedColor(group, value >= 0 ? kRecette : kDepense, out);
    else
        ZEBReportNamedColor(group, LineColorEntry(mode, line), out);
}

unsigned char ZEBReportModeLineSymbol(ZEBUserPreferences* group, SInt16 mode, SInt16 line, CPRGBColor& colour)
{
    mode = ZEBReportModeInRange(mode);
    colour = CPRGBColor{0, 0, 0};
    if (mode == 2)
        return 0;
    ZEBReportNamedColor(group, LineColorEntry(mode, line), colour);
    if (mode == 1)
        return ' ';
    if (line < 1 || line > 3)
        return 0;
    static const unsigned char kStatus[] = {'?', 0xA5, 0xC3};   // Mac Roman bullet and square root
    static const unsigned char kPeriod[] = {'N', '1', '2'};
    return mode == 3 ? kStatus[line - 1] : kPeriod[line - 1];
}

UInt8 ZEBReportModeStatusMask(SInt16 mode, SInt16 line, bool planned, bool committed, bool reconciled)
{
    mode = ZEBReportModeInRange(mode);
    UInt8 mask = 0;
    if (planned && (mode != 3 || line <= 1))
        mask |= 1;
    if (committed && (mode != 3 || line == 0 || line == 2))
        mask |= 2;
    if (reconciled && (mode != 3 || line == 0 || line == 3))
        mask |= 4;
    return mask;
}

UInt8 ZEBReportModeSide(SInt16 mode, SInt16 line)
{
    if (ZEBReportModeInRange(mode) == 2 && (line == 1 || line == 2))
        return UInt8(line - 1);
    return 2;
}

SInt16 ZEBReportModeYearsBack(SInt16 mode, SInt16 line)
{
    mode = ZEBReportModeInRange(mode);
    return (mode == 4 || mode == 5) && line >= 2 && line <= 3 ? SInt16(line - 1) : 0;
}

MontantSet ZEBReportModeLineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts)
{
    switch (ZEBReportModeInRange(mode)) {
    case 2:
        if (line == 1)
            return amounts.depense;
        if (line == 2)
            return amounts.recette;
        return {};
    case 3:
        if (line == 1)
            return MontantSet(amounts.Prevu(), 0, 0);
        if (line == 2)
            return MontantSet(0, amounts.Engage(), 0);
        if (line == 3)
            return MontantSet(0, 0, amounts.Pointe());
        return {};
    default: return amounts.Combined();
    }
}

double ZEBReportShownAmount(const MontantSet& amounts, bool planned, bool committed, bool reconciled)
{
    return (planned ? amounts.prevu : 0) + (committed ? amounts.engage : 0) + (reconciled ? amounts.pointe : 0);
}
