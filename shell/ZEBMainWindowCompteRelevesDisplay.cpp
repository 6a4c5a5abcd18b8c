#include "shell/ZEBMainWindowCompteRelevesDisplay.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/statements/ZEBCompteRelevesTable.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "storage/CPResourceSet.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/CPWindowOwner.h"
#include "ui/ZEBDetailFilter.h"
#include "shell/ZEBAccountPageSwitch.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteRelevesPage.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBMainWindowWebDisplay.h"

namespace {
constexpr SInt16 kRelevesMenu = 2800;
constexpr SInt16 kRelevesEditMenu = 2801;
constexpr SInt32 kZEBAccountModesPage = 2905;
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;
constexpr SInt16 kMessageStyle = 30;
constexpr SInt32 kMessageOptions = 1024;
constexpr SInt32 kButtonOffset = 100;
constexpr SInt32 kButtonLeastOffset = 30;   // below the message's lines
constexpr SInt32 kButtonHeight = 26;
constexpr SInt32 kButtonMargin = 6;

// The PDF pull-down: its four items are validated as the commands they run.
class ZEBRelevesPdfPullDown : public CPImagePullDownButton {
public:
    ZEBRelevesPdfPullDown(CPCommandHandler* target, CPBroadcaster* broadcaster, CPWindow* window,
                          CPPaneContainer* container)
        : CPImagePullDownButton(PString("vtb_releve_arrow.tiff"), PString::FromUTF8("Relevés PDF"),
                                kZEBRelevesPdfMenu, target, broadcaster, kZEBRelevePdfMenuCommand, window, container,
                                1, 0, 2, 46, 28, kKeepPlace)
    {
    }
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        const SInt16 n = SInt16(item - GetItemOffset());
        if (n < 1 || n > 4)
            return CPImagePullDownButton::ValidateItem(item, enabled, checked);
        return GetCommandState(CPCommand(kZEBLoadRelevePdfCommand + n - 1), enabled, checked);
    }
};
}  // namespace

PString ZEBMainWindowCompteRelevesDisplay::HintText()
{
    return PString::FromUTF8("Cliquez sur une ligne pour afficher\rle détail du relevé et dans la colonne PDF\r"
                             "pour afficher le relevé dématérialisé.");
}

PString ZEBMainWindowCompteRelevesDisplay::NoPdfText()
{
    return PString::FromUTF8("Aucun relevé PDF n'est disponible pour ce relevé.");
}

PString ZEBMainWindowCompteRelevesDisplay::LoadPdfButtonText()
{
    return PString::FromUTF8("Charger un relevé PDF…");
}

ZEBMainWindowCompteRelevesDisplay::ZEBMainWindowCompteRelevesDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      ZEBCompteReleves(*static_cast<ZEBCompte*>(request.document), true)
{
    mAccount.RemoveDependant(this);
    CPWindow* window = request.window.GetWindow();
    ZEBReportFrameModel model;
    model.module = this;
    model.table = &GetTable();
    model.corner = &GetTopLeft();
    model.columns = GetTable().GetColumnHeader();
    model.rows = GetTable().GetRowHeader();
    model.tableSettings = mAccount.GetTablePrefs();
    model.tableId = kZEBRelevesModuleID;
    model.resources = mAccount.GetWindowPositions();
    model.context = mAccount.GetPageSetups();
    model.splitRecords = mAccount.GetModuleDisplayPrefs();
    mFrame = std::make_unique<ZEBMainWindowReportFrame>(*this, model);
    mFrame->SetHint(HintText());
    // The page is the table's cell viewer.
    GetPageTableView()->SetCellViewer(this);
    FillToolbar();
    SetTableView(GetPageTableView());
    // The module fits a new table; stored sizes come back over it.
    CPTableDisplayInfos stored;
    const bool sized = model.tableSettings && model.tableSettings->ReadTableDisplay(kZEBRelevesModuleID, stored);
    ShowStatements(window);
    if (sized)
        GetPageTableView()->LoadDisplayInfos();
    mCurrencies = ZEBListenToGroupCurrencies(*this);
    mBuilt = true;
    SelectionChanged();
}

ZEBMainWindowCompteRelevesDisplay::~ZEBMainWindowCompteRelevesDisplay()
{
    if (mCurrencies && IsListeningTo(mCurrencies))
        DetachFromBroadcaster(mCurrencies);
    mCurrencies = nullptr;
    mBuilt = false;
    SetTableView(nullptr);
    // The strip's controls go with the frame.
    mCurrencyPopUp = nullptr;
    mPdfPopUp = nullptr;
    mFrame.reset();
    DeletePanes();
    // The main window is not the module's to close.
    SetWindow(nullptr);
}

ZEBMainWindowTableView* ZEBMainWindowCompteRelevesDisplay::GetPageTableView() const
{
    return mFrame ? mFrame->GetTableView() : nullptr;
}

void ZEBMainWindowCompteRelevesDisplay::FillToolbar()
{
    CPViewToolbarView* strip = mFrame ? mFrame->GetStrip() : nullptr;
    if (!strip || mPdfPopUp)
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    ZEBMainWindowTableView* table = GetPageTableView();
    CPCommandHandler* target = static_cast<ZEBMainWindowDisplay*>(this);
    mPdfPopUp = new ZEBRelevesPdfPullDown(target, table, window, strip);
    strip->AddPullDownButton(mPdfPopUp, kCPToolbarLeft);
    mCurrencyPopUp = new ZEBDevisesPopUpButton(ZEBUserPreferences::GetCurrent(), target, nullptr,
                                               kZEBRelevesCurrencyCommand, window, strip, 2, 0, 3, 80, 26, kKeepPlace);
    strip->AddPopUpButton(mCurrencyPopUp, kCPToolbarRight);
    auto* fit = new CPImageButton(PString("vtb_table_default_presentation.tiff").Data(),
                                  PString("Ajuster les colonnes et les lignes").Data(), table, nullptr,
                                  kCPTableResetSizesCommand, window, strip, 3, 0, 3, 50, 26, kKeepPlace);
    strip->AddButton(fit, kCPToolbarRight);
}

CPPopUpButton* ZEBMainWindowCompteRelevesDisplay::GetCurrencyControl() { return mCurrencyPopUp; }
CPPopUpButton* ZEBMainWindowCompteRelevesDisplay::GetPdfMenuControl() { return mPdfPopUp; }

// --- Menus and commands --------------------------------------------------------------------

void ZEBMainWindowCompteRelevesDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    mFrame->InstallReportMenus(kRelevesEditMenu, kRelevesMenu);
}

void ZEBMainWindowCompteRelevesDisplay::RemoveMenus()
{
    mFrame->RemoveReportMenus();
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

bool ZEBMainWindowCompteRelevesDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kCPCloseCommand)
        return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
    if (ZEBMainWindowDisplay::GetCommandState(command, enabled, marked))
        return true;
    if (ZEBCompteReleves::GetCommandState(command, enabled, marked))
        return true;
    return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteRelevesDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (command == kCPCloseCommand)
        return ZEBMainWindowCompteDisplay::RunCommand(command);
    if (ZEBMainWindowDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowDisplay::RunCommand(command);
    if (ZEBCompteReleves::GetCommandState(command, enabled, marked))
        return ZEBCompteReleves::RunCommand(command);
    return ZEBMainWindowCompteDisplay::RunCommand(command);
}

void ZEBMainWindowCompteRelevesDisplay::EditPaymentModes()
{
    // The account's payment-modes page in this window, once there is one.
    if (ZEBPageFactory::Has(kZEBAccountKind, kZEBAccountModesPage) &&
        ZEBShowAccountPageLater(GetMainWindow(), mAccount, kZEBAccountModesPage))
        return;
    ZEBCompteReleves::EditPaymentModes();
    CPResourceSet* modes = mAccount.GetModes();
    if (!modes)
        return;
    Str255 title = {};
    modes->GetPluralName(title);
    ResID id = 0;
    modes->ChooseRecord(title, id, false);
}

void ZEBMainWindowCompteRelevesDisplay::ShowCurrency(DeviseCode code)
{
    ZEBCompteReleves::ShowCurrency(code);
    mShownCurrency.Shown(code);
}

void ZEBMainWindowCompteRelevesDisplay::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code,
                                                       void* param)
{
    if (!mCurrencies || broadcaster != mCurrencies) {
        ZEBCompteReleves::ReceiveMessage(broadcaster, kind, code, param);
        return;
    }
    if (!ZEBGroupCurrenciesChanged(kind, code))
        return;
    const DeviseCode shown = mShownCurrency.AfterChange();
    if (shown != GetPrefs().devise)
        SetCurrency(shown);
    else
        ShowCurrency(shown);
}

// --- The lower pane ------------------------------------------------------------------------

void ZEBMainWindowCompteRelevesDisplay::SelectionChanged()
{
    ZEBCompteReleves::SelectionChanged();
    if (mFrame && mBuilt)
        mFrame->FollowSelection();
}

void ZEBMainWindowCompteRelevesDisplay::BottomPaneCollapsed() { SelectionChanged(); }
void ZEBMainWindowCompteRelevesDisplay::BottomPaneExpanding() { SelectionChanged(); }

UInt32 ZEBMainWindowCompteRelevesDisplay::FirstSelectedRow()
{
    ZEBMainWindowTableView* view = GetPageTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->GetKind() != CPTableSelection::kRows || selection->CountItems() == 0)
        return 0;
    return GetSelectedStatement();
}

void ZEBMainWindowCompteRelevesDisplay::ViewCell(UInt32 statement, SInt16 column, SInt16& viewColumn,
                                                 SInt16& viewRow)
{
    ZEBMainWindowTableView* view = GetPageTableView();
    const bool transposed = view && view->GetOrientation() == 1;
    viewColumn = transposed ? SInt16(statement) : column;
    viewRow = transposed ? column : SInt16(statement);
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowCompteRelevesDisplay::CreateSubDisplay(SInt32 subId,
                                                                                          CPContainerView& holder)
{
    ZEBMainWindow& window = GetMainWindow();
    auto hint = [&] {
        return std::make_unique<ZEBMainWindowMessageSubDisplay>(window, GetDocumentId(), 0, holder,
                                                                HintText().Data(), kMessageStyle, kMessageOptions);
    };
    ZEBMainWindowTableView* view = GetPageTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!mFrame || !view || !selection)
        return hint();
    switch (subId) {
    case 3: {
        // The operations of the first selected statement: its "Total" cell, in place.
        const UInt32 statement = FirstSelectedRow();
        if (statement == 0)
            return hint();
        SInt16 column = 0, row = 0;
        ViewCell(statement, kRelevesColumnTotal, column, row);
        mFrame->SetPendingSubDisplay(nullptr);
        struct Building {
            ZEBMainWindowReportFrame& frame;
            ~Building() { frame.SetBuildingHolder(nullptr); }
        } building{*mFrame};
        mFrame->SetBuildingHolder(&holder);
        if (view->ShowCellInPage(column, row))
            if (std::unique_ptr<ZEBMainWindowDisplay> detail = mFrame->TakePendingSubDisplay())
                return detail;
        return hint();
    }
    case 2:
        return mFrame->CreateSubDisplay(2, holder);
    case 1: {
        CPTableSelectionItem item;
        if (selection->GetKind() != CPTableSelection::kCells || !selection->GetItem(1, item))
            return hint();
        SInt16 tableRow = 0, tableColumn = 0;
        view->TableCell(item.column, item.row, tableRow, tableColumn);
        const bool single = selection->CountItems() == 1;
        // Dates have no operations, the PDF column its own sub-display.
        if (tableColumn == kRelevesColumnFirst || tableColumn == kRelevesColumnLast ||
            (tableColumn == kRelevesColumnPdf && !single))
            return hint();
        if (tableColumn != kRelevesColumnPdf)
            return mFrame->CreateSubDisplay(1, holder);
        ZEBReleveItem statement{};
        CPFileSpec file;
        if (GetStatement(UInt32(tableRow), statement) && HasPdf(statement) && GetPdfFile(statement, file))
            return std::make_unique<ZEBMainWindowWebDisplay>(window, GetDocumentId(), 0, holder, *this, statement);
        // 100 pixels below the centre, closer in a pane too low for it to show.
        const SInt32 room = holder.GetHeight() / 2 - kButtonHeight - kButtonMargin;
        const SInt32 offset = std::min(kButtonOffset, std::max(kButtonLeastOffset, room));
        return std::make_unique<ZEBMainWindowMessageWithButtonSubDisplay>(
            window, GetDocumentId(), 0, holder, NoPdfText().Data(), kMessageStyle, kMessageOptions,
            LoadPdfButtonText().Data(), static_cast<ZEBMainWindowDisplay*>(this), static_cast<CPBroadcaster*>(this),
            kZEBLoadRelevePdfCommand, offset);
    }
    default:
        return hint();
    }
}

bool ZEBMainWindowCompteRelevesDisplay::AttachPdf(const ZEBReleveItem& item, const CPFileSpec& source)
{
    const bool attached = ZEBCompteReleves::AttachPdf(item, source);
    if (attached)
        SelectionChanged();
    return attached;
}

bool ZEBMainWindowCompteRelevesDisplay::DeletePdf(const ZEBReleveItem& item)
{
    const bool deleted = ZEBCompteReleves::DeletePdf(item);
    if (deleted)
        SelectionChanged();
    return deleted;
}

// --- The cell viewer -----------------------------------------------------------------------

void ZEBMainWindowCompteRelevesDisplay::OpenCellDetail(ZEBMainWindowTableView& view,
                                                       std::unique_ptr<ZEBDetailFilter> filter)
{
    if (auto* operations = dynamic_cast<ZEBCompteOperationFilter*>(filter.get())) {
        filter.release();
        ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter>(operations));
        return;
    }
    ZEBMainWindowCellViewer::OpenCellDetail(view, std::move(filter));
}

bool ZEBMainWindowCompteRelevesDisplay::OpenCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index)
{
    if (kind == 1)
        return ZEBMainWindowCellViewer::OpenCellGraph(view, kind, index);
    const UInt32 statement = FirstSelectedRow();
    if (statement == 0)
        return false;
    SInt16 column = 0, row = 0;
    ViewCell(statement, kRelevesColumnTotal, column, row);
    view.OpenCell(column, row, 0, 0);
    return false;
}

void ZEBMainWindowCompteRelevesDisplay::ShowCellDetail(ZEBMainWindowTableView& view,
                                                       std::unique_ptr<ZEBDetailFilter> filter)
{
    if (mFrame)
        mFrame->ShowCellDetail(view, std::move(filter));
}

bool ZEBMainWindowCompteRelevesDisplay::ShowCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index)
{
    return mFrame && mFrame->ShowCellGraph(view, kind, index);
}

// --- State ---------------------------------------------------------------------------------

void ZEBMainWindowCompteRelevesDisplay::InitState()
{
    mFrame->PlaceSplit();
    if (ZEBMainWindowTableView* view = GetPageTableView())
        view->Refresh();
    SelectionChanged();
}

void ZEBMainWindowCompteRelevesDisplay::RestoreState(ZEBDisplayState& state) { mFrame->RestoreState(state); }

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteRelevesDisplay::SaveDisplayState()
{
    return mFrame->SaveState(GetDocumentId(), GetPageId(), ZEBMainWindowCompteDisplay::GetDocument());
}

void ZEBMainWindowCompteRelevesDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountRelevesPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteRelevesDisplay>(request));
    });
}

void ZEBMainWindowCompteRelevesDisplay::Unregister() { ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountRelevesPage); }

void ZEBRegisterCompteRelevesPage() { ZEBMainWindowCompteRelevesDisplay::Register(); }
void ZEBUnregisterCompteRelevesPage() { ZEBMainWindowCompteRelevesDisplay::Unregister(); }
