// The SQL form of a record descriptor: the MySQL definition of a table with one column
// per field. Identifiers are quoted with backticks, a backtick inside one doubled, and
// line breaks and other control characters are left out, so that a field or table name
// can never end the identifier or the statement.
#pragma once

#include "core/text/PString.h"

class CPDataStructure;
class CPTextStream;

// "varchar(n)", "int(11)", "float" ... by the field's type; empty for unknown types.
void ZEBSqlColumnType(const CPDataStructure& descriptor, SInt16 n, StringPtr out);
// The identifier as it is written between backticks.
std::string ZEBSqlQuotedIdentifier(ConstStr255Param name);
// DROP (when asked), CREATE TABLE with the id column and its key (when asked), one line
// per field, and AUTO_INCREMENT when the start is above 0. CR line ends.
void ZEBSqlDump(const CPDataStructure& descriptor, ConstStr255Param table, CPTextStream& stream, bool dropFirst,
                bool withId, SInt32 autoIncrement);
