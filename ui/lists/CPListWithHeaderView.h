// CPListWithHeaderView: the list view whose lines are cut into the columns of a column
// set. It draws each line cell by cell from the texts the concrete list gives, routes
// clicks to the cell under the mouse, writes lines as text (one field per visible
// column), offers select-all and the default presentation, and prints its column
// titles above its lines on every page.
#pragma once

#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListView.h"

class CPFormattedStream;

// The least scale a list is printed at.
constexpr float kCPLeastListPrintScale = 0.5f;

class CPListWithHeaderView : public CPListView {
public:
    CPListWithHeaderView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                         SInt32 width, SInt32 height, UInt32 autoresize, CPListHeader* header);
    ~CPListWithHeaderView() override;

    // The concrete list's column set (the one given at construction in the base).
    virtual CPListHeader* GetHeader() { return mHeader; }
    virtual SInt32 GetHeaderHeight() { return GetLineHeight() + 2; }
    virtual SInt32 GetColumnSpacing();
    virtual void SetColumnSeparator(bool on);
    virtual bool HasColumnSeparator() { return mColumnSeparator; }
    virtual void RestoreDefaultColumns();
    virtual void PrepareCell(CPGraphicEnv& env, SInt32 line);
    virtual void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text);
    virtual void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                          CPListHeaderStyle style, bool selected);
    virtual void HighlightCell(CPGraphicEnv& env, const Rect& r);
    virtual bool HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind, UInt32 modifiers);
    virtual void HandleCellContextualClick(SInt32 row, CPListHeaderColumnID id, Point where);
    // One field per visible column; a cell whose text fails gives an empty field.
    virtual void WriteLineText(SInt32 line, CPFormattedStream& writer);
    virtual void WriteLinesText(const CPRowArray& rows, CPFormattedStream& writer);
    virtual void WriteSelectedLinesText(CPFormattedStream& writer);
    virtual void MoveBy(SInt32 dh, SInt32 dv, bool redraw) { CPPane::MoveBy(dh, dv, redraw); }
    virtual void DrawColumnSeparators(CPGraphicEnv&, const Rect&) {}
    // Measures what the cells of the visible text columns need over the first lines and
    // hands it to the column set for its next fitting; true when the needs changed.
    virtual bool MeasureColumnNeeds();
    // The selected lines as tab-separated text on the pasteboard.
    void CopySelectedLines();

    void DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected) override;
    void HighlightLine(CPGraphicEnv& env, const Rect& r) override;
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleContextualClick(SInt32 row, Point where) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // Printed, the columns keep their wanted widths within the page: the page is drawn
    // scaled down when they want more than its width (not below kCPLeastListPrintScale,
    // where the fitting shares what is left); the columns are as they were after it.
    float GetPrintScale(SInt32 pageWidth);
    bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    // The column titles, then the lines below them, framed.
    bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

protected:
    // The titles and lines of a page at the list's own scale.
    void PrintUnscaledPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);
    // Walks the visible columns of a line's rectangle with the reorder margin rule.
    template <class F>
    void ForEachCell(const Rect& r, F&& visit);

private:
    CPListHeader* mHeader;
    bool mColumnSeparator = false;
};
