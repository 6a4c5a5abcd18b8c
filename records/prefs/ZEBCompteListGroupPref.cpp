#include "records/prefs/ZEBCompteListGroupPref.h"

#include <cstring>

#include "core/CPDate.h"
#include "core/CPDateParts.h"
#include "core/text/PString.h"
#include "records/OperationOrdering.h"
#include "records/RecordConversion.h"

namespace {

bool IsResIDKey(Classement k)
{
    switch (k) {
    case 4: case 5: case 10: case 13: case 20: case 21: case 22: case 24:
        return true;
    default:
        return false;
    }
}

bool IsBucketKey(Classement k) { return k == 0 || k == 1 || k == 15 || k == 16; }

template <size_t N>
void CopyText(unsigned char (&to)[N], const unsigned char (&from)[N])
{
    std::memcpy(to, from, N);
}

// Texts compared with case and diacritics significant, each length kept within its
// field so a damaged length never reads past the record.
template <size_t N>
bool SameText(const unsigned char (&a)[N], const unsigned char (&b)[N])
{
    Str255 ta, tb;
    ta[0] = a[0] < N ? a[0] : UInt8(N - 1);
    tb[0] = b[0] < N ? b[0] : UInt8(N - 1);
    std::memcpy(ta + 1, a + 1, ta[0]);
    std::memcpy(tb + 1, b + 1, tb[0]);
    return CPEqualStrings(ta, tb, true);
}

// Field of the data union, by its offset in the record.
unsigned char* Data(ZEBCompteListGroupPref& pref)
{
    return reinterpret_cast<unsigned char*>(&pref) + offsetof(ZEBCompteListGroupPref, data);
}

void ConvertText(ZEBCompteListGroupPref& pref, const CPDataEncoding& context, bool encode)
{
    UInt8 capacity = 0;
    if (pref.classement == 2)
        capacity = 7;
    else if (pref.classement == 9)
        capacity = 5;
    else
        return;
    if (encode)
        RecordEncodeText(Data(pref), capacity, context);
    else
        RecordDecodeText(Data(pref), capacity, context);
}

} // namespace

DatePeriodToday DatePeriodToday::Now()
{
    DatePeriodToday today;
    today.year = CPGetCurrentYear();
    today.month = CPGetCurrentMonth();
    today.day = CPGetCurrentDay();
    return today;
}

UInt8 DatePeriodKind(CPDate date)
{
    if (date == 0)
        return kDatePeriodNone;
    return DatePeriodKind(date, DatePeriodToday::Now());
}

UInt8 DatePeriodKind(CPDate date, const DatePeriodToday& today)
{
    if (date == 0)
        return kDatePeriodNone;
    const int year = today.year;
    const int month = today.month;
    const int day = today.day;
    // The date taken apart once.
    UInt16 d16 = 0, m16 = 0, y16 = 0;
    CPGetDayMonthYear(date, d16, m16, y16);
    const int y = y16;
    if (y < year - 1)
        return kDatePeriodBeforeLastYear;
    if (y == year - 1)
        return kDatePeriodLastYear;
    if (y == year + 1)
        return kDatePeriodNextYear;
    if (y > year + 1)
        return kDatePeriodAfterNextYear;
    const int m = m16;
    if (m < month - 1)
        return kDatePeriodEarlierThisYear;
    if (m == month - 1)
        return kDatePeriodLastMonth;
    if (m == month + 1)
        return kDatePeriodNextMonth;
    if (m > month + 1)
        return kDatePeriodLaterThisYear;
    const int d = d16;
    if (d < day - 1)
        return kDatePeriodEarlierThisMonth;
    if (d == day - 1)
        return kDatePeriodYesterday;
    if (d == day)
        return kDatePeriodToday;
    if (d == day + 1)
        return kDatePeriodTomorrow;
    return kDatePeriodLaterThisMonth;
}

bool SameDatePeriod(CPDate a, CPDate b) { return SameDatePeriod(a, b, DatePeriodToday::Now()); }

bool SameDatePeriod(CPDate a, CPDate b, const DatePeriodToday& today)
{
    if (a == b)
        return true;
    const UInt8 ba = DatePeriodKind(a, today);
    const UInt8 bb = DatePeriodKind(b, today);
    if (ba == bb && (ba == kDatePeriodBeforeLastYear || ba == kDatePeriodAfterNextYear))
        return CPGetYear(a) == CPGetYear(b);
    return ba == bb;
}

void ZEBCompteListGroupPref::Init(ZEBCompteListGroupPref& pref)
{
    pref.classement = 1;
    pref.extended = 1;
}

void ZEBCompteListGroupPref::Set(ZEBCompteListGroupPref& pref, Classement key, bool extended,
                                              const Operation& op)
{
    Set(pref, key, extended, op, IsBucketKey(key) ? DatePeriodToday::Now() : DatePeriodToday());
}

void ZEBCompteListGroupPref::Set(ZEBCompteListGroupPref& pref, Classement key, bool extended, const Operation& op,
                                 const DatePeriodToday& today)
{
    pref.classement = key;
    pref.extended = extended ? 1 : 0;
    switch (key) {
    case 0: pref.data.bucket = DatePeriodKind(op.date, today); break;
    case 1: pref.data.bucket = DatePeriodKind(Operation::EffectiveDate(op), today); break;
    case 2: CopyText(pref.data.noCheque, op.noCheque); break;
    case 4: pref.data.resID.resID = op.categorie; break;
    case 5: pref.data.resID.resID = op.mode; break;
    case 6:
        pref.data.month.month = op.mois;
        pref.data.month.year = YearOfOperationMonth(op.mois, op.date);
        break;
    case 8: pref.data.status = op.status; break;
    case 9: CopyText(pref.data.releve, op.releve); break;
    case 10: pref.data.resID.resID = op.tva; break;
    case 13: pref.data.resID.resID = op.virementId; break;
    case 14: pref.data.devise.devise = op.deviseOrigine; break;
    case 15: pref.data.bucket = DatePeriodKind(op.header.creation, today); break;
    case 16: pref.data.bucket = DatePeriodKind(op.header.modification, today); break;
    case 20: pref.data.resID.resID = op.tiers; break;
    case 21: pref.data.resID.resID = op.affaire; break;
    case 22: pref.data.resID.resID = op.affectation; break;
    case 24: pref.data.resID.resID = op.titre; break;
    default: break;
    }
}

bool ZEBCompteListGroupPref::Matches(const ZEBCompteListGroupPref& a, const ZEBCompteListGroupPref& b)
{
    if (a.classement != b.classement)
        return false;
    const Classement k = a.classement;
    if (IsBucketKey(k) || k == 8)
        return a.data.bucket == b.data.bucket;
    if (k == 2)
        return SameText(a.data.noCheque, b.data.noCheque);
    if (k == 9)
        return SameText(a.data.releve, b.data.releve);
    if (IsResIDKey(k))
        return a.data.resID.resID == b.data.resID.resID;
    if (k == 6)
        return a.data.month.month == b.data.month.month && a.data.month.year == b.data.month.year;
    if (k == 14)
        return a.data.devise.devise == b.data.devise.devise;
    return false;
}

void ZEBCompteListGroupPref::ToFormat(ZEBCompteListGroupPref& pref, const CPDataEncoding& context)
{
    ConvertText(pref, context, true);
    if (CPDataEncoding::NeedsSwap(context))
        Swap(pref);
}

void ZEBCompteListGroupPref::FromFormat(ZEBCompteListGroupPref& pref, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(pref);
    ConvertText(pref, context, false);
}

void ZEBCompteListGroupPref::Swap(ZEBCompteListGroupPref& pref)
{
    if (IsResIDKey(pref.classement)) {
        pref.data.resID.resID = CPSwap(pref.data.resID.resID);
    } else if (pref.classement == 6) {
        pref.data.month.month = CPSwap(pref.data.month.month);
        pref.data.month.year = CPSwap(pref.data.month.year);
    }
}
