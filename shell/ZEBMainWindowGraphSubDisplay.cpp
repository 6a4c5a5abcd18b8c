#include "shell/ZEBMainWindowGraphSubDisplay.h"

#include "reports/charts/ZEBGraph.h"
#include "shell/ZEBMainWindow.h"
#include "ui/tables/CPGraphTableView.h"
#include "ui/views/CPView.h"

// The chart tells its sub-display when its table view takes it along.
class ZEBMainWindowGraphSubDisplay::PageGraph : public ZEBGraph {
public:
    PageGraph(ZEBMainWindowGraphSubDisplay& host, CPGraphTableView& view, SInt16 kind, const PString& title)
        : ZEBGraph(nullptr, &view, kind, kCPSavedChartKind, title, nullptr), mHost(&host)
    {
    }
    ~PageGraph() override
    {
        if (mHost)
            mHost->mGraph = nullptr;
    }
    void Forget() { mHost = nullptr; }

private:
    ZEBMainWindowGraphSubDisplay* mHost;
};

ZEBMainWindowGraphSubDisplay::ZEBMainWindowGraphSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                                           CPContainerView& holder, CPGraphTableView& view,
                                                           SInt16 kind, SInt16 index)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder)
{
    PString title;
    view.GetGraphTitle(kind, index, title);
    auto* graph = new PageGraph(*this, view, kind, title);
    mGraph = graph;
    try {
        graph->Open(window.GetWindow(), &holder);
    } catch (...) {
        graph->Forget();
        delete graph;
        throw;
    }
}

ZEBMainWindowGraphSubDisplay::~ZEBMainWindowGraphSubDisplay()
{
    if (auto* graph = static_cast<PageGraph*>(mGraph)) {
        graph->Forget();
        mGraph = nullptr;
        delete graph;
    }
}

namespace {
// The chart's menu: its kinds, legend, values table and amounts.
bool IsChartCommand(CPCommand command) { return command >= 910 && command <= 925; }
}  // namespace

bool ZEBMainWindowGraphSubDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return IsChartCommand(command) && mGraph && mGraph->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGraphSubDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    return IsChartCommand(command) && mGraph && mGraph->GetCommandState(command, enabled, marked) && mGraph->RunCommand(command);
}
