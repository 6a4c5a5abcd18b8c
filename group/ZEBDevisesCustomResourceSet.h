// ZEBDevisesCustomResourceSet: a view of every currency of a currency set under an
// annotated name, "EUR (Euro) [Référence]" or "FRF (Franc) [Zone Euro]": the reference
// currency in red, the legacy euro currencies in blue. Everything else is the full
// set's. It must go before the full set.
#pragma once

#include "storage/CPSubResourceSet.h"

class ZEBDevisesCustomResourceSet : public CPSubResourceSet {
public:
    explicit ZEBDevisesCustomResourceSet(CPResourceSet* devises);

    bool Matches(ConstStr255Param name, const void* bytes, SInt32 size) override;
    StringPtr GetName(ResID id, StringPtr outName) override;
    void NameAt(SInt16 position, StringPtr outName) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
};
