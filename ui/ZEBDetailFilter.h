// ZEBDetailFilter: what selects the records behind one figure of a report table. The
// table layer only hands it on, whole and with its ownership, to whoever shows the
// records; the details layer derives the real filters from it.
#pragma once

#include "core/CPTypes.h"

// The five values a detail is opened with: an option, the running-total option, the
// status mask (1 planned, 2 committed, 4 reconciled), the side (0 expenses, 1 income,
// 2 both) and the initial sort column.
struct ZEBDetailFilterValues {
    SInt16 option = 0;
    SInt16 runningTotal = 0;
    UInt8 statusMask = 7;
    UInt8 side = 2;
    SInt16 sortColumn = 2;
};

// The detail pages and the find page.
constexpr ZEBDetailFilterValues kZEBDetailPageValues{0, 1, 7, 2, 2};
constexpr ZEBDetailFilterValues kZEBFindPageValues{0, 0, 7, 2, 2};

class ZEBDetailFilter {
public:
    ZEBDetailFilter() = default;
    ZEBDetailFilter(const ZEBDetailFilter&) = delete;
    ZEBDetailFilter& operator=(const ZEBDetailFilter&) = delete;
    virtual ~ZEBDetailFilter();

    // Whether the list of the operations passing shows their running total.
    void SetShowRunningTotal(bool on) { mRunningTotal = on; }
    bool GetShowRunningTotal() const { return mRunningTotal; }

private:
    bool mRunningTotal = false;
};
