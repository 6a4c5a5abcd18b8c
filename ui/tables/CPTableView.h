// CPTableView: the pane that shows a CPTable as a grid: a corner, a column-header
// strip, a row-header strip and the cells (ui/CPTableSubViews.h), placed and scrolled
// together by its platform peer (CPTablePeer). It owns its sub-views, its selection and
// its display settings, handles the keys, the contextual menus, the copy and export of
// value lines as tab-separated text and the table commands, and broadcasts 'TABV'.
//
// Orientation 0: the row strip shows the table's row header; 1: the two headers are
// exchanged. The SwapRowsAndColumns switch of the settings always says the same.
#pragma once

#include <memory>

#include "core/collections/CPArray_T.h"
#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/CPListener.h"
#include "records/prefs/CPTableDisplayInfos.h"
#include "ui/views/CPPane.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/ZEBDetailFilter.h"

class CPMenu;
class CPTabCrStream;
class CPTable;
class CPTableCellsView;
class CPTableHeader;
class CPTableHeaderView;
class CPTablePeer;
class CPTableTopLeft;
class CPTableTopLeftView;
class CPTextFontsMenu;
class CPTextSizesMenu;

constexpr OSType kCPTableViewMessage = 'TABV';

enum : SInt32 {
    kCPTableViewDisplayInfos = 1,      // the new CPTableDisplayInfos
    kCPTableViewRowHeaderWidth = 2,    // CPTableViewSizeChange: size
    kCPTableViewColumnHeaderHeight = 3,
    kCPTableViewColumnWidth = 4,       // column, size
    kCPTableViewRowHeight = 5,         // row, size
    kCPTableViewRowHeaderLimits = 6,   // minimum, maximum
    kCPTableViewColumnHeaderLimits = 7,
    kCPTableViewCellLimits = 8,
    kCPTableViewNbOfLines = 10,        // CPTableViewLinesChange
    kCPTableViewSelection = 11,        // none
};

struct CPTableViewSizeChange {
    SInt16 column = 0, row = 0, size = 0, minimum = 0, maximum = 0;
};

struct CPTableViewLinesChange {
    SInt16 oldCount = 0, newCount = 0;
};

// Commands of the table view.
enum : CPCommand {
    kCPTableCopyCommand = 13,
    kCPTableExportCommand = 501,
    kCPTableCellDetailCommand = 900,
    kCPTableColumnDetailCommand = 901,
    kCPTableRowDetailCommand = 902,
    kCPTableChartCommand = 903,
    kCPTableCellOpenCommand = 905,
    kCPTableColumnOpenCommand = 906,
    kCPTableRowOpenCommand = 907,
    kCPTableChartOpenCommand = 908,
    kCPTableResetSizesCommand = 909,
};

// One printed page of a table: its first column and row, how many of each, and the
// width and height they take.
struct CPTableViewPrintInfos {
    SInt16 firstColumn = 1, firstRow = 1, columnCount = 0, rowCount = 0, width = 0, height = 0;
    bool operator==(const CPTableViewPrintInfos&) const = default;
};

// The cutting of a grid into pages of whole rows and columns for an area of width x
// height (the page less the headers): band by band from the top, each band from the
// left. Pages across and down are answered.
template <class RowHeight, class ColumnWidth>
void CPCutTableIntoPages(SInt16 rows, SInt16 columns, SInt32 width, SInt32 height, RowHeight rowHeight,
                         ColumnWidth columnWidth, CPArray_T<CPTableViewPrintInfos>& pages, SInt16& across,
                         SInt16& down);

// A stored record brought into range: a pair whose minimum is above its maximum or
// below 1 takes its defaults, sizes are clamped to their limits, NbOfLines to 1..3, a
// text size below 1 becomes 12 and the switches are 0 or 1.
void CPTableDisplayInfosInRange(CPTableDisplayInfos& infos);

class CPTableView : public CPPane, public CPCommandHandler, public CPBroadcaster, public CPListener {
public:
    // The headers given to the column and row strips (usually the table's column and
    // row headers); none of the models is owned. The owner then calls CreateSubViews.
    CPTableView(CPTable* table, CPTableTopLeft* corner, CPTableHeader* columnViewHeader,
                CPTableHeader* rowViewHeader, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPTableView() override;

    // Pane operations.
    void Invalidate() override;
    void HandleScroll(SInt32, SInt32, bool, SInt32) override {}
    void Refresh() override;

    virtual void CreateSubViews();
    CPTable* GetTable() const { return mTable; }
    CPTableTopLeft* GetTopLeftModel() const { return mCorner; }
    CPTablePeer* GetTablePeer() const { return mPeer; }

    // The view owns the sub-views registered with it (a replaced one is deleted).
    virtual void SetTopLeftView(CPTableTopLeftView* view);
    virtual CPTableTopLeftView* GetTopLeftView() { return mTopLeft; }
    // Kind 0 the row strip, 1 the column strip.
    virtual void SetHeaderView(SInt16 kind, CPTableHeaderView* view);
    virtual CPTableHeaderView* GetHeaderView(SInt16 kind);
    virtual UInt8 GetOrientation() { return mOrientation; }
    virtual SInt16 CountRows();
    virtual SInt16 CountColumns();
    virtual void SetCellsView(CPTableCellsView* view);
    virtual CPTableCellsView* GetCellsView() { return mCells; }

    virtual void GetDisplayInfos(CPTableDisplayInfos& infos) { infos = mInfos; }
    virtual void GetDefaultDisplayInfos(CPTableDisplayInfos& infos);
    virtual void GetTextFont(SInt16& font, SInt16& size);
    virtual void SetDisplayInfos(const CPTableDisplayInfos& infos);
    virtual void SetNbOfLines(SInt16 count);
    virtual SInt16 GetNbOfLines();
    virtual void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour);
    virtual unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour);
    virtual bool GetLineSymbols() { return mInfos.LineSymbols; }
    virtual void SetLineSymbols(bool on) { mInfos.LineSymbols = on; }
    virtual bool GetSwapRowsAndColumns() { return mInfos.SwapRowsAndColumns; }
    virtual void SetSwapRowsAndColumns(bool on) { mInfos.SwapRowsAndColumns = on; }

    virtual void SetHeaderSize(SInt16 kind, SInt16 size);
    virtual SInt16 GetHeaderSize(SInt16 kind);
    virtual void SetHeaderSizeLimits(SInt16 kind, SInt16 minimum, SInt16 maximum);
    virtual void GetHeaderSizeLimits(SInt16 kind, SInt16& minimum, SInt16& maximum);
    // One width for all columns and one height for all rows.
    virtual void SetColumnWidth(SInt16 column, SInt16 width);
    virtual void SetRowHeight(SInt16 row, SInt16 height);
    virtual SInt16 GetColumnWidth(SInt16 column);
    virtual SInt16 GetRowHeight(SInt16 row);
    virtual void SetCellSizeLimits(SInt16 columnMin, SInt16 columnMax, SInt16 rowMin, SInt16 rowMax);
    virtual void GetCellSizeLimits(SInt16& columnMin, SInt16& columnMax, SInt16& rowMin, SInt16& rowMax);
    // The sizes the texts need, in a measuring environment; false without one.
    virtual bool MeasureContents(SInt16& rowHeaderWidth, SInt16& columnHeaderHeight, SInt16& columnWidth,
                                 SInt16& lineHeight);
    virtual void FitSizes(bool rowHeaderWidth, bool columnWidth, bool columnHeaderHeight, bool rowHeight);
    virtual bool HasDivider(SInt16 kind, SInt16 index);
    virtual void FillOutsideArea(CPGraphicEnv& env, const Rect& r, bool colour);

    virtual std::unique_ptr<CPTableSelection> NewSelection();
    virtual void SetSelection(std::unique_ptr<CPTableSelection> selection);
    virtual CPTableSelection* GetSelection() { return mSelection.get(); }
    // 'TABV' 11, then 'CMDN' 1.
    virtual void SelectionChanged();
    // Ask for those rectangles to be painted again (from the selection).
    virtual void RedrawRowHeaderEntry(SInt16 index, bool highlighted);
    virtual void RedrawColumnHeaderEntry(SInt16 index, bool highlighted);
    virtual void RedrawCell(SInt16 column, SInt16 row, bool highlighted);

    // The selected cells (every cell with nothing selected) of a value line as
    // tab-separated fields.
    virtual void WriteSelectionText(SInt16 line, CPTabCrStream& stream, bool withTitles);
    using CellCallback = bool (*)(void* context, CPTableHeader* rowHeader, SInt16 row, SInt16 column, SInt16 line);
    virtual bool ForEachSelectedCell(void* context, CellCallback callback, SInt16 line);

    // The corner's menu; the answer is its number of items.
    virtual SInt16 BuildContextualMenu(CPMenu& menu);
    // menuId: 250 or 251 for a choice in the fonts or sizes sub-menu (choice its item).
    virtual void HandleContextualMenuItem(CPMenu& menu, SInt16 item, SInt16 menuId, SInt16 choice);
    virtual SInt16 BuildHeaderEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index);
    virtual void HandleHeaderEntryMenuItem(CPTableHeaderView* headerView, SInt16 index, SInt16 item);
    virtual SInt16 BuildCopyMenu(CPTableSelectionItem cell, CPMenu& menu);
    // inMenu: chosen in the copy menu itself, not in one of its sub-menus.
    virtual void HandleCopyMenuItem(CPTableSelectionItem cell, bool inMenu, CPMenu& menu, SInt16 menuId,
                                    SInt16 item);

    virtual SInt16 OpenHeaderEntry(SInt16 kind, SInt16 index, SInt16 options);
    // The cell code (column + row x columns), 0 when the table has no filter for it.
    virtual SInt32 OpenCell(SInt16 column, SInt16 row, SInt16 line, SInt16 options);
    // Takes the filter of the records behind a figure; the base frees it.
    virtual void ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16 options);
    virtual void HeaderCountChanged(CPTableHeader* header);
    virtual Point GetScrollPosition();
    virtual void ScrollTo(Point position);
    virtual void ClickDone() {}

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    virtual void SelectAll();
    virtual void ResetSizes();
    virtual void SetTextFont(SInt16 font);
    virtual void SetTextSize(SInt16 size);
    virtual void ToggleDividers();
    virtual void ToggleLineSymbols();
    virtual void FitAll();
    virtual void FitColumns();
    virtual void FitRows();
    // Exchanges rows and columns and flips the switch with the orientation.
    virtual void SwapRowsAndColumns();
    virtual void CopyLineText(SInt16 line);
    // Asks for a file and writes the text beside it, renamed over it once complete; an
    // error is alerted and leaves the old file whole.
    virtual void ExportLineText(SInt16 line);
    bool HandleKey(UInt16 key, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    virtual void ScrollByCells(SInt16 columns, SInt16 rows);

    // Printing: the table is cut into pages of whole rows and columns once per job
    // (ui/CPTableViewPrinting.cpp); each page repeats the corner and the titles of its
    // rows and columns, the sub-views drawn without selection, marker or outside fill.
    bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    void BeginPrint(CPGraphicEnv&) override {}
    void EndPrint() override {}
    bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    const CPArray_T<CPTableViewPrintInfos>& GetPrintPages() const { return mPrintPages; }
    const CPTableViewPrintInfos& GetCurrentPrintPage() const { return mPrintPage; }

    // Sums of the sizes over the view's columns and rows.
    SInt32 GetContentWidth();
    SInt32 GetContentHeight();
    // The table's row and column of a displayed cell.
    void TableCell(SInt16 column, SInt16 row, SInt16& tableRow, SInt16& tableColumn);
    // The font and size sub-menus of the contextual menu, made when first asked.
    CPTextFontsMenu* GetFontsMenu();
    CPTextSizesMenu* GetSizesMenu();

protected:
    virtual CPTableTopLeftView* CreateTopLeftView(CPWindow* window, CPPaneContainer* container);
    virtual CPTableHeaderView* CreateColumnHeaderView(CPWindow* window, CPPaneContainer* container);
    virtual CPTableHeaderView* CreateRowHeaderView(CPWindow* window, CPPaneContainer* container);
    virtual CPTableCellsView* CreateCellsView(CPWindow* window, CPPaneContainer* container);
    // The two strips exchange their headers; the orientation and the switch flip.
    void ExchangeHeaders();
    // Sizes the strips and the cells from the settings, then has the peer place them.
    void LayOut();
    // The selected index of the first selection item of a kind, 0 for none.
    SInt16 FirstSelected(UInt8 kind, bool column);
    void BroadcastSize(SInt32 code, const CPTableViewSizeChange& change);
    SInt16 LineCount();

private:
    CPTable* mTable;
    CPTableTopLeft* mCorner;
    CPTableHeader* mColumnViewHeader;
    CPTableHeader* mRowViewHeader;
    CPTablePeer* mPeer = nullptr;
    CPTableTopLeftView* mTopLeft = nullptr;
    CPTableHeaderView* mHeaders[2] = {nullptr, nullptr};
    CPTableCellsView* mCells = nullptr;
    std::unique_ptr<CPTableSelection> mSelection;
    UInt8 mOrientation = 1;
    std::unique_ptr<CPTextFontsMenu> mFontsMenu;
    std::unique_ptr<CPTextSizesMenu> mSizesMenu;
    CPTableDisplayInfos mInfos;
    CPArray_T<CPTableViewPrintInfos> mPrintPages{5};
    CPTableViewPrintInfos mPrintPage;
};

template <class RowHeight, class ColumnWidth>
void CPCutTableIntoPages(SInt16 rows, SInt16 columns, SInt32 width, SInt32 height, RowHeight rowHeight,
                         ColumnWidth columnWidth, CPArray_T<CPTableViewPrintInfos>& pages, SInt16& across,
                         SInt16& down)
{
    pages.RemoveAll();
    across = 0;
    down = 0;
    SInt32 firstRow = 1, bandHeight = 0, remainingHeight = height;
    for (SInt32 r = 1; r <= rows + 1; ++r) {
        const SInt32 h = r <= rows ? rowHeight(SInt16(r)) : 0;
        const bool bandCloses = r == rows + 1 || (h > remainingHeight && r > firstRow);
        across = 0;
        SInt32 firstColumn = 1, pageWidth = 0, remainingWidth = width;
        for (SInt32 c = 1; c <= columns + 1; ++c) {
            const SInt32 w = c <= columns ? columnWidth(SInt16(c)) : 0;
            if (c == columns + 1 || (w > remainingWidth && c > firstColumn)) {
                if (bandCloses) {
                    CPTableViewPrintInfos page;
                    page.firstColumn = SInt16(firstColumn);
                    page.firstRow = SInt16(firstRow);
                    page.columnCount = SInt16(c - firstColumn);
                    page.rowCount = SInt16(r - firstRow);
                    page.width = CPSaturate16(int64_t(pageWidth));
                    page.height = CPSaturate16(int64_t(bandHeight));
                    pages.AddItem(page);
                }
                firstColumn = c;
                pageWidth = w;
                remainingWidth = width - w;
                ++across;
            } else {
                pageWidth += w;
                remainingWidth -= w;
            }
        }
        if (bandCloses) {
            firstRow = r;
            bandHeight = h;
            remainingHeight = height;
            ++down;
        } else
            bandHeight += h;
        remainingHeight -= h;
    }
}

// The font ids of the platform's families: 0 the default font, n the n-th family.
SInt16 CPFontIDFromName(ConstStr255Param name);
bool CPFontNameFromID(SInt16 id, PString& name);
// A font size read from its text (its leading digits; 0 when there are none or when it
// is beyond 65,535) / written as decimal digits.
UInt16 CPFontSizeFromText(ConstStr255Param text);
void CPFontSizeToText(UInt16 size, PString& text);
