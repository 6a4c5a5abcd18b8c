// ZEBCompteLibellesSet: the account's bank-label rules ('LIBM', 272-byte
// LibelleTelematique records), in the user's order (HIER 1010), names unique.
//
// A rule's name is its pattern: one or two parts separated by the first backslash,
// "CB CARREFOUR\Lyon". The first part must begin the statement line's bank label,
// compared without regard to case and diacritics; the second part, when not empty,
// must occur with exact case in the bank label or in the line's second label. Rules
// are tried in the set's order and the first that matches gives the new operation its
// label, payment mode, category, allocation and month.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/LibelleTelematique.h"
#include "records/Operation.h"

class ZEBCompteLibellesSet : public ZEBCompteTypedSet_T<LibelleTelematique, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'LIBM';

    // Month codes of a rule (its mois field, signed).
    static constexpr SInt16 kMonthOfDate = -1;
    static constexpr SInt16 kMonthAfter = 0;
    static constexpr SInt16 kMonthBefore = -2;

    ZEBCompteLibellesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool EditRecordTyped(StringPtr name, LibelleTelematique& record) override;

    static bool PatternMatches(ConstStr255Param pattern, ConstStr255Param bankLabel, ConstStr255Param secondLabel);
    // The first rule in the set's order that matches the line: its id, name and record.
    bool FindRule(ConstStr255Param bankLabel, ConstStr255Param secondLabel, ResID* outId, StringPtr outName,
                  LibelleTelematique* outRule);
    // The month (1 to 12) that a month code gives for an operation of a month: the
    // month itself (-1, and any code outside the others), the one after it (0), the
    // one before it (-2), or the month the code names (1 to 12).
    static CPMonth RuleMonth(UInt16 code, CPMonth month);
    // What an operation created from a matching line takes from the rule: its label
    // when not empty (at most 99 characters), its mode, category and allocation, and
    // its month from the month code and the operation's date.
    static void ApplyRule(const LibelleTelematique& rule, Operation& operation);
};
