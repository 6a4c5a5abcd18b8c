#include "records/Poste.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using P = Poste;
constexpr RecordNumber kPosteNumbers[] = {
    {offsetof(P, colorID), 2},   {offsetof(P, reserved1), 4}, {offsetof(P, reserved2), 4},
    {offsetof(P, reserved3), 4}, {offsetof(P, reserved4), 4}, {offsetof(P, reserved5), 4},
};
constexpr RecordLayout kPosteLayout = {{}, {}, kPosteNumbers};

using B = BudgetItem;
constexpr RecordNumber kBudgetNumbers[] = {
    {offsetof(B, month), 2}, {offsetof(B, year), 2}, {offsetof(B, montant), 8}};
constexpr RecordLayout kBudgetLayout = {{}, {}, kBudgetNumbers};

using E = PosteExtra;
constexpr RecordNumber kExtraNumbers[] = {
    {offsetof(E, reserved1), 4}, {offsetof(E, reserved2), 4}, {offsetof(E, reserved3), 4},
    {offsetof(E, reserved4), 4}, {offsetof(E, reserved5), 4},
};
constexpr RecordLayout kExtraLayout = {{}, {}, kExtraNumbers};

using X = PosteExtraItem;
constexpr RecordText kExtraItemTexts[] = {{offsetof(X, formula), 63}};
constexpr RecordNumber kExtraItemNumbers[] = {
    {offsetof(X, month), 2},     {offsetof(X, year), 2},      {offsetof(X, note), 2},
    {offsetof(X, reserved1), 2}, {offsetof(X, reserved2), 4}, {offsetof(X, reserved3), 4},
    {offsetof(X, reserved4), 4},
};
constexpr RecordLayout kExtraItemLayout = {kExtraItemTexts, {}, kExtraItemNumbers};

template <class R>
void Zero(R& r)
{
    std::memset(static_cast<void*>(&r), 0, sizeof r);
}

} // namespace

void Poste::Init(Poste& poste) { Zero(poste); }
void Poste::ToFormat(Poste& poste, const CPDataEncoding& context) { RecordToFormat(&poste, kPosteLayout, context); }
void Poste::FromFormat(Poste& poste, const CPDataEncoding& context) { RecordFromFormat(&poste, kPosteLayout, context); }
void Poste::Swap(Poste& poste) { RecordSwap(&poste, kPosteLayout); }

void BudgetItem::Init(BudgetItem& item) { Zero(item); }

void BudgetItem::InitMonth(BudgetItem& item, CPMonth month, CPYear year)
{
    item.month = month;
    item.year = year;
    item.montant = 0;
}

void BudgetItem::ToFormat(BudgetItem& item, const CPDataEncoding& context) { RecordToFormat(&item, kBudgetLayout, context); }
void BudgetItem::FromFormat(BudgetItem& item, const CPDataEncoding& context) { RecordFromFormat(&item, kBudgetLayout, context); }
void BudgetItem::Swap(BudgetItem& item) { RecordSwap(&item, kBudgetLayout); }

void PosteExtra::Init(PosteExtra& extra) { Zero(extra); }
void PosteExtra::ToFormat(PosteExtra& extra, const CPDataEncoding& context) { RecordToFormat(&extra, kExtraLayout, context); }
void PosteExtra::FromFormat(PosteExtra& extra, const CPDataEncoding& context) { RecordFromFormat(&extra, kExtraLayout, context); }
void PosteExtra::Swap(PosteExtra& extra) { RecordSwap(&extra, kExtraLayout); }

void PosteExtraItem::Init(PosteExtraItem& item) { Zero(item); }

void PosteExtraItem::InitMonth(PosteExtraItem& item, CPMonth month, CPYear year)
{
    Zero(item);
    item.month = month;
    item.year = year;
}

void PosteExtraItem::ToFormat(PosteExtraItem& item, const CPDataEncoding& context)
{
    RecordToFormat(&item, kExtraItemLayout, context);
}
void PosteExtraItem::FromFormat(PosteExtraItem& item, const CPDataEncoding& context)
{
    RecordFromFormat(&item, kExtraItemLayout, context);
}
void PosteExtraItem::Swap(PosteExtraItem& item) { RecordSwap(&item, kExtraItemLayout); }
