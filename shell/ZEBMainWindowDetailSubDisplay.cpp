#include "shell/ZEBMainWindowDetailSubDisplay.h"

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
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
