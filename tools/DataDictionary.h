// The data dictionary: every record layout of the account, group and preference files,
// record by record, with each field's name, size and offset, all taken from the
// structures themselves (sizeof, offsetof).
//
// Text form: one line per record (name, size) and one per field (record name, field
// name, size, offset), fields separated by one TAB, every line ended by a single CR.
// Nested structures are written with a dot (header.marker), overlays give one line per
// variant (several lines may share an offset), other arrays one line with their element
// count (montants[12]). Alignment bytes (pad..., unused...) are not listed.
#pragma once

#include <string>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/streams/CPTextStream.h"

struct DataDictionaryField {
    std::string name;
    UInt32 size;
    UInt32 offset;
};

struct DataDictionaryRecord {
    std::string name;
    UInt32 size;
    std::vector<DataDictionaryField> fields;
};

// The records in the order of the file.
const std::vector<DataDictionaryRecord>& DataDictionaryRecords();

// "name TAB size CR".
void WriteStructLine(ConstStr255Param name, CPTextStream& stream, SInt32 size);
// "record TAB field TAB size TAB offset CR".
void WriteFieldLine(ConstStr255Param record, ConstStr255Param field, CPTextStream& stream, SInt32 size,
                    SInt32 offset);

// The whole dictionary onto a stream, from its current position.
void WriteDataDictionary(CPStream& stream);
// The whole dictionary as bytes.
std::string DataDictionaryText();

// Creates the file (creator 'ttxt', type 'TEXT'), replacing an existing one, and writes
// the dictionary into it. File errors are thrown as the stream's CPException.
void WriteStructDescription(const CPFileSpec& file);
// Asks for the file with the save panel ("Description des données :", proposed name
// "ZEB Struct Def.txt") and writes the dictionary; a cancel writes nothing.
void WriteStructDescription();
