// ZEBMainWindowCompteRelevesDisplay: the statements page of an account in the main
// window. The page is the account's statements module itself (the main one) over the
// report frame (shell/ZEBMainWindowReportDisplay.h): the split view (1) holds above
// (2) the strip (21: the PDF pull-down on the left, "Ajuster les colonnes et les
// lignes" and the currency pop-up rightmost) and the statements table, below (4) the
// sub-page of the table's selection: a statement's operations (its "Total" cell), a
// column's chart, a cell's operations, the statement's PDF or a message. The split is
// kept in the account's display record 1019, the scroll and the selection in the
// window's history. While shown it installs "Relevés" (2800) and the statements'
// "Édition" (2801); "Modes de paiement…" shows the account's payment modes.
//
// The main window owns the page: it is no dependant of the account, and closing the
// account makes the window leave the page first.
#pragma once

#include <memory>

#include "modules/statements/ZEBCompteReleves.h"
#include "shell/ZEBMainWindowCellViewer.h"
#include "shell/ZEBMainWindowCompteCurrencyDisplay.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class ZEBDevisesPopUpButton;
class ZEBMainWindowReportFrame;
class ZEBMainWindowTableView;

class ZEBMainWindowCompteRelevesDisplay : public ZEBMainWindowCompteDisplay,
                                          public ZEBCompteReleves,
                                          public ZEBMainWindowCellViewer {
public:
    explicit ZEBMainWindowCompteRelevesDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteRelevesDisplay() override;

    // The account's name and the account: the account display's.
    using ZEBMainWindowCompteDisplay::GetDocument;
    using ZEBMainWindowCompteDisplay::GetTitle;
    void InstallMenus() override;
    void RemoveMenus() override;
    // The strip's items (once).
    void FillToolbar() override;
    // The sub-display first, then the module's commands except close (the main window's).
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // The account's payment-modes page (2905) in this window when there is one, else the
    // payment modes in their chooser, with its edit buttons.
    void EditPaymentModes() override;
    // The page is not deleted by its module part.
    void DeleteSelf() override {}
    // The currency pop-up follows the group's currencies.
    void ShowCurrency(DeviseCode code) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // --- The lower pane -----------------------------------------------------------------
    // After the table's selection changed: the PDF pull-down follows, and the sub-page of
    // the selection (3 rows, 2 columns, 1 cells) while the lower pane is open, else the
    // hint. Every switch makes a new sub-display.
    void SelectionChanged() override;
    void BottomPaneCollapsed() override;
    void BottomPaneExpanding() override;
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    // A PDF loaded or deleted shows at once below.
    bool AttachPdf(const ZEBReleveItem& item, const CPFileSpec& source) override;
    bool DeletePdf(const ZEBReleveItem& item) override;

    // --- The cell viewer ----------------------------------------------------------------
    // The operations behind a figure in the account's detail window.
    void OpenCellDetail(ZEBMainWindowTableView& view, std::unique_ptr<ZEBDetailFilter> filter) override;
    // A chart by columns in its window; by rows, the first selected statement's
    // operations in the detail window instead (nothing without a selected row).
    bool OpenCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index) override;
    void ShowCellDetail(ZEBMainWindowTableView& view, std::unique_ptr<ZEBDetailFilter> filter) override;
    bool ShowCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index) override;

    // --- State --------------------------------------------------------------------------
    void InitState() override;
    void RestoreState(ZEBDisplayState& state) override;
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;

    // The strip's controls (the module's host controls).
    CPPopUpButton* GetCurrencyControl() override;
    CPPopUpButton* GetPdfMenuControl() override;
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const { return mCurrencyPopUp; }
    CPPopUpButton* GetPdfPopUp() const { return mPdfPopUp; }
    ZEBMainWindowTableView* GetPageTableView() const;
    ZEBMainWindowReportFrame* GetFrame() const { return mFrame.get(); }

    // The texts of the lower pane.
    static PString HintText();
    static PString NoPdfText();
    static PString LoadPdfButtonText();

    // Registers the page for account documents under kZEBAccountRelevesPage.
    static void Register();
    static void Unregister();

private:
    // The statement of the first selected row (0: not whole rows, or none).
    UInt32 FirstSelectedRow();
    // The view coordinates of a statement's cell.
    void ViewCell(UInt32 statement, SInt16 column, SInt16& viewColumn, SInt16& viewRow);

    std::unique_ptr<ZEBMainWindowReportFrame> mFrame;
    ZEBDevisesPopUpButton* mCurrencyPopUp = nullptr;   // the strip's
    CPPopUpButton* mPdfPopUp = nullptr;                 // the strip's
    bool mBuilt = false;
    CPBroadcaster* mCurrencies = nullptr;   // the group's currency set listened to
    ZEBShownCurrency mShownCurrency;
};
