// OperationOrdering: the comparison every list, detail window and report uses for
// operations and splits (27 keys, possibly across two accounts of a group). The sign
// gives the order; the magnitude is whatever the subtraction gave, not -1/0/1.
#pragma once

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

// Sort keys; 0 to 8 are the items 1 to 9 of pop-up menu 25.
enum : UInt8 {
    kSortDate = 0,              // commitment date
    kSortDateValeur = 1,        // value date, else the date
    kSortNoCheque = 2,
    kSortLibelle = 3,
    kSortCategorie = 4,
    kSortMode = 5,
    kSortMois = 6,
    kSortMontant = 7,
    kSortStatus = 8,            // higher status first
    kSortReleve = 9,
    kSortTva = 10,
    kSortMontantTva = 11,
    kSortMontantHT = 12,
    kSortVirement = 13,
    kSortMontantBis = 14,       // as kSortMontant
    kSortCreation = 15,
    kSortModification = 16,
    kSortQuantite = 17,
    kSortNote = 18,
    kSortPieceJointe = 19,
    kSortAffectation = 22,
    kSortCompte = 23,
    kSortTitre = 24,
    kSortNoPiece = 25,
    kSortTauxTva = 26,
};
constexpr int kSortKeyCount = 27;

// What the ordering asks of a record set: whether it holds an id, and the record's name.
class ZEBNamedRecords {
public:
    virtual ~ZEBNamedRecords() = default;
    virtual bool Exists(CPResID id) = 0;
    virtual void GetName(CPResID id, StringPtr name) = 0;
};

// What the ordering asks of an account: its record sets and its name (the file's name
// without its extension). A set may be missing (null): its ids then count as absent.
class ZEBOrderingAccount {
public:
    virtual ~ZEBOrderingAccount() = default;
    virtual ZEBNamedRecords* GetCategories() = 0;
    virtual ZEBNamedRecords* GetModes() = 0;
    virtual ZEBNamedRecords* GetTauxTVA() = 0;
    virtual ZEBNamedRecords* GetTargets() = 0;
    virtual ZEBNamedRecords* GetAffectations() = 0;
    virtual ZEBNamedRecords* GetTitres() = 0;
    virtual void GetName(StringPtr name) = 0;
};

// Two operations of the accounts A and B (which may be the same account). A key
// outside 0 to 26 compares equal. The accounts may be null when the key needs none.
SInt32 CompareOperations(ZEBOrderingAccount* accountA, const Operation& a, ZEBOrderingAccount* accountB,
                         const Operation& b, int key);

// References by name; an id that is 0 or that its set does not hold sorts before any
// present one, and two absent ones are equal.
SInt32 CompareReferences(ZEBNamedRecords* setA, CPResID idA, ZEBNamedRecords* setB, CPResID idB);

// Expenses by increasing magnitude, then zero and incomes by increasing value:
// -5, -10, 0, 3, 8.
SInt32 CompareAmounts(double a, double b);

// Sub-operation rows: label, category, VAT rate, allocation, month and amounts are the
// sub-operation's own; every other key compares the parent operations.
SInt32 CompareSousOperations(ZEBOrderingAccount* accountA, const Operation& opA, const SousOperation& a,
                             ZEBOrderingAccount* accountB, const Operation& opB, const SousOperation& b,
                             int key);
// A sub-operation row (side A) against a plain operation row (side B).
SInt32 CompareSousOpWithOperation(ZEBOrderingAccount* accountA, const Operation& opA, const SousOperation& a,
                                  ZEBOrderingAccount* accountB, const Operation& b, int key);
// The negation of the above with the sides exchanged.
SInt32 CompareOperationWithSousOp(ZEBOrderingAccount* accountA, const Operation& a,
                                  ZEBOrderingAccount* accountB, const Operation& opB, const SousOperation& b,
                                  int key);

// The year of an operation's attribution month: the month is placed in the window
// from 5 months before to 6 months after the month of the date.
CPYear YearOfOperationMonth(CPMonth month, CPDate date);
// The same given the date's month and year.
inline CPYear YearOfOperationMonth(CPMonth month, int dateMonth, int dateYear)
{
    const int e = ((int(month) - dateMonth + 17) % 12 + 12) % 12 + dateMonth - 5;
    return CPYear(e >= 13 ? dateYear + 1 : e <= 0 ? dateYear - 1 : dateYear);
}
