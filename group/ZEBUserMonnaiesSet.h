// ZEBUserMonnaiesSet: a view of every currency of a currency set, in its order, each
// named by its full name ("Euro") rather than its code. Everything else is the full
// set's; the view follows the full set's changes. It must go before the full set.
#pragma once

#include "storage/CPSubResourceSet.h"

class ZEBUserMonnaiesSet : public CPSubResourceSet {
public:
    explicit ZEBUserMonnaiesSet(CPResourceSet* devises);

    bool Matches(ConstStr255Param name, const void* bytes, SInt32 size) override;
    // The full-name field of the currency's record (empty when the id is missing).
    StringPtr GetName(ResID id, StringPtr outName) override;
    void NameAt(SInt16 position, StringPtr outName) override;
};
