#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"

#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "reports/group/ZEBUserBudget.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt32 kBarHeight = 34;
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12
}  // namespace

class ZEBMainWindowGroupeBudgetDisplay::PageBudget : public Hooked<ZEBUserBudget> {
public:
    PageBudget(ZEBMainWindowGroupeBudgetDisplay& page, ZEBUserPreferences* group) : Hooked(page, group, true) {}
    void RefreshCurrency() override
    {
        mPage.RefillCurrencies();
        ZEBUserBudget::RefreshCurrency();
    }
    void DisplayModeChanged() override {}
    void EditBudgetItems() override { mPage.ShowBudgetItems(); }
    void TableSelectionChanged() override
    {
        Hooked::TableSelectionChanged();
        ZEBUserBudget::TableSelectionChanged();
    }
};

ZEBMainWindowGroupeBudgetDisplay::ZEBMainWindowGroupeBudgetDisplay(const ZEBPageRequest& request)
    : ZEBReportModulePage(request.window, request.documentId, request.pageId, request.holder,
                          static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document))
{
    // The group deletes its modules with itself; the page knows by the broadcaster.
    ZEBUserBudget* budget = new PageBudget(*this, mGroup);
    CPWindow* window = request.window.GetWindow();
    BuildOver(budget, [&] {
        budget->AttachListener(this);
        budget->SetWindow(window);
        mFrame = std::make_unique<ZEBMainWindowReportFrame>(*this, FrameModel(*mGroup, kZEBBudgetModuleID));
        // The formula bar under the strip, the table under both.
        mFormulaBar = std::make_unique<CPViewToolbarView>(window, mFrame->GetTopPane(), 22, 0, kBarHeight, -1,
                                                          kBarHeight, kCPFlexibleWidth, false);
        if (ZEBMainWindowTableView* table = mFrame->GetTableView()) {
            Rect frame{};
            table->GetFrame(frame);
            table->SetFrame(CPMakeRect(SInt16(2 * kBarHeight), frame.left, frame.bottom, frame.right), false);
        }
        if (ZEBMainWindowSplitView* split = GetSplitView())
            split->SetDividerPosition(1, SInt32(CPRectHeight(split->GetContainerRect())) / 3);
        FillFormulaBar();
        mPageStrip.Fill(*mFrame, GetMainWindow().GetReportStrips(), window, this, mFrame->GetTableView(),
                        {{"vtb_budget_copy_maxleft.tiff", "Copier le montant budgété jusqu'au premier mois",
                          kZEBBudgetCopyFirstCommand, nullptr},
                         {"vtb_budget_copy_left.tiff", "Copier le montant budgété vers le mois précédent",
                          kZEBBudgetCopyBackCommand, nullptr},
                         {"vtb_budget_copy_right.tiff", "Copier le montant budgété vers le mois suivant",
                          kZEBBudgetCopyNextCommand, nullptr},
                         {"vtb_budget_copy_maxright.tiff", "Copier le montant budgété jusqu'au dernier mois",
                          kZEBBudgetCopyLastCommand, nullptr},
                         {"vtb_smallNote.tiff", "Afficher la note", kZEBBudgetEditNoteCommand, mFrame->GetTableView()},
                         {"vtb_smallNote_remove.tiff", "Supprimer la note", kZEBBudgetDeleteNoteCommand,
                          mFrame->GetTableView()}},
                        budget->GetPeriod(), budget->CountMonths(), mGroup);
        if (ZEBDevisesPopUpButton* currency = GetCurrencyPopUp())
            currency->ShowCurrency(budget->GetCurrency());
        budget->SetUpWindow(window);
        budget->SetTableView(mFrame->GetTableView());
        // The mode's value lines, now that the module has its view.
        budget->SetDisplayMode(budget->GetBudgetMode());
    });
}

ZEBMainWindowGroupeBudgetDisplay::~ZEBMainWindowGroupeBudgetDisplay() { ReleaseModule(); }

void ZEBMainWindowGroupeBudgetDisplay::ReleasePageViews()
{
    mField = nullptr;
    ZEBDropPane(mFormulaBar);
    // The strip as it was filled waits for the window's next budget page.
    if (mFrame)
        mPageStrip.Keep(*mFrame, GetMainWindow().GetReportStrips());
}

void ZEBMainWindowGroupeBudgetDisplay::FillFormulaBar()
{
    CPWindow* window = GetMainWindow().GetWindow();
    struct Item {
        const char* image;
        const char* toolTip;
        CPCommand command;
    };
    static const Item kItems[] = {
        {"vtb_formula_fx.tiff", "Fonctions", kZEBBudgetFunctionCommand},
        {"vtb_formula_ok.tiff", "Valider", kZEBBudgetApplyCommand},
        {"vtb_formula_cancel.tiff", "Annuler", kZEBBudgetEmptyFieldCommand},
    };
    SInt32 id = 1;
    for (const Item& item : kItems) {
        auto* button = new CPImageButton(PString(item.image).Data(), PString::FromUTF8(item.toolTip).Data(), this,
                                         nullptr, item.command, window, mFormulaBar.get(), id++, 0, 3, 50, 26,
                                         kKeepPlace);
        mFormulaBar->AddButton(button, kCPToolbarLeft);
    }
    mField = new ZEBUserBudgetTextField(*mModule, window, mFormulaBar.get(), id, 0, 4, 500, 26,
                                        kCPFlexibleWidth | kCPFlexibleHeight);
    mFormulaBar->AddTextField(mField, kCPToolbarFlexible);
}

SInt32 ZEBMainWindowGroupeBudgetDisplay::GetBudgetMenu() const { return mFrame->GetReportMenu(); }

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowGroupeBudgetDisplay::CreateSubDisplay(SInt32 subId,
                                                                                         CPContainerView& holder)
{
    return mFrame->CreateSubDisplay(subId, holder);
}

void ZEBMainWindowGroupeBudgetDisplay::PeriodChanged()
{
    if (ZEBUserBudget* budget = GetBudget(); budget && mFrame)
        mPageStrip.ShowPeriod(budget->CountMonths());
}

void ZEBMainWindowGroupeBudgetDisplay::RefillCurrencies()
{
    if (ZEBDevisesPopUpButton* currency = GetCurrencyPopUp())
        currency->FillItems();
}

void ZEBMainWindowGroupeBudgetDisplay::ShowBudgetItems()
{
    // The page goes with the switch: nothing of it is touched after.
    GetMainWindow().ShowPage(kZEBGroupBudgetItemsPage);
}

void ZEBMainWindowGroupeBudgetDisplay::Register()
{
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupBudgetPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeBudgetDisplay>(request));
    });
}

void ZEBMainWindowGroupeBudgetDisplay::Unregister() { ZEBPageFactory::Unregister(kZEBGroupKind, kZEBGroupBudgetPage); }
