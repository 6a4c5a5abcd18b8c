#include "shell/ZEBMainWindowCompteDetailDisplay.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteModuleLink.h"
#include "core/CPServices.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/details/ZEBCompteDetail.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/lists/CPListView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWindowHeaderView.h"

// The module with the page's answers to its hooks.
class ZEBMainWindowCompteDetailDisplay::PageDetail : public ZEBCompteDetail {
public:
    PageDetail(ZEBMainWindowCompteDetailDisplay& page, ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter)
        : ZEBCompteDetail(account, std::move(filter), account.GetCurrency(), account.GetCurrency(), 1, 1),
          mPage(page)
    {
    }
    CPPopUpButton* GetCurrencyPopUp() override { return mPage.GetStrip().currency.get(); }
    CPPopUpButton* GetNotesPullDown() override { return mPage.GetStrip().notes.get(); }
    CPPopUpButton* GetAttachmentsPullDown() override { return mPage.GetStrip().attachments.get(); }
    void ShowOperationInList(ZEBCompte& account, UInt32 operationId) override
    {
        ZEBMainWindowCompteDetailDisplay::ShowOperationInList(mPage.GetMainWindow(), account, operationId);
    }

private:
    ZEBMainWindowCompteDetailDisplay& mPage;
};

ZEBMainWindowCompteDetailDisplay::ZEBMainWindowCompteDetailDisplay(const ZEBPageRequest& request)
    : ZEBDetailPage(request.window, request.documentId, request.pageId, request.holder,
                    *static_cast<ZEBCompte*>(request.document)),
      mAccount(static_cast<ZEBCompte*>(request.document)), mDetail(nullptr)
{
    // No criteria yet: the detail lists nothing until the first search.
    mDetail = new PageDetail(*this, *mAccount, nullptr);
    mDetail->SetRunningTotalOption(kZEBDetailPageValues.runningTotal != 0);
    CPWindow* window = request.window.GetWindow();
    MakeViews(window, request.holder);
    mDetail->OpenWindow(window);
    mDetail->AttachToGroup();
    mDetail->OpenIn(window, mContainer.get(), request.window.GetBottomView());
    if (mStrip.currency) {
        mStrip.currency->FillItems();
        mStrip.currency->ShowCurrency(mDetail->GetCurrency());
    }
}

bool ZEBMainWindowCompteDetailDisplay::DetailAlive() const
{
    // The account deletes its modules when it closes.
    return mDetail && mAccount->HasDependant(mDetail);
}

ZEBCompteDetail* ZEBMainWindowCompteDetailDisplay::GetDetail() const { return DetailAlive() ? mDetail : nullptr; }

ZEBMainWindowCompteDetailDisplay::~ZEBMainWindowCompteDetailDisplay() { ReleaseDetail(GetDetail()); }

void ZEBMainWindowCompteDetailDisplay::FillToolbar()
{
    mStrip.Fill(GetMainWindow().GetWindow(), *mToolbar, this, "Ouvrir une nouvelle fenêtre de Détail");
}

void ZEBMainWindowCompteDetailDisplay::InitState()
{
    if (ZEBCompteDetail* detail = GetDetail())
        detail->EditCriteria();
}

void ZEBMainWindowCompteDetailDisplay::SaveItems(ZEBCompteDetail& detail, std::vector<SInt32>& items)
{
    for (UInt32 id : detail.GetItemIds())
        items.push_back(SInt32(id));
}

void ZEBMainWindowCompteDetailDisplay::RestoreItems(ZEBCompteDetail& detail, const std::vector<SInt32>& items)
{
    std::vector<UInt32> ids;
    for (SInt32 item : items)
        ids.push_back(UInt32(item));
    detail.SetItemIds(ids);
}

void ZEBMainWindowCompteDetailDisplay::ShowOperationInList(ZEBMainWindow& window, ZEBCompte& account,
                                                           UInt32 operationId)
{
    ZEBUserPreferences* group = window.GetUserPreferences();
    auto* groupAccount = dynamic_cast<ZEBGroupAccount*>(&account);
    ResID entry = 0;
    if (!group || !groupAccount || !group->GetAccounts().GetAccountIdOf(groupAccount, entry))
        return;
    SInt32 documentId = 0;
    if (!window.FindAccountTreeId(&account, documentId))
        return;
    window.SelectDocument(documentId, false, true);
    window.ShowPage(kZEBAccountListPage);
    auto* list = account.GetModule(ZEBCompteModuleKind::List);
    if (!list || !list->RevealOperation(operationId, true))
        CPBeep();
}

void ZEBMainWindowCompteDetailDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountDetailPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteDetailDisplay>(request));
    });
}
