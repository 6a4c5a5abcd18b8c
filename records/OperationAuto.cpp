#include "records/OperationAuto.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using O = OperationAuto;

constexpr RecordText kTexts[] = {{offsetof(O, libelle), 255}, {offsetof(O, montant), 255}};
constexpr UInt16 kDates[] = {offsetof(O, next), offsetof(O, dateLimit)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(O, next), 4},
    {offsetof(O, monthFilter), 4},
    {offsetof(O, dateLimit), 4},
    {offsetof(O, nextDay), 2},
    {offsetof(O, periode), 2},
    {offsetof(O, numberLimit), 2},
    {offsetof(O, number), 2},
    {offsetof(O, before), 2},
    {offsetof(O, tva), 2},
    {offsetof(O, mode), 2},
    {offsetof(O, categorie), 2},
    {offsetof(O, mois), 2},
    {offsetof(O, sousOpsID), 2},
    {offsetof(O, placementEmpruntID), 2},
    {offsetof(O, tiers), 2},
    {offsetof(O, affaire), 2},
    {offsetof(O, virement), 2},
    {offsetof(O, affectation), 2},
    {offsetof(O, virementDestID), 2},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

} // namespace

void OperationAuto::Init(OperationAuto& op, CPResID sousOpsID)
{
    std::memset(static_cast<void*>(&op), 0, sizeof op);
    op.periode = 1;
    op.periodeUnit = kTimeMonths;
    op.monthFilter = kAutoEveryMonth;
    op.before = 2;
    op.beforeUnit = kTimeWeeks;
    op.mois = kDefaultMonthCurrent;
    op.sousOpsID = sousOpsID;
}

void OperationAuto::ToFormat(OperationAuto& op, const CPDataEncoding& context) { RecordToFormat(&op, kLayout, context); }
void OperationAuto::FromFormat(OperationAuto& op, const CPDataEncoding& context) { RecordFromFormat(&op, kLayout, context); }
void OperationAuto::Swap(OperationAuto& op) { RecordSwap(&op, kLayout); }

bool IsMonthInFilter(const OperationAuto& schedule, SInt16 month)
{
    return (schedule.monthFilter & MonthFilterBit(month)) != 0;
}

void SetMonthInFilter(OperationAuto& schedule, SInt16 month, bool on)
{
    const AutoMonthFilter f = schedule.monthFilter;
    schedule.monthFilter = on ? (f | MonthFilterBit(month)) : (f & ~MonthFilterBit(month));
}

bool IsWithinLimits(const OperationAuto& schedule)
{
    if (schedule.hasDateLimit && schedule.next > schedule.dateLimit)
        return false;
    if (schedule.hasNbrLimit)
        return schedule.number < schedule.numberLimit;
    return true;
}

bool HasFormulaAmount(const OperationAuto& op)
{
    const UInt8 n = op.montant[0];
    for (int i = 1; i <= n; ++i) {
        const unsigned char c = op.montant[i];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == ' ' || c == '.' || c == ','))
            return true;
    }
    return false;
}
