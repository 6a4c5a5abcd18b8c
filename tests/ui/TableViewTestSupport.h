// The fixture of the table view tests: a model of 4 rows and 6 columns whose three value
// lines are "Prévu", "Engagé" and "Pointé" (symbols '1', 'E', 'P'), headers titled
// "Ligne n" and "Col n" that know their records by id, and a table view over them on the
// fake platform with its four sub-views. Cells are 100 x 20 by default.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/TableTestSupport.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPTableView.h"

// A filter that says which figure it is for and counts the filters alive.
struct CountedFilter : ZEBDetailFilter {
    CountedFilter(SInt16 r, SInt16 c, SInt16 l) : row(r), column(c), line(l) { ++alive; }
    ~CountedFilter() override { --alive; }
    SInt16 row, column, line;
    static inline int alive = 0;
};

class LinesTable : public GridTable {
public:
    std::vector<std::string> lines{"Prévu", "Engagé", "Pointé"};
    std::vector<unsigned char> symbols{'1', 'E', 'P'};
    struct Request {
        SInt16 row, column, line, options;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests;   // NewCellFilter calls
    bool hasFilters = true;

    void GetLineName(SInt16 line, StringPtr text, CPRGBColor&) override
    {
        text[0] = 0;
        if (line >= 1 && size_t(line) <= lines.size())
            StringToPString(lines[size_t(line - 1)], text);
    }
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor&) override
    {
        return line >= 1 && size_t(line) <= symbols.size() ? symbols[size_t(line - 1)] : 0;
    }
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override
    {
        requests.push_back(Request{row, column, line, options});
        if (!hasFilters)
            return nullptr;
        return std::make_unique<CountedFilter>(row, column, line);
    }
};

// Entries "<prefix> n" standing for records 101, 102...; a removed record's entry goes.
class NamedHeader : public CountHeader {
public:
    NamedHeader(CPTable* table, bool isRow, SInt16 count, std::string prefix, bool total = false)
        : CountHeader(table, isRow, count, total, false), prefix(std::move(prefix))
    {
        for (SInt16 i = 1; i <= count; ++i)
            ids.push_back(SInt16(100 + i));
    }
    std::string prefix;
    std::vector<SInt16> ids;
    // Texts given in place of the table's figures, by (row, column), with their alignment.
    std::map<std::pair<SInt16, SInt16>, std::pair<std::string, UInt8>> cellTexts;

    void GetCellText(SInt16 index, SInt16 otherIndex, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                     UInt8& alignment) override
    {
        const auto given = cellTexts.find({index, otherIndex});
        if (given == cellTexts.end()) {
            CountHeader::GetCellText(index, otherIndex, line, text, colour, style, alignment);
            return;
        }
        StringToPString(given->second.first, text);
        alignment = given->second.second;
    }

    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override
    {
        if (index >= 1 && index <= entries) {
            std::string title = prefix + " " + std::to_string(ids[size_t(index - 1)] - 100);
            StringToPString(title, text);
            return;
        }
        CountHeader::GetTitle(index, text, style, colour);
    }
    SInt16 EntryToId(SInt16 index) override
    {
        return index >= 1 && index <= entries ? ids[size_t(index - 1)] : 0;
    }
    SInt16 IdToEntry(SInt16 id) override
    {
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id)
                return SInt16(i + 1);
        return 0;
    }
    void RemoveRecord(SInt16 id)
    {
        SInt16 index = IdToEntry(id);
        if (!index)
            return;
        ids.erase(ids.begin() + (index - 1));
        --entries;
    }
};

// Every 'TABV' and 'CMDN' message a view sends.
class ViewMessages : public CPListener {
public:
    struct Message {
        OSType kind;
        SInt32 code;
        CPTableViewSizeChange size;
        CPTableViewLinesChange lines;
    };
    std::vector<Message> messages;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        Message m{kind, code, {}, {}};
        if (kind == kCPTableViewMessage && code >= 2 && code <= 8 && param)
            m.size = *static_cast<CPTableViewSizeChange*>(param);
        if (kind == kCPTableViewMessage && code == kCPTableViewNbOfLines && param)
            m.lines = *static_cast<CPTableViewLinesChange*>(param);
        messages.push_back(m);
    }
    std::vector<SInt32> Codes(OSType kind = kCPTableViewMessage) const
    {
        std::vector<SInt32> codes;
        for (const Message& m : messages)
            if (m.kind == kind)
                codes.push_back(m.code);
        return codes;
    }
};

inline Grid FixtureGrid()
{
    Grid grid;
    for (int r = 1; r <= 4; ++r) {
        std::vector<double> row;
        for (int c = 1; c <= 6; ++c)
            row.push_back(r * 10 + c);
        grid.push_back(row);
    }
    return grid;
}

template <class View = CPTableView>
class TableViewFixtureT : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.grid = FixtureGrid();
        platform.fontFamilies = {PString("Helvetica"), PString("Times")};
    }

    FakePanePeer& Peer(CPPane* pane) { return *platform.PeerOf(pane); }
    CPTableHeaderView& Rows() { return *view->GetHeaderView(0); }
    CPTableHeaderView& Columns() { return *view->GetHeaderView(1); }
    CPTableCellsView& Cells() { return *view->GetCellsView(); }
    CPTableSelection& Selection() { return *view->GetSelection(); }

    // Points in the middle of an entry or a cell, for the default sizes.
    Point RowPoint(SInt16 row) { return Point{SInt16((row - 1) * view->GetRowHeight(1) + 10), 50}; }
    Point ColumnPoint(SInt16 column) { return Point{10, SInt16((column - 1) * view->GetColumnWidth(1) + 50)}; }
    Point CellPoint(SInt16 column, SInt16 row)
    {
        return Point{SInt16((row - 1) * view->GetRowHeight(1) + 10), SInt16((column - 1) * view->GetColumnWidth(1) + 50)};
    }
    void Click(CPPane* pane, Point where, UInt32 modifiers = 0, SInt16 clicks = 1)
    {
        Peer(pane).SendPress(env, where, clicks, modifiers, 0);
        Peer(pane).SendRelease(env, where);
    }
    std::string Pasteboard()
    {
        std::string text;
        services.PasteboardGet(kCPPasteboardTextType, text);
        return text;
    }

    FakePlatform platform;
    ScriptedServices services;
    RecordingGraphicEnv env;
    LinesTable table;
    NamedHeader rows{&table, true, 4, "Ligne"};
    NamedHeader columns{&table, false, 6, "Col"};
    CPTableTopLeft corner{nullptr};
    std::unique_ptr<View> view;
};

// A table view over the fixture, with its sub-views.
class TableViewFixture : public TableViewFixtureT<CPTableView> {
protected:
    void SetUp() override
    {
        TableViewFixtureT::SetUp();
        view = std::make_unique<CPTableView>(&table, &corner, &columns, &rows, nullptr, nullptr, 10, 0, 34, 700, 400, 48);
        view->CreateSubViews();
    }
};
