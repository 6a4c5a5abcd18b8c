#include "records/OperationSortKeys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/text/CPMacRoman.h"

namespace {

// CompareAmounts' order as one number: the expenses by increasing magnitude, then zero
// and the incomes by increasing value (the bits of a magnitude order it as its value).
UInt64 AmountNumber(double amount)
{
    if (std::isnan(amount))
        return ~UInt64(0);
    const double magnitude = std::fabs(amount);
    UInt64 bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    return amount < 0 ? bits : (UInt64(1) << 63 | bits);
}

double VatRate(double montant, double montantTva)
{
    const double ht = montant - montantTva;
    return (ht > -1e-4 && ht < 1e-4) ? 0.0 : montantTva * 100.0 / ht;
}

// A record's text, its length kept within its field (as the ordering reads it).
void FieldText(const unsigned char* field, UInt8 capacity, Str255 out)
{
    out[0] = field[0] > capacity ? capacity : field[0];
    std::memcpy(out + 1, field + 1, out[0]);
}

// CPCompareStrings' order: the code points in turn, then the shorter first. Each
// character becomes its rank among the set's code points (equal points, equal ranks).
const UInt8* Ranks()
{
    static const auto table = [] {
        std::array<UInt8, 256> ranks{};
        std::array<char32_t, 256> points{};
        for (int c = 0; c < 256; ++c)
            points[size_t(c)] = CPMacRomanToUnicode(UInt8(c));
        std::array<char32_t, 256> sorted = points;
        std::sort(sorted.begin(), sorted.end());
        const auto end = std::unique(sorted.begin(), sorted.end());
        for (int c = 0; c < 256; ++c)
            ranks[size_t(c)] = UInt8(std::lower_bound(sorted.begin(), end, points[size_t(c)]) - sorted.begin());
        return ranks;
    }();
    return table.data();
}

} // namespace

bool OperationSortKeys::IsTextKey(int key)
{
    switch (key) {
    case kSortNoCheque: case kSortLibelle: case kSortCategorie: case kSortMode: case kSortReleve:
    case kSortTva: case kSortVirement: case kSortAffectation: case kSortCompte: case kSortTitre:
    case kSortNoPiece:
        return true;
    default:
        return false;
    }
}

OperationSortKeys::Cell OperationSortKeys::Text(ConstStr255Param text)
{
    return Ranked(text + 1, text[0]);
}

OperationSortKeys::Cell OperationSortKeys::Ranked(const unsigned char* chars, UInt32 length)
{
    const UInt8* ranks = Ranks();
    // The first sixteen ranks read as two numbers, zeros past the end (the rank of 0); only
    // the ranks past them kept in the texts (a comparison reads them only there). The
    // characters below 128 are their own ranks.
    static const bool asciiOwn = [&] {
        for (int c = 0; c < 128; ++c)
            if (ranks[c] != c)
                return false;
        return true;
    }();
    Cell cell;
    cell.text = UInt32(mTexts.size());
    cell.length = length;
    UInt64 raw[2];
    std::memcpy(raw, chars, sizeof raw);   // the texts given hold sixteen bytes or more
    const auto word = [&](int which) {
        const UInt32 from = UInt32(which) * 8;
        if (length <= from)
            return UInt64(0);
        UInt64 bytes = __builtin_bswap64(raw[which]);
        if (length < from + 8)
            bytes &= ~UInt64(0) << (8 * (from + 8 - length));
        if (asciiOwn && (bytes & 0x8080808080808080ULL) == 0)
            return bytes;
        UInt64 value = 0;
        for (int shift = 56; shift >= 0; shift -= 8)
            value = value << 8 | ranks[(bytes >> shift) & 0xFF];
        return value;
    };
    cell.head = word(0);
    cell.next = word(1);
    if (length > 16) {
        mTexts.resize(mTexts.size() + (length - 16));
        unsigned char* ranked = reinterpret_cast<unsigned char*>(mTexts.data()) + cell.text;
        for (UInt32 i = 16; i < length; ++i)
            ranked[i - 16] = ranks[chars[i]];
    }
    return cell;
}

OperationSortKeys::Cell OperationSortKeys::Reference(ZEBOrderingAccount* account,
                                                     ZEBNamedRecords* (ZEBOrderingAccount::*which)(), CPResID id)
{
    // CompareReferences: an id that is 0 or that its set does not hold before any present
    // one (two absent ones equal), the present ones by name.
    ZEBNamedRecords* set = account ? (account->*which)() : nullptr;
    if (id == 0 || !set)
        return Cell{};
    auto& names = mNames[set];
    if (auto known = names.find(id); known != names.end())
        return known->second;
    Cell cell;
    if (set->Exists(id)) {
        Str255 name = {0};
        set->GetName(id, name);
        cell = Text(name);
        cell.number = 1;
    }
    names.emplace(id, cell);
    return cell;
}

OperationSortKeys::Cell OperationSortKeys::Make(ZEBOrderingAccount* account, const Operation& op,
                                                const SousOperation* sop, int key)
{
    const unsigned char* libelle = sop ? sop->libelle : op.libelle;
    const CPResID categorie = sop ? sop->categorie : op.categorie;
    const CPResID tva = sop ? sop->tva : op.tva;
    const CPResID affectation = sop ? sop->affectation : op.affectation;
    const CPMonth mois = sop ? sop->mois : op.mois;
    const double montant = sop ? double(sop->montant) : double(op.montant);
    const double montantTva = sop ? double(sop->montantTva) : double(op.montantTva);
    Cell cell;
    // Each written before it is read; the first sixteen characters read as words, the
    // bytes past a short text's end are set (and then masked).
    Str255 text, padded;
    std::memset(text, 0, 17);
    std::memset(padded, 0, 17);
    switch (key) {
    case kSortDate: cell.number = Day(op.date); break;
    case kSortDateValeur: cell.number = Day(Operation::EffectiveDate(op)); break;
    case kSortNoCheque:
        FieldText(op.noCheque, 7, text);
        Operation::PaddedNoCheque(text, padded);
        return Text(padded);
    case kSortLibelle: return Ranked(libelle + 1, std::min<UInt32>(libelle[0], 99));
    case kSortCategorie: return Reference(account, &ZEBOrderingAccount::GetCategories, categorie);
    case kSortMode: return Reference(account, &ZEBOrderingAccount::GetModes, op.mode);
    case kSortMois: {
        const SInt64 year = YearOfOperationMonth(mois, op.date);
        cell.number = UInt64(year + 0x80000000LL) << 16 | mois;
        break;
    }
    case kSortMontant: cell.number = AmountNumber(montant); break;
    case kSortStatus: cell.number = 255u - op.status; break;   // higher status first
    case kSortReleve:
        FieldText(op.releve, 5, text);
        Operation::PaddedReleve(text, padded);
        return Text(padded);
    case kSortTva: return Reference(account, &ZEBOrderingAccount::GetTauxTVA, tva);
    case kSortMontantTva: cell.number = AmountNumber(montantTva); break;
    case kSortMontantHT: cell.number = AmountNumber(montant - montantTva); break;
    case kSortVirement: return Reference(account, &ZEBOrderingAccount::GetTargets, op.virementId);
    case kSortMontantBis: cell.number = AmountNumber(op.montant); break;
    case kSortCreation: cell.number = Day(op.header.creation); break;
    case kSortModification: cell.number = Day(op.header.modification); break;
    case kSortQuantite: cell.number = AmountNumber(op.isATitre ? double(op.quantity) : 0.0); break;
    case kSortNote: cell.number = op.note != 0; break;
    case kSortPieceJointe: cell.number = op.pj != 0; break;
    case kSortAffectation: return Reference(account, &ZEBOrderingAccount::GetAffectations, affectation);
    case kSortCompte: {
        auto known = mAccountNames.find(account);
        if (known != mAccountNames.end())
            return known->second;
        if (account)
            account->GetName(text);
        return mAccountNames[account] = Text(text);
    }
    case kSortTitre: return Reference(account, &ZEBOrderingAccount::GetTitres, op.titre);
    case kSortNoPiece: FieldText(op.noPiece, 12, text); return Text(text);
    case kSortTauxTva: cell.number = AmountNumber(VatRate(montant, montantTva)); break;
    default: break;   // 20, 21 and keys beyond 26 compare equal
    }
    return cell;
}

SInt32 OperationSortKeys::CompareTexts(const Cell& a, const Cell& b) const
{
    // The first sixteen are equal and both texts longer.
    const UInt32 common = std::min(a.length, b.length) - 16;
    if (common > 0)
        if (const int order = std::memcmp(mTexts.data() + a.text, mTexts.data() + b.text, common))
            return order < 0 ? -1 : 1;
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
}

void OperationSortKeys::SortLeadWords(std::vector<Lead>& leads, std::vector<Lead>& room)
{
    const size_t n = leads.size();
    if (n < 2)
        return;
    // Sorted as sixteen bytes each: 96 bits of the words, in their order, and the place.
    // The words less their least, shifted as little as fits: lo alone, or hi and lo as one
    // number, whichever keeps more of them (words made equal are left to the caller).
    struct Word {
        UInt64 hi;
        UInt32 lo, at;
    };
    using Wide = unsigned __int128;
    const auto wide = [](const Lead& l) { return Wide(l.hi) << 64 | l.lo; };
    UInt64 loLow = leads[0].lo, loHigh = leads[0].lo;
    Wide low = wide(leads[0]), high = low;
    for (const Lead& l : leads) {
        loLow = std::min(loLow, l.lo);
        loHigh = std::max(loHigh, l.lo);
        low = std::min(low, wide(l));
        high = std::max(high, wide(l));
    }
    const auto bits = [](Wide v) {
        const UInt64 top = UInt64(v >> 64);
        return top ? 128 - std::countl_zero(top) : 64 - std::countl_zero(UInt64(v));
    };
    const int loShift = std::max(0, bits(loHigh - loLow) - 32);
    const int wideShift = std::max(0, bits(high - low) - 96);
    static thread_local std::vector<Word> words, other;
    words.resize(n);
    other.resize(n);
    if (loShift <= wideShift) {
        for (size_t i = 0; i < n; ++i)
            words[i] = {leads[i].hi, UInt32((leads[i].lo - loLow) >> loShift), UInt32(i)};
    } else {
        for (size_t i = 0; i < n; ++i) {
            const Wide w = (wide(leads[i]) - low) >> wideShift;
            words[i] = {UInt64(w >> 32), UInt32(w), UInt32(i)};
        }
    }
    // Least significant digits first, each a stable counting pass over the 96 bits (hi
    // above lo); only the digits that hold bits in which the words differ are passed over.
    const auto key = [](const Word& w) { return Wide(w.hi) << 32 | w.lo; };
    Wide differ = 0;
    for (const Word& w : words)
        differ |= key(w) ^ key(words[0]);
    const int width = n < 4096 ? 8 : 12;   // more buckets once they are few beside the rows
    const Wide mask = (Wide(1) << width) - 1;
    int shifts[96];
    int passes = 0;
    for (int b = 0; b < 96;) {
        if (((differ >> b) & 1) == 0) {
            ++b;
            continue;
        }
        shifts[passes++] = b;
        b += width;
    }
    const size_t buckets = size_t(1) << width;
    static thread_local std::vector<UInt32> counts;
    counts.assign(size_t(passes) * buckets, 0);
    for (const Word& w : words) {
        const Wide k = key(w);
        for (int p = 0; p < passes; ++p)
            ++counts[size_t(p) * buckets + size_t((k >> shifts[p]) & mask)];
    }
    Word* from = words.data();
    Word* to = other.data();
    for (int p = 0; p < passes; ++p) {
        UInt32* count = counts.data() + size_t(p) * buckets;
        UInt32 start = 0;
        for (size_t v = 0; v < buckets; ++v) {
            const UInt32 c = count[v];
            count[v] = start;
            start += c;
        }
        const int shift = shifts[p];
        for (size_t i = 0; i < n; ++i)
            to[count[size_t((key(from[i]) >> shift) & mask)]++] = from[i];
        std::swap(from, to);
    }
    room.resize(n);
    for (size_t i = 0; i < n; ++i)
        room[i] = {from[i].hi, from[i].lo, leads[from[i].at].at};
    leads.swap(room);
}
