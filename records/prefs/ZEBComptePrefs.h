// The account's preference records ('PREF', one record per id) and their conversion
// chosen by id; with the small records of the notes, statements, data viewers and
// phone synchronisation.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using CPDataViewerHeaderID = UInt16;

#pragma pack(push, 2)

struct ZEBCompteNotesPrefs {
    CPResID defaultNote;

    ZEBCompteNotesPrefs() { Init(*this); }
    static void Init(ZEBCompteNotesPrefs& prefs) { prefs.defaultNote = 1000; }
    static void ToFormat(ZEBCompteNotesPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteNotesPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteNotesPrefs& prefs) { prefs.defaultNote = CPSwap(prefs.defaultNote); }
};

struct ZEBCompteRelevesPrefs {
    DeviseCode devise;

    ZEBCompteRelevesPrefs() { Init(*this); }
    static void Init(ZEBCompteRelevesPrefs& prefs) { prefs.devise = 0; }
    static void ToFormat(ZEBCompteRelevesPrefs&, const CPDataEncoding&) {}
    static void FromFormat(ZEBCompteRelevesPrefs&, const CPDataEncoding&) {}
    static void Swap(ZEBCompteRelevesPrefs&) {}
};

// Sort column and direction of one record-list window.
struct ZEBDataViewerPrefs {
    CPDataViewerHeaderID sortColumn;
    Boolean sortAscendant;
    UInt8 pad3;

    ZEBDataViewerPrefs() { Init(*this); }
    static void Init(ZEBDataViewerPrefs& prefs);
    static void ToFormat(ZEBDataViewerPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBDataViewerPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBDataViewerPrefs& prefs) { prefs.sortColumn = CPSwap(prefs.sortColumn); }
};

struct ZEBCompteSynchroMobilePrefs {
    Boolean synchronized;
    Boolean opAdded;
    Boolean opModified;
    Boolean opDeleted;
    Boolean sousOpAdded;
    Boolean sousOpModified;
    Boolean sousOpDeleted;

    ZEBCompteSynchroMobilePrefs() { Init(*this); }
    static void Init(ZEBCompteSynchroMobilePrefs& prefs);
    static void ToFormat(ZEBCompteSynchroMobilePrefs&, const CPDataEncoding&) {}
    static void FromFormat(ZEBCompteSynchroMobilePrefs&, const CPDataEncoding&) {}
    static void Swap(ZEBCompteSynchroMobilePrefs&) {}
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteNotesPrefs> && sizeof(ZEBCompteNotesPrefs) == 2);
static_assert(std::is_trivially_copyable_v<ZEBCompteRelevesPrefs> && sizeof(ZEBCompteRelevesPrefs) == 4);
static_assert(std::is_trivially_copyable_v<ZEBDataViewerPrefs> && sizeof(ZEBDataViewerPrefs) == 4);
static_assert(offsetof(ZEBDataViewerPrefs, sortAscendant) == 2);
static_assert(std::is_trivially_copyable_v<ZEBCompteSynchroMobilePrefs> && sizeof(ZEBCompteSynchroMobilePrefs) == 7);
static_assert(offsetof(ZEBCompteSynchroMobilePrefs, sousOpDeleted) == 6);

// Ids of the account's preference records.
enum : SInt16 {
    kComptePrefBanqueInfos = 900,
    kComptePrefDefaultValues = 901,
    kComptePrefPointage = 904,
    kComptePrefPalm = 905,
    kComptePrefList = 1000,
    kComptePrefBilan = 1001,
    kComptePrefNotes = 1002,
    kComptePrefTresor = 1005,
    kComptePrefInternet = 1006,
    kComptePrefFiltres = 1009,
    kComptePrefTitres = 1011,
    kComptePrefAddress = 1014,
    kComptePrefReleves = 1019,
    kComptePrefAffectations = 1038,
    kComptePrefBilanCroise = 1039,
    kComptePrefEcheancier = 1044,
    kComptePrefSynchroMobile = 1078,
};

struct ZEBComptePrefs {
    // The size of the structure an id holds; 0 for an id whose bytes are left alone or
    // that the table does not know.
    static UInt32 RecordSize(SInt16 id);
    // True for the ids whose records are never converted here (arrays in their own
    // portable form): 1083, 10000 to 10004, 10023 to 10039, 10042.
    static bool IsKeptAsStored(SInt16 id);
    // Convert a record's bytes by its id. An id outside the table beeps and leaves the
    // bytes. Only the first length bytes are read and written.
    static void ToFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context);
    static void FromFormat(SInt16 id, void* bytes, UInt32 length, const CPDataEncoding& context);
};
