// The account file's header record (382 bytes): identity of the file, running
// numbers, carried-over balances and settings of the account.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"
#include "records/CompteDataHeader.h"
#include "records/Montant.h"

using FileVersion = UInt8;
using ApplicationVersion = UInt8;
using CPCryptStringVersion = UInt8;   // password scrambler mode: 0 plain, 1 scrambled
using ZEBTypeOfCompte = UInt8;

#pragma pack(push, 2)

struct CompteInfos {
    CompteDataHeader header;                    // type 1
    FileVersion fileVersion;                    // set by the file writer
    ApplicationVersion creatorAppVersion;
    ApplicationVersion modificationAppVersion;
    CPCryptStringVersion crypt;                 // mode passWord is stored in
    Str255 passWord;                            // read and set through the functions below
    MontantSet report;                          // balances carried over
    MontantSet total;                           // balances by status
    TvaMontant tvaTotaux;
    UInt16 autoIncrement;                       // last operation number given
    UInt16 nbOfOperations;                      // live operations
    Boolean autoGenerate;                       // automatic operations without asking
    Boolean linked;
    CPResID linkID;
    Boolean compteTVA;
    Boolean compteTitres;
    CPDate historiqueDate;
    CPDataSize historiqueOffset;
    DeviseCode devise;                          // never swapped
    Boolean reload;
    UInt8 pad365;
    CPDate lastReloadDate;
    CPDate reservedDate;
    Boolean converted;
    ZEBTypeOfCompte typeOfCompte;
    CPDate lockDate;                            // nothing changes on or before it
    Boolean compteNoPiece;
    UInt8 pad381;

    CompteInfos() : pad365(0), pad381(0) { Init(*this); }
    // Defaults; the two padding bytes are not written.
    static void Init(CompteInfos& infos);
    static void ToFormat(CompteInfos& infos, const CPDataEncoding& context);
    static void FromFormat(CompteInfos& infos, const CPDataEncoding& context);
    static void Swap(CompteInfos& infos);

    // The password in clear, read in whatever mode it is stored in (empty for a mode
    // the scrambler does not know). Never log, show or export it.
    static void GetPassword(const CompteInfos& infos, StringPtr clear);
    // Stores the password, always scrambled (crypt 1).
    static void SetPassword(CompteInfos& infos, ConstStr255Param clear);
    static bool HasPassword(const CompteInfos& infos) { return infos.passWord[0] != 0; }
    // Compares a typed password with the stored one in time independent of the texts.
    static bool CheckPassword(const CompteInfos& infos, ConstStr255Param candidate);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<CompteInfos> && std::is_standard_layout_v<CompteInfos>);

static_assert(sizeof(CompteInfos) == 382);
static_assert(offsetof(CompteInfos, fileVersion) == 18);
static_assert(offsetof(CompteInfos, creatorAppVersion) == 19);
static_assert(offsetof(CompteInfos, modificationAppVersion) == 20);
static_assert(offsetof(CompteInfos, crypt) == 21);
static_assert(offsetof(CompteInfos, passWord) == 22);
static_assert(offsetof(CompteInfos, report) == 278);
static_assert(offsetof(CompteInfos, total) == 302);
static_assert(offsetof(CompteInfos, tvaTotaux) == 326);
static_assert(offsetof(CompteInfos, autoIncrement) == 342);
static_assert(offsetof(CompteInfos, nbOfOperations) == 344);
static_assert(offsetof(CompteInfos, autoGenerate) == 346);
static_assert(offsetof(CompteInfos, linked) == 347);
static_assert(offsetof(CompteInfos, linkID) == 348);
static_assert(offsetof(CompteInfos, compteTVA) == 350);
static_assert(offsetof(CompteInfos, compteTitres) == 351);
static_assert(offsetof(CompteInfos, historiqueDate) == 352);
static_assert(offsetof(CompteInfos, historiqueOffset) == 356);
static_assert(offsetof(CompteInfos, devise) == 360);
static_assert(offsetof(CompteInfos, reload) == 364);
static_assert(offsetof(CompteInfos, lastReloadDate) == 366);
static_assert(offsetof(CompteInfos, reservedDate) == 370);
static_assert(offsetof(CompteInfos, converted) == 374);
static_assert(offsetof(CompteInfos, typeOfCompte) == 375);
static_assert(offsetof(CompteInfos, lockDate) == 376);
static_assert(offsetof(CompteInfos, compteNoPiece) == 380);
