// ZEBUserReportWindow: the panes of a group report shown in a window of its own (the
// report's ZEBWindow): a header strip with the currency pop-up (9200) and the period
// text, and the report's ZEBTableView below it, over the report's model and headers.
// The report owns it; the panes go with it.
#pragma once

#include <memory>

#include "core/text/PString.h"

class CPPopUpButton;
class CPStaticText;
class CPViewToolbarView;
class CPWindow;
class ZEBTableView;
class ZEBUserReport;

class ZEBUserReportWindow {
public:
    ZEBUserReportWindow(ZEBUserReport& report, CPWindow& window);
    ~ZEBUserReportWindow();

    CPPopUpButton* GetCurrencyPopUp() const { return mCurrency; }
    // The sheet and filter pop-ups of a report that asks for them; null otherwise.
    CPPopUpButton* GetSheetPopUp() const { return mSheet; }
    CPPopUpButton* GetFilterPopUp() const { return mFilter; }
    CPStaticText* GetPeriodText() const { return mPeriod; }
    ZEBTableView* GetTableView() const { return mTable.get(); }
    CPViewToolbarView* GetHeaderStrip() const { return mStrip.get(); }
    // The period text rewritten from the report.
    void UpdatePeriod();

    static constexpr SInt32 kStripHeight = 34;

private:
    ZEBUserReport& mReport;
    std::unique_ptr<CPViewToolbarView> mStrip;
    CPPopUpButton* mCurrency = nullptr;   // the strip's
    CPPopUpButton* mSheet = nullptr;
    CPPopUpButton* mFilter = nullptr;
    CPStaticText* mPeriod = nullptr;      // the strip's
    std::unique_ptr<ZEBTableView> mTable;
};
