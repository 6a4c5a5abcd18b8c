// The texts a detail window's grid shows on one of its rows: the account, then the date,
// label, category and amount.
#pragma once

#include <string>
#include <vector>

#include "core/text/PString.h"
#include "reports/details/ZEBUserDetail.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

inline std::vector<std::string> DetailRowCells(ZEBUserDetail& detail, SInt16 row)
{
    std::vector<std::string> out;
    Str255 text = {};
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0;
    detail.GetReportRows()->GetTitle(row, text, style, colour);
    out.push_back(PString(text).ToUTF8());
    for (SInt16 column = kUserDetailColumnDate; column <= kUserDetailColumnMontant; ++column) {
        UInt8 alignment = 0;
        detail.GetReportTable()->GetCellText(row, column, 1, text, colour, style, alignment);
        out.push_back(PString(text).ToUTF8());
    }
    return out;
}
