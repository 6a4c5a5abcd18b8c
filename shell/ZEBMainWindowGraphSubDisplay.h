// ZEBMainWindowGraphSubDisplay: the chart of a report table's row or column in a page's
// lower pane: the table's chart (ZEBGraph) built into the holder, its legend at the
// right. Its extra menu is "Graphique" (133), whose commands the chart answers. The
// chart dies with its table view; the sub-display is then left empty.
#pragma once

#include "shell/ZEBMainWindowDisplay.h"

class CPGraphTableView;
class ZEBGraph;

class ZEBMainWindowGraphSubDisplay : public ZEBMainWindowDisplay {
public:
    // kind 0 a row, 1 a column, of the view's selection.
    ZEBMainWindowGraphSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                 CPGraphTableView& view, SInt16 kind, SInt16 index);
    ~ZEBMainWindowGraphSubDisplay() override;

    SInt16 GetExtraMenuID() const override { return 133; }
    // The chart, none once its table view went.
    ZEBGraph* GetGraph() const { return mGraph; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    class PageGraph;
    ZEBGraph* mGraph = nullptr;
};
