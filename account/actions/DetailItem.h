// One line of a detail window, as the actions see it: its kind (3 and 4 an operation,
// 5 and 6 a sub-operation, other values lines that are no operation), its account and
// the ids of its operation and sub-operation.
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
