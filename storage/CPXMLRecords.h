// Records and resource sets written through the XML writer (see core/CPXMLWriter.h),
// as you go: each element is built at once under a parent that is already built.
//
//   <data>                       CPXMLWriteRecord: one element per field, named by the
//       <field>text</field>      field's display name, or its four-character id
//   </data>
//
//   <CATE>                       CPXMLWriteResources: the set's type
//       <resource>               per record, in the set's presentation order
//           <id>12</id>
//           <name>Alimentation</name>
//           <data>...</data>     fields named by their ids
//       </resource>
//   </CATE>
//
// In a set the descriptor's record argument is a pointer to the record's 16-bit id.
#pragma once

#include "core/CPTypes.h"

class CPDataStructure;
class CPResourceStructure;
class CPXMLWriterNode;

void CPXMLWriteRecord(CPXMLWriterNode& parent, const void* record, const CPDataStructure& descriptor,
                      bool fieldIds);
void CPXMLWriteResources(CPXMLWriterNode& parent, OSType type, const CPResourceStructure& descriptor);
