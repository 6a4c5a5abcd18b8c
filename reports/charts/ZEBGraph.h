// ZEBGraph: the chart window of a report table. It is the window's owner (it prints the
// chart between the module's header and footer strips), the life controller of its print
// preview and the chart model itself (a CPTableGraph over the table view's selection).
// Its window shows the chart (ZEBGraphView) and, in a column 219 wide at its right, the
// legend. It installs the "Graphique" menu (133) while in front, routes the chart
// commands to the chart view and keeps the chart options in the open group's record,
// so that each chart window opens with the options of the last one closed.
//
// It dies with its table view and, for ZEBLifeDependantGraph, with the group: both hold
// it as a dependant, and a window closed never reads the table again.
#pragma once

#include <memory>

#include "core/CPLifeControler.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/tables/CPTableGraph.h"

class CPContainerView;
class CPGraphTableView;
class CPPaneContainer;
class ZEBGraphLegendDisplayView;
class ZEBGraphLegendHeader;
class ZEBGraphLegendListView;
class ZEBGraphSplitView;
class ZEBGraphView;
class ZEBWindowPosSet;

constexpr SInt16 kZEBGraphMenuID = 133;
constexpr SInt16 kZEBGraphHelpTopic = 1004;
constexpr SInt16 kZEBGraphMinWidth = 1000;
constexpr SInt16 kZEBGraphMinHeight = 500;
// The legend column and the chart's gap to it.
constexpr SInt16 kZEBGraphLegendWidth = 219;

class ZEBGraph : public CPPrintableWindowOwner, public CPLifeControler, public CPTableGraph {
public:
    // chartKind 0 to 4 opens in that kind; kCPSavedChartKind in the saved one. headerKind
    // is the strip the series come from (the selection decides it).
    ZEBGraph(void* data, CPGraphTableView* tableView, SInt16 headerKind, UInt8 chartKind, ConstStr255Param title,
             ZEBWindowPosSet* settings);
    ~ZEBGraph() override;

    ZEBGraphLegendHeader* GetLegendHeader() const { return mLegendHeader.get(); }

    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    // The chart on the wider side of the paper.
    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override
    {
        return CPWiderPageOrientation(upright, turned);
    }
    void BeginPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    void EndPrintPage(CPPrintDoc& doc) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    void GetPrintTitle(PString& title) override { title = mTitle; }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    // Without a window: a chart window of its own (id 1004, at least 1000 x 500), titled,
    // at its kept place and shown. With one (and a container): built into it, neither
    // titled nor shown, and left open when this object goes.
    virtual void Open(CPWindow* window, CPPaneContainer* container);
    virtual void LoadChartOptions();
    virtual void SaveChartOptions();
    // Hides or shows the legend column; the chart takes or gives back its width.
    virtual void ShowValuesTable(bool show);
    bool IsValuesTableShown() const { return mValuesTableShown; }
    void Activate() override;
    void Deactivate() override;
    CPWindowOwner* CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format) override;

    const PString& GetTitle() const { return mTitle; }
    ZEBGraphView* GetChartView() const { return mChartView; }
    ZEBGraphLegendListView* GetLegendList() const { return mLegendList; }
    ZEBGraphLegendDisplayView* GetLegendCorner() const { return mLegendCorner; }
    CPContainerView* GetLegendPane() const { return mLegendPane; }
    ZEBGraphSplitView* GetSplitView() const { return mSplitView; }
    SInt32 GetChartMenu() const { return mChartMenu; }

    // The options record as a group keeps it, brought into range (a kind above 4 is 4).
    static ZEBGraphViewPrefs ReadChartOptions();

    // Called by the panes when they go.
    void ChartViewGone() { mChartView = nullptr; }
    void LegendListGone() { mLegendList = nullptr; }
    void LegendCornerGone() { mLegendCorner = nullptr; }
    void SplitViewGone() { mSplitView = nullptr; }

protected:
    // Deletes this chart when its controller goes (the table view, the group).
    void DependOn(CPLifeControler* controler);

private:
    class Link;
    void DeletePanes();

    PString mTitle;
    ZEBWindowPosSet* mSettings;
    UInt8 mChartKind;
    bool mValuesTableShown = true;
    ZEBGraphView* mChartView = nullptr;
    std::unique_ptr<ZEBGraphLegendHeader> mLegendHeader;
    CPContainerView* mLegendPane = nullptr;
    ZEBGraphLegendListView* mLegendList = nullptr;
    ZEBGraphLegendDisplayView* mLegendCorner = nullptr;
    ZEBGraphSplitView* mSplitView = nullptr;
    SInt32 mChartMenu = 0;
    std::vector<Link*> mLinks;
};

// The chart window the group deletes when it closes (the cell viewer's, a group open).
class ZEBLifeDependantGraph : public ZEBGraph {
public:
    ZEBLifeDependantGraph(CPLifeControler* group, void* data, CPGraphTableView* tableView, SInt16 headerKind,
                          UInt8 chartKind, ConstStr255Param title, ZEBWindowPosSet* settings);
};

// Makes and opens the chart window of a table view's selection in a window of its own:
// a group-bound one while a group is open. Installed as the tables' chart maker.
ZEBGraph* ZEBOpenTableGraph(CPGraphTableView& view, SInt16 headerKind, UInt8 chartKind, const PString& title);
