#include "records/Operation.h"

#include <cstring>

#include "core/CPDate.h"
#include "records/RecordConversion.h"

namespace {

using O = Operation;

constexpr RecordText kTexts[] = {
    {offsetof(O, libelle), 99},
    {offsetof(O, noCheque), 7},
    {offsetof(O, releve), 5},
    {offsetof(O, noPiece), 12},
};
constexpr UInt16 kDates[] = {offsetof(O, date), offsetof(O, datePointe)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(O, date), 4},
    {offsetof(O, datePointe), 4},
    {offsetof(O, virementKey), 4},
    {offsetof(O, virementTargetKey), 4},
    {offsetof(O, facture), 4},
    {offsetof(O, tva), 2},
    {offsetof(O, sousOpsNbr), 2},
    {offsetof(O, mode), 2},
    {offsetof(O, categorie), 2},
    {offsetof(O, mois), 2},
    {offsetof(O, titre), 2},
    {offsetof(O, virementId), 2},
    {offsetof(O, note), 2},
    {offsetof(O, pj), 2},
    {offsetof(O, tiers), 2},
    {offsetof(O, affaire), 2},
    {offsetof(O, affectation), 2},
    {offsetof(O, automatique), 2},
    {offsetof(O, pourcentagePerso), 2},
    {offsetof(O, montant), 8},
    {offsetof(O, montantTva), 8},
    {offsetof(O, montantSousOp), 8},
    {offsetof(O, quantity), 8},
    {offsetof(O, montantTvaSousOp), 8},
    {offsetof(O, montantOrigine), 8},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

void Pad(ConstStr255Param text, UInt8 width, StringPtr out)
{
    const UInt8 n = text[0];
    if (n >= width) {
        std::memmove(out, text, size_t(n) + 1);
        return;
    }
    const UInt8 blanks = UInt8(width - n);
    std::memmove(out + 1 + blanks, text + 1, n);
    std::memset(out + 1, ' ', blanks);
    out[0] = width;
}

// A record's text field, its length kept within the field.
void PadField(const unsigned char* field, UInt8 capacity, StringPtr out)
{
    Str255 text;
    text[0] = field[0] > capacity ? capacity : field[0];
    std::memcpy(text + 1, field + 1, text[0]);
    Pad(text, capacity, out);
}

} // namespace

void Operation::Init(Operation& op)
{
    std::memset(static_cast<void*>(&op), 0, sizeof op);
    CompteDataHeader::Init(op.header, kCompteDataOperation);
    op.date = op.header.creation;   // today, the clock read once
    op.mois = 1;
    op.status = kOpEngage;
    op.quantity = 1.0;
}

void Operation::InitForCompte(Operation& op, ZEBCompteDefaultsSource& account, bool isATitre)
{
    std::memset(static_cast<void*>(&op), 0, sizeof op);
    CompteDataHeader::Init(op.header, kCompteDataOperation);

    ZEBCompteDefaultValues defaults;
    const CPMonth m = CPMonth(CPGetCurrentMonth());
    account.GetDefaultValues(defaults);

    op.date = op.header.creation;
    op.tva = defaults.debCred == 0 ? defaults.tvaDep : defaults.tvaRec;
    op.mode = defaults.mode;
    op.categorie = defaults.categorie;
    op.affectation = defaults.affectation;
    op.status = defaults.status;
    op.mois = ZEBCompteDefaultValues::ResolveMonth(defaults.mois, m);
    op.isATitre = isATitre ? 1 : 0;
    op.quantity = 1.0;
}

void Operation::ToFormat(Operation& op, const CPDataEncoding& context)
{
    CompteDataHeader::ToFormat(op.header, context);
    RecordToFormat(&op, kLayout, context);
}

void Operation::FromFormat(Operation& op, const CPDataEncoding& context)
{
    CompteDataHeader::FromFormat(op.header, context);
    RecordFromFormat(&op, kLayout, context);
}

const RecordLayout& Operation::Layout() { return kLayout; }

void Operation::Swap(Operation& op)
{
    CompteDataHeader::Swap(op.header);
    RecordSwap(&op, kLayout);
}

void Operation::PaddedNoCheque(ConstStr255Param text, StringPtr out) { Pad(text, 7, out); }
void Operation::PaddedReleve(ConstStr255Param text, StringPtr out) { Pad(text, 5, out); }
void Operation::PaddedNoCheque(const Operation& op, StringPtr out) { PadField(op.noCheque, 7, out); }
void Operation::PaddedReleve(const Operation& op, StringPtr out) { PadField(op.releve, 5, out); }

void ClearEntryTexts(void* entry)
{
    unsigned char* p = static_cast<unsigned char*>(entry);
    p[0] = 0;
    p[1] = 0;
    p[262] = 0;
    p[524] = 0;
}
