// ZEBStoredPrintFormat: the page format of a window kept in its document's page setups
// ('FMTX') under an id. Load hands the stored block to the print format; Save writes the
// platform's flattened form when it gives one, else the block as it was read, so a
// format read from a file is never lost by a platform that cannot flatten its own.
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
};
