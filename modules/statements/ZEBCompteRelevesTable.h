// ZEBCompteRelevesTable: the statements of the statements module as a table grid, one
// row per statement, eight columns (dates, balances, debits, credits, total, PDF) and
// one per payment mode with separate statements.
#pragma once

#include "core/CPListener.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableView.h"

class ZEBCompte;
class ZEBCompteReleves;

enum : SInt16 {
    kRelevesColumnFirst = 1,
    kRelevesColumnLast,
    kRelevesColumnOpening,
    kRelevesColumnClosing,
    kRelevesColumnDebits,
    kRelevesColumnCredits,
    kRelevesColumnTotal,
    kRelevesColumnPdf,
    kRelevesFixedColumns = kRelevesColumnPdf,
};

class ZEBCompteRelevesTable : public CPTable, public CPListener {
public:
    ZEBCompteRelevesTable(ZEBCompte& account, ZEBCompteReleves& module);
    ~ZEBCompteRelevesTable() override;

    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    void GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                     UInt8& alignment) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    void PrepareRow(SInt16 row) override;
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override;
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour) override;
    // Dates beep, the PDF cell opens the statement's PDF; the figures give their filter.
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    ZEBCompte& mAccount;
    ZEBCompteReleves& mModule;
    SInt16 mLoadedRow = 0;
};

// The statements' grid: the operations behind a figure open in the account's detail
// window.
class ZEBCompteRelevesTableView : public CPTableView {
public:
    using CPTableView::CPTableView;
    void ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16 options) override;
};

// The table's top-left cell.
class ZEBCompteRelevesTopLeft : public CPTableTopLeft {
public:
    explicit ZEBCompteRelevesTopLeft(ZEBCompteReleves& module) : CPTableTopLeft(&module) {}
};

class ZEBCompteRelevesColumns : public CPTableHeader {
public:
    ZEBCompteRelevesColumns(CPTable* table, ZEBCompteReleves& module) : CPTableHeader(table, false), mModule(module) {}
    SInt16 GetEntryCount() override;
    // Opening, closing and total are total columns (bold).
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    bool IsDividerBefore(SInt16 index) override;

private:
    ZEBCompteReleves& mModule;
};

class ZEBCompteRelevesRows : public CPTableHeader {
public:
    ZEBCompteRelevesRows(CPTable* table, ZEBCompteReleves& module) : CPTableHeader(table, true), mModule(module) {}
    SInt16 GetEntryCount() override;
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBCompteReleves& mModule;
};
