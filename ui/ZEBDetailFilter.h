// ZEBDetailFilter: what selects the records behind one figure of a report table. The
// table layer only hands it on, whole and with its ownership, to whoever shows the
// records; the details layer derives the real filters from it.
#pragma once

class ZEBDetailFilter {
public:
    ZEBDetailFilter() = default;
    ZEBDetailFilter(const ZEBDetailFilter&) = delete;
    ZEBDetailFilter& operator=(const ZEBDetailFilter&) = delete;
    virtual ~ZEBDetailFilter();
};
