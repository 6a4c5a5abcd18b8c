// The document's page setups ('FMTX'): one block per module, of any length, kept as
// the printing service hands it over and never converted.
#pragma once

#include "storage/CPResourceSet.h"

class ZEBPageSetupSet : public CPResourceSet {
public:
    static constexpr OSType kType = 'FMTX';

    explicit ZEBPageSetupSet(CPResourceStorage* storage) : CPResourceSet(storage, kType, -1) {}
    ~ZEBPageSetupSet() override;

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }

    // The module's stored block in a new handle (the caller owns it), or null.
    Handle LoadPrintFormat(ResID moduleID);
    // Stores a block of non-zero length under the module id, with an empty name.
    // Nothing for a null or empty block.
    bool SavePrintFormat(ResID moduleID, Handle block);
};
