// ZEBCompteStoredReport: an account report whose mode, statuses shown and currency are
// kept in its settings record (the prefs struct), read when built, stored when closed.
#pragma once

#include "reports/ZEBReportModes.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBUserReport.h"
#include "reports/account/ZEBCompteReport.h"
#include "ui/tables/CPTable.h"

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
    // A report over a record list with an objectives column (showObjectifs): the list's
    // commands, "Objectifs" (kZEBReportObjectivesCommand) marked when shown, then the
    // account report's.
    bool GetListReportCommandState(const RecordList& list, CPCommand command, bool& enabled, bool& marked)
    {
        return GetRecordCommandState(list, mDisplay.showObjectifs != 0, command, enabled, marked) ||
               ZEBCompteReport::GetCommandState(command, enabled, marked);
    }
    // The same run: "Objectifs" shows or hides the column, the grid's columns again.
    bool RunListReportCommand(const RecordList& list, CPCommand command)
    {
        if (RunRecordCommand(list, command))
            return true;
        if (command != kZEBReportObjectivesCommand)
            return ZEBCompteReport::RunCommand(command);
        mDisplay.showObjectifs = !mDisplay.showObjectifs;
        GetReportTable()->HeaderChanged(GetReportColumns());
        GetReportTable()->Changed();
        return true;
    }

    Prefs mDisplay;
};
