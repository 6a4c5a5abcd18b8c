// ZEBUserReport: what the group's month reports share over the group module: the grid
// model and its headers (made by each report), the period with its commands, the
// display mode with its commands 9100 to 9104, the statuses shown, the table view that
// shows the grid (the report listens to it), the currency pop-up (9200) and printing
// between the module strips (header "<title> - <date>", footer "Page n/m").
//
// A report is shown by the page that hosts it or, through ZEBUserReportWindow, in a
// window of its own (OpenOwnWindow).
#pragma once

#include <cstring>
#include <functional>

#include <memory>
#include <optional>
#include <vector>

#include "core/CPPeriod.h"
#include "modules/base/ZEBUserModule.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBReportModes.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBReportPrinting.h"
#include "reports/ZEBUserMonthTable.h"

class CPPopUpButton;
class CPResourceSet;
class CPTable;
class CPTableHeader;
class CPTableTopLeft;
class CPTableView;
class ZEBUserReportWindow;

// A title of string list 360 with ^1 the group's name ("Famille (Bilan global)").
PString ZEBReportGroupTitle(ZEBUserPreferences* group, SInt16 entry);

// The statuses shown of a report's display record, and back.
template <class Prefs>
void ZEBReadStatusFlags(const Prefs& prefs, bool& planned, bool& committed, bool& reconciled)
{
    planned = prefs.showPrevu != 0;
    committed = prefs.showEngage != 0;
    reconciled = prefs.showPointe != 0;
}
template <class Prefs>
void ZEBStoreStatusFlags(Prefs& prefs, bool planned, bool committed, bool reconciled)
{
    prefs.showPrevu = planned;
    prefs.showEngage = committed;
    prefs.showPointe = reconciled;
}

// What a report leaves in its group when it goes, written again only when it changed
// since this report last wrote it: a report kept past another of its kind does not
// write over the other's.
template <class Prefs>
class ZEBReportStoredPrefs {
public:
    // Whether the report writes any; then written through write.
    template <class Write>
    bool Store(bool writes, const Prefs& prefs, Write&& write)
    {
        if (!writes)
            return false;
        if (!mWritten || !Same(*mWritten, prefs)) {
            write(prefs);
            mWritten = prefs;
        }
        return true;
    }
    static bool Same(const Prefs& a, const Prefs& b) { return std::memcmp(&a, &b, sizeof(Prefs)) == 0; }
    // A report's settings as it stands: its own, its period in them.
    static Prefs Over(Prefs prefs, const CPMonthPeriod& period)
    {
        prefs.period.begin = period.GetStart();
        prefs.period.end = period.GetEnd();
        return prefs;
    }

private:
    std::optional<Prefs> mWritten;
};

class ZEBUserReport : public ZEBGridPrintable<ZEBUserModule>, public ZEBMonthReport {
public:
    ZEBUserReport(ZEBUserPreferences* group, UInt8 moduleNumber, SInt16 moduleId);
    ~ZEBUserReport() override;

    // --- What the grids ask ----------------------------------------------------------------
    CPBroadcaster& GetReportBroadcaster() override;
    double ToDisplayCurrency(double amount) override;
    ZEBTotaux* GetReportTotaux() override;
    SInt16 GetReportDecimals() override;
    bool GetReportThousandsSeparator() override;
    ZEBUserPreferences* GetColourGroup() override { return GetGroup(); }
    SInt16 GetAmountDecimals() override;

    // The id of the view's stored display settings.
    virtual SInt16 GetDisplayInfosId() { return GetModuleID(); }

    // A report whose page is kept out of sight: what it leaves in its group when it goes,
    // stored now (false: it cannot be kept); whether a report made now would start as
    // this one stands (its settings, its place in the group). A report that cannot tell
    // is never kept.
    virtual bool StoreSettings() { return false; }
    virtual bool IsAsStored() { return false; }

    // --- Period ---------------------------------------------------------------------------
    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    SInt16 CountMonths() const override { return ZEBReportMonthCount(mPeriod); }
    // The own window's period text rewritten.
    void PeriodChanged() override;

    // --- Statuses shown -------------------------------------------------------------------
    virtual void StoreStatusFlags(bool planned, bool committed, bool reconciled) = 0;
    bool ShowsPlanned() override;
    bool ShowsCommitted() override;
    bool ShowsReconciled() override;
    // Stores the flags, 'MODU' 2, then the table recomputes.
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;

    // --- Table view -----------------------------------------------------------------------
    // Keeps the view (not owned) and listens to it.
    virtual void SetTableView(CPTableView* view);
    // The view while it lives; null otherwise.
    CPTableView* GetTableView() override;
    // Hook: called on the view's 'TABV' 11.
    virtual void TableSelectionChanged() {}

    // --- Currency -------------------------------------------------------------------------
    // The host's currency pop-up; the own window's unless the host supplies one.
    virtual CPPopUpButton* GetCurrencyPopUp();
    // The code at the pop-up's chosen position (0 when none).
    DeviseCode GetChosenCurrency();
    // The pop-up filled with the group's currencies, the code's chosen.
    void ShowCurrency(DeviseCode code);
    // The stored code of the report's record (0 the reference currency).
    virtual DeviseCode GetReportCurrency() = 0;
    virtual void StoreReportCurrency(DeviseCode code) = 0;
    // Stores the code, 'MODU' 1, shows it.
    void SetCurrency(DeviseCode code) override;
    // The display currency: the stored one, else the reference currency.
    DeviseCode GetCurrency() override;

    // --- Own window -----------------------------------------------------------------------
    // Opens the module in a ZEBWindow of its own titled so, under the position id, with
    // the header strip and the table view (ZEBUserReportWindow), and shows it.
    virtual void OpenOwnWindow(const PString& title, SInt16 positionId);
    ZEBUserReportWindow* GetOwnWindow() const { return mOwnWindow.get(); }
    // Whether its own window carries the sheet (3600) and filter (3607) pop-ups.
    virtual bool WantsSheetPopUps() { return false; }
    // The period text of the header strip.
    virtual PString GetPeriodText() { return HasPeriod() ? ZEBReportPeriodText(mPeriod) : PString(); }

    // --- Master records shown as lines (the selected ones: ZEBMonthReport) ---------------

    // --- Printing (ZEBGridPrintable) -------------------------------------------------------
    // The title pattern (^1 the group's name, without the file's extension) followed by
    // " - " and the period ("Famille (Bilan global) - Janvier/Décembre 2024"): the printed
    // title of the reports of months, whatever window shows them.
    PString NameWithPeriod(const PString& pattern);

    // Period commands, modes, 9200; then the table view's; then the module's.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    // The panes go before the report's models do.
    void CloseOwnWindow();
    CPTableView* PrintedGrid() override { return GetTableView(); }

    CPMonthPeriod mPeriod;

private:
    CPTableView* mTableView = nullptr;
    std::unique_ptr<ZEBUserReportWindow> mOwnWindow;
};
