// CPGraphTableView: a table view that can also chart its selected rows or columns
// ("Générer un graphique": commands 903 and 908, the menu item of an entry, and the
// chart kinds 910 to 914, which chart the selection in that kind). Charts are made by
// the chart maker that the charts subsystem installs (the chart window over this view);
// without one the chart commands are disabled and the entry menus offer no chart.
#pragma once

#include <functional>

#include "ui/tables/CPTableView.h"

// The chart kind of a chart made without a kind chosen: the one the charts keep.
constexpr UInt8 kCPSavedChartKind = 0xFF;

class CPGraphTableView : public CPTableView {
public:
    // Makes and shows the chart of the view's selection: headerKind 0 rows, 1 columns;
    // chartKind 0 to 4, or kCPSavedChartKind.
    using ChartMaker =
        std::function<void(CPGraphTableView& view, SInt16 headerKind, UInt8 chartKind, const PString& title)>;
    static void SetChartMaker(ChartMaker maker);
    static bool HasChartMaker();

    using CPTableView::CPTableView;
    ~CPGraphTableView() override;

    // The table's items, then (after a separator when there are some) "Générer un
    // graphique": its number.
    SInt16 BuildHeaderEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index) override;
    void HandleHeaderEntryMenuItem(CPTableHeaderView* headerView, SInt16 index, SInt16 item) override;
    // options 1: charts that row (kind 0) or column (kind 1) when charts of it are allowed.
    SInt16 OpenHeaderEntry(SInt16 kind, SInt16 index, SInt16 options) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    // The title of the chart of an entry of the strip of that kind: its name here.
    virtual void GetGraphTitle(SInt16 kind, SInt16 index, PString& title);
    // Hands the selection to the chart maker; false without one or without a selection
    // of whole rows or columns.
    virtual bool NewGraph(SInt16 kind, SInt16 index);

    UInt8 GetGraphKind() const { return mGraphKind; }
    void SetChartRows(bool on) { mChartRows = on; }
    void SetChartColumns(bool on) { mChartColumns = on; }
    bool GetChartRows() const { return mChartRows; }
    bool GetChartColumns() const { return mChartColumns; }

protected:
    // The table's own items of an entry's menu (CPTableView's here): their count.
    virtual SInt16 BuildTableEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index);

private:
    // Whether the selection may be charted (of rows while rows may, of columns while
    // columns may).
    bool SelectionCanBeCharted();

    SInt16 mEntryMenuCount = 0;
    UInt8 mGraphKind = 0;
    bool mChartColumns = true;
    bool mChartRows = true;
    bool mKindChosen = false;
};
