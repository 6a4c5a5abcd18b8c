// The parameters of an account's operation and sub-operation messages ('CPTE' 6 to
// 11), shared by the account that sends them and whoever follows its changes.
#pragma once

#include "records/Operation.h"
#include "records/SousOperation.h"

struct ZEBCompteOperationMessage {
    UInt32 id;
    Operation operation;
};
struct ZEBCompteOperationChangeMessage {
    UInt32 id;
    Operation before;
    Operation after;
};
struct ZEBCompteSousOperationMessage {
    UInt32 operationId;
    Operation operation;          // after the change
    UInt32 sousOperationId;
    SousOperation sousOperation;
};
struct ZEBCompteSousOperationChangeMessage {
    UInt32 operationId;
    Operation operation;          // before the change
    UInt32 sousOperationId;
    SousOperation before;
    SousOperation after;
};
