// Securities ('TITR') with their splits.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using CodeSICOVAM = CPText_N<10>;
using CodeISIN = CPText_N<12>;

constexpr SInt16 kTitreMaxSplits = 8;

#pragma pack(push, 2)

// A split of the security on a date: `from` old shares became `to` new ones.
struct TitreSplit {
    CPDate date;
    SInt16 from;
    SInt16 to;

    static void Init(TitreSplit& s) { s.date = 0; s.from = 0; s.to = 0; }
};

struct Titre {
    CodeSICOVAM codeSICOVAM;
    UInt8 pad11;
    numeric initialQuantity;       // held at the start
    numeric initialSolde;          // value at the start
    numeric initialPAMP;           // average purchase price at the start
    Montant coursAchat;
    Montant coursVente;
    CPDate dateMAJ;                // last price update
    CodeISIN codeISIN;
    UInt8 pad69;
    SInt16 nbOfSplits;             // splits used, 0 to 8
    TitreSplit splits[kTitreMaxSplits];

    Titre() { Init(*this); }
    static void Init(Titre& t);
    static void ToFormat(Titre& t, const CPDataEncoding& context);
    static void FromFormat(Titre& t, const CPDataEncoding& context);
    static void Swap(Titre& t);

    // Sums from and to over the used splits dated on or before the date (days only);
    // true when at least one split counted.
    static bool SplitFactorsUntil(const Titre& t, CPDate date, SInt32& from, SInt32& to);
    // The same over the splits dated strictly after `after` and on or before `until`.
    static bool SplitFactorsBetween(const Titre& t, CPDate after, CPDate until, SInt32& from, SInt32& to);
};

// Used in memory only.
struct TitreFiscData {
    CPDate date;
    Montant quantite;
    Montant montant;

    TitreFiscData() { Init(*this); }
    static void Init(TitreFiscData& d) { d.date = 0; d.quantite = 0; d.montant = 0; }
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<TitreSplit> && std::is_standard_layout_v<TitreSplit>);
static_assert(std::is_trivially_copyable_v<Titre> && std::is_standard_layout_v<Titre>);

static_assert(sizeof(TitreSplit) == 8);
static_assert(offsetof(TitreSplit, from) == 4);
static_assert(offsetof(TitreSplit, to) == 6);

static_assert(sizeof(Titre) == 136);
static_assert(offsetof(Titre, codeSICOVAM) == 0);
static_assert(offsetof(Titre, initialQuantity) == 12);
static_assert(offsetof(Titre, initialSolde) == 20);
static_assert(offsetof(Titre, initialPAMP) == 28);
static_assert(offsetof(Titre, coursAchat) == 36);
static_assert(offsetof(Titre, coursVente) == 44);
static_assert(offsetof(Titre, dateMAJ) == 52);
static_assert(offsetof(Titre, codeISIN) == 56);
static_assert(offsetof(Titre, nbOfSplits) == 70);
static_assert(offsetof(Titre, splits) == 72);

// Order of splits by date (days only): the order the security dialog keeps them in.
SInt32 CompareTitreSplits(const TitreSplit& a, const TitreSplit& b);
