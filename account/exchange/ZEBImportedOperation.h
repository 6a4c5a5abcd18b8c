// ZEBImportedOperation: an operation read from a file being imported, with its
// sub-operations and the texts of their small notes, held until the file has been read
// whole and the import stores what it takes of it.
#pragma once

#include <string>
#include <vector>

#include "records/Operation.h"
#include "records/SousOperation.h"

class ZEBCompte;
class ZEBCompteAction;

struct ZEBImportedOperation {
    struct Part {
        SousOperation sop;
        std::string note;
    };
    Operation op;
    std::string note;
    std::vector<Part> parts;
};

// The operation added to the account, then its note (and, through a journal, the
// counterpart of a transfer it names), then each part (which the account numbers and
// sums into the operation) with its note; through the action's journal when one is
// given.
void ZEBAddImportedOperation(ZEBCompte& account, ZEBImportedOperation& imported, ZEBCompteAction* journal);
