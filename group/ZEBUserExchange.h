// ZEBUserExchange: the group's exchange content. The XML export writes the group (its
// name, accounts-list settings, address and master lists) and every account that can
// be had, each with its entry and its own content; nothing reads it back.
//
// Exports never carry secrets: the accounts' password verifiers are not among the
// entry's fields and the phone key is written empty.
#pragma once

#include "core/PString.h"
#include "records/RecordTypes.h"

class CPXMLWriterNode;
class ZEBUserPreferences;

class ZEBUserExchange {
public:
    // The four bytes of the code, least significant first ('EUR ' gives " RUE").
    static PString CodeText(DeviseCode code);
    // Up to four characters, the first the least significant byte, blanks for missing.
    static DeviseCode TextCode(ConstStr255Param text);

    static void WriteXML(ZEBUserPreferences& group, CPXMLWriterNode& root);
};
