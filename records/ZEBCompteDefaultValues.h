// The account's defaults of a new operation (its preference record 901).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct ZEBCompteDefaultValues {
    MontantType debCred;     // 0 expense, 1 income
    OpStatus status;
    CPResID mode;
    CPResID categorie;
    DefaultMonth mois;       // month code, see kDefaultMonthNext...
    CPResID tvaDep;          // VAT rate of an expense
    CPResID tvaRec;          // VAT rate of an income
    CPResID affectation;

    ZEBCompteDefaultValues() { Init(*this); }
    static void Init(ZEBCompteDefaultValues& values);
    static void ToFormat(ZEBCompteDefaultValues& values, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteDefaultValues& values, const CPDataEncoding& context);
    static void Swap(ZEBCompteDefaultValues& values);

    // The month a month code names when the current month is m (1 to 12):
    // next month, this month, the month before, or 1 to 12 as given; anything else m.
    static CPMonth ResolveMonth(DefaultMonth code, CPMonth m);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteDefaultValues> && std::is_standard_layout_v<ZEBCompteDefaultValues>);

static_assert(sizeof(ZEBCompteDefaultValues) == 14);
static_assert(offsetof(ZEBCompteDefaultValues, debCred) == 0);
static_assert(offsetof(ZEBCompteDefaultValues, status) == 1);
static_assert(offsetof(ZEBCompteDefaultValues, mode) == 2);
static_assert(offsetof(ZEBCompteDefaultValues, categorie) == 4);
static_assert(offsetof(ZEBCompteDefaultValues, mois) == 6);
static_assert(offsetof(ZEBCompteDefaultValues, tvaDep) == 8);
static_assert(offsetof(ZEBCompteDefaultValues, tvaRec) == 10);
static_assert(offsetof(ZEBCompteDefaultValues, affectation) == 12);

// What a new operation asks of its account. The account document implements it.
class ZEBCompteDefaultsSource {
public:
    virtual ~ZEBCompteDefaultsSource() = default;
    // Copies the account's 14-byte defaults of a new operation over all of values.
    virtual void GetDefaultValues(ZEBCompteDefaultValues& values) = 0;
};
