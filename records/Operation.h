// An account's operation (bank entry): 252 bytes, kept by the account file in a
// 256-byte slot.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"
#include "records/CompteDataHeader.h"
#include "records/ZEBCompteDefaultValues.h"

struct RecordLayout;

#pragma pack(push, 2)

struct Operation {
    CompteDataHeader header;      // type 2
    CPDate date;                  // commitment date
    Libelle libelle;
    Boolean fictive;
    UInt8 pad123;
    Montant montant;              // positive income, negative expense
    CPResID tva;                  // 'TVA ' rate
    Montant montantTva;           // VAT included in the amount
    SInt16 sousOpsNbr;
    Montant montantSousOp;        // sum of the sub-operations' amounts
    CPResID mode;                 // 'MODE'
    NoCheque noCheque;
    CPResID categorie;            // 'CATE'
    CPMonth mois;                 // 1 to 12
    OpStatus status;              // 0 planned, 1 committed, 2 reconciled
    UInt8 pad167;
    CPDate datePointe;            // value date given at reconciliation; 0 none
    Releve releve;                // statement number
    Boolean isATitre;             // moves a security
    UInt8 pad179;
    CPResID titre;                // 'TITR'
    numeric quantity;
    CPResID virementId;           // 'DEST'
    VirementKey virementKey;
    VirementKey virementTargetKey;
    CPResID note;
    CPResID pj;
    Montant montantTvaSousOp;
    CPResID tiers;                // 'TIER'
    CPResID affaire;
    DeviseCode deviseOrigine;     // 0: the account's currency; never swapped
    numeric montantOrigine;
    DataID facture;
    CPResID affectation;          // 'AFFE'
    CPResID automatique;          // automatic-operation record
    NumeroPiece noPiece;
    UInt8 pad249;
    UInt16 pourcentagePerso;

    Operation() { Init(*this); }

    static void Init(Operation& op);
    // A new operation with the account's defaults of a new operation.
    static void InitForCompte(Operation& op, ZEBCompteDefaultsSource& account, bool isATitre);
    static void ToFormat(Operation& op, const CPDataEncoding& context);
    static void FromFormat(Operation& op, const CPDataEncoding& context);
    static void Swap(Operation& op);
    // The fields FromFormat converts (the record head apart).
    static const RecordLayout& Layout();

    static CPDate EffectiveDate(const Operation& op) { return op.datePointe != 0 ? CPDate{op.datePointe} : op.date; }
    static bool IsRecette(const Operation& op) { return op.montant >= 0; }
    // noCheque right-aligned on 7 characters, releve on 5.
    static void PaddedNoCheque(const Operation& op, StringPtr out);
    static void PaddedReleve(const Operation& op, StringPtr out);
    static void PaddedNoCheque(ConstStr255Param text, StringPtr out);
    static void PaddedReleve(ConstStr255Param text, StringPtr out);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Operation> && std::is_standard_layout_v<Operation>);

static_assert(sizeof(Operation) == 252);
static_assert(offsetof(Operation, header) == 0);
static_assert(offsetof(Operation, date) == 18);
static_assert(offsetof(Operation, libelle) == 22);
static_assert(offsetof(Operation, fictive) == 122);
static_assert(offsetof(Operation, montant) == 124);
static_assert(offsetof(Operation, tva) == 132);
static_assert(offsetof(Operation, montantTva) == 134);
static_assert(offsetof(Operation, sousOpsNbr) == 142);
static_assert(offsetof(Operation, montantSousOp) == 144);
static_assert(offsetof(Operation, mode) == 152);
static_assert(offsetof(Operation, noCheque) == 154);
static_assert(offsetof(Operation, categorie) == 162);
static_assert(offsetof(Operation, mois) == 164);
static_assert(offsetof(Operation, status) == 166);
static_assert(offsetof(Operation, datePointe) == 168);
static_assert(offsetof(Operation, releve) == 172);
static_assert(offsetof(Operation, isATitre) == 178);
static_assert(offsetof(Operation, titre) == 180);
static_assert(offsetof(Operation, quantity) == 182);
static_assert(offsetof(Operation, virementId) == 190);
static_assert(offsetof(Operation, virementKey) == 192);
static_assert(offsetof(Operation, virementTargetKey) == 196);
static_assert(offsetof(Operation, note) == 200);
static_assert(offsetof(Operation, pj) == 202);
static_assert(offsetof(Operation, montantTvaSousOp) == 204);
static_assert(offsetof(Operation, tiers) == 212);
static_assert(offsetof(Operation, affaire) == 214);
static_assert(offsetof(Operation, deviseOrigine) == 216);
static_assert(offsetof(Operation, montantOrigine) == 220);
static_assert(offsetof(Operation, facture) == 228);
static_assert(offsetof(Operation, affectation) == 232);
static_assert(offsetof(Operation, automatique) == 234);
static_assert(offsetof(Operation, noPiece) == 236);
static_assert(offsetof(Operation, pourcentagePerso) == 250);

// Empties the three texts of an operation-entry record: the 16-bit value at offset 0
// and the bytes at offsets 262 and 524.
void ClearEntryTexts(void* entry);
