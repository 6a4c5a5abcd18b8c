// ZEBModeWithChequierSet: the payment modes of an account that carry a cheque book
// (one linked, or one asked for at entry), in the order of the account's modes.
#pragma once

#include "records/Mode.h"
#include "storage/CPSubResourceSet_T.h"

class ZEBModeWithChequierSet : public CPSubResourceSet_T<Mode> {
public:
    explicit ZEBModeWithChequierSet(CPResourceSet* modes);

    static bool Accepts(const Mode& mode) { return mode.askForChequier != 0 || mode.chequierID != 0; }
    bool MatchesRecord(ConstStr255Param name, const Mode& record) override;
};
