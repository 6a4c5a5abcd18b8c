#include "records/Titre.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr UInt16 SplitAt(int i, size_t field) { return UInt16(offsetof(Titre, splits) + i * sizeof(TitreSplit) + field); }

constexpr RecordText kTexts[] = {{offsetof(Titre, codeSICOVAM), 10}, {offsetof(Titre, codeISIN), 12}};
constexpr UInt16 kDates[] = {
    offsetof(Titre, dateMAJ),
    SplitAt(0, 0), SplitAt(1, 0), SplitAt(2, 0), SplitAt(3, 0),
    SplitAt(4, 0), SplitAt(5, 0), SplitAt(6, 0), SplitAt(7, 0),
};

#define SPLIT_NUMBERS(i) \
    {SplitAt(i, offsetof(TitreSplit, date)), 4}, {SplitAt(i, offsetof(TitreSplit, from)), 2}, \
        {SplitAt(i, offsetof(TitreSplit, to)), 2}

constexpr RecordNumber kNumbers[] = {
    {offsetof(Titre, initialQuantity), 8},
    {offsetof(Titre, initialSolde), 8},
    {offsetof(Titre, initialPAMP), 8},
    {offsetof(Titre, coursAchat), 8},
    {offsetof(Titre, coursVente), 8},
    {offsetof(Titre, dateMAJ), 4},
    {offsetof(Titre, nbOfSplits), 2},
    SPLIT_NUMBERS(0), SPLIT_NUMBERS(1), SPLIT_NUMBERS(2), SPLIT_NUMBERS(3),
    SPLIT_NUMBERS(4), SPLIT_NUMBERS(5), SPLIT_NUMBERS(6), SPLIT_NUMBERS(7),
};

#undef SPLIT_NUMBERS

constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

// A stored count is kept within the array.
int UsedSplits(const Titre& t)
{
    const SInt16 n = t.nbOfSplits;
    return n < 0 ? 0 : (n > kTitreMaxSplits ? kTitreMaxSplits : n);
}

template <class Counts>
bool SumSplits(const Titre& t, SInt32& from, SInt32& to, Counts counts)
{
    from = 0;
    to = 0;
    bool any = false;
    for (int i = 0; i < UsedSplits(t); ++i) {
        const TitreSplit& s = t.splits[i];
        if (counts(CPDate(s.date))) {
            from += s.from;
            to += s.to;
            any = true;
        }
    }
    return any;
}

} // namespace

void Titre::Init(Titre& t) { std::memset(static_cast<void*>(&t), 0, sizeof t); }
void Titre::ToFormat(Titre& t, const CPDataEncoding& context) { RecordToFormat(&t, kLayout, context); }
void Titre::FromFormat(Titre& t, const CPDataEncoding& context) { RecordFromFormat(&t, kLayout, context); }
void Titre::Swap(Titre& t) { RecordSwap(&t, kLayout); }

bool Titre::SplitFactorsUntil(const Titre& t, CPDate date, SInt32& from, SInt32& to)
{
    return SumSplits(t, from, to, [date](CPDate d) { return CPCompareDates(d, date, false) <= 0; });
}

bool Titre::SplitFactorsBetween(const Titre& t, CPDate after, CPDate until, SInt32& from, SInt32& to)
{
    return SumSplits(t, from, to, [after, until](CPDate d) {
        return CPCompareDates(d, after, false) > 0 && CPCompareDates(d, until, false) <= 0;
    });
}

SInt32 CompareTitreSplits(const TitreSplit& a, const TitreSplit& b) { return CPCompareDates(a.date, b.date, false); }
