#include "shell/ZEBMainWindowDetailSubDisplay.h"

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "group/ZEBUserPreferences.h"
#include "modules/details/ZEBCompteDetail.h"
#include "modules/details/ZEBDetailSupport.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "reports/details/ZEBUserDetail.h"
#include "shell/ZEBMainWindow.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWindowHeaderView.h"

ZEBMainWindowDetailSubDisplay::ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                             SInt32 pageId, CPContainerView& holder,
                                                             std::unique_ptr<ZEBCompteOperationFilter> filter,
                                                             bool runningTotal)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mAccount(&filter->GetAccount())
{
    filter->SetShowRunningTotal(runningTotal);
    const DeviseCode currency = mAccount->GetCurrency();
    mDetail = new ZEBCompteDetail(*mAccount, std::move(filter), currency, currency, 1, 1);
    mDetail->SetWindow(window.GetWindow());
    mDetail->OpenIn(window.GetWindow(), &holder, window.GetBottomView());
}

ZEBMainWindowDetailSubDisplay::ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                             SInt32 pageId, CPContainerView& holder,
                                                             std::unique_ptr<ZEBUserDetailFilter> filter)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mGroup(filter->GetGroup())
{
    mGroupDetail = new ZEBUserDetail(mGroup, std::move(filter));
    mGroupDetail->SetWindow(window.GetWindow());
    mGroupDetail->OpenIn(window.GetWindow(), &holder, window.GetBottomView());
}

ZEBCompteDetail* ZEBMainWindowDetailSubDisplay::GetDetail() const
{
    // The account deletes its modules when it closes.
    return mDetail && mAccount->HasDependant(mDetail) ? mDetail : nullptr;
}

ZEBUserDetail* ZEBMainWindowDetailSubDisplay::GetGroupDetail() const
{
    return mGroupDetail && mGroup && mGroup->HasDependant(mGroupDetail) ? mGroupDetail : nullptr;
}

ZEBMainWindowDetailSubDisplay::~ZEBMainWindowDetailSubDisplay()
{
    // The window is the main window's: the modules leave it without closing it.
    if (ZEBCompteDetail* detail = GetDetail()) {
        detail->CloseViews();
        detail->SetWindow(nullptr);
        delete detail;
    }
    if (ZEBUserDetail* detail = GetGroupDetail()) {
        detail->CloseViews();
        detail->SetWindow(nullptr);
        delete detail;
    }
}

ZEBUserDetailFilter* ZEBMainWindowDetailSubDisplay::GetGroupFilter() const
{
    ZEBUserDetail* detail = GetGroupDetail();
    return detail ? &detail->GetFilter() : nullptr;
}

const std::vector<ZEBUserDetailRow>& ZEBMainWindowDetailSubDisplay::GetGroupRows() const
{
    static const std::vector<ZEBUserDetailRow> kNone;
    ZEBUserDetail* detail = GetGroupDetail();
    return detail ? detail->GetRows() : kNone;
}

std::vector<UInt32> ZEBMainWindowDetailSubDisplay::GetOperations() const
{
    ZEBCompteDetail* detail = GetDetail();
    return detail ? detail->GetItemIds() : std::vector<UInt32>();
}

std::vector<PString> ZEBMainWindowDetailSubDisplay::LineTexts(SInt32 line) const
{
    if (ZEBUserDetail* group = GetGroupDetail()) {
        const std::vector<ZEBUserDetailRow>& rows = group->GetRows();
        if (line < 1 || size_t(line) > rows.size())
            return {};
        const ZEBUserDetailRow& row = rows[size_t(line) - 1];
        return {CPDateToShortString(row.date), row.libelle.ToPString(), ZEBDetailAmountText(row.amount),
                group->ShowsCumul() ? ZEBDetailAmountText(row.cumul) : PString()};
    }
    ZEBCompteDetail* detail = GetDetail();
    if (!detail || line < 1 || size_t(line) > detail->GetItems().size())
        return {};
    const ZEBCompteDetailItem& item = detail->GetItems()[size_t(line) - 1];
    std::vector<PString> texts{CPDateToShortString(item.date), item.libelle, ZEBDetailAmountText(item.amount)};
    texts.push_back(detail->ShowsRunningTotal() ? ZEBDetailAmountText(item.cumul) : PString());
    return texts;
}

namespace {
// A group detail's own commands: its menu, its find, copy and select all. The rest (the
// statuses, the currency, the group's commands) stays with the page above.
bool IsGroupListCommand(CPCommand command)
{
    switch (command) {
    case 13: case 16: case 501: case 4400: case 4401: case 9000: case 9001: case 9002: case 9003: case 9004:
    case 9011: case 9012: return true;
    default: return false;
    }
}
}  // namespace

bool ZEBMainWindowDetailSubDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBUserDetail* group = GetGroupDetail())
        return IsGroupListCommand(command) && group->GetCommandState(command, enabled, marked);
    ZEBCompteDetail* detail = GetDetail();
    return detail && detail->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowDetailSubDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBUserDetail* group = GetGroupDetail())
        return IsGroupListCommand(command) && group->GetCommandState(command, enabled, marked) &&
               group->RunCommand(command);
    ZEBCompteDetail* detail = GetDetail();
    return detail && detail->GetCommandState(command, enabled, marked) && detail->RunCommand(command);
}
