#include "reports/charts/ZEBGraph.h"

#include "account/ZEBContainer.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBModule.h"
#include "modules/base/ZEBPrintPreview.h"
#include "modules/base/ZEBPrintStrips.h"
#include "modules/base/ZEBWindow.h"
#include "reports/charts/ZEBGraphView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/tables/CPGraphTableView.h"
#include "ui/views/CPView.h"

namespace {
constexpr CPCommand kHelpCommand = 100;
constexpr SInt32 kBeforeMenuID = 3;
constexpr UInt32 kFollowBoth = 48;
} // namespace

// One controller's hold on the chart: deleting the link deletes the chart.
class ZEBGraph::Link : public CPLifeDependant {
public:
    Link(CPLifeControler* controler, ZEBGraph* graph) : CPLifeDependant(controler), mGraph(graph) {}
    ~Link() override
    {
        if (ZEBGraph* graph = mGraph) {
            mGraph = nullptr;
            std::erase(graph->mLinks, this);
            delete graph;
        }
    }
    void Forget() { mGraph = nullptr; }

private:
    ZEBGraph* mGraph;
};

ZEBGraph::ZEBGraph(void* data, CPGraphTableView* tableView, SInt16, UInt8 chartKind, ConstStr255Param title,
                   ZEBWindowPosSet* settings)
    : CPPrintableWindowOwner(data), CPTableGraph(tableView), mTitle(title), mSettings(settings),
      mChartKind(chartKind), mLegendHeader(std::make_unique<ZEBGraphLegendHeader>(this))
{
    if (auto* controler = dynamic_cast<CPLifeControler*>(tableView))
        DependOn(controler);
}

ZEBGraph::~ZEBGraph()
{
    try {
        SaveChartOptions();
    } catch (...) {
    }
    if (mChartMenu)
        Deactivate();
    DeletePanes();
    for (Link* link : mLinks) {
        link->Forget();
        delete link;
    }
    mLinks.clear();
    if (!OwnsWindow()) {
        // A hosted chart leaves its window to the host.
        if (CPWindow* window = GetWindow())
            if (window->GetOwner() == this)
                window->SetOwner(nullptr);
        SetWindow(nullptr);
    }
    // The preview and the other dependants go before the model.
    DeleteDependants();
}

void ZEBGraph::DependOn(CPLifeControler* controler)
{
    if (controler)
        mLinks.push_back(new Link(controler, this));
}

void ZEBGraph::DeletePanes()
{
    auto drop = [](auto*& pane) {
        if (auto* p = pane) {
            pane = nullptr;
            p->RemoveFromParent();
            delete p;
        }
    };
    drop(mLegendCorner);
    drop(mLegendList);
    drop(mLegendPane);
    drop(mChartView);
    drop(mSplitView);
}

void ZEBGraph::GetPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = true;
}

void ZEBGraph::BeginPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    CPPrintableWindowOwner::BeginPrintPage(doc, page, env, rect);
    if (mChartView)
        mChartView->BeginPrint(env);
}

void ZEBGraph::EndPrintPage(CPPrintDoc& doc)
{
    CPPrintableWindowOwner::EndPrintPage(doc);
    if (mChartView)
        mChartView->EndPrint();
}

bool ZEBGraph::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    ZEBDrawPrintHeader(doc, page, env, header, mTitle, nullptr);
    Rect body = rect;
    body.top = header.bottom;
    body.bottom = footer.top;
    if (mChartView)
        mChartView->DrawPrintPage(doc, page, env, body);
    ZEBDrawPrintFooter(doc, page, env, footer);
    return true;
}

bool ZEBGraph::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kHelpCommand) {
        marked = false;
        ZEBContainer* container = ZEBContainer::GetCurrent();
        enabled = container && container->GetModuleCommandState(kZEBGraphHelpTopic, command);
        return true;
    }
    if (mChartView && mChartView->GetCommandState(command, enabled, marked))
        return true;
    return CPPrintableWindowOwner::GetCommandState(command, enabled, marked);
}

bool ZEBGraph::RunCommand(CPCommand command)
{
    if (command == kHelpCommand) {
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->RunModuleCommand(kZEBGraphHelpTopic, command);
        return true;
    }
    bool enabled = false, marked = false;
    if (mChartView && mChartView->GetCommandState(command, enabled, marked))
        return mChartView->RunCommand(command);
    return CPPrintableWindowOwner::RunCommand(command);
}

void ZEBGraph::Open(CPWindow* window, CPPaneContainer* container)
{
    ZEBWindow* own = nullptr;
    if (!window) {
        own = new ZEBWindow(mSettings, kZEBChartWindowID, this, kCPDocumentWindow, nullptr,
                            kZEBModuleWindowAttributes, nullptr);
        own->SetMinSize(kZEBGraphMinWidth, kZEBGraphMinHeight);
        SetWindow(own);
        SetOwnsWindow(true);
        window = own;
    } else {
        SetWindow(window);
        SetOwnsWindow(false);
    }
    mSplitView = new ZEBGraphSplitView(this, window, container, 1, 0, 0, -1, -1, kFollowBoth);
    const SInt16 width = mSplitView->GetWidth();
    mChartView = new ZEBGraphView(this, this, window, mSplitView, 2, 0, 0, width - (kZEBGraphLegendWidth + 1), -1,
                                  kFollowBoth);
    mLegendPane = new CPContainerView(window, mSplitView, 3, width - kZEBGraphLegendWidth, 0, kZEBGraphLegendWidth,
                                      -1, kFollowBoth);
    mLegendList = new ZEBGraphLegendListView(this, this, mChartView, mLegendHeader.get(), window, mLegendPane, 4, 0, 0,
                                             -1, -1, kFollowBoth);
    mLegendCorner = new ZEBGraphLegendDisplayView(this, this, mChartView, mLegendList, window, mLegendPane, 5);
    LoadChartOptions();
    if (!own)
        return;
    own->SetTitle(mTitle);
    own->RestorePosition();
    own->Show();
}

ZEBGraphViewPrefs ZEBGraph::ReadChartOptions()
{
    ZEBGraphViewPrefs prefs;
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
        group->GetGraphViewPrefs(prefs);
    if (prefs.type > kCPBarGraph)
        prefs.type = kCPBarGraph;
    return prefs;
}

void ZEBGraph::LoadChartOptions()
{
    if (!mChartView)
        return;
    const ZEBGraphViewPrefs prefs = ReadChartOptions();
    mChartView->SetGraphKind(mChartKind <= kCPBarGraph ? mChartKind : UInt8(prefs.type));
    mChartView->SetColorBySerie(prefs.color);
    mChartView->SetShowGrid(prefs.showGrid != 0);
    mChartView->SetShowLegend(prefs.showLegend != 0);
    mChartView->SetDisplayValues(prefs.showValue != 0);
    mChartView->SetPourcentages(prefs.showPerCent != 0);
    mChartView->LoadGraph();
    // The display options were the drawn view's: set again on the new one.
    mChartView->SetDisplayValues(prefs.showValue != 0);
    mChartView->SetPourcentages(prefs.showPerCent != 0);
    ShowValuesTable(prefs.showValues != 0);
}

void ZEBGraph::SaveChartOptions()
{
    if (!mChartView)
        return;
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    ZEBGraphViewPrefs prefs;
    if (group)
        group->GetGraphViewPrefs(prefs);
    prefs.type = mChartView->GetGraphKind();
    prefs.color = mChartView->GetColorBySerie();
    prefs.showGrid = mChartView->GetShowGrid();
    prefs.showLegend = mChartView->GetShowLegend();
    prefs.showValue = mChartView->GetDisplayValues();
    prefs.showPerCent = mChartView->GetPourcentages();
    prefs.showValues = mValuesTableShown;
    if (group)
        group->SetGraphViewPrefs(prefs);
}

void ZEBGraph::ShowValuesTable(bool show)
{
    if (show == mValuesTableShown)
        return;
    mValuesTableShown = show;
    if (!mSplitView)
        return;
    if (show) {
        if (mLegendPane)
            mLegendPane->Show();
        if (mLegendList)
            mLegendList->Show();
        if (mLegendCorner)
            mLegendCorner->Show();
        mSplitView->UncollapseSubView(2, false);
        mSplitView->SetDividerPosition(1, mSplitView->GetWidth() - (kZEBGraphLegendWidth + 1));
    } else {
        if (mLegendCorner)
            mLegendCorner->Hide();
        if (mLegendList)
            mLegendList->Hide();
        if (mLegendPane)
            mLegendPane->Hide();
        mSplitView->CollapseSubView(2, false);
    }
}

void ZEBGraph::Activate()
{
    CPPrintableWindowOwner::Activate();
    if (mChartMenu)
        return;
    if (CPMenuBar* bar = CPMenuBar::Get())
        mChartMenu = bar->InsertMenu(kZEBGraphMenuID, kZEBGraphMenuID, kBeforeMenuID);
}

void ZEBGraph::Deactivate()
{
    if (mChartMenu)
        if (CPMenuBar* bar = CPMenuBar::Get())
            bar->RemoveMenu(mChartMenu);
    mChartMenu = 0;
    CPPrintableWindowOwner::Deactivate();
}

CPWindowOwner* ZEBGraph::CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return ZEBPrintPreview::OpenInOwnWindow(GetData(), this, printable, format, mTitle,
                                            group ? group->GetWindowPositions() : mSettings);
}

ZEBLifeDependantGraph::ZEBLifeDependantGraph(CPLifeControler* group, void* data, CPGraphTableView* tableView,
                                             SInt16 headerKind, UInt8 chartKind, ConstStr255Param title,
                                             ZEBWindowPosSet* settings)
    : ZEBGraph(data, tableView, headerKind, chartKind, title, settings)
{
    DependOn(group);
}

ZEBGraph* ZEBOpenTableGraph(CPGraphTableView& view, SInt16 headerKind, UInt8 chartKind, const PString& title)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    ZEBWindowPosSet* positions = group ? group->GetWindowPositions() : nullptr;
    ZEBGraph* graph = group ? new ZEBLifeDependantGraph(group, group, &view, headerKind, chartKind, title, positions)
                            : new ZEBGraph(nullptr, &view, headerKind, chartKind, title, positions);
    try {
        graph->Open(nullptr, nullptr);
    } catch (...) {
        delete graph;
        throw;
    }
    return graph;
}
