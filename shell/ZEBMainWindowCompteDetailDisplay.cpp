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

namespace {
constexpr SInt32 kStripHeight = 34;
}  // namespace

// The module with the page's answers to its hooks.
class ZEBMainWindowCompteDetailDisplay::PageDetail : public ZEBCompteDetail {
public:
    PageDetail(ZEBMainWindowCompteDetailDisplay& page, ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter)
        : ZEBCompteDetail(account, std::move(filter), account.GetCurrency(), account.GetCurrency(), 1, 1),
          mPage(page)
    {
    }
    CPPopUpButton* GetCurrencyPopUp() override { return mPage.mStrip.currency.get(); }
    CPPopUpButton* GetNotesPullDown() override { return mPage.mStrip.notes.get(); }
    CPPopUpButton* GetAttachmentsPullDown() override { return mPage.mStrip.attachments.get(); }
    void ShowOperationInList(ZEBCompte& account, UInt32 operationId) override
    {
        ZEBMainWindowCompteDetailDisplay::ShowOperationInList(mPage.GetMainWindow(), account, operationId);
    }

private:
    ZEBMainWindowCompteDetailDisplay& mPage;
};

ZEBMainWindowCompteDetailDisplay::ZEBMainWindowCompteDetailDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      mAccount(static_cast<ZEBCompte*>(request.document)), mDetail(nullptr)
{
    // No criteria yet: the detail lists nothing until the first search.
    mDetail = new PageDetail(*this, *mAccount, nullptr);
    mDetail->SetRunningTotalOption(kZEBDetailPageValues.runningTotal != 0);
    CPWindow* window = request.window.GetWindow();
    CPContainerView& holder = request.holder;
    const SInt32 width = holder.GetWidth(), height = holder.GetHeight();
    mToolbar = std::make_unique<CPViewToolbarView>(window, &holder, 1, 0, 0, width, kStripHeight, kCPFlexibleWidth,
                                                   false);
    mContainer = std::make_unique<CPContainerView>(window, &holder, 2, 0, kStripHeight, width,
                                                   std::max<SInt32>(0, height - kStripHeight),
                                                   kCPFlexibleWidth | kCPFlexibleHeight);
    FillToolbar();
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

ZEBModule* ZEBMainWindowCompteDetailDisplay::GetModule() { return DetailAlive() ? mDetail : nullptr; }

ZEBCompteDetail* ZEBMainWindowCompteDetailDisplay::GetDetail() const { return DetailAlive() ? mDetail : nullptr; }

ZEBMainWindowCompteDetailDisplay::~ZEBMainWindowCompteDetailDisplay()
{
    const bool alive = DetailAlive();
    if (alive)
        mDetail->CloseViews();
    mStrip.Clear(mToolbar.get());
    mToolbar.reset();
    mContainer.reset();
    if (alive) {
        // The window is the main window's: the module leaves it without closing it.
        mDetail->SetWindow(nullptr);
        delete mDetail;
    }
}

void ZEBMainWindowCompteDetailDisplay::FillToolbar()
{
    mStrip.Fill(GetMainWindow().GetWindow(), *mToolbar, this, "Ouvrir une nouvelle fenêtre de Détail");
}

void ZEBMainWindowCompteDetailDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    ZEBInstallDetailMenus(mDetailMenu);
}

void ZEBMainWindowCompteDetailDisplay::RemoveMenus()
{
    ZEBRemoveDetailMenus(mDetailMenu);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

void ZEBMainWindowCompteDetailDisplay::InitState()
{
    if (ZEBCompteDetail* detail = GetDetail())
        detail->EditCriteria();
}

void ZEBMainWindowCompteDetailDisplay::RestoreState(ZEBDisplayState& state)
{
    ZEBCompteDetail* detail = GetDetail();
    if (!detail)
        return;
    // With criteria the fresh search holds; the lines saved stand only without them,
    // less the operations gone since.
    if (state.page.hasCriteria) {
        detail->SearchWith(state.page.criteria);
    } else {
        std::vector<UInt32> ids;
        for (SInt32 item : state.page.items)
            ids.push_back(UInt32(item));
        detail->SetItemIds(ids);
    }
    ZEBRestoreListPlace(detail->GetListView(), state.page);
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteDetailDisplay::SaveDisplayState()
{
    auto state = std::make_unique<ZEBDisplayState>(GetDocumentId(), GetPageId(), mAccount);
    ZEBCompteDetail* detail = GetDetail();
    if (!detail)
        return state;
    for (UInt32 id : detail->GetItemIds())
        state->page.items.push_back(SInt32(id));
    state->page.hasCriteria = detail->HasCriteria();
    if (detail->HasCriteria())
        state->page.criteria.Copy(detail->GetCriteria());
    ZEBSaveListPlace(detail->GetListView(), state->page);
    return state;
}

bool ZEBMainWindowCompteDetailDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    auto* detail = GetDetail();
    return ZEBDetailPageCommandState(
        detail, detail ? detail->GetListView() : nullptr,
        [this](CPCommand c, bool& e, bool& m) { return ZEBMainWindowCompteDisplay::GetCommandState(c, e, m); }, command, enabled, marked);
}

bool ZEBMainWindowCompteDetailDisplay::RunCommand(CPCommand command)
{
    auto* detail = GetDetail();
    return ZEBDetailPageRunCommand(
        detail, detail ? detail->GetListView() : nullptr,
        [this](CPCommand c, bool& e, bool& m) { return ZEBMainWindowCompteDisplay::GetCommandState(c, e, m); },
        [this](CPCommand c) { return ZEBMainWindowCompteDisplay::RunCommand(c); }, command);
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
