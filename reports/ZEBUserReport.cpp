#include "reports/ZEBUserReport.h"
#include <algorithm>

#include "reports/group/ZEBReportGroupName.h"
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
        group->GetFileName(name);
    CPReplacePlaceholders(title, name);
    return title;
}

ZEBUserReport::ZEBUserReport(ZEBUserPreferences* group, UInt8 moduleNumber, SInt16 moduleId)
    : ZEBUserModule(group, moduleNumber, moduleId)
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
        ZEBReportGroupName(*GetGroup(), name);
    CPReplacePlaceholders(title, name);
    if (HasPeriod() && CountMonths() > 0) {
        title += PString::FromUTF8(" - ");
        title += ZEBReportPeriodTitle(mPeriod);
    }
    return title;
}


namespace {

// The body in the grid's own units at that scale, from (0, 0).
Rect UnscaledBody(const Rect& body, float scale)
{
    return Rect{0, 0, SInt16(std::min<float>(CPRectHeight(body) / scale, 32000)),
                SInt16(std::min<float>(CPRectWidth(body) / scale, 32000))};
}

} // namespace

float ZEBUserReport::GetPrintScale(const Rect& body)
{
    SInt32 pages = 0;
    return FitPrint(body, pages);
}

float ZEBUserReport::FitPrint(const Rect& body, SInt32& outPages)
{
    outPages = 1;
    CPTableView* view = GetTableView();
    if (!view)
        return 1;
    const SInt32 width = CPRectWidth(body), height = CPRectHeight(body);
    const SInt32 columnWidth = view->GetColumnWidth(1), rowHeight = view->GetRowHeight(1);
    const SInt32 columns = view->CountColumns(), rows = view->CountRows();
    if (width <= 0 || height <= 0 || columnWidth <= 0 || rowHeight <= 0)
        return 1;
    // Pages of whole columns and rows, each repeating the titles, as the view cuts them.
    auto cut = [](float room, SInt32 size, SInt32 count) {
        const SInt32 each = std::max<SInt32>(SInt32(room) / size, 1);
        return count <= 0 ? SInt32(1) : (count + each - 1) / each;
    };
    auto pages = [&](float scale) {
        return cut(width / scale - view->GetHeaderSize(0), columnWidth, columns) *
               cut(height / scale - view->GetHeaderSize(1), rowHeight, rows);
    };
    outPages = pages(kLeastPrintScale);
    for (int percent = 100; percent > int(kLeastPrintScale * 100); --percent)
        if (pages(float(percent) / 100) == outPages)
            return float(percent) / 100;
    return kLeastPrintScale;
}

SInt16 ZEBUserReport::ChoosePrintOrientation(const Rect& upright, const Rect& turned)
{
    if (!GetTableView())
        return kCPPrintKeepOrientation;
    SInt32 uprightPages = 0, turnedPages = 0;
    const float uprightScale = FitPrint(ZEBPrintBodyRect(upright), uprightPages);
    const float turnedScale = FitPrint(ZEBPrintBodyRect(turned), turnedPages);
    if (uprightPages != turnedPages)
        return turnedPages < uprightPages ? kCPPrintLandscape : kCPPrintPortrait;
    if (uprightScale != turnedScale)
        return turnedScale > uprightScale ? kCPPrintLandscape : kCPPrintPortrait;
    return kCPPrintKeepOrientation;
}

void ZEBUserReport::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = down = 1;
    acrossFirst = false;
    if (CPTableView* view = GetTableView()) {
        const Rect body = ZEBPrintBodyRect(page);
        view->GetPrintPageCount(UnscaledBody(body, GetPrintScale(body)), across, down, acrossFirst);
    }
}

bool ZEBUserReport::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    PString title, subtitle;
    GetPrintTitle(title);
    const bool hasSubtitle = GetPrintSubtitle(subtitle);
    ZEBDrawPrintHeader(doc, page, env, header, title, hasSubtitle ? subtitle.Data() : nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    CPTableView* view = GetTableView();
    if (!view)
        return true;
    const Rect body = ZEBPrintBodyRect(rect);
    const float scale = GetPrintScale(body);
    env.SaveState();
    env.Translate(body.left, body.top);
    env.Scale(scale);
    bool drawn = false;
    try {
        drawn = view->PrintPage(doc, page, env, UnscaledBody(body, scale));
    } catch (...) {
        env.RestoreState();
        throw;
    }
    env.RestoreState();
    return drawn;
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

