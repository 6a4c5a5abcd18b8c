// ZEBSelectionMask: the criteria record of selections ('SEL ') and filters ('FLTR'),
// 564 bytes in memory. Its id lists (payment modes, categories, allocations, VAT
// rates, payees, businesses) are held outside the bytes, each a handle in the buffer
// form of a CPArray of 16-bit ids (16-bit count, then the ids in native order), or
// null for none. The record owns its handles: a copy duplicates them, the destructor
// disposes them.
//
// This is the record's layout, defaults and list ownership; the sets store it in
// another form.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/collections/CPArray.h"
#include "records/RecordTypes.h"

class CPResourceSet;
class ZEBSelectionSource;
struct CPDataEncoding;
struct Operation;
struct SousOperation;

using ZEBMaskDate = CPText_N<32>;     // a date or a date formula

// What the mask is edited as: a filter (no list modes), a saved selection (its name is
// renamed, not stored again), or the mask of a shown list (the list modes offered).
enum : SInt16 { kZEBMaskKindFilter = 0, kZEBMaskKindSelection = 1, kZEBMaskKindList = 2 };


#pragma pack(push, 2)

struct ZEBSelectionMask {
    SInt16 libelleMode;           // 4: contains
    UInt8 libelleOperator;        // 0 every part, 1 at least one
    Str255 libelle;               // parts separated by 0xC2
    UInt8 pad259;
    SInt16 montantMode;           // bound modes 1 to 7
    SInt16 montantType;           // 1 any, 2 debits, 3 credits
    Montant montantMin;
    Montant montantMax;
    SInt16 dateMode;
    ZEBMaskDate dateMin;
    ZEBMaskDate dateMax;
    Boolean prevu;
    Boolean engage;
    Boolean pointe;
    UInt8 pad351;
    Handle modes;                 // payment-mode ids
    SInt16 chequeMode;
    NoCheque chequeMin;
    NoCheque chequeMax;
    Handle categories;            // category ids
    Handle affectations;          // allocation ids
    Boolean mois[12];             // January first
    Handle tauxTVA;               // VAT rate ids
    SInt16 tvaMode;
    SInt16 tvaType;
    Montant tvaMin;
    Montant tvaMax;
    SInt16 datePointeMode;
    ZEBMaskDate datePointeMin;
    ZEBMaskDate datePointeMax;
    SInt16 releveMode;
    Releve releveMin;
    Releve releveMax;
    SInt16 selectionMode;         // 1 to 4
    Boolean sousOps;              // search the sub-operations too
    UInt8 pad519;
    SInt16 noPieceMode;
    NumeroPiece noPieceMin;
    NumeroPiece noPieceMax;
    Handle tiers;                 // payee ids
    Handle affaires;              // business ids

    ZEBSelectionMask() { Reset(); }
    ZEBSelectionMask(const ZEBSelectionMask& other);
    ZEBSelectionMask& operator=(const ZEBSelectionMask& other);
    ~ZEBSelectionMask() { Free(); }

    // Every field to its default, the lists to none (what they held is not freed).
    void Reset();
    // Disposes the lists and sets them to none.
    void Free();
    // Copies every field; each list is duplicated.
    void Copy(const ZEBSelectionMask& other);

    // The list as an array of ids (emptied first; none gives no ids), and back (an
    // empty array gives none).
    static void GetIdList(Handle list, CPArray& ids);
    static void SetIdList(Handle& list, const CPArray& ids);

    // The criteria list (records/ZEBSelectionCriteria.h), the form the sets store and
    // the only one operations are tested against. Categories, allocations and payment
    // modes go by name, translated with the given sets (or the account's).
    //
    // A new list in the format, owned by the caller; true, or false when any step failed
    // (out is then untouched).
    bool Encode(Handle& out, const CPDataEncoding& format, CPResourceSet* categoriesSet, CPResourceSet* affectationsSet,
                CPResourceSet* modesSet) const;
    bool EncodeForAccount(Handle& out, const CPDataEncoding& format, const ZEBSelectionSource& account) const;
    // With the group's master categories, allocations and payment modes.
    template <class Group>
    bool EncodeForGroup(Handle& out, const CPDataEncoding& format, const Group& group) const
    {
        return Encode(out, format, group.GetCategories(), group.GetAffectations(), group.GetModes());
    }
    // The same, every failure thrown (memory, a set's error).
    Handle EncodeCriteria(const CPDataEncoding& format, CPResourceSet* categoriesSet, CPResourceSet* affectationsSet,
                          CPResourceSet* modesSet) const;
    // Fills the mask from a list. False, the mask untouched, for no list, an invalid one
    // or a failure. Names the sets do not have are dropped; the sub-operation search is
    // on for a list without criteria, else only when the list asks for it.
    bool Decode(Handle criteria, const CPDataEncoding& format, CPResourceSet* categoriesSet,
                CPResourceSet* affectationsSet, CPResourceSet* modesSet);
    bool DecodeForAccount(Handle criteria, const CPDataEncoding& format, const ZEBSelectionSource& account);
    template <class Group>
    bool DecodeForGroup(Handle criteria, const CPDataEncoding& format, const Group& group)
    {
        return Decode(criteria, format, group.GetCategories(), group.GetAffectations(), group.GetModes());
    }

    // Whether the operation (the sub-operation) meets the list: false without a list,
    // true for an empty one.
    static bool MatchOperation(ZEBSelectionSource& account, const Operation& op, Handle criteria,
                               const CPDataEncoding& format);
    static bool MatchSousOperation(ZEBSelectionSource& account, const Operation& parent, const SousOperation& sop,
                                   Handle criteria, const CPDataEncoding& format);
    // Removes the sub-operation criterion of a valid list and answers true; otherwise
    // changes nothing and answers false. For callers that test operations and their
    // sub-operations separately.
    static bool IncludesSousOperations(Handle criteria, const CPDataEncoding& format);
};

#pragma pack(pop)

static_assert(std::is_standard_layout_v<ZEBSelectionMask>);
static_assert(sizeof(Handle) == 8, "the record's layout holds 8-byte handles");

static_assert(sizeof(ZEBSelectionMask) == 564);
static_assert(offsetof(ZEBSelectionMask, libelleOperator) == 2);
static_assert(offsetof(ZEBSelectionMask, libelle) == 3);
static_assert(offsetof(ZEBSelectionMask, montantMode) == 260);
static_assert(offsetof(ZEBSelectionMask, montantType) == 262);
static_assert(offsetof(ZEBSelectionMask, montantMin) == 264);
static_assert(offsetof(ZEBSelectionMask, montantMax) == 272);
static_assert(offsetof(ZEBSelectionMask, dateMode) == 280);
static_assert(offsetof(ZEBSelectionMask, dateMin) == 282);
static_assert(offsetof(ZEBSelectionMask, dateMax) == 315);
static_assert(offsetof(ZEBSelectionMask, prevu) == 348);
static_assert(offsetof(ZEBSelectionMask, engage) == 349);
static_assert(offsetof(ZEBSelectionMask, pointe) == 350);
static_assert(offsetof(ZEBSelectionMask, modes) == 352);
static_assert(offsetof(ZEBSelectionMask, chequeMode) == 360);
static_assert(offsetof(ZEBSelectionMask, chequeMin) == 362);
static_assert(offsetof(ZEBSelectionMask, chequeMax) == 370);
static_assert(offsetof(ZEBSelectionMask, categories) == 378);
static_assert(offsetof(ZEBSelectionMask, affectations) == 386);
static_assert(offsetof(ZEBSelectionMask, mois) == 394);
static_assert(offsetof(ZEBSelectionMask, tauxTVA) == 406);
static_assert(offsetof(ZEBSelectionMask, tvaMode) == 414);
static_assert(offsetof(ZEBSelectionMask, tvaMin) == 418);
static_assert(offsetof(ZEBSelectionMask, datePointeMode) == 434);
static_assert(offsetof(ZEBSelectionMask, datePointeMin) == 436);
static_assert(offsetof(ZEBSelectionMask, datePointeMax) == 469);
static_assert(offsetof(ZEBSelectionMask, releveMode) == 502);
static_assert(offsetof(ZEBSelectionMask, releveMin) == 504);
static_assert(offsetof(ZEBSelectionMask, releveMax) == 510);
static_assert(offsetof(ZEBSelectionMask, selectionMode) == 516);
static_assert(offsetof(ZEBSelectionMask, sousOps) == 518);
static_assert(offsetof(ZEBSelectionMask, noPieceMode) == 520);
static_assert(offsetof(ZEBSelectionMask, noPieceMin) == 522);
static_assert(offsetof(ZEBSelectionMask, noPieceMax) == 535);
static_assert(offsetof(ZEBSelectionMask, tiers) == 548);
static_assert(offsetof(ZEBSelectionMask, affaires) == 556);
