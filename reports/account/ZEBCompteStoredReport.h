// ZEBCompteStoredReport: an account report whose mode, statuses shown and currency are
// kept in its settings record (the prefs struct), read when built, stored when closed.
#pragma once

#include "reports/ZEBReportModes.h"
#include "reports/ZEBUserReport.h"
#include "reports/account/ZEBCompteReport.h"

template <class Prefs>
class ZEBCompteStoredReport : public ZEBCompteReport {
public:
    using ZEBCompteReport::ZEBCompteReport;

    SInt16 GetDisplayMode() override { return ZEBReportModeInRange(mDisplay.displayMode); }
    void StoreDisplayMode(SInt16 mode) override { mDisplay.displayMode = mode; }
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override
    {
        ZEBReadStatusFlags(mDisplay, planned, committed, reconciled);
    }
    void StoreStatusFlags(bool planned, bool committed, bool reconciled) override
    {
        ZEBStoreStatusFlags(mDisplay, planned, committed, reconciled);
    }
    DeviseCode GetReportCurrency() override { return mDisplay.devise; }
    void StoreReportCurrency(DeviseCode code) override { mDisplay.devise = code; }

protected:
    Prefs mDisplay;
};
