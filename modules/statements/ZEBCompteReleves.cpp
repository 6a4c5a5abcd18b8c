#include "modules/statements/ZEBCompteReleves.h"

#include "modules/base/ZEBDevisesPopUpButton.h"

#include <algorithm>
#include <cstring>

#include "account/ZEBCompte.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBPrintStrips.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"
#include "ui/views/CPViewToolbarView.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "storage/CPResourceSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPServices.h"
#include "core/text/PString.h"
#include "ui/CPWindow.h"
#include "modules/statements/ZEBCompteRelevesTable.h"
#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"

namespace {

// "<number>.pdf", or false when the number cannot name a file.
bool PdfName(ConstStr255Param number, PString& out)
{
    if (!ZEBIsSafeReleveName(number))
        return false;
    out = PString(number, PString::FromUTF8(".pdf"));
    return true;
}

// The PDF pop-up: a pull-down titled "PDF" whose four items are validated as the
// commands they run.
class ZEBRelevesPdfButton : public CPPullDownButton {
public:
    ZEBRelevesPdfButton(CPCommandHandler* target, CPWindow* window, CPPaneContainer* container)
        : CPPullDownButton(kZEBRelevesPdfMenu, target, nullptr, kZEBRelevePdfMenuCommand, window, container, 2, 0, 6,
                           70, 22, 0)
    {
        SetText(PString("PDF"));
    }
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        const SInt16 n = SInt16(item - GetItemOffset());
        if (n < 1 || n > 4)
            return CPPullDownButton::ValidateItem(item, enabled, checked);
        return GetCommandState(CPCommand(kZEBLoadRelevePdfCommand + n - 1), enabled, checked);
    }
};

bool IsInside(const CPFileSpec& file, const CPFileSpec& folder)
{
    CPFileSpec parent;
    return CPGetParentFolder(file, parent) && CPEqualFileSpecs(parent, folder);
}

} // namespace

bool ZEBIsSafeReleveName(ConstStr255Param number)
{
    const UInt8 length = number[0];
    if (length == 0 || number[1] == '.')
        return false;
    for (int i = 1; i <= length; ++i) {
        const unsigned char c = number[i];
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

// --- Module -------------------------------------------------------------------------------

ZEBCompteReleves::ZEBCompteReleves(ZEBCompte& account, bool main)
    : ZEBCompteModule(account, kZEBRelevesModuleID), mMain(main), mModes(account.GetModes())
{
    if (mMain) {
        account.SetModule(ZEBCompteModuleKind::Releves, this);
        account.GetRelevesPrefs(mPrefs);
    }
    mModes.AttachListener(this);
    mTable = std::make_unique<ZEBCompteRelevesTable>(account, *this);
    mTopLeft = std::make_unique<ZEBCompteRelevesTopLeft>(*this);
    mColumns = std::make_unique<ZEBCompteRelevesColumns>(mTable.get(), *this);
    mRows = std::make_unique<ZEBCompteRelevesRows>(mTable.get(), *this);
}

ZEBCompteReleves::~ZEBCompteReleves()
{
    DeletePanes();
    SetTableView(nullptr);
    DetachFromBroadcaster(&mModes);
    mRows.reset();
    mColumns.reset();
    mTopLeft.reset();
    mTable.reset();
    if (mMain) {
        mAccount.SetRelevesPrefs(mPrefs);
        if (mAccount.GetModule(ZEBCompteModuleKind::Releves) == this)
            mAccount.SetModule(ZEBCompteModuleKind::Releves, nullptr);
    }
}

void ZEBCompteReleves::ShowStatements(CPWindow* window)
{
    // Opening refreshes the currency; the one kept in the preferences comes back after.
    const DeviseCode kept = mPrefs.devise;
    const bool own = !window && !GetWindow();
    Open(window);
    Rebuild();
    if (own && GetWindow()) {
        PString title;
        GetPrintTitle(title);
        GetWindow()->SetTitle(title);
        Rect area = GetWindow()->GetContainerRect();
        const SInt32 width = area.right - area.left, height = area.bottom - area.top;
        MakePanes(GetWindow(), GetWindow(), width > 0 ? width : kZEBModuleWindowMinWidth,
                  height > 0 ? height : kZEBModuleWindowMinHeight);
        GetWindow()->Show();
    }
    SetCurrency(kept != 0 ? kept : GetCurrency());
    if (CPTableView* view = LiveTableView()) {
        view->SetNbOfLines(1);
        view->FitAll();
    }
    SelectionChanged();
}

void ZEBCompteReleves::MakePanes(CPWindow* window, CPPaneContainer* container, SInt32 width, SInt32 height)
{
    DeletePanes();
    CPCommandHandler* target = static_cast<CPWindowOwner*>(this);
    mToolbar = std::make_unique<CPViewToolbarView>(window, container, 1, 0, 0, width, kToolbarHeight,
                                                   kCPFlexibleWidth | kCPFlexibleBottomMargin, false);
    mCurrencyControl = new ZEBDevisesPopUpButton(ZEBUserPreferences::GetCurrent(), target, nullptr,
                                                 kZEBRelevesCurrencyCommand, window, mToolbar.get(), 1, 0, 6, 200, 22, 0);
    mToolbar->AddPopUpButton(mCurrencyControl, kCPToolbarLeft);
    mPdfControl = new ZEBRelevesPdfButton(target, window, mToolbar.get());
    mToolbar->AddPullDownButton(mPdfControl, kCPToolbarLeft);
    mOwnTableView = std::make_unique<ZEBCompteRelevesTableView>(
        mTable.get(), mTopLeft.get(), mTable->GetColumnHeader(), mTable->GetRowHeader(), window, container, 2, 0,
        kToolbarHeight, width, height - kToolbarHeight, kCPFlexibleWidth | kCPFlexibleHeight);
    mOwnTableView->CreateSubViews();
    SetTableView(mOwnTableView.get());
}

void ZEBCompteReleves::DeletePanes()
{
    if (mTableView == mOwnTableView.get())
        SetTableView(nullptr);
    mOwnTableView.reset();
    mCurrencyControl = nullptr;
    mPdfControl = nullptr;
    mToolbar.reset();   // with its controls
}

void ZEBCompteReleves::SetTableView(CPTableView* view)
{
    if (mTableView && IsListeningTo(mTableView))
        DetachFromBroadcaster(mTableView);
    mTableView = view;
    if (view)
        view->AttachListener(this);
}

CPTableView* ZEBCompteReleves::LiveTableView()
{
    return mTableView && IsListeningTo(mTableView) ? mTableView : nullptr;
}

void ZEBCompteReleves::SetSelectedStatement(UInt32 row)
{
    mSelected = row;
    CPTableView* view = LiveTableView();
    if (!view)
        return;
    if (!view->GetSelection())
        view->SetSelection(view->NewSelection());
    CPTableSelection* selection = view->GetSelection();
    if (!selection)
        return;
    if (row == 0)
        selection->Clear();
    else if (view->GetOrientation() == 1)
        selection->SelectColumn(SInt16(row), 0);
    else
        selection->SelectRow(SInt16(row), 0);
}

UInt32 ZEBCompteReleves::GetSelectedStatement()
{
    CPTableView* view = LiveTableView();
    if (!view)
        return mSelected;
    CPTableSelection* selection = view->GetSelection();
    CPTableSelectionItem item;
    if (!selection || !selection->GetItem(1, item))
        return 0;
    // Statements are the table's rows: the view's columns once transposed.
    const bool transposed = view->GetOrientation() == 1;
    SInt16 row = 0;
    switch (selection->GetKind()) {
        case CPTableSelection::kRows: row = transposed ? 0 : item.row; break;
        case CPTableSelection::kColumns: row = transposed ? item.column : 0; break;
        case CPTableSelection::kCells: {
            SInt16 column = 0;
            view->TableCell(item.column, item.row, row, column);
            break;
        }
        default: break;
    }
    return row > 0 ? UInt32(mTable->MapRow(row)) : 0;
}

void ZEBCompteReleves::SelectionChanged()
{
    ZEBReleveItem item{};
    if (CPPopUpButton* control = GetPdfMenuControl())
        control->SetEnabled(SelectedItem(item));
}

// --- Currency ----------------------------------------------------------------------------

void ZEBCompteReleves::SetCurrency(DeviseCode code)
{
    mPrefs.devise = code;
    ZEBCompteModule::SetCurrency(code);
    ShowCurrency(code);
}

void ZEBCompteReleves::ShowCurrency(DeviseCode code)
{
    CPPopUpButton* control = GetCurrencyControl();
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!control || !group)
        return;
    ZEBFillCurrencyItems(*control, group);
    control->SetValue(group->GetCurrencies().GetCurrencyIndex(code));
}

void ZEBCompteReleves::ChooseCurrency()
{
    CPPopUpButton* control = GetCurrencyControl();
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!control || !group)
        return;
    if (const DeviseCode code = group->GetCurrencies().GetCurrencyCodeAt(SInt16(control->GetValue())))
        SetCurrency(code);
}

// --- Printing ----------------------------------------------------------------------------

SInt16 ZEBCompteReleves::ChoosePrintOrientation(const Rect& upright, const Rect& turned)
{
    CPTableView* view = LiveTableView();
    if (!view)
        return kCPPrintKeepOrientation;
    auto pages = [view](const Rect& page) {
        SInt16 across = 1, down = 1;
        bool acrossFirst = false;
        view->GetPrintPageCount(ZEBPrintBodyRect(page), across, down, acrossFirst);
        return SInt32(across) * down;
    };
    const SInt32 uprightPages = pages(upright), turnedPages = pages(turned);
    if (uprightPages == turnedPages)
        return kCPPrintKeepOrientation;
    return turnedPages < uprightPages ? kCPPrintLandscape : kCPPrintPortrait;
}

void ZEBCompteReleves::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = down = 1;
    acrossFirst = false;
    if (CPTableView* view = LiveTableView())
        view->GetPrintPageCount(ZEBPrintBodyRect(page), across, down, acrossFirst);
}

bool ZEBCompteReleves::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    PString title;
    GetPrintTitle(title);
    ZEBDrawPrintHeader(doc, page, env, header, title, nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    CPTableView* view = LiveTableView();
    return view ? view->PrintPage(doc, page, env, ZEBPrintBodyRect(rect)) : true;
}

bool ZEBCompteReleves::Counts(const Operation& op) { return op.status == kOpPointe && !op.fictive; }

ZEBReleveOpItem ZEBCompteReleves::ItemOf(const Operation& op)
{
    ZEBReleveOpItem item{};
    item.date = op.datePointe;
    ZEBCopyReleveNumber(item.number, op.releve);
    item.amount = op.montant;
    item.mode = op.mode;
    return item;
}

int ZEBCompteReleves::CompareItems(const ZEBReleveOpItem& a, const ZEBReleveOpItem& b)
{
    if (const SInt32 c = CPCompareDates(a.date, b.date, false))
        return c;
    if (const int c = CPCompareStrings(a.number, b.number))
        return c;
    return a.amount < b.amount ? -1 : a.amount > b.amount ? 1 : 0;
}


void ZEBCompteReleves::InsertOpItem(const ZEBReleveOpItem& item)
{
    UInt32 at = mItems.GetCount() + 1;
    for (UInt32 lo = 1, hi = mItems.GetCount() + 1; lo < hi;) {
        const UInt32 mid = (lo + hi) / 2;
        if (CompareItems(mItems.GetItem(mid), item) <= 0)
            lo = mid + 1;
        else
            hi = mid;
        at = lo;
    }
    if (mItems.GetCount() == 0)
        at = 1;
    mItems.InsertItemAt(at, item);
    mStale = true;
}

void ZEBCompteReleves::RemoveOpItem(const ZEBReleveOpItem& item)
{
    UInt32 lo = 1, hi = mItems.GetCount() + 1;
    while (lo < hi) {
        const UInt32 mid = (lo + hi) / 2;
        if (CompareItems(mItems.GetItem(mid), item) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo <= mItems.GetCount() && CompareItems(mItems.GetItem(lo), item) == 0)
        mItems.RemoveItemAt(lo);
    mStale = true;
}

void ZEBCompteReleves::OperationAdded(UInt32 id, const Operation& op)
{
    if (Counts(op))
        InsertOpItem(ItemOf(op));
    mStale = true;
    ZEBCompteModule::OperationAdded(id, op);
}

void ZEBCompteReleves::OperationModified(UInt32 id, const Operation& before, const Operation& after)
{
    if (Counts(before))
        RemoveOpItem(ItemOf(before));
    if (Counts(after))
        InsertOpItem(ItemOf(after));
    mStale = true;
    ZEBCompteModule::OperationModified(id, before, after);
}

void ZEBCompteReleves::OperationRemoved(UInt32 id, const Operation& op)
{
    if (Counts(op))
        RemoveOpItem(ItemOf(op));
    mStale = true;
    ZEBCompteModule::OperationRemoved(id, op);
}

void ZEBCompteReleves::Rebuild()
{
    mItems.RemoveAll();
    ZEBCompteModule::Rebuild();
    mStale = true;
    if (mTable)
        mTable->Changed();
}

void ZEBCompteReleves::ResetTotals()
{
    mStatements.RemoveAll();
    mSepares.RemoveAll();
    mStale = true;
    ZEBCompteModule::ResetTotals();
}

void ZEBCompteReleves::BuildStatements()
{
    if (!mStale)
        return;
    mStatements.RemoveAll();
    mSepares.RemoveAll();
    const double opening = mAccount.GetReport().pointe;
    if (mItems.GetCount() == 0) {
        ZEBReleveItem row{};
        ZEBCopyReleveNumber(row.number, CPGetIndString(440, 1));
        row.opening = row.closing = opening;
        mStatements.AddItem(row);
        mStale = false;
        return;
    }
    ZEBReleveItem row{};
    bool current = false;
    for (UInt32 i = 1; i <= mItems.GetCount(); ++i) {
        const ZEBReleveOpItem item = mItems.GetItem(i);
        if (current && CPEqualStrings(item.number, row.number, true)) {
            row.lastDate = item.date;
        } else {
            if (current)
                mStatements.AddItem(row);
            const double previous = current ? static_cast<double>(row.closing) : opening;
            row = ZEBReleveItem{};
            ZEBCopyReleveNumber(row.number, item.number);
            row.firstDate = row.lastDate = item.date;
            row.opening = row.closing = previous;
            current = true;
        }
        row.closing += item.amount;
        if (item.amount < 0)
            row.debits -= item.amount;
        else if (item.amount > 0)
            row.credits += item.amount;
        ++row.count;
        if (item.mode != 0 && mModes.Exists(item.mode)) {
            const UInt32 rowIndex = mStatements.GetCount() + 1;
            UInt32 at = mSepares.GetCount() + 1;
            bool found = false;
            for (UInt32 s = 1; s <= mSepares.GetCount(); ++s) {
                ZEBReleveSepareItem e = mSepares.GetItem(s);
                if (e.row == rowIndex && e.mode == item.mode) {
                    e.amount += item.amount;
                    mSepares.SetItem(s, e);
                    found = true;
                    break;
                }
                if (e.row > rowIndex || (e.row == rowIndex && e.mode > item.mode)) {
                    at = s;
                    break;
                }
            }
            if (!found)
                mSepares.InsertItemAt(at, ZEBReleveSepareItem{rowIndex, item.mode, item.amount});
        }
    }
    mStatements.AddItem(row);
    mStale = false;
}

UInt32 ZEBCompteReleves::CountStatements()
{
    BuildStatements();
    return mStatements.GetCount();
}

bool ZEBCompteReleves::GetStatement(UInt32 row, ZEBReleveItem& out)
{
    BuildStatements();
    if (row < 1 || row > mStatements.GetCount())
        return false;
    out = mStatements.GetItem(row);
    return true;
}

SInt16 ZEBCompteReleves::CountSeparateModes() { return mModes.Count(); }

ResID ZEBCompteReleves::GetSeparateModeId(SInt16 position)
{
    return position >= 1 && position <= mModes.Count() ? mModes.GetList().IdAt(position) : 0;
}

void ZEBCompteReleves::GetSeparateModeName(SInt16 position, StringPtr out)
{
    out[0] = 0;
    if (position >= 1 && position <= mModes.Count())
        mModes.GetList().NameAt(position, out);
}

bool ZEBCompteReleves::GetSeparateAmount(UInt32 row, SInt16 position, ZEBReleveSepareItem& out)
{
    BuildStatements();
    const ResID mode = GetSeparateModeId(position);
    if (mode == 0)
        return false;
    for (UInt32 s = 1; s <= mSepares.GetCount(); ++s) {
        const ZEBReleveSepareItem e = mSepares.GetItem(s);
        if (e.row == row && e.mode == mode) {
            out = e;
            return true;
        }
    }
    return false;
}

// --- PDFs ---------------------------------------------------------------------------------

bool ZEBCompteReleves::GetPdfFolder(CPFileSpec& out, bool create) { return mAccount.GetStatementsFolder(out, create); }

bool ZEBCompteReleves::PdfSpec(ConstStr255Param number, CPFileSpec& out, bool create)
{
    PString name;
    CPFileSpec folder;
    if (!PdfName(number, name) || !GetPdfFolder(folder, create))
        return false;
    try {
        CPMakeFileSpec(folder, name, out);
    } catch (...) {
        return false;
    }
    return IsInside(out, folder);
}

bool ZEBCompteReleves::GetPdfFile(const ZEBReleveItem& item, CPFileSpec& out)
{
    return PdfSpec(item.number, out, false) && CPFileExists(out);
}

bool ZEBCompteReleves::HasPdf(const ZEBReleveItem& item)
{
    CPFileSpec file;
    return GetPdfFile(item, file);
}

bool ZEBCompteReleves::OpenPdf(const ZEBReleveItem& item)
{
    CPFileSpec file;
    return GetPdfFile(item, file) && CPOpenFile(file);
}

bool ZEBCompteReleves::RevealPdf(const ZEBReleveItem& item)
{
    CPFileSpec file;
    if (!GetPdfFile(item, file))
        return false;
    CPRevealInFinder(file);
    return true;
}

bool ZEBCompteReleves::RenamePdf(const ZEBReleveItem& item, ConstStr255Param newNumber)
{
    try {
        CPFileSpec file, target;
        PString name;
        if (!GetPdfFile(item, file) || !PdfName(newNumber, name) || !PdfSpec(newNumber, target, false))
            return false;
        return CPRenameFile(file, name);
    } catch (...) {
        return false;
    }
}

bool ZEBCompteReleves::DeletePdf(const ZEBReleveItem& item)
{
    CPFileSpec file;
    const bool deleted = GetPdfFile(item, file) && CPDeleteFile(file);
    RefreshTableView();
    return deleted;
}

void ZEBCompteReleves::RefreshTableView()
{
    if (CPTableView* view = LiveTableView())
        view->Refresh();
}

bool ZEBCompteReleves::AttachPdf(const ZEBReleveItem& item, const CPFileSpec& source)
{
    CPFileSpec target, folder;
    PString name;
    if (!PdfName(item.number, name) || !PdfSpec(item.number, target, true) || !GetPdfFolder(folder, true))
        return false;
    if (CPFileExists(target)) {
        CPAlert(PString::FromUTF8("Ce relevé a déjà un fichier PDF."));
        return false;
    }
    const bool copied = CPCopyFile(source, folder, name);
    RefreshTableView();
    return copied;
}

// --- Commands -----------------------------------------------------------------------------

bool ZEBCompteReleves::SelectedItem(ZEBReleveItem& out)
{
    const UInt32 row = GetSelectedStatement();
    return row != 0 && GetStatement(row, out);
}

bool ZEBCompteReleves::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    ZEBReleveItem item{};
    switch (command) {
        case kZEBRenameReleveCommand:
        case kZEBRelevePdfMenuCommand:
            enabled = SelectedItem(item);
            return true;
        case kZEBLoadRelevePdfCommand:
            enabled = SelectedItem(item) && ZEBIsSafeReleveName(item.number);
            return true;
        case kZEBShowRelevePdfCommand:
        case kZEBOpenRelevePdfCommand:
        case kZEBDeleteRelevePdfCommand:
            enabled = SelectedItem(item) && HasPdf(item);
            return true;
        case kZEBReleveModesCommand:
        case kZEBShowRelevePdfFolderCommand:
        case kZEBRelevesCurrencyCommand:
            enabled = true;
            return true;
        case kZEBRelevesPageCommand:
            // The page shown is this one.
            enabled = true;
            marked = true;
            return true;
        default:
            if (CPTableView* view = LiveTableView())
                if (view->GetCommandState(command, enabled, marked))
                    return true;
            return ZEBCompteModule::GetCommandState(command, enabled, marked);
    }
}

bool ZEBCompteReleves::RunCommand(CPCommand command)
{
    ZEBReleveItem item{};
    switch (command) {
        case kZEBRenameReleveCommand:
            RenameSelected();
            return true;
        case kZEBLoadRelevePdfCommand:
            LoadPdf();
            return true;
        case kZEBShowRelevePdfCommand:
            if (SelectedItem(item))
                RevealPdf(item);
            return true;
        case kZEBOpenRelevePdfCommand:
            if (SelectedItem(item))
                OpenPdf(item);
            return true;
        case kZEBDeleteRelevePdfCommand:
            DeleteSelectedPdf();
            return true;
        case kZEBShowRelevePdfFolderCommand:
            ShowPdfFolder();
            return true;
        case kZEBRelevePdfMenuCommand:
            PdfMenu();
            return true;
        case kZEBRelevesCurrencyCommand:
            ChooseCurrency();
            return true;
        case kZEBReleveModesCommand:
            // Then on along the command chain, as not handled here.
            EditPaymentModes();
            return ZEBCompteModule::RunCommand(command);
        case kZEBRelevesPageCommand:
            return true;
        default: {
            bool enabled = false, marked = false;
            if (CPTableView* view = LiveTableView())
                if (view->GetCommandState(command, enabled, marked))
                    return view->RunCommand(command);
            return ZEBCompteModule::RunCommand(command);
        }
    }
}

void ZEBCompteReleves::PdfMenu()
{
    CPPopUpButton* control = GetPdfMenuControl();
    if (!control)
        return;
    const SInt32 item = control->GetValue();
    if (item >= 1 && item <= 4) {
        const CPCommand command = CPCommand(kZEBLoadRelevePdfCommand + item - 1);
        bool enabled = false, marked = false;
        if (GetCommandState(command, enabled, marked) && enabled)
            RunCommand(command);
    }
}

void ZEBCompteReleves::EditPaymentModes() { mAccount.SetPreferencesTab(7); }

void ZEBCompteReleves::RenameSelected()
{
    ZEBReleveItem item{};
    if (!SelectedItem(item))
        return;
    PString number(item.number);
    if (!CPAskTextFromList(353, 84, number))
        return;
    PostAction(new ZEBCompteRelevesSetAction(*this, item, number));
}

void ZEBCompteReleves::LoadPdf()
{
    ZEBReleveItem item{};
    if (!SelectedItem(item))
        return;
    const OSType pdf = 'PDF ';
    CPFileSpec source;
    if (CPChooseFileToSelect(PString::FromUTF8("Select"), nullptr, &pdf, 1, 0, source))
        AttachPdf(item, source);
}

void ZEBCompteReleves::DeleteSelectedPdf()
{
    ZEBReleveItem item{};
    if (SelectedItem(item) && HasPdf(item) &&
        CPAskYesNo(PString::FromUTF8("Confirmez-vous la suppression du relevé PDF ?")))
        DeletePdf(item);
}

void ZEBCompteReleves::ShowPdfFolder()
{
    CPFileSpec folder;
    if (GetPdfFolder(folder, true))
        CPOpenFolder(folder);
}

void ZEBCompteReleves::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (mTableView && broadcaster == static_cast<CPBroadcaster*>(mTableView)) {
        if (kind == kCPTableViewMessage && code == kCPTableViewSelection)
            SelectionChanged();
        return;
    }
    if (broadcaster == &mModes) {
        if (code == 1 || code == 3 || code == 4 || code == 8)
            mStale = true;
        if (code == 1 || code == 3 || code == 4 || code == 8 || code == 5 || code == 6 || code == 11 || code == 12)
            mTable->HeaderChanged(mColumns.get());
        return;
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
    if (broadcaster == &mAccount && kind == kZEBCompteMessage) {
        if (code == 6 || code == 7 || code == 8)
            mTable->HeaderChanged(mRows.get());
        else if (code == 12)
            mTable->Changed();
    }
}

// --- Rename -------------------------------------------------------------------------------

ZEBCompteRelevesSetAction::ZEBCompteRelevesSetAction(ZEBCompteReleves& module, const ZEBReleveItem& item,
                                                     ConstStr255Param newNumber)
    : ZEBCompteAction(411, 2, 411, 1, module.GetCompte()), mModule(module), mItem(item)
{
    ZEBCopyReleveNumber(mOther, newNumber);
}

void ZEBCompteRelevesSetAction::Exchange()
{
    Releve keep;
    std::memcpy(keep, mItem.number, sizeof keep);
    std::memcpy(mItem.number, mOther, sizeof keep);
    std::memcpy(mOther, keep, sizeof keep);
}

bool ZEBCompteRelevesSetAction::Do()
{
    ZEBCompte& account = GetCompte();
    bool changed = false;
    account.BeginChanges();
    try {
        Operation op;
        UInt32 id = 0;
        std::vector<UInt32> ids;
        for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
            if (!op.header.deleted && op.status == kOpPointe && CPEqualStrings(op.releve, mItem.number, true) &&
                CPCompareDates(op.datePointe, mItem.firstDate, false) >= 0 &&
                CPCompareDates(op.datePointe, mItem.lastDate, false) <= 0)
                ids.push_back(id);
        for (UInt32 opId : ids) {
            account.GetOperation(opId, op);
            ZEBCopyReleveNumber(op.releve, mOther);
            ModifyOperation(opId, op, true);
            changed = true;
        }
    } catch (...) {
        account.EndChanges();
        throw;
    }
    account.EndChanges();
    // The PDF follows only a rename that changed something.
    if (changed)
        mModule.RenamePdf(mItem, mOther);
    Exchange();
    return changed;
}

bool ZEBCompteRelevesSetAction::Undo()
{
    mModule.RenamePdf(mItem, mOther);
    Exchange();
    return ZEBCompteAction::Undo();
}

bool ZEBCompteRelevesSetAction::Redo()
{
    mModule.RenamePdf(mItem, mOther);
    Exchange();
    return ZEBCompteAction::Redo();
}
