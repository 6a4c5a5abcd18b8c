// Shared pieces of the chart tests: a chart model that records the details asked of it,
// and a listener of a chart view's selections ('GRFV' 3).
#pragma once

#include <utility>
#include <vector>

#include "core/CPListener.h"
#include "ui/charts/CPAbstractGraphView.h"
#include "ui/tables/CPGraph.h"

class DetailGraph : public CPGraph {
public:
    using CPGraph::CPGraph;
    void ShowItemDetail(SInt16 serie, SInt16 item) override { details.push_back({serie, item}); }
    std::vector<std::pair<SInt16, SInt16>> details;
};

struct ChartSelections : CPListener {
    std::vector<std::pair<SInt16, SInt16>> got;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind == kCPGraphViewMessage && code == kCPGraphViewSelectionChanged && param)
            got.push_back({static_cast<SInt16*>(param)[0], static_cast<SInt16*>(param)[1]});
    }
};
