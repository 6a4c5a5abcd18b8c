#include "records/OperationFields.h"

#include <algorithm>
#include <cstring>

#include "records/OperationOrdering.h"

#define ZEB_FIELD(name) UInt16(offsetof(Operation, name)), UInt16(sizeof(Operation::name))

OperationFields::OperationFields(std::initializer_list<int> keys)
{
    Take(ZEB_FIELD(date));
    for (const int key : keys) {
        switch (key) {
        case kSortDate: break;
        case kSortDateValeur: Take(ZEB_FIELD(datePointe)); break;
        case kSortNoCheque: Take(ZEB_FIELD(noCheque)); break;
        case kSortLibelle: Take(ZEB_FIELD(libelle)); break;
        case kSortCategorie: Take(ZEB_FIELD(categorie)); break;
        case kSortMode: Take(ZEB_FIELD(mode)); break;
        case kSortMois: Take(ZEB_FIELD(mois)); break;
        case kSortMontant: case kSortMontantBis: Take(ZEB_FIELD(montant)); break;
        case kSortStatus: Take(ZEB_FIELD(status)); break;
        case kSortReleve: Take(ZEB_FIELD(releve)); break;
        case kSortTva: Take(ZEB_FIELD(tva)); break;
        case kSortMontantTva: Take(ZEB_FIELD(montantTva)); break;
        case kSortMontantHT: case kSortTauxTva:
            Take(ZEB_FIELD(montant));
            Take(ZEB_FIELD(montantTva));
            break;
        case kSortVirement: Take(ZEB_FIELD(virementId)); break;
        case kSortCreation: case kSortModification: mHeader = true; break;
        case kSortQuantite:
            Take(ZEB_FIELD(isATitre));
            Take(ZEB_FIELD(quantity));
            break;
        case kSortNote: Take(ZEB_FIELD(note)); break;
        case kSortPieceJointe: Take(ZEB_FIELD(pj)); break;
        case kSortAffectation: Take(ZEB_FIELD(affectation)); break;
        case kSortCompte: break;   // the account's name
        case kSortTitre: Take(ZEB_FIELD(titre)); break;
        case kSortNoPiece: Take(ZEB_FIELD(noPiece)); break;
        default: break;   // keys that compare equal read nothing
        }
    }
    // The conversions of the fields taken, in the order the whole conversion makes them.
    const auto taken = [&](UInt16 offset) {
        return std::any_of(mSpans.begin(), mSpans.end(),
                           [&](const Span& s) { return offset >= s.offset && offset < s.offset + s.size; });
    };
    const RecordLayout& layout = Operation::Layout();
    for (const RecordText& t : layout.texts)
        if (taken(t.offset)) {
            mTexts.push_back(t);
            for (Span& s : mSpans)
                s.text = s.text || (s.offset == t.offset && s.size == t.capacity + 1);
        }
    for (UInt16 d : layout.dates)
        if (taken(d))
            mDates.push_back(d);
    for (const RecordNumber& n : layout.numbers)
        if (taken(n.offset))
            mNumbers.push_back(n);
}

#undef ZEB_FIELD

void OperationFields::Take(UInt16 offset, UInt16 size)
{
    for (const Span& s : mSpans)
        if (s.offset == offset)
            return;
    mSpans.push_back({offset, size, false});
}

void OperationFields::Read(const void* stored, const CPDataEncoding& format, Operation& op) const
{
    unsigned char* record = reinterpret_cast<unsigned char*>(&op);
    const unsigned char* from = static_cast<const unsigned char*>(stored);
    if (mHeader) {
        std::memcpy(record, from, sizeof op.header);
        CompteDataHeader::FromFormat(op.header, format);
    }
    for (const Span& s : mSpans) {
        // A text's length and characters only: nothing reads past them.
        const UInt16 size = s.text ? UInt16(1 + std::min<UInt16>(from[s.offset], UInt16(s.size - 1))) : s.size;
        std::memcpy(record + s.offset, from + s.offset, size);
    }
    RecordFromFormat(record, RecordLayout{mTexts, mDates, mNumbers}, format);
}
