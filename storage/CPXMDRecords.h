// Records and sets in XMD (the line syntax is core/CPXMD.h). A record is a "DATA" block
// with one line per descriptor field; a set is
//
//   <CATE>                      the set's type
//       <COUNT>n</COUNT>
//       <RESOURCE>              one per record, in display order
//           <ID>id</ID>
//           <DATA> ... </DATA>
//       </RESOURCE>
//   </CATE>
//
// For sets the descriptor gets a pointer to the record's id and goes through the set.
// A field text the descriptor refuses (bare code 9) reaches the caller.
#pragma once

#include "core/formats/CPXMD.h"

class CPDataStructure;
class CPResourceStructure;

// Open line "DATA", one value line per field (named by the field's display name, the
// options byte given to the field-to-text as its numeric flag), close line "DATA".
void XMDWriteData(CPStream& stream, SInt16& level, const void* record, const CPDataStructure& descriptor,
                  UInt8 charSet, UInt8 options);
// The whole section of the descriptor's set.
void XMDWriteResources(CPStream& stream, SInt16& level, OSType type, const CPResourceStructure& descriptor,
                       UInt8 charSet, UInt8 options);

// True when the next line is the open line "DATA": every field line up to the close
// line "DATA" is set by name; unknown names and values that do not convert are skipped.
bool XMDReadData(CPStream& stream, void* record, const CPDataStructure& descriptor, UInt8 charSet, bool* end);
// Reads a section's body after its open line: the count, then each record; a record
// whose id the set lacks is added first under that id (zero-filled, with the set's
// name for a new record). False for a malformed body, an id that is missing or 0, or
// a record that cannot be read.
bool XMDReadResources(CPStream& stream, const CPResourceStructure& descriptor, UInt8 charSet, bool* end);
