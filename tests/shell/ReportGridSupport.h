// A report's grid read as the user reads it: the titles of its rows and columns, the
// texts of its cells.
#pragma once

#include <string>

#include "core/text/PString.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

// The title of a header's entry n (1-based).
inline std::string HeaderTitle(CPTableHeader& header, SInt16 n)
{
    Str255 text = {};
    UInt8 style = 0;
    CPRGBColor colour{};
    header.GetTitle(n, text, style, colour);
    return PString(text).ToUTF8();
}

// The first entry of the header with that title, 0 when none has it.
inline SInt16 FindTitle(CPTableHeader& header, const std::string& title)
{
    for (SInt16 n = 1; n <= header.Count(); ++n)
        if (HeaderTitle(header, n) == title)
            return n;
    return 0;
}

// The text of line (1-based) of the cell at row and column, the row prepared for it.
inline std::string CellText(CPTableHeader& rows, SInt16 row, SInt16 column, SInt16 line)
{
    rows.PrepareEntry(row);
    Str255 text = {};
    CPRGBColor colour{};
    UInt8 style = 0, alignment = kCPAlignLeft;
    rows.GetCellText(row, column, line, text, colour, style, alignment);
    rows.FinishEntry(row);
    return PString(text).ToUTF8();
}
