// The key of a group heading of the operations list: the sort key it groups by, whether
// it is open, and the key's value taken from an operation. With the relative-date
// buckets that date groups use.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/Operation.h"
#include "records/prefs/ZEBCompteListPrefs.h"

// Periods of a date relative to today.
enum : UInt8 {
    kDatePeriodNone = 0,
    kDatePeriodBeforeLastYear = 1,
    kDatePeriodLastYear = 2,
    kDatePeriodThisYear = 3,          // has a title, never given
    kDatePeriodEarlierThisYear = 4,
    kDatePeriodLastMonth = 5,
    kDatePeriodEarlierThisMonth = 6,
    kDatePeriodYesterday = 7,
    kDatePeriodToday = 8,
    kDatePeriodTomorrow = 9,
    kDatePeriodLaterThisMonth = 10,
    kDatePeriodNextMonth = 11,
    kDatePeriodLaterThisYear = 12,
    kDatePeriodNextYear = 13,
    kDatePeriodAfterNextYear = 14,
};

// Today's date (the services' clock) read once for a series of dates.
struct DatePeriodToday {
    int year = 0, month = 0, day = 0;
    static DatePeriodToday Now();
    bool operator==(const DatePeriodToday&) const = default;
};

// The period of a date against today (the services' clock).
UInt8 DatePeriodKind(CPDate date);
UInt8 DatePeriodKind(CPDate date, const DatePeriodToday& today);
// True when both dates lie in period 1, or both in period 14, with the same year;
// otherwise true when their periods are equal.
bool SameDatePeriod(CPDate a, CPDate b);
bool SameDatePeriod(CPDate a, CPDate b, const DatePeriodToday& today);

#pragma pack(push, 2)

struct ZEBCompteListGroupPref {
    struct ResID {
        CPResID resID;
    };
    struct Month {
        CPMonth month;
        CPYear year;
    };
    struct Devise {
        DeviseCode devise;
    };
    union Data {
        UInt8 bucket;         // keys 0, 1, 15, 16
        NoCheque noCheque;    // key 2
        ResID resID;          // keys 4, 5, 10, 13, 20, 21, 22, 24
        Month month;          // key 6
        OpStatus status;      // key 8
        Releve releve;        // key 9
        Devise devise;        // key 14
    };

    Classement classement;    // the sort key the heading groups by
    Boolean extended;         // shown open
    Data data;

    ZEBCompteListGroupPref() : data{} { Init(*this); }
    // Key 1, open; data is left as it is.
    static void Init(ZEBCompteListGroupPref& pref);
    static void Set(ZEBCompteListGroupPref& pref, Classement key, bool extended,
                                 const Operation& op);
    static void Set(ZEBCompteListGroupPref& pref, Classement key, bool extended, const Operation& op,
                    const DatePeriodToday& today);
    static bool Matches(const ZEBCompteListGroupPref& a, const ZEBCompteListGroupPref& b);
    static void ToFormat(ZEBCompteListGroupPref& pref, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteListGroupPref& pref, const CPDataEncoding& context);
    static void Swap(ZEBCompteListGroupPref& pref);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteListGroupPref> && std::is_standard_layout_v<ZEBCompteListGroupPref>);
static_assert(sizeof(ZEBCompteListGroupPref) == 10);
static_assert(offsetof(ZEBCompteListGroupPref, extended) == 1);
static_assert(offsetof(ZEBCompteListGroupPref, data) == 2);
static_assert(sizeof(ZEBCompteListGroupPref::Data) == 8);
