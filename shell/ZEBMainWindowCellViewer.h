// ZEBMainWindowCellViewer: what a report page answers when its table asks for what lies
// behind a figure or a header. The window half (OpenCellDetail, OpenCellGraph) opens
// the detail or chart window of the table view, as a report window does; the page half
// (ShowCellDetail, ShowCellGraph) shows them in the page's lower pane.
#pragma once

#include <memory>

#include "core/CPTypes.h"

class ZEBDetailFilter;
class ZEBMainWindowTableView;

class ZEBMainWindowCellViewer {
public:
    virtual ~ZEBMainWindowCellViewer() = default;

    // The detail window of the filter (the table view's detail maker).
    virtual void OpenCellDetail(ZEBMainWindowTableView& view, std::unique_ptr<ZEBDetailFilter> filter);
    // The chart window of a row (kind 0) or column (kind 1); false when none opens.
    virtual bool OpenCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index);

    virtual void ShowCellDetail(ZEBMainWindowTableView& view, std::unique_ptr<ZEBDetailFilter> filter) = 0;
    virtual bool ShowCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index) = 0;
};
