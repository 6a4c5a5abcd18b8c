// A sub-operation: the share of one operation on one category, 168 bytes.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/CompteDataHeader.h"

struct Operation;

#pragma pack(push, 2)

struct SousOperation {
    CompteDataHeader header;      // type 3; dataID = rank under its operation (1, 2, ...)
    UInt16 operation;             // low 16 bits of the parent operation's dataID
    Libelle libelle;
    Montant montant;
    CPResID tva;
    Montant montantTva;
    CPResID categorie;
    CPMonth mois;
    Boolean pieceJointe;
    UInt8 pad143;
    CPResID tiers;
    CPResID affaire;
    DeviseCode deviseOrigine;     // never swapped
    numeric montantOrigine;
    CPResID affectation;
    CPResID note;
    CPResID pj;
    UInt16 pourcentagePerso;

    SousOperation() { Init(*this); }

    static void Init(SousOperation& sop);
    static void InitFromOperation(SousOperation& sop, const Operation& op);
    static void ToFormat(SousOperation& sop, const CPDataEncoding& context);
    static void FromFormat(SousOperation& sop, const CPDataEncoding& context);
    static void Swap(SousOperation& sop);

    static bool IsRecette(const SousOperation& sop) { return sop.montant >= 0; }
    // Same share of the same operation; the attachment fields are not compared.
    static bool IsSame(SousOperation a, SousOperation b);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<SousOperation> && std::is_standard_layout_v<SousOperation>);

static_assert(sizeof(SousOperation) == 168);
static_assert(offsetof(SousOperation, operation) == 18);
static_assert(offsetof(SousOperation, libelle) == 20);
static_assert(offsetof(SousOperation, montant) == 120);
static_assert(offsetof(SousOperation, tva) == 128);
static_assert(offsetof(SousOperation, montantTva) == 130);
static_assert(offsetof(SousOperation, categorie) == 138);
static_assert(offsetof(SousOperation, mois) == 140);
static_assert(offsetof(SousOperation, pieceJointe) == 142);
static_assert(offsetof(SousOperation, tiers) == 144);
static_assert(offsetof(SousOperation, affaire) == 146);
static_assert(offsetof(SousOperation, deviseOrigine) == 148);
static_assert(offsetof(SousOperation, montantOrigine) == 152);
static_assert(offsetof(SousOperation, affectation) == 160);
static_assert(offsetof(SousOperation, note) == 162);
static_assert(offsetof(SousOperation, pj) == 164);
static_assert(offsetof(SousOperation, pourcentagePerso) == 166);
