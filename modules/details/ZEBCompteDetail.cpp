#include "modules/details/ZEBCompteDetail.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteForecast.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/details/ZEBDetailSupport.h"
#include "records/ZEBSelectionMask.h"
#include "storage/CPRecordChooser.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPView.h"

// --- Columns and list --------------------------------------------------------------------

void ZEBCompteDetailHeader::Define(bool runningTotal) { ZEBDefineDetailColumns(*this, false, runningTotal); }

CPListView* ZEBCompteDetailHeader::GetListView() { return mDetail.GetListView(); }

ZEBCompteDetailListView::ZEBCompteDetailListView(ZEBCompteDetail& detail, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize, CPListHeader* header)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, header), mDetail(detail)
{
    SetFocusRing(false);
}

void ZEBCompteDetailListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    const auto& items = mDetail.GetItems();
    if (line < 1 || size_t(line) > items.size())
        return;
    const ZEBCompteDetailItem& item = items[size_t(line) - 1];
    ZEBDetailCellText(id, item.date, item.libelle, item.categorie, item.amount, item.cumul, text);
}

bool ZEBCompteDetailListView::HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers)
{
    // A double click opens the operation, as in the operations list.
    if (kind == kCPListDoubleClick && row >= 0) {
        SelectOneLine(row);
        mDetail.RunCommand(kZEBDetailEditCommand);
        return true;
    }
    return CPListWithHeaderView::HandleLineClick(row, where, kind, modifiers);
}

// --- The module ------------------------------------------------------------------------------

ZEBCompteDetail::ZEBCompteDetail(ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter,
                                 DeviseCode currency, DeviseCode accountCurrency, SInt16 kind, SInt16 flag)
    : ZEBCompteModule(account, kZEBDetailModuleID), mFilter(std::move(filter)), mAccountCurrency(accountCurrency),
      mDetailKind(kind), mFlag(flag), mHeader(*this)
{
    ZEBModule::SetCurrency(currency);
    mHeader.Define(ShowsRunningTotal());
    // The lines follow the account's changes from the start.
    mAccount.AttachListener(this, true);
    if (CPResourceSet* autos = mAccount.GetOpAutos())
        autos->AttachListener(this);
    if (CPResourceSet* simulations = mAccount.GetSimulations())
        simulations->AttachListener(this);
    Fill();
}

ZEBCompteDetail::~ZEBCompteDetail() { CloseViews(); }

ZEBCompteDetail* ZEBCompteDetail::Open(ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter,
                                       SInt16 kind, SInt16 flag)
{
    if (!filter)
        return nullptr;
    const DeviseCode currency = account.GetCurrency();
    auto* detail = new ZEBCompteDetail(account, std::move(filter), currency, currency, kind, flag);
    detail->OpenWindow(nullptr);
    detail->AttachToGroup();
    detail->mOwnWindow = true;
    if (CPWindow* window = detail->GetWindow()) {
        PString title;
        detail->GetTitle(title);
        window->SetTitle(title.Data());
        detail->OpenIn(window, nullptr, nullptr);
        window->Show();
    }
    return detail;
}

void ZEBCompteDetail::OpenIn(CPWindow* window, CPPaneContainer* container, CPPaneContainer* statusView)
{
    CloseViews();
    SInt32 width = 0, listHeight = 0;
    mViews.Make(window, container, statusView, width, listHeight);
    mList = std::make_unique<ZEBCompteDetailListView>(*this, window, container, 4, 0, 0, width, listHeight,
                                                      kCPFlexibleWidth | kCPFlexibleHeight, &mHeader);
    RefreshViews();
}

void ZEBCompteDetail::CloseViews()
{
    if (mList && mList->GetParent())
        mList->GetParent()->RemovePane(mList.get());
    mList.reset();
    mViews.Clear();
}

// --- Search -----------------------------------------------------------------------------------

bool ZEBCompteDetail::EditCriteria()
{
    ZEBSelectionMask working;
    if (mHasCriteria)
        working.Copy(mCriteria);
    if (CPOptionKeyDown()) {
        if (!ZEBChooseSavedSelection(dynamic_cast<ZEBCompteSelectionsSet*>(mAccount.GetSelections()), PString(408, 12),
                                     working))
            return false;
    } else {
        PString name(408, 12);
        if (!ZEBEditCompteSelectionMask(&mAccount, name.Data(), working, kZEBMaskKindSelection))
            return false;
    }
    SearchWith(working);
    return true;
}

void ZEBCompteDetail::SearchWith(const ZEBSelectionMask& criteria)
{
    mCriteria.Copy(criteria);
    mHasCriteria = true;
    mFilter = std::make_unique<ZEBCompteMaskDetailFilter>(mAccount, mCriteria);
    mFilter->SetShowRunningTotal(mRunningTotalOption);
    mHeader.Define(ShowsRunningTotal());
    Fill();
}

void ZEBCompteDetail::OpenNewWindow()
{
    std::unique_ptr<ZEBCompteOperationFilter> filter;
    if (mHasCriteria)
        filter = std::make_unique<ZEBCompteMaskDetailFilter>(mAccount, mCriteria);
    else
        filter = std::make_unique<ZEBCompteMaskDetailFilter>(mAccount, ZEBSelectionMask());
    filter->SetShowRunningTotal(mRunningTotalOption);
    ZEBCompteDetail* detail = Open(mAccount, std::move(filter), mDetailKind, mFlag);
    if (detail && mHasCriteria) {
        detail->mCriteria.Copy(mCriteria);
        detail->mHasCriteria = true;
    } else if (detail) {
        // New, empty criteria: nothing searched yet.
        detail->mFilter.reset();
        detail->Fill();
    }
}

// --- Items -------------------------------------------------------------------------------------

void ZEBCompteDetail::Fill()
{
    std::vector<UInt32> ids;
    if (mFilter)
        CPFalseOnFailure([&] {
            mFilter->Collect(ids);
            return true;
        });
    SetItemIds(ids);
}

void ZEBCompteDetail::SetItemIds(const std::vector<UInt32>& ids)
{
    mItems.clear();
    for (UInt32 id : ids) {
        Operation op;
        if (!CPFalseOnFailure([&] {
                mAccount.GetOperation(id, op);
                return true;
            }) ||
            op.header.deleted)
            continue;   // gone since
        ZEBCompteDetailItem item;
        item.operation = id;
        item.date = op.date;
        item.libelle = PString(op.libelle);
        Str255 name = {};
        if (op.categorie != 0 && mAccount.GetRecordName(mAccount.GetCategories(), op.categorie, name))
            item.categorie = PString(name);
        item.amount = ConvertFromAccount(mAccount, op.montant);
        mItems.push_back(item);
    }
    std::vector<ZEBTresorForecastItem> forecast;
    if (mFilter)
        CPFalseOnFailure([&] {
            mFilter->CollectForecast(forecast);
            return true;
        });
    for (const ZEBTresorForecastItem& occurrence : forecast) {
        ZEBCompteDetailItem item;
        item.forecast = true;
        item.date = occurrence.date;
        item.libelle = ZEBCompteForecast::Label(mAccount, occurrence);
        Str255 name = {};
        if (const ResID category = ZEBCompteForecast::Category(mAccount, occurrence))
            if (mAccount.GetRecordName(mAccount.GetCategories(), category, name))
                item.categorie = PString(name);
        item.amount = ConvertFromAccount(mAccount, occurrence.amount);
        mItems.push_back(item);
    }
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const ZEBCompteDetailItem& a, const ZEBCompteDetailItem& b) { return a.date < b.date; });
    double cumul = 0;
    for (ZEBCompteDetailItem& item : mItems) {
        cumul += item.amount;
        item.cumul = cumul;
    }
    RefreshViews();
}

std::vector<UInt32> ZEBCompteDetail::GetItemIds() const
{
    std::vector<UInt32> ids;
    for (const ZEBCompteDetailItem& item : mItems)
        if (!item.forecast)
            ids.push_back(item.operation);
    return ids;
}

double ZEBCompteDetail::GetTotal() const { return mItems.empty() ? 0 : mItems.back().cumul; }

PString ZEBCompteDetail::GetTotalsText() const { return ZEBDetailTotalsText(GetTotal()); }

PString ZEBCompteDetail::GetStatusText() const { return ZEBDetailStatusText(mItems.size()); }

void ZEBCompteDetail::RefreshViews()
{
    if (mList) {
        mList->SetLineCount(SInt32(mItems.size()));
        mList->LinesChanged();
    }
    mViews.Refresh(GetTotal(), mItems.size(), mShowTotals);
}

bool ZEBCompteDetail::GetSelectedOperation(UInt32& id) const
{
    SInt32 line = 0;
    if (!mList || !mList->GetFirstSelected(line) || line < 0 || size_t(line) >= mItems.size() ||
        mItems[size_t(line)].forecast)
        return false;
    id = mItems[size_t(line)].operation;
    return true;
}

std::vector<ZEBNoteOwner> ZEBCompteDetail::GetSelectedOwners() const
{
    std::vector<ZEBNoteOwner> owners;
    SInt32 line = 0;
    if (!mList)
        return owners;
    for (bool more = mList->GetFirstSelected(line); more; more = mList->GetNextSelected(++line))
        if (line >= 0 && size_t(line) < mItems.size() && !mItems[size_t(line)].forecast)
            owners.push_back(ZEBNoteOwner{mItems[size_t(line)].operation, 0});
    return owners;
}

void ZEBCompteDetail::ShowOperationInList(ZEBCompte&, UInt32) {}

// --- Commands ------------------------------------------------------------------------------------

bool ZEBCompteDetail::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    UInt32 id = 0;
    switch (command) {
    case kZEBDetailCriteriaCommand:
    case kZEBDetailNewWindowCommand:
    case kZEBDetailFindCommand:
    case kZEBDetailCurrencyCommand:
        enabled = true;
        return true;
    case kZEBDetailFindNextCommand: enabled = mFindText.GetLength() > 0 && !mItems.empty(); return true;
    case kZEBDetailTotalsCommand:
        enabled = true;
        marked = mShowTotals;
        return true;
    case kZEBDetailEditCommand:
    case kZEBDetailShowInListCommand: enabled = GetSelectedOperation(id); return true;
    case kZEBDetailEnclosureCommand:
    case kZEBDetailNoteCommand:
    case 13: enabled = GetSelectedOperation(id); return true;
    case 16:
    case 501: enabled = !mItems.empty(); return true;
    default: return ZEBCompteModule::GetCommandState(command, enabled, marked);
    }
}

bool ZEBCompteDetail::RunCommand(CPCommand command)
{
    UInt32 id = 0;
    switch (command) {
    case kZEBDetailCriteriaCommand: EditCriteria(); return true;
    case kZEBDetailNewWindowCommand: OpenNewWindow(); return true;
    case kZEBDetailFindCommand: FindLabel(false); return true;
    case kZEBDetailFindNextCommand: FindLabel(true); return true;
    case kZEBDetailTotalsCommand:
        mShowTotals = !mShowTotals;
        RefreshViews();
        return true;
    case kZEBDetailEditCommand:
        if (GetSelectedOperation(id))
            PostAction(new ZEBCompteEditOperationAction(mAccount, id, nullptr));
        return true;
    case kZEBDetailShowInListCommand:
        if (GetSelectedOperation(id))
            ShowOperationInList(mAccount, id);
        return true;
    case kZEBDetailNoteCommand:
        ZEBRunDetailNoteChoice(mAccount, GetSelectedOwners(), ZEBTakePullDownChoice(GetNotesPullDown()));
        return true;
    case kZEBDetailEnclosureCommand:
        ZEBRunDetailEnclosureChoice(mAccount, GetSelectedOwners(), ZEBTakePullDownChoice(GetAttachmentsPullDown()));
        return true;
    case kZEBDetailCurrencyCommand:
        if (auto* popUp = dynamic_cast<ZEBDevisesPopUpButton*>(GetCurrencyPopUp()))
            if (const DeviseCode code = popUp->GetChosenCurrency())
                SetCurrency(code);
        return true;
    case 13:
        if (mList)
            mList->CopySelectedLines();
        return true;
    case 16:
        if (mList)
            mList->SelectAllLines(true);
        return true;
    case 501:
        if (mList) {
            mList->SelectAllLines(true);
            mList->CopySelectedLines();
        }
        return true;
    default: return ZEBCompteModule::RunCommand(command);
    }
}

void ZEBCompteDetail::FindLabel(bool next)
{
    if (!next && !ZEBAskDetailFindText(mFindText))
        return;
    if (!mList)
        return;
    SInt32 start = -1;
    if (next)
        mList->GetFirstSelected(start);
    const SInt32 line = ZEBFindDetailLine(
        mItems.size(), [&](size_t i) { return mItems[i].libelle.Data(); }, start, mFindText);
    if (line < 0) {
        CPBeep();
        return;
    }
    mList->SelectOneLine(line);
    mList->ShowSelection();
}

void ZEBCompteDetail::GetTitle(PString& title)
{
    Str255 name = {};
    mAccount.GetName(name);
    title = PString(name);
    title += PString::FromUTF8(" - ");
    title += PString(408, 12);
}

void ZEBCompteDetail::SetCurrency(DeviseCode code)
{
    ZEBModule::SetCurrency(code);
    Fill();
}

void ZEBCompteDetail::OperationAdded(UInt32 id, const Operation& op)
{
    ZEBCompteModule::OperationAdded(id, op);
    Fill();
}

void ZEBCompteDetail::OperationModified(UInt32 id, const Operation& before, const Operation& after)
{
    ZEBCompteModule::OperationModified(id, before, after);
    Fill();
}

void ZEBCompteDetail::OperationRemoved(UInt32 id, const Operation& op)
{
    ZEBCompteModule::OperationRemoved(id, op);
    Fill();
}

void ZEBCompteDetail::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPResourceSetMessage && broadcaster &&
        (broadcaster == static_cast<CPBroadcaster*>(mAccount.GetOpAutos()) ||
         broadcaster == static_cast<CPBroadcaster*>(mAccount.GetSimulations()))) {
        if (mFilter && mFilter->HasForecast() && code != kCPResourceSetBeginChanges &&
            code != kCPResourceSetBeginListChanges)
            Fill();
        return;
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}
