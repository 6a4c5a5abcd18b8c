// The card payment modes of an account, as live filtered views of its payment-mode set:
// ZEBCartesResourceSet holds the modes of type "Carte de crédit" (2) or "Carte magasin"
// (3); ZEBCartesSepareesResourceSet those of them whose operations come on a separate
// statement. Reads go through the view's order, writes to the full set, and the views
// announce their own changes as the full set changes.
#pragma once

#include "records/Mode.h"
#include "storage/CPSubResourceSet_T.h"

class ZEBCartesResourceSet : public CPSubResourceSet_T<Mode> {
public:
    explicit ZEBCartesResourceSet(CPResourceSet* modes) : CPSubResourceSet_T<Mode>(modes) {}

    static bool IsCard(const Mode& mode) { return (UInt8(mode.type) & 0xFE) == 2; }
    bool MatchesRecord(ConstStr255Param, const Mode& mode) override { return IsCard(mode); }
};

class ZEBCartesSepareesResourceSet : public ZEBCartesResourceSet {
public:
    explicit ZEBCartesSepareesResourceSet(CPResourceSet* modes) : ZEBCartesResourceSet(modes) {}

    bool MatchesRecord(ConstStr255Param, const Mode& mode) override { return mode.releveSepare != 0 && IsCard(mode); }
};
