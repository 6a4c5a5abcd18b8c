#include "reports/ZEBUserReport.h"
#include <algorithm>

#include "ui/CPGraphicEnv.h"

#include "core/CPAlerts.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTableSelection.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBPrintStrips.h"
#include "modules/base/ZEBWindow.h"
#include "reports/ZEBUserReportWindow.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableView.h"
#include "ui/tables/ZEBTableView.h"

PString ZEBReportGroupTitle(ZEBUserPreferences* group, SInt16 entry)
{
    PString title(360, entry);
    Str255 name = {};
    if (group)
        group->GetShownName(name);
    CPReplacePlaceholders(title, name);
    return title;
}

ZEBUserReport::ZEBUserReport(ZEBUserPreferences* group, UInt8 moduleNumber, SInt16 moduleId)
    : ZEBGridPrintable(group, moduleNumber, moduleId)
{
}

ZEBUserReport::~ZEBUserReport() { CloseOwnWindow(); }

void ZEBUserReport::CloseOwnWindow()
{
    if (mOwnWindow && mTableView == static_cast<CPTableView*>(mOwnWindow->GetTableView()))
        SetTableView(nullptr);
    mOwnWindow.reset();
}

CPBroadcaster& ZEBUserReport::GetReportBroadcaster() { return *this; }

double ZEBUserReport::ToDisplayCurrency(double amount) { return ConvertFromReference(amount); }

ZEBTotaux* ZEBUserReport::GetReportTotaux() { return GetGroup() ? GetGroup()->GetTotaux() : nullptr; }

SInt16 ZEBUserReport::GetAmountDecimals() { return GetGroup() ? GetGroup()->GetDecimals() : 2; }

SInt16 ZEBUserReport::GetReportDecimals() { return GetGroup() ? GetGroup()->GetReportDecimals() : 0; }

bool ZEBUserReport::GetReportThousandsSeparator() { return GetGroup() ? GetGroup()->GetThousandsSeparator() : true; }

void ZEBUserReport::PeriodChanged()
{
    if (mOwnWindow)
        mOwnWindow->UpdatePeriod();
}

bool ZEBUserReport::ShowsPlanned() { return GetStatusFlag(0); }

bool ZEBUserReport::ShowsCommitted() { return GetStatusFlag(1); }

bool ZEBUserReport::ShowsReconciled() { return GetStatusFlag(2); }

void ZEBUserReport::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    StoreStatusFlags(planned, committed, reconciled);
    ZEBUserModule::SetStatusDisplay(planned, committed, reconciled);
    if (CPTable* table = GetReportTable())
        table->Changed();
}

void ZEBUserReport::SetTableView(CPTableView* view)
{
    if (mTableView && IsListeningTo(mTableView))
        DetachFromBroadcaster(mTableView);
    mTableView = view;
    if (view)
        view->AttachListener(this);
}

CPTableView* ZEBUserReport::GetTableView()
{
    return mTableView && IsListeningTo(mTableView) ? mTableView : nullptr;
}

CPPopUpButton* ZEBUserReport::GetCurrencyPopUp() { return mOwnWindow ? mOwnWindow->GetCurrencyPopUp() : nullptr; }

DeviseCode ZEBUserReport::GetChosenCurrency() { return ZEBChosenReportCurrency(GetCurrencyPopUp(), GetGroup()); }

void ZEBUserReport::ShowCurrency(DeviseCode code) { ZEBShowReportCurrency(GetCurrencyPopUp(), GetGroup(), code); }

void ZEBUserReport::SetCurrency(DeviseCode code)
{
    StoreReportCurrency(code);
    ZEBUserModule::SetCurrency(code);
    ShowCurrency(code);
}

DeviseCode ZEBUserReport::GetCurrency()
{
    const DeviseCode stored = GetReportCurrency();
    if (stored != 0)
        return stored;
    return GetGroup() ? GetGroup()->GetReferenceCurrency() : ZEBUserModule::GetCurrency();
}

void ZEBUserReport::OpenOwnWindow(const PString& title, SInt16 positionId)
{
    OpenWindow(nullptr);
    CPWindow* window = GetWindow();
    if (!window)
        return;
    window->SetTitle(title);
    if (auto* own = dynamic_cast<ZEBWindow*>(window))
        own->SetKind(positionId);
    CloseOwnWindow();
    mOwnWindow = std::make_unique<ZEBUserReportWindow>(*this, *window);
    ShowCurrency(GetReportCurrency());
    if (CPTableView* view = GetTableView())
        view->FitAll();   // every title and figure whole
    window->Show();
}

// --- Printing ----------------------------------------------------------------------------

PString ZEBUserReport::NameWithPeriod(const PString& pattern)
{
    PString title = pattern;
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetShownName(name);
    CPReplacePlaceholders(title, name);
    if (HasPeriod() && CountMonths() > 0) {
        title += PString::FromUTF8(" - ");
        title += ZEBReportPeriodTitle(mPeriod);
    }
    return title;
}


// --- Commands ----------------------------------------------------------------------------

bool ZEBUserReport::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return ZEBReportCommandState(*this, *this, command, enabled, marked) ||
           ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserReport::RunCommand(CPCommand command)
{
    return ZEBRunReportCommand(*this, *this, command, [this] { return GetChosenCurrency(); }) ||
           ZEBUserModule::RunCommand(command);
}

void ZEBUserReport::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPTableViewMessage && broadcaster == mTableView) {
        if (code == kCPTableViewSelection)
            TableSelectionChanged();
        return;
    }
    // The figures are rounded to the report decimals: counted again at once, and the
    // charts of the grid follow it.
    if (kind == kZEBUserMessage && code == kUserDecimalsChanged && GetGroup() &&
        broadcaster == static_cast<CPBroadcaster*>(GetGroup()))
        if (CPTable* table = GetReportTable())
            table->Changed();
    ZEBUserModule::ReceiveMessage(broadcaster, kind, code, param);
}

