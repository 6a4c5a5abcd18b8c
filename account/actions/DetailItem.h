// A detail-window row as the actions need it: the row kind (3/4 operation, 5/6 split,
// anything else not an operation), the account, and the operation and split ids.
#pragma once

#include "core/CPTypes.h"

class ZEBCompte;

struct DetailItem {
    UInt8 kind = 0;
    ZEBCompte* account = nullptr;
    UInt32 operationId = 0;
    UInt32 sousOperationId = 0;

    bool IsOperation() const { return kind == 3 || kind == 4; }
    bool IsSousOperation() const { return kind == 5 || kind == 6; }
};
