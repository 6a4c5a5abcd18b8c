// The key of a group heading of the operations list: the sort key it groups by, whether
// it is open, and the key's value taken from an operation. With the relative-date
// buckets that date groups use.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/CPDataEncoding.h"
#include "records/Operation.h"
#include "records/ZEBCompteListPrefs.h"

// Buckets of a date relative to today.
enum : UInt8 {
    kDateBucketNone = 0,
    kDateBucketBeforeLastYear = 1,
    kDateBucketLastYear = 2,
    kDateBucketEarlierThisYear = 4,
    kDateBucketLastMonth = 5,
    kDateBucketEarlierThisMonth = 6,
    kDateBucketYesterday = 7,
    kDateBucketToday = 8,
    kDateBucketTomorrow = 9,
    kDateBucketLaterThisMonth = 10,
    kDateBucketNextMonth = 11,
    kDateBucketLaterThisYear = 12,
    kDateBucketNextYear = 13,
    kDateBucketAfterNextYear = 14,
};

// The bucket of a date against today (the services' clock).
UInt8 DateBucket(CPDate date);
// True when both dates lie in bucket 1, or both in bucket 14, with the same year;
// otherwise true when their buckets are equal.
bool SameDateBucket(CPDate a, CPDate b);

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
    static void SetFromOperation(ZEBCompteListGroupPref& pref, Classement key, bool extended,
                                 const Operation& op);
    static bool IsSame(const ZEBCompteListGroupPref& a, const ZEBCompteListGroupPref& b);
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
