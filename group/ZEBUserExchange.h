// ZEBUserExchange: the group's exchange content. The XML export writes the group (its
// name, accounts-list settings, address and master lists) and every account that can
// be had, each with its entry and its own content; nothing reads it back.
//
// Exports never carry secrets: the accounts' password verifiers are not among the
// entry's fields and the phone key is written empty.
#pragma once

#include <vector>

#include "core/text/PString.h"
#include "records/RecordTypes.h"

class CPStream;
class CPXMLWriterNode;
class ZEBUserPreferences;

class ZEBUserExchange {
public:
    // The four bytes of the code, least significant first ('EUR ' gives " RUE").
    static PString CodeText(DeviseCode code);
    // Up to four characters, the first the least significant byte, blanks for missing.
    static DeviseCode TextCode(ConstStr255Param text);

    static void WriteXML(ZEBUserPreferences& group, CPXMLWriterNode& root);

    // The "GROUPE" block of the XMD exchange text; with the accounts, only those that
    // could be had are counted and written, so that the file reads back.
    static void WriteXMD(ZEBUserPreferences& group, CPStream& stream, SInt16& level, UInt8 charSet,
                         bool withAccounts, bool olderEdition);
    // Reads a "GROUPE" block (after the header). Account files are made in the group's
    // folder under a name reduced to one plain path component, never over an existing
    // file.
    static bool ReadXMD(ZEBUserPreferences& group, CPStream& stream, UInt8 charSet);
    // The same, the accounts of these names (their entries and their content) left out;
    // failure, when given, gets the error that stopped it (a refused write), 1 when the
    // user was told already.
    static bool ReadXMD(ZEBUserPreferences& group, CPStream& stream, UInt8 charSet,
                        const std::vector<PString>& leftOut, SInt16* failure = nullptr);
    // What a "GROUPE" block (after the header) holds, read to its end; the stream is left
    // where it was.
    struct XMDOutline {
        std::vector<PString> accountNames;   // in order
        bool groupOpen = false;              // the group's block not closed at the end
        bool blockCut = false;               // a block inside it not closed either
    };
    static XMDOutline OutlineOfXMD(CPStream& stream, UInt8 charSet);
    // The file name an imported account gets: one path component, no control
    // characters, no leading '.', never "" or ".." ("Compte" then).
    static PString SafeFileName(ConstStr255Param name);
};
