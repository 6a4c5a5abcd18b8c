// A QIF file of several accounts (Quicken's and Money's exports of a whole file) cut at
// its accounts: each "!Account" block followed by a section of transactions begins the
// part of that account, which runs to the next such block. The records themselves are
// not read here: each part is a QIF text of its own, which the account's import reads.
#pragma once

#include <string>
#include <vector>

#include "core/CPTypes.h"
#include "core/text/PString.h"

struct ZEBQIFAccountPart {
    PString name;        // the block's N line, in Mac Roman
    UInt8 accountType;   // as the block's T line (else its section) says: 1 cheque, 2
                         // savings, 3 securities, 5 cash, 6 credit
    std::string text;    // the part's bytes, the file's byte-order mark before them
};

// The parts of a file naming at least two accounts that hold transactions; none for any
// other file (read whole into one account).
std::vector<ZEBQIFAccountPart> ZEBCutQIFAccounts(const std::string& bytes);
