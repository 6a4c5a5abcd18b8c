// ZEBRemiseVariables: the variables of a cheque-remittance document (names of string
// list 401): the remittance's date, number, count and total, and, line by line, each
// cheque's number, label and amount after "N" moved to it. Other names are the
// account's.
#pragma once

#include <vector>

#include "core/text/PString.h"
#include "records/RecordTypes.h"
#include "records/RemiseInfos.h"

class ZEBCompte;

struct ZEBRemiseContext {
    ZEBCompte* account = nullptr;
    RemiseInfos infos;
    CPDate date = 0;
    Montant total = 0;
    std::vector<UInt32> operations;   // the cheques, in row order
    SInt16 line = 0;                  // 0 before the first "N"
};

// Always true: an unknown name gives the account's value or the empty text.
bool ZEBRemiseVariables(ConstStr255Param name, PString& out, ZEBRemiseContext& context);
