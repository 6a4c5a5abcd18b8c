// ZEBStoredPrintFormat: the page format of a window kept in its document's page setups
// ('FMTX') under an id. Load hands the stored block to the print format; Save writes the
// format's flattened form once the settings changed since loading. Unchanged, the block
// read is written back byte for byte (also one the format could not read, another
// platform's), and nothing when none was read; a format that cannot flatten itself
// writes the block as it was read.
#pragma once

#include <vector>

#include "core/text/PString.h"

class CPPrintFormat;
class ZEBPageSetupSet;

class ZEBStoredPrintFormat {
public:
    // A missing or unreadable record leaves the format as it is.
    void Load(CPPrintFormat& format, ZEBPageSetupSet* setups, SInt16 id);
    // Nothing without a set, an id or a block; a failed write throws.
    void Save(const CPPrintFormat& format, ZEBPageSetupSet* setups, SInt16 id);

    const std::vector<char>& GetBlock() const { return mBlock; }

private:
    std::vector<char> mBlock;
    // The format's own form once loaded.
    std::vector<char> mLoaded;
};
