// ZEBMainWindowDetailSubDisplay: the operations a detail filter selects, listed in a
// page's lower pane: date, label, amount and, when the filter asks, the running total.
// The sub-display owns the filter; the rows are the operations when it was made. A
// group's filter lists the open accounts' operations, amounts in the reference currency.
#pragma once

#include <memory>
#include <vector>

#include "reports/details/ZEBUserDetailFilter.h"
#include "shell/ZEBMainWindowDisplay.h"

class ZEBCompteOperationFilter;
class ZEBDetailListView;

class ZEBMainWindowDetailSubDisplay : public ZEBMainWindowDisplay {
public:
    ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                  std::unique_ptr<ZEBCompteOperationFilter> filter, bool runningTotal);
    ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                  std::unique_ptr<ZEBUserDetailFilter> filter);
    ~ZEBMainWindowDetailSubDisplay() override;

    // The account's filter (a group's sub-display has none).
    ZEBCompteOperationFilter& GetFilter() const { return *mFilter; }
    ZEBUserDetailFilter* GetGroupFilter() const { return mGroupFilter.get(); }
    // The group's rows, in order.
    const std::vector<ZEBUserDetailRow>& GetGroupRows() const { return mRows; }
    // The operations listed, in order; the texts of a line (1-based): date, label,
    // amount, running total (empty without it).
    const std::vector<UInt32>& GetOperations() const { return mIds; }
    std::vector<PString> LineTexts(SInt32 line) const;
    ZEBDetailListView* GetListView() const { return mList.get(); }

private:
    std::unique_ptr<ZEBCompteOperationFilter> mFilter;
    std::unique_ptr<ZEBUserDetailFilter> mGroupFilter;
    std::vector<ZEBUserDetailRow> mRows;
    bool mRunningTotal;
    std::vector<UInt32> mIds;
    std::vector<double> mTotals;
    std::unique_ptr<ZEBDetailListView> mList;
};
