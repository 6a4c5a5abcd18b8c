#include "records/OperationOrdering.h"

#include <cstring>

namespace {

// A row of a list: an operation, or a sub-operation with its parent operation. The
// fields a sub-operation has of its own are taken from it.
struct Row {
    ZEBOrderingAccount* account;
    const Operation* op;
    const unsigned char* libelle;
    CPResID categorie;
    CPResID tva;
    CPResID affectation;
    CPMonth mois;
    double montant;
    double montantTva;
};

Row RowOf(ZEBOrderingAccount* account, const Operation& op)
{
    return {account, &op, op.libelle, op.categorie, op.tva, op.affectation, op.mois, op.montant, op.montantTva};
}

Row RowOf(ZEBOrderingAccount* account, const Operation& op, const SousOperation& sop)
{
    return {account, &op, sop.libelle, sop.categorie, sop.tva, sop.affectation, sop.mois, sop.montant, sop.montantTva};
}

// A record's text, its length kept within its field.
PString FieldText(const unsigned char* field, UInt8 capacity)
{
    Str255 text;
    text[0] = field[0] > capacity ? capacity : field[0];
    std::memcpy(text + 1, field + 1, text[0]);
    return PString(text);
}

SInt32 CompareTexts(const unsigned char* a, const unsigned char* b, UInt8 capacity)
{
    return CPCompareStrings(FieldText(a, capacity), FieldText(b, capacity));
}

SInt32 ComparePadded(const unsigned char* a, const unsigned char* b, UInt8 width)
{
    Str255 pa, pb;
    if (width == 7) {
        Operation::PaddedNoCheque(FieldText(a, width), pa);
        Operation::PaddedNoCheque(FieldText(b, width), pb);
    } else {
        Operation::PaddedReleve(FieldText(a, width), pa);
        Operation::PaddedReleve(FieldText(b, width), pb);
    }
    return CPCompareStrings(pa, pb);
}

using SetOf = ZEBNamedRecords* (ZEBOrderingAccount::*)();

ZEBNamedRecords* SetIn(ZEBOrderingAccount* account, SetOf which) { return account ? (account->*which)() : nullptr; }

SInt32 CompareRefs(const Row& a, CPResID idA, const Row& b, CPResID idB, SetOf which)
{
    // Two zero ids are equal whatever the sets.
    if (idA == 0 && idB == 0)
        return 0;
    return CompareReferences(SetIn(a.account, which), idA, SetIn(b.account, which), idB);
}

SInt32 CompareDays(CPDate a, CPDate b) { return CPCompareDates(a, b, false); }

double VatRate(double montant, double montantTva)
{
    const double ht = montant - montantTva;
    return (ht > -1e-4 && ht < 1e-4) ? 0.0 : montantTva * 100.0 / ht;
}

SInt32 CompareMonths(CPMonth ma, CPDate da, CPMonth mb, CPDate db)
{
    const SInt32 ya = YearOfOperationMonth(ma, da), yb = YearOfOperationMonth(mb, db);
    return ya == yb ? SInt32(ma) - SInt32(mb) : ya - yb;
}

SInt32 HasFirst(bool aHas, bool bHas) { return (aHas ? 1 : 0) - 1 + (bHas ? 0 : 1); }

PString AccountName(ZEBOrderingAccount* account)
{
    PString name;
    if (account)
        account->GetName(name);
    return name;
}

SInt32 CompareRows(const Row& ra, const Row& rb, int key)
{
    const Operation& a = *ra.op;
    const Operation& b = *rb.op;
    switch (key) {
    case kSortDate: return CompareDays(a.date, b.date);
    case kSortDateValeur: return CompareDays(Operation::EffectiveDate(a), Operation::EffectiveDate(b));
    case kSortNoCheque: return ComparePadded(a.noCheque, b.noCheque, 7);
    case kSortLibelle: return CompareTexts(ra.libelle, rb.libelle, 99);
    case kSortCategorie: return CompareRefs(ra, ra.categorie, rb, rb.categorie, &ZEBOrderingAccount::GetCategories);
    case kSortMode: return CompareRefs(ra, a.mode, rb, b.mode, &ZEBOrderingAccount::GetModes);
    case kSortMois: return CompareMonths(ra.mois, a.date, rb.mois, b.date);
    case kSortMontant: return CompareAmounts(ra.montant, rb.montant);
    case kSortStatus: return SInt32(b.status) - SInt32(a.status);
    case kSortReleve: return ComparePadded(a.releve, b.releve, 5);
    case kSortTva: return CompareRefs(ra, ra.tva, rb, rb.tva, &ZEBOrderingAccount::GetTauxTVA);
    case kSortMontantTva: return CompareAmounts(ra.montantTva, rb.montantTva);
    case kSortMontantHT: return CompareAmounts(ra.montant - ra.montantTva, rb.montant - rb.montantTva);
    case kSortVirement: return CompareRefs(ra, a.virementId, rb, b.virementId, &ZEBOrderingAccount::GetTargets);
    case kSortMontantBis: return CompareAmounts(a.montant, b.montant);
    case kSortCreation: return CompareDays(a.header.creation, b.header.creation);
    case kSortModification: return CompareDays(a.header.modification, b.header.modification);
    case kSortQuantite:
        return CompareAmounts(a.isATitre ? double(a.quantity) : 0.0, b.isATitre ? double(b.quantity) : 0.0);
    case kSortNote: return HasFirst(a.note != 0, b.note != 0);
    case kSortPieceJointe: return HasFirst(a.pj != 0, b.pj != 0);
    case kSortAffectation:
        return CompareRefs(ra, ra.affectation, rb, rb.affectation, &ZEBOrderingAccount::GetAffectations);
    case kSortCompte: return CPCompareStrings(AccountName(ra.account), AccountName(rb.account));
    case kSortTitre: return CompareRefs(ra, a.titre, rb, b.titre, &ZEBOrderingAccount::GetTitres);
    case kSortNoPiece: return CompareTexts(a.noPiece, b.noPiece, 12);
    case kSortTauxTva: return CompareAmounts(VatRate(ra.montant, ra.montantTva), VatRate(rb.montant, rb.montantTva));
    default: return 0;   // 20, 21 and keys beyond 26
    }
}

} // namespace

SInt32 CompareReferences(ZEBNamedRecords* setA, CPResID idA, ZEBNamedRecords* setB, CPResID idB)
{
    const bool absentA = idA == 0 || !setA || !setA->Exists(idA);
    const bool absentB = idB == 0 || !setB || !setB->Exists(idB);
    if (!absentA && !absentB) {
        PString nameA, nameB;
        setA->GetName(idA, nameA);
        setB->GetName(idB, nameB);
        return CPCompareStrings(nameA, nameB);
    }
    return (absentB ? 1 : 0) - (absentA ? 1 : 0);
}

SInt32 CompareAmounts(double a, double b)
{
    if (a < 0 && b < 0)
        return a < b ? 1 : (a > b ? -1 : 0);
    if (a >= 0 && b >= 0)
        return a < b ? -1 : (a > b ? 1 : 0);
    return a < 0 ? -1 : 1;
}

SInt32 CompareOperations(ZEBOrderingAccount* accountA, const Operation& a, ZEBOrderingAccount* accountB,
                         const Operation& b, int key)
{
    return CompareRows(RowOf(accountA, a), RowOf(accountB, b), key);
}

SInt32 CompareSousOperations(ZEBOrderingAccount* accountA, const Operation& opA, const SousOperation& a,
                             ZEBOrderingAccount* accountB, const Operation& opB, const SousOperation& b,
                             int key)
{
    return CompareRows(RowOf(accountA, opA, a), RowOf(accountB, opB, b), key);
}

SInt32 CompareSousOpWithOperation(ZEBOrderingAccount* accountA, const Operation& opA, const SousOperation& a,
                                  ZEBOrderingAccount* accountB, const Operation& b, int key)
{
    return CompareRows(RowOf(accountA, opA, a), RowOf(accountB, b), key);
}

SInt32 CompareOperationWithSousOp(ZEBOrderingAccount* accountA, const Operation& a,
                                  ZEBOrderingAccount* accountB, const Operation& opB, const SousOperation& b,
                                  int key)
{
    return -CompareSousOpWithOperation(accountB, opB, b, accountA, a, key);
}

CPYear YearOfOperationMonth(CPMonth month, CPDate date)
{
    return YearOfOperationMonth(month, CPGetMonth(date), CPGetYear(date));
}
