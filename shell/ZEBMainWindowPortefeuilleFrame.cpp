#include "shell/ZEBMainWindowPortefeuilleFrame.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "reports/group/ZEBUserTitres.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBMainWindowWebDisplay.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPView.h"
#include "web/CPWebBrowser.h"

namespace {

// The quotes service's page goes through the display's address check.
class QuoteBrowser : public CPWebBrowser {
public:
    explicit QuoteBrowser(ZEBMainWindowWebDisplay& display) : mDisplay(display) {}
    void LoadURL(ConstStr255Param address) override
    {
        const std::string text = PString(address).ToUTF8();
        if (text.empty())
            return;
        mLoaded = true;
        mDisplay.LoadAddress(text);
    }
    bool Loaded() const { return mLoaded; }

private:
    bool mLoaded = false;
    ZEBMainWindowWebDisplay& mDisplay;
};

bool ShowsMessage(SInt16 figure) { return figure == 1 || figure == 2 || figure == 7 || figure == 8 || figure == 10; }
bool ShowsQuote(SInt16 figure) { return figure >= 11 && figure <= 14; }

}  // namespace

PString ZEBPortefeuilleHint()
{
    return PString::FromUTF8("Cliquez sur une ligne de titre\rpour afficher le cours sur Internet.");
}

ZEBMainWindowPortefeuilleFrame::ZEBMainWindowPortefeuilleFrame(ZEBMainWindowDisplay& page,
                                                               const ZEBReportFrameModel& model,
                                                               Securities& securities, SInt32 divisor)
    : ZEBMainWindowReportFrame(page, model), mPage(page), mSecurities(securities)
{
    SetHint(ZEBPortefeuilleHint());
    if (ZEBMainWindowSplitView* split = page.GetSplitView(); split && divisor > 0)
        split->SetDividerPosition(1, SInt32(CPRectHeight(split->GetContainerRect())) / divisor);
}

ZEBMainWindowPortefeuilleFrame::~ZEBMainWindowPortefeuilleFrame()
{
    // The strip as it was filled waits for the window's next portfolio page.
    mPageStrip.Keep(*this, mPage.GetMainWindow().GetReportStrips());
}

void ZEBMainWindowPortefeuilleFrame::FillPortefeuilleStrip(CPCommandHandler* target, const CPMonthPeriod& period,
                                                           SInt32 months, ZEBUserPreferences* currencies)
{
    mPageStrip.Fill(*this, mPage.GetMainWindow().GetReportStrips(), mPage.GetMainWindow().GetWindow(), target,
                    GetTableView(),
                    {{"vtb_update_devises.tiff", "Mettre à jour les cours des titres", 3203, nullptr}}, period,
                    months, currencies);
}

SInt16 ZEBMainWindowPortefeuilleFrame::SelectedFigure()
{
    ZEBMainWindowTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    CPTableSelectionItem item{};
    if (!selection || selection->GetKind() != CPTableSelection::kCells || selection->CountItems() != 1 ||
        !selection->GetItem(1, item))
        return 0;
    SInt16 row = 0, column = 0;
    view->TableCell(item.column, item.row, row, column);
    return column;
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowPortefeuilleFrame::MakeMessage(CPContainerView& holder,
                                                                                const PString& text)
{
    return std::make_unique<ZEBMainWindowMessageSubDisplay>(mPage.GetMainWindow(), mPage.GetDocumentId(), 0, holder,
                                                            text.Data(), 30, 1024);
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowPortefeuilleFrame::MakeQuotePage(CPContainerView& holder)
{
    ResID id = 0;
    ZEBCompte* account = mSecurities.GetSelectedSecurity(id);
    ZEBCompteTitresSet* titres = account ? account->GetTitres() : nullptr;
    Titre record;
    // Nothing to ask the service about.
    if (!titres || !titres->SafeReadRecord(id, record) || !ZEBTitreHasCode(record))
        return MakeMessage(holder, ZEBPortefeuilleHint());
    auto web = std::make_unique<ZEBMainWindowWebDisplay>(mPage.GetMainWindow(), mPage.GetDocumentId(), 0, holder,
                                                         std::string(), &mPage);
    QuoteBrowser browser(*web);
    PString error;
    if (account->OpenSecurityInfoPage(id, browser, error))
        return browser.Loaded() ? std::unique_ptr<ZEBMainWindowDisplay>(std::move(web))
                                : MakeMessage(holder, ZEBPortefeuilleHint());   // a quote without a page
    // The service's failure in the pane rather than an alert at every click.
    web.reset();
    return MakeMessage(holder, ZEBQuoteFailureText(error));
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowPortefeuilleFrame::CreatePortefeuilleSubDisplay(
    SInt32 subId, CPContainerView& holder)
{
    if (subId == kQuoteSubPage)
        return MakeQuotePage(holder);
    if (subId == 1) {
        const SInt16 figure = SelectedFigure();
        if (ShowsMessage(figure))
            return MakeMessage(holder, ZEBPortefeuilleHint());
        if (ShowsQuote(figure))
            return MakeQuotePage(holder);
    }
    return CreateSubDisplay(subId, holder);
}

void ZEBMainWindowPortefeuilleFrame::ShowQuotePage()
{
    if (!CanShowQuotePage())
        return;
    if (!mPage.IsBottomPaneShown())
        mPage.OpenBottomPane(false);
    mPage.SwitchSubPage(kQuoteSubPage, mPage.IsShown());
}

bool ZEBMainWindowPortefeuilleFrame::ShowCellGraph(ZEBMainWindowTableView&, SInt16, SInt16)
{
    CPContainerView* holder = GetBuildingHolder();
    if (!holder)
        return false;
    SetPendingSubDisplay(MakeQuotePage(*holder));
    return true;
}

bool ZEBMainWindowPortefeuilleFrame::OpenCellGraph(ZEBMainWindowTableView&, SInt16, SInt16)
{
    if (!mSecurities.HasSelectedSecurity())
        return false;
    mSecurities.EditSelectedSecurity();
    return true;
}
