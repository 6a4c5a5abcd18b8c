// The fake peer of list views: keeps the row count, line height, selection and scroll
// row in memory and logs the calls that change the table's look or columns.
#pragma once

#include <set>

#include "tests/ui/support/FakePlatform.h"

class CPListHeader;
class CPListView;

class FakeListPeer : public CPListPeer, public FakePanePeerState {
public:
    FakeListPeer(FakePlatform& platform, CPListView& list, CPListHeader* header, const Rect& frame);
    ~FakeListPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void useWithHeaderView(CPListWithHeaderView& l) override;
    void refresh() override { ++refreshes; }
    void reloadData() override { ++reloads; }
    void setUsesAlternatingRowBackground(bool on) override { alternating = on; }
    void setLineSeparator(bool on) override { lineSeparator = on; }
    void setColumnSeparator(bool on) override { columnSeparator = on; }
    SInt32 lineHeight() override { return height; }
    void setLineHeight(SInt32 h) override { height = h; }
    SInt32 numberOfLines() override { return lines; }
    void setNbOfLines(SInt32 count) override;
    void addLines(SInt32 count) override { lines += count; }
    void removeLines(SInt32 count) override;
    SInt32 firstVisibleLine() override { return scrollRow; }
    SInt32 lastVisibleLine() override;
    void scrollToTop() override { scrollRow = 0; }
    void scrollToBottom() override;
    void scrollTo(SInt32 row) override { scrollRow = row; }
    void showSelection() override { ++showSelections; }
    void selectLine(SInt32 row, bool state) override;
    void selectOneLine(SInt32 row, bool state) override;
    void selectAllLines(bool all) override;
    bool isLineSelected(SInt32 row) override { return selection.count(row) != 0; }
    bool selectedLines(std::vector<SInt32>& rows) override
    {
        rows.assign(selection.begin(), selection.end());
        return true;
    }
    void setAllowsMultipleSelection(bool several) override { multiple = several; }
    void setFocusRing(bool shown) override { focusRing = shown; }
    SInt32 rowAtPoint(Point where) override;
    Rect rectOfRow(SInt32 row) override;
    void sortColumn(ConstStr255Param key, bool ascending) override;
    void resetAllColumns() override { ++resets; }
    SInt32 columnSpacing() override { return 0; }
    void cursorChanged() override { ++cursorChanges; }
    void setCornerView(CPNativeView* v) override { corner = v; }
    bool drawingEnabled() override { return drawing; }
    void setDrawingEnabled(bool enabled) override { drawing = enabled; }

    CPListView* list;
    CPListHeader* header;
    CPListWithHeaderView* withHeader = nullptr;
    SInt32 lines = 0;
    SInt32 height = 17;
    SInt32 scrollRow = 0;
    std::set<SInt32> selection;
    bool multiple = true;
    bool alternating = false, lineSeparator = false, columnSeparator = false, focusRing = true, drawing = true;
    int refreshes = 0, reloads = 0, resets = 0, showSelections = 0, cursorChanges = 0;
    std::string sortKey;
    bool sortAscending = true;
    CPNativeView* corner = nullptr;
};
