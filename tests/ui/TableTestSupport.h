// The small fixture of the table tests: a model whose figures come from a grid the
// test gives (line l of cell (r, c) is grid[r-1][c-1] x 10^(l-1)), counting its hook
// calls; headers with a chosen number of entries and Total/Cumul lines; a recorder of
// the table's 'TABL' messages.
#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/CPListener.h"
#include "tests/support/ScriptedServices.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

using Grid = std::vector<std::vector<double>>;

class GridTable : public CPTable {
public:
    GridTable() = default;
    explicit GridTable(CPTableBuffer* buffer) : CPTable(buffer) {}

    Grid grid;
    std::map<std::string, int> calls;   // hook name -> number of calls
    std::vector<std::string> trace;     // "BeginRowCompute 2", ...
    std::optional<CPTableCoord> throwAt;   // ComputeCellValue throws CPException 12 there

    double Figure(SInt16 row, SInt16 column, SInt16 line) const
    {
        if (row < 1 || column < 1 || size_t(row) > grid.size() || size_t(column) > grid[row - 1].size())
            return 0;
        return grid[row - 1][column - 1] * std::pow(10.0, line - 1);
    }

    void BeginFill() override { Hook("BeginFill"); }
    void EndFill() override { Hook("EndFill"); }
    void BeginRowCompute(SInt16 row) override { Hook("BeginRowCompute", row); }
    void EndRowCompute(SInt16 row) override { Hook("EndRowCompute", row); }
    void BeginTotalRowCompute(SInt16 column) override { Hook("BeginTotalRowCompute", column); }
    void EndTotalRowCompute(SInt16 column) override { Hook("EndTotalRowCompute", column); }
    void BeginCumulRowCompute(SInt16 column) override { Hook("BeginCumulRowCompute", column); }
    void EndCumulRowCompute(SInt16 column) override { Hook("EndCumulRowCompute", column); }

    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&) override
    {
        ++calls["ComputeCellValue"];
        if (throwAt && throwAt->row == row && throwAt->column == column)
            throw CPException(12);
        return Figure(row, column, line);
    }
    double ComputeTotalRowValue(SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&) override
    {
        return 1000 * column + line;
    }
    double ComputeCumulRowValue(SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&) override
    {
        return 2000 * column + line;
    }

private:
    void Hook(const char* name, SInt16 argument = 0)
    {
        ++calls[name];
        trace.push_back(std::string(name) + (argument ? " " + std::to_string(argument) : ""));
    }
};

class CountHeader : public CPTableHeader {
public:
    CountHeader(CPTable* table, bool isRow, SInt16 entries, bool total, bool cumul)
        : CPTableHeader(table, isRow), entries(entries), total(total), cumul(cumul)
    {
    }
    SInt16 entries;
    bool total;
    bool cumul;
    SInt16 GetEntryCount() override { return entries; }
    bool HasTotal() override { return total; }
    bool HasCumul() override { return cumul; }
};

struct TableMessage {
    SInt32 code;
    void* param;
    std::optional<CPTableCoord> coord;   // for 'TABL' 5
    bool operator==(const TableMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TableMessage& m)
{
    return os << "{TABL " << m.code << ", " << m.param << "}";
}

class TableMessages : public CPListener {
public:
    std::vector<TableMessage> messages;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        EXPECT_EQ(kind, kCPTableMessage);
        TableMessage m{code, param, std::nullopt};
        if (code == kCPTableCellChanged && param)
            m.coord = *static_cast<CPTableCoord*>(param);
        messages.push_back(m);
    }
    std::vector<SInt32> Codes() const
    {
        std::vector<SInt32> codes;
        for (const auto& m : messages)
            codes.push_back(m.code);
        return codes;
    }
};

inline std::string Text(ConstStr255Param s) { return StringWithPString(s); }

// Cell style outputs as callers start them.
struct CellStyle {
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0;
    UInt8 alignment = kCPAlignLeft;
};

// The texts of every cell as a view reads them, through the row header, line by line.
inline std::vector<std::vector<std::string>> ReadTexts(CPTable& table, SInt16 line = 1)
{
    std::vector<std::vector<std::string>> rows;
    CPTableHeader* header = table.GetRowHeader();
    for (SInt16 r = 1; r <= table.CountRows(); ++r) {
        std::vector<std::string> cells;
        header->PrepareEntry(r);
        for (SInt16 c = 1; c <= table.CountColumns(); ++c) {
            Str255 text;
            text[0] = 0;
            CellStyle s;
            header->GetCellText(r, c, line, text, s.colour, s.style, s.alignment);
            cells.push_back(Text(text));
        }
        header->FinishEntry(r);
        rows.push_back(cells);
    }
    return rows;
}
