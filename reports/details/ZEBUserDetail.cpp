#include "reports/details/ZEBUserDetail.h"

#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBWindow.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "ui/tables/ZEBTableView.h"
#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "core/CPException.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserOpSelectionsSet.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/details/ZEBDetailSupport.h"
#include "reports/details/ZEBUserSelectionDetailFilter.h"
#include "storage/CPRecordChooser.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPView.h"

// --- Grid --------------------------------------------------------------------------------

void ZEBUserDetailTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    ZEBUserPreferences* group = mDetail.GetGroup();
    decimals = group ? group->GetDecimals() : 2;
    grouping = group ? group->GetThousandsSeparator() : true;
}

double ZEBUserDetailTable::GetCellValue(SInt16 row, SInt16 column, SInt16, CPRGBColor&, UInt8&, UInt8&)
{
    const auto& rows = mDetail.GetRows();
    if (row < 1 || size_t(row) > rows.size())
        return 0;
    if (column == kUserDetailColumnMontant)
        return rows[size_t(row) - 1].amount;
    if (column == kUserDetailColumnCumul)
        return rows[size_t(row) - 1].cumul;
    return 0;
}

void ZEBUserDetailTable::GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                     UInt8& style, UInt8& alignment)
{
    text[0] = 0;
    const auto& rows = mDetail.GetRows();
    if (row < 1 || size_t(row) > rows.size() || line != 1)
        return;
    const ZEBUserDetailRow& r = rows[size_t(row) - 1];
    switch (column) {
    case kUserDetailColumnDate: CPDateToString(r.date, text); return;
    case kUserDetailColumnLibelle: r.libelle.CopyTo(text); return;
    case kUserDetailColumnCategorie: r.categorie.CopyTo(text); return;
    default: {
        const double value = GetCellValue(row, column, line, colour, style, alignment);
        SInt16 decimals = 2;
        bool grouping = true;
        GetNumberFormat(decimals, grouping);
        CPAmountToString(text, decimals, grouping, value);
        alignment = kCPAlignRight;
        if (column == kUserDetailColumnCumul)
            style = kCPStyleBold;
    }
    }
}

void ZEBUserDetailTable::GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor&, UInt8& style,
                                         UInt8& alignment)
{
    text[0] = 0;
    if (column != kUserDetailColumnMontant || line != 1)
        return;
    SInt16 decimals = 2;
    bool grouping = true;
    GetNumberFormat(decimals, grouping);
    CPAmountToString(text, decimals, grouping, mDetail.GetTotal());
    style = kCPStyleBold;
    alignment = kCPAlignRight;
}

SInt16 ZEBUserDetailColumns::GetEntryCount()
{
    return mDetail.ShowsCumul() ? kUserDetailColumnCumul : kUserDetailColumnMontant;
}

void ZEBUserDetailColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    static const char* const kTitles[] = {"", "Date", "Libellé", "Catégorie", "Montant", "Cumul"};
    if (index >= 1 && index <= GetEntryCount()) {
        PString::FromUTF8(kTitles[index]).CopyTo(text);
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

SInt16 ZEBUserDetailRows::GetEntryCount() { return SInt16(std::min<size_t>(mDetail.GetRows().size(), 32000)); }

void ZEBUserDetailRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const auto& rows = mDetail.GetRows();
    if (index >= 1 && size_t(index) <= rows.size() && index <= GetEntryCount()) {
        rows[size_t(index) - 1].account.CopyTo(text);
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

// --- The window --------------------------------------------------------------------------

ZEBUserDetail::ZEBUserDetail(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter)
    : ZEBUserReport(group, UInt8(filter ? filter->GetModule() : 2), kZEBModuleWindowID), mFilter(std::move(filter)),
      mHeader(*this), mTable(*this), mTopLeft(this), mColumns(&mTable, *this), mRowHeader(&mTable, *this)
{
    Fill();
}

ZEBUserDetail::~ZEBUserDetail()
{
    CloseViews();
    CloseOwnWindow();
}

void ZEBUserDetail::Fill()
{
    if (mFilter)
        mFilter->Collect(mRows);
    else
        mRows.clear();
    ShowRows();
}

void ZEBUserDetail::ShowRows()
{
    ZEBUserPreferences* group = GetGroup();
    if (group && mDisplayCurrency != 0 && group->FindCurrency(mDisplayCurrency) != 1)
        for (ZEBUserDetailRow& row : mRows) {
            row.amount = group->ConvertFromReferenceCurrency(mDisplayCurrency, row.amount);
            row.cumul = group->ConvertFromReferenceCurrency(mDisplayCurrency, row.cumul);
        }
    mTable.Changed();
    RefreshViews();
}

void ZEBUserDetail::SetDisplayCurrency(DeviseCode code)
{
    mDisplayCurrency = code;
    Fill();
}

ZEBUserDetail* ZEBUserDetail::OpenFromTresor(ZEBUserPreferences* group, SInt16,
                                             std::unique_ptr<ZEBUserDetailFilter> filter, DeviseCode currency)
{
    if (!group || !filter) {
        CPGetServices().Beep();
        return nullptr;
    }
    auto* detail = new ZEBUserDetail(group, std::move(filter));   // the group's dependant
    detail->SetDisplayCurrency(currency);
    PString title;
    detail->GetTitle(title);
    detail->OpenOwnWindow(title, kZEBModuleWindowID);
    return detail;
}

double ZEBUserDetail::GetTotal() const
{
    double total = 0;
    for (const ZEBUserDetailRow& row : mRows)
        total += row.amount;
    return total;
}

void ZEBUserDetail::GetTitle(PString& title)
{
    if (mFilter)
        mFilter->GetDescription(title);
    else
        title = PString(408, 12);
}

PString ZEBUserDetail::GetPeriodText()
{
    // The strip names what the detail lists.
    PString title;
    GetTitle(title);
    return title;
}

bool ZEBUserDetail::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (mList && GetDetailCommandState(command, enabled, marked))
        return true;
    if (CPTableView* view = GetTableView(); view && view->GetCommandState(command, enabled, marked))
        return true;
    return ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserDetail::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (mList && GetDetailCommandState(command, enabled, marked))
        return RunDetailCommand(command);
    if (CPTableView* view = GetTableView(); view && view->RunCommand(command))
        return true;
    return ZEBUserModule::RunCommand(command);
}

ZEBUserDetail* ZEBUserDetail::Open(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter)
{
    if (!group || !filter) {
        CPGetServices().Beep();
        return nullptr;
    }
    auto* detail = new ZEBUserDetail(group, std::move(filter));   // the group's dependant
    PString title;
    detail->GetTitle(title);
    detail->OpenOwnWindow(title, kZEBModuleWindowID);
    return detail;
}

void ZEBUserDetail::InstallDetailMaker()
{
    ZEBTableView::SetDetailMaker([](ZEBTableView&, std::unique_ptr<ZEBDetailFilter> filter, const ZEBDetailRequest&) {
        if (auto* account = dynamic_cast<ZEBCompteOperationFilter*>(filter.get())) {
            filter.release();   // an account's figure: the account's detail window
            ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter>(account));
            return;
        }
        auto* own = dynamic_cast<ZEBUserDetailFilter*>(filter.get());
        if (!own) {
            CPGetServices().Beep();
            return;
        }
        filter.release();
        Open(own->GetGroup(), std::unique_ptr<ZEBUserDetailFilter>(own));
    });
    ZEBUserPreferences::DetailOpener() = [](ZEBUserPreferences& group, bool find) { OpenGlobal(group, find); };
}

ZEBUserDetail* ZEBUserDetail::OpenGlobal(ZEBUserPreferences& group, bool find)
{
    const PString title(407, find ? 8 : 7);
    ZEBSelectionMask criteria;
    if (!ChooseCriteria(group, title, criteria))
        return nullptr;
    ZEBUserDetail* detail = OpenOn(&group, find ? kZEBFindPageValues : kZEBDetailPageValues, &criteria);
    if (detail)
        detail->SetCriteriaTitle(title);
    return detail;
}

ZEBUserDetail* ZEBUserDetail::OpenOn(ZEBUserPreferences* group, const ZEBDetailFilterValues& values,
                                     const ZEBSelectionMask* criteria)
{
    ZEBUserDetail* detail = Open(group, std::make_unique<ZEBUserSelectionDetailFilter>(group, values, criteria));
    if (!detail)
        return nullptr;
    detail->SetSearchValues(values);
    if (criteria) {
        detail->mCriteria.Copy(*criteria);
        detail->mHasCriteria = true;
    }
    return detail;
}

// --- In a page ---------------------------------------------------------------------------


void ZEBUserDetailHeader::Define(bool runningTotal) { ZEBDefineDetailColumns(*this, true, runningTotal); }

CPListView* ZEBUserDetailHeader::GetListView() { return mDetail.GetListView(); }

ZEBUserDetailListView::ZEBUserDetailListView(ZEBUserDetail& detail, CPWindow* window, CPPaneContainer* container,
                                             SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                             UInt32 autoresize, CPListHeader* header)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, header), mDetail(detail)
{
    SetFocusRing(false);
}

void ZEBUserDetailListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    const auto& rows = mDetail.GetRows();
    if (line < 1 || size_t(line) > rows.size())
        return;
    const ZEBUserDetailRow& row = rows[size_t(line) - 1];
    if (id == kZEBDetailColumnCompte)
        text = row.account.ToPString();
    else
        ZEBDetailCellText(id, row.date, row.libelle.ToPString(), row.categorie.ToPString(), row.amount, row.cumul,
                          text);
}

bool ZEBUserDetailListView::HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers)
{
    if (kind == kCPListDoubleClick && row >= 0) {
        SelectOneLine(row);
        mDetail.RunCommand(9000);
        return true;
    }
    return CPListWithHeaderView::HandleLineClick(row, where, kind, modifiers);
}

void ZEBUserDetail::OpenIn(CPWindow* window, CPPaneContainer* container, CPPaneContainer* statusView)
{
    CloseViews();
    mHeader.Define(ShowsCumul());
    SInt32 width = 0, listHeight = 0;
    mViews.Make(window, container, statusView, width, listHeight);
    mList = std::make_unique<ZEBUserDetailListView>(*this, window, container, 4, 0, 0, width, listHeight,
                                                    kCPFlexibleWidth | kCPFlexibleHeight, &mHeader);
    RefreshViews();
}

void ZEBUserDetail::CloseViews()
{
    if (mList && mList->GetParent())
        mList->GetParent()->RemovePane(mList.get());
    mList.reset();
    mViews.Clear();
}

void ZEBUserDetail::RefreshViews()
{
    if (mList) {
        mList->SetLineCount(SInt32(mRows.size()));
        mList->LinesChanged();
    }
    mViews.Refresh(GetTotal(), mRows.size(), mShowTotals);
}

PString ZEBUserDetail::GetTotalsText() const { return ZEBDetailTotalsText(GetTotal()); }

PString ZEBUserDetail::GetStatusText() const { return ZEBDetailStatusText(mRows.size()); }

bool ZEBUserDetail::EditCriteria(const PString& title)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return false;
    ZEBSelectionMask working;
    if (mHasCriteria)
        working.Copy(mCriteria);
    if (!ChooseCriteria(*group, title, working))
        return false;
    SearchWith(working);
    return true;
}

bool ZEBUserDetail::ChooseCriteria(ZEBUserPreferences& group, const PString& title, ZEBSelectionMask& mask)
{
    if (CPOptionKeyDown())
        return ZEBChooseSavedSelection(group.GetSelections(), title, mask);
    PString name = title;
    return ZEBEditUserSelectionMask(&group, name.Data(), mask, kZEBMaskKindSelection);
}

void ZEBUserDetail::SearchWith(const ZEBSelectionMask& criteria)
{
    mCriteria.Copy(criteria);
    mHasCriteria = true;
    mFilter = std::make_unique<ZEBUserSelectionDetailFilter>(GetGroup(), mValues, &mCriteria);
    mHeader.Define(ShowsCumul());
    Fill();
}

void ZEBUserDetail::OpenNewWindow() { OpenOn(GetGroup(), mValues, mHasCriteria ? &mCriteria : nullptr); }

std::vector<ZEBUserDetailLineKey> ZEBUserDetail::GetItemKeys() const
{
    std::vector<ZEBUserDetailLineKey> keys;
    for (const ZEBUserDetailRow& row : mRows)
        keys.push_back({row.position, row.operation, row.part});
    return keys;
}

void ZEBUserDetail::SetItemKeys(const std::vector<ZEBUserDetailLineKey>& keys)
{
    if (mFilter)
        mFilter->CollectLines(keys, mRows);
    else
        mRows.clear();
    ShowRows();
}

ZEBCompte* ZEBUserDetail::AccountOfLine(SInt32 line) const
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || line < 0 || size_t(line) >= mRows.size())
        return nullptr;
    ZEBGroupAccount* account = nullptr;
    if (!group->GetAccounts().FindOpenAccount(mRows[size_t(line)].position, account, false) || !account)
        return nullptr;
    return dynamic_cast<ZEBCompte*>(account);
}

bool ZEBUserDetail::OperationOfLine(SInt32 line, ZEBCompte*& account, UInt32& operationId) const
{
    account = AccountOfLine(line);
    Operation op;
    return account && CPFalseOnFailure([&] {
               return account->FindOperationByDataID(DataID(mRows[size_t(line)].operation), op, operationId) &&
                      !op.header.deleted;
           });
}

bool ZEBUserDetail::SelectedLine(SInt32& line) const
{
    return mList && mList->GetFirstSelected(line) && line >= 0 && size_t(line) < mRows.size();
}

std::vector<ZEBNoteOwner> ZEBUserDetail::SelectedOwners(ZEBCompte*& account) const
{
    std::vector<ZEBNoteOwner> owners;
    SInt32 first = 0;
    account = SelectedLine(first) ? AccountOfLine(first) : nullptr;
    if (!account)
        return owners;
    SInt32 line = 0;
    for (bool more = mList->GetFirstSelected(line); more; more = mList->GetNextSelected(++line)) {
        ZEBCompte* owner = nullptr;
        UInt32 id = 0;
        if (size_t(line) < mRows.size() && OperationOfLine(line, owner, id) && owner == account)
            owners.push_back(ZEBNoteOwner{id, 0});
    }
    return owners;
}

void ZEBUserDetail::ShowOperationInList(ZEBCompte&, UInt32) {}

bool ZEBUserDetail::GetDetailCommandState(CPCommand command, bool& enabled, bool& marked)
{
    SInt32 line = 0;
    switch (command) {
    case 4400:
    case 4401:
    case 9002:
    case 9200: enabled = true; return true;
    case 9003: enabled = mFindText.GetLength() > 0 && !mRows.empty(); return true;
    case 9004:
        enabled = true;
        marked = mShowTotals;
        return true;
    case 9000:
    case 9001:
    case 9011:
    case 9012:
    case 13: enabled = SelectedLine(line) && AccountOfLine(line) != nullptr; return true;
    case 16:
    case 501: enabled = !mRows.empty(); return true;
    default: return false;
    }
}

bool ZEBUserDetail::RunDetailCommand(CPCommand command)
{
    SInt32 line = 0;
    UInt32 id = 0;
    ZEBCompte* account = nullptr;
    switch (command) {
    case 4400: EditCriteria(mCriteriaTitle.GetLength() ? mCriteriaTitle : PString(408, 12)); return true;
    case 4401: OpenNewWindow(); return true;
    case 9002: FindLabel(false); return true;
    case 9003: FindLabel(true); return true;
    case 9004:
        mShowTotals = !mShowTotals;
        RefreshViews();
        return true;
    case 9000:
        if (SelectedLine(line) && OperationOfLine(line, account, id))
            PostAction(new ZEBCompteEditOperationAction(*account, id, nullptr));
        return true;
    case 9001:
        // A sub-operation's line shows its operation.
        if (SelectedLine(line) && OperationOfLine(line, account, id))
            ShowOperationInList(*account, id);
        return true;
    case 9012: {
        const SInt32 item = ZEBTakePullDownChoice(GetNotesPullDown());
        const std::vector<ZEBNoteOwner> owners = SelectedOwners(account);
        if (account)
            ZEBRunDetailNoteChoice(*account, owners, item);
        return true;
    }
    case 9011: {
        const SInt32 item = ZEBTakePullDownChoice(GetAttachmentsPullDown());
        const std::vector<ZEBNoteOwner> owners = SelectedOwners(account);
        if (account)
            ZEBRunDetailEnclosureChoice(*account, owners, item);
        return true;
    }
    case 9200:
        if (auto* popUp = dynamic_cast<ZEBDevisesPopUpButton*>(GetCurrencyPopUp()))
            if (const DeviseCode code = popUp->GetChosenCurrency())
                SetDisplayCurrency(code);
        return true;
    case 13:
        mList->CopySelectedLines();
        return true;
    case 16:
        mList->SelectAllLines(true);
        return true;
    case 501:
        mList->SelectAllLines(true);
        mList->CopySelectedLines();
        return true;
    default: return false;
    }
}

void ZEBUserDetail::FindLabel(bool next)
{
    if (!next && !ZEBAskDetailFindText(mFindText))
        return;
    if (!mList)
        return;
    SInt32 start = -1;
    if (next)
        mList->GetFirstSelected(start);
    const SInt32 line = ZEBFindDetailLine(
        mRows.size(), [&](size_t i) { return mRows[i].libelle.Data(); }, start, mFindText);
    if (line < 0) {
        CPBeep();
        return;
    }
    mList->SelectOneLine(line);
    mList->ShowSelection();
}
