// Budget items of the group ('PBDG') and their monthly budgets, with the extras of
// each month (a note and the budget as a formula).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using BudgetFormula = CPText_N<63>;

#pragma pack(push, 2)

struct Poste {
    CPResID colorID;
    SInt32 reserved1;
    SInt32 reserved2;
    SInt32 reserved3;
    SInt32 reserved4;
    SInt32 reserved5;

    Poste() { Init(*this); }
    static void Init(Poste& poste);
    static void ToFormat(Poste& poste, const CPDataEncoding& context);
    static void FromFormat(Poste& poste, const CPDataEncoding& context);
    static void Swap(Poste& poste);
};

// One month of a budget item.
struct BudgetItem {
    CPMonth month;
    CPYear year;
    Montant montant;

    BudgetItem() { Init(*this); }
    static void Init(BudgetItem& item);
    static void InitMonth(BudgetItem& item, CPMonth month, CPYear year);
    static void ToFormat(BudgetItem& item, const CPDataEncoding& context);
    static void FromFormat(BudgetItem& item, const CPDataEncoding& context);
    static void Swap(BudgetItem& item);
};

struct PosteExtra {
    SInt32 reserved1;
    SInt32 reserved2;
    SInt32 reserved3;
    SInt32 reserved4;
    SInt32 reserved5;

    PosteExtra() { Init(*this); }
    static void Init(PosteExtra& extra);
    static void ToFormat(PosteExtra& extra, const CPDataEncoding& context);
    static void FromFormat(PosteExtra& extra, const CPDataEncoding& context);
    static void Swap(PosteExtra& extra);
};

struct PosteExtraItem {
    CPMonth month;
    CPYear year;
    CPResID note;
    SInt16 reserved1;
    SInt32 reserved2;
    SInt32 reserved3;
    SInt32 reserved4;
    BudgetFormula formula;   // the month's budget as a formula

    PosteExtraItem() { Init(*this); }
    static void Init(PosteExtraItem& item);
    // Month and year as given; note, reserved values and formula cleared.
    static void InitMonth(PosteExtraItem& item, CPMonth month, CPYear year);
    static void ToFormat(PosteExtraItem& item, const CPDataEncoding& context);
    static void FromFormat(PosteExtraItem& item, const CPDataEncoding& context);
    static void Swap(PosteExtraItem& item);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Poste> && std::is_standard_layout_v<Poste>);
static_assert(std::is_trivially_copyable_v<BudgetItem> && std::is_standard_layout_v<BudgetItem>);
static_assert(std::is_trivially_copyable_v<PosteExtra> && std::is_standard_layout_v<PosteExtra>);
static_assert(std::is_trivially_copyable_v<PosteExtraItem> && std::is_standard_layout_v<PosteExtraItem>);

static_assert(sizeof(Poste) == 22);
static_assert(offsetof(Poste, reserved1) == 2 && offsetof(Poste, reserved5) == 18);
static_assert(sizeof(BudgetItem) == 12);
static_assert(offsetof(BudgetItem, year) == 2 && offsetof(BudgetItem, montant) == 4);
static_assert(sizeof(PosteExtra) == 20);
static_assert(offsetof(PosteExtra, reserved5) == 16);
static_assert(sizeof(PosteExtraItem) == 84);
static_assert(offsetof(PosteExtraItem, note) == 4 && offsetof(PosteExtraItem, reserved1) == 6);
static_assert(offsetof(PosteExtraItem, reserved2) == 8 && offsetof(PosteExtraItem, reserved4) == 16);
static_assert(offsetof(PosteExtraItem, formula) == 20);
