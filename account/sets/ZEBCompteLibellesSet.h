// ZEBCompteLibellesSet: the bank-label rules of an account ('LIBM', 272-byte
// LibelleTelematique), user-ordered (HIER 1010), with unique names.
//
// The name is the pattern, "prefix\extra" split at the first backslash: the prefix must
// start the statement's bank label (case and accents ignored) and a non-empty extra must
// appear, case included, in either label. The first rule that fits, in set order, fills
// the new operation's label, mode, category, allocation and month.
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
