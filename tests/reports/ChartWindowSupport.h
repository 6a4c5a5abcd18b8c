// The table behind the chart window tests: three rows and three columns of (-140, -30,
// 0) times the row's number, one value line "Prévu", each row in a colour of its own as
// a report gives its figures; and the module that titles its window "Bilan global".
#pragma once

#include "tests/ui/TableViewTestSupport.h"
#include "ui/ZEBModuleInterface.h"

class ChartModule : public ZEBModuleInterface {
public:
    DeviseCode GetReferenceCurrency() override { return 'EUR '; }
    DeviseCode GetCurrency() override { return 'EUR '; }
    void GetWindowTitle(PString& title) override { title = PString("Bilan global"); }
};

class ChartTable : public LinesTable {
public:
    ChartTable()
    {
        grid = {{-140, -30, 0}, {-280, -60, 0}, {-420, -90, 0}};
        lines = {"Prévu"};
        symbols = {'1'};
    }
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override
    {
        const CPRGBColor colours[] = {{0x3333, 0x6666, 0xCCCC}, {0xFFFF, 0x8000, 0}, {0x3333, 0xB333, 0x4CCC}};
        colour = colours[(row - 1) % 3];
        return LinesTable::ComputeCellValue(row, column, line, colour, style, alignment);
    }
};
