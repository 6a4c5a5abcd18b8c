// CPGraphTableView: a table view that can also chart its selected rows or columns
// ("Générer un graphique", commands 903 and 908, the last item of an entry's menu).
// Charts are shown by the chart maker that the charts subsystem installs; without one
// the chart commands are disabled and the entry menus offer no chart.
#pragma once

#include <functional>
#include <memory>

#include "ui/tables/CPTableView.h"

class CPTableGraph;

class CPGraphTableView : public CPTableView {
public:
    // Shows a chart window over the chart model, under its title.
    using ChartMaker = std::function<void(CPGraphTableView& view, std::unique_ptr<CPTableGraph> chart,
                                          const PString& title)>;
    static void SetChartMaker(ChartMaker maker);
    static bool HasChartMaker();

    using CPTableView::CPTableView;
    ~CPGraphTableView() override;

    SInt16 BuildHeaderEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index) override;
    void HandleHeaderEntryMenuItem(CPTableHeaderView* headerView, SInt16 index, SInt16 item) override;
    // options 1: charts the selection (when charts can be made).
    SInt16 OpenHeaderEntry(SInt16 kind, SInt16 index, SInt16 options) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    // The title of the chart of an entry of the strip of that kind: its name here.
    virtual void GetGraphTitle(SInt16 kind, SInt16 index, PString& title);
    // A chart model of the selection handed to the chart maker; false without one.
    virtual bool NewGraph(SInt16 kind, SInt16 index);

private:
    SInt16 mEntryMenuCount = 0;
};
