#include "shell/ZEBMainWindowDetailSubDisplay.h"

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "group/ZEBUserPreferences.h"
#include "reports/details/ZEBUserDetail.h"
#include "modules/details/ZEBCompteDetail.h"
#include "modules/details/ZEBDetailSupport.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "shell/ZEBMainWindow.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWindowHeaderView.h"

ZEBMainWindowDetailSubDisplay::ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                             SInt32 pageId, CPContainerView& holder,
                                                             std::unique_ptr<ZEBCompteOperationFilter> filter,
                                                             bool runningTotal)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mAccount(filter->GetAccount()), mDetail(nullptr)
{
    filter->SetShowRunningTotal(runningTotal);
    const DeviseCode currency = mAccount.GetCurrency();
    mDetail = new ZEBCompteDetail(mAccount, std::move(filter), currency, currency, 1, 1);
    mDetail->SetWindow(window.GetWindow());
    mDetail->OpenIn(window.GetWindow(), &holder, window.GetBottomView());
}

ZEBCompteDetail* ZEBMainWindowDetailSubDisplay::GetDetail() const
{
    // The account deletes its modules when it closes.
    return mDetail && mAccount.HasDependant(mDetail) ? mDetail : nullptr;
}

ZEBMainWindowDetailSubDisplay::~ZEBMainWindowDetailSubDisplay()
{
    if (ZEBCompteDetail* detail = GetDetail()) {
        detail->CloseViews();
        detail->SetWindow(nullptr);   // the main window's: left, not closed
        delete detail;
    }
}

std::vector<UInt32> ZEBMainWindowDetailSubDisplay::GetOperations() const
{
    ZEBCompteDetail* detail = GetDetail();
    return detail ? detail->GetItemIds() : std::vector<UInt32>();
}

std::vector<PString> ZEBMainWindowDetailSubDisplay::LineTexts(SInt32 line) const
{
    ZEBCompteDetail* detail = GetDetail();
    if (!detail || line < 1 || size_t(line) > detail->GetItems().size())
        return {};
    const ZEBCompteDetailItem& item = detail->GetItems()[size_t(line) - 1];
    std::vector<PString> texts{CPDateToShortString(item.date), item.libelle, ZEBDetailAmountText(item.amount)};
    texts.push_back(detail->ShowsRunningTotal() ? ZEBDetailAmountText(item.cumul) : PString());
    return texts;
}

bool ZEBMainWindowDetailSubDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    ZEBCompteDetail* detail = GetDetail();
    return detail && detail->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowDetailSubDisplay::RunCommand(CPCommand command)
{
    ZEBCompteDetail* detail = GetDetail();
    bool enabled = false, marked = false;
    return detail && detail->GetCommandState(command, enabled, marked) && detail->RunCommand(command);
}

ZEBMainWindowGroupeDetailSubDisplay::ZEBMainWindowGroupeDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                                         SInt32 pageId, CPContainerView& holder,
                                                                         std::unique_ptr<ZEBUserDetailFilter> filter)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mGroup(filter->GetGroup()), mDetail(nullptr)
{
    mDetail = new ZEBUserDetail(mGroup, std::move(filter));   // the group's dependant
    mDetail->SetWindow(window.GetWindow());
    mDetail->OpenIn(window.GetWindow(), &holder, window.GetBottomView());
}

ZEBUserDetail* ZEBMainWindowGroupeDetailSubDisplay::GetDetail() const
{
    // The group deletes its modules when it closes.
    return mDetail && mGroup && mGroup->HasDependant(mDetail) ? mDetail : nullptr;
}

ZEBMainWindowGroupeDetailSubDisplay::~ZEBMainWindowGroupeDetailSubDisplay()
{
    if (ZEBUserDetail* detail = GetDetail()) {
        detail->CloseViews();
        detail->SetWindow(nullptr);   // the main window's: left, not closed
        delete detail;
    }
}

namespace {
// The detail's own commands: its menu, its find, copy and select all. The rest (the
// statuses, the currency, the group's) stays with the page's report.
bool IsListCommand(CPCommand command)
{
    switch (command) {
    case 13: case 16: case 4400: case 4401: case 9000: case 9001: case 9002: case 9003: case 9004: case 9011:
    case 9012: return true;
    default: return false;
    }
}
}  // namespace

bool ZEBMainWindowGroupeDetailSubDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    ZEBUserDetail* detail = GetDetail();
    return IsListCommand(command) && detail && detail->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGroupeDetailSubDisplay::RunCommand(CPCommand command)
{
    ZEBUserDetail* detail = GetDetail();
    bool enabled = false, marked = false;
    return IsListCommand(command) && detail && detail->GetCommandState(command, enabled, marked) && detail->RunCommand(command);
}
