#include "shell/ZEBMainWindowGroupeDetailDisplay.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/details/ZEBCompteDetail.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/details/ZEBUserSelectionDetailFilter.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/lists/CPListView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWindowHeaderView.h"

namespace {
constexpr SInt32 kStripHeight = 34;
}  // namespace

// The group's detail with the page's answers to its hooks.
class ZEBMainWindowGroupeDetailDisplay::PageDetail : public ZEBUserDetail {
public:
    PageDetail(ZEBMainWindowGroupeDetailDisplay& page, ZEBUserPreferences* group, const ZEBDetailFilterValues& values)
        : ZEBUserDetail(group, std::make_unique<ZEBUserSelectionDetailFilter>(group, values, nullptr)), mPage(page)
    {
        SetSearchValues(values);
    }
    CPPopUpButton* GetCurrencyPopUp() override { return mPage.mStrip.currency.get(); }
    CPPopUpButton* GetNotesPullDown() override { return mPage.mStrip.notes.get(); }
    CPPopUpButton* GetAttachmentsPullDown() override { return mPage.mStrip.attachments.get(); }
    void ShowOperationInList(ZEBCompte& account, UInt32 operationId) override
    {
        ZEBMainWindowCompteDetailDisplay::ShowOperationInList(mPage.GetMainWindow(), account, operationId);
    }
    // The group's currencies changed: the pop-up from them again, then the module.
    void RefreshCurrency() override
    {
        mPage.RefreshCurrency();
        ZEBUserDetail::RefreshCurrency();
    }

private:
    ZEBMainWindowGroupeDetailDisplay& mPage;
};

ZEBMainWindowGroupeDetailDisplay::ZEBMainWindowGroupeDetailDisplay(const ZEBPageRequest& request, bool find)
    : ZEBMainWindowGroupeDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 static_cast<ZEBUserPreferences*>(request.document)),
      mFind(find), mGroup(static_cast<ZEBUserPreferences*>(request.document)), mDetail(nullptr)
{
    // No criteria yet: the detail lists nothing until the first search.
    mDetail = new PageDetail(*this, mGroup, mFind ? kZEBFindPageValues : kZEBDetailPageValues);
    mDetail->SetCriteriaTitle(mFind ? PString(407, 8) : PString(408, 12));
    CPWindow* window = request.window.GetWindow();
    CPContainerView& holder = request.holder;
    const SInt32 width = holder.GetWidth(), height = holder.GetHeight();
    mToolbar = std::make_unique<CPViewToolbarView>(window, &holder, 1, 0, 0, width, kStripHeight, kCPFlexibleWidth,
                                                   false);
    mContainer = std::make_unique<CPContainerView>(window, &holder, 2, 0, kStripHeight, width,
                                                   std::max<SInt32>(0, height - kStripHeight),
                                                   kCPFlexibleWidth | kCPFlexibleHeight);
    FillToolbar();
    mDetail->SetWindow(window);
    mDetail->OpenIn(window, mContainer.get(), request.window.GetBottomView());
    RefreshCurrency();
}

bool ZEBMainWindowGroupeDetailDisplay::DetailAlive() const
{
    // The group deletes its modules when it closes.
    return mDetail && mGroup && mGroup->HasDependant(mDetail);
}

ZEBModule* ZEBMainWindowGroupeDetailDisplay::GetModule() { return DetailAlive() ? mDetail : nullptr; }

ZEBUserDetail* ZEBMainWindowGroupeDetailDisplay::GetDetail() const { return DetailAlive() ? mDetail : nullptr; }

ZEBMainWindowGroupeDetailDisplay::~ZEBMainWindowGroupeDetailDisplay()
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

void ZEBMainWindowGroupeDetailDisplay::RefreshCurrency()
{
    if (!mStrip.currency || !DetailAlive())
        return;
    mStrip.currency->FillItems();
    const DeviseCode shown = mDetail->GetDisplayCurrency();
    mStrip.currency->ShowCurrency(shown != 0 ? shown : mGroup->GetReferenceCurrency());
}

void ZEBMainWindowGroupeDetailDisplay::FillToolbar()
{
    mStrip.Fill(GetMainWindow().GetWindow(), *mToolbar, this,
                mFind ? "Ouvrir une nouvelle fenêtre de Recherche" : "Ouvrir une nouvelle fenêtre de Détail");
}

void ZEBMainWindowGroupeDetailDisplay::InstallMenus()
{
    ZEBMainWindowGroupeDisplay::InstallMenus();
    ZEBInstallDetailMenus(mDetailMenu);
}

void ZEBMainWindowGroupeDetailDisplay::RemoveMenus()
{
    ZEBRemoveDetailMenus(mDetailMenu);
    ZEBMainWindowGroupeDisplay::RemoveMenus();
}

void ZEBMainWindowGroupeDetailDisplay::InitState()
{
    if (ZEBUserDetail* detail = GetDetail())
        detail->RunCommand(kZEBDetailCriteriaCommand);
}

void ZEBMainWindowGroupeDetailDisplay::RestoreState(ZEBDisplayState& state)
{
    ZEBUserDetail* detail = GetDetail();
    if (!detail)
        return;
    // With criteria the fresh search holds; the lines saved stand only without them,
    // less the operations gone since (kept as account position, operation pairs).
    if (state.page.hasCriteria) {
        detail->SearchWith(state.page.criteria);
    } else {
        std::vector<std::pair<SInt16, UInt32>> keys;
        for (size_t i = 0; i + 1 < state.page.items.size(); i += 2)
            keys.emplace_back(SInt16(state.page.items[i]), UInt32(state.page.items[i + 1]));
        detail->SetItemKeys(keys);
    }
    ZEBRestoreListPlace(detail->GetListView(), state.page);
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowGroupeDetailDisplay::SaveDisplayState()
{
    auto state = std::make_unique<ZEBDisplayState>(GetDocumentId(), GetPageId(), mGroup);
    ZEBUserDetail* detail = GetDetail();
    if (!detail)
        return state;
    for (const auto& [position, operation] : detail->GetItemKeys()) {
        state->page.items.push_back(position);
        state->page.items.push_back(SInt32(operation));
    }
    state->page.hasCriteria = detail->HasCriteria();
    if (detail->HasCriteria())
        state->page.criteria.Copy(detail->GetCriteria());
    ZEBSaveListPlace(detail->GetListView(), state->page);
    return state;
}

bool ZEBMainWindowGroupeDetailDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    auto* detail = GetDetail();
    return ZEBDetailPageCommandState(
        detail, detail ? detail->GetListView() : nullptr,
        [this](CPCommand c, bool& e, bool& m) { return ZEBMainWindowGroupeDisplay::GetCommandState(c, e, m); }, command, enabled, marked);
}

bool ZEBMainWindowGroupeDetailDisplay::RunCommand(CPCommand command)
{
    auto* detail = GetDetail();
    return ZEBDetailPageRunCommand(
        detail, detail ? detail->GetListView() : nullptr,
        [this](CPCommand c, bool& e, bool& m) { return ZEBMainWindowGroupeDisplay::GetCommandState(c, e, m); },
        [this](CPCommand c) { return ZEBMainWindowGroupeDisplay::RunCommand(c); }, command);
}

void ZEBMainWindowGroupeDetailDisplay::Register()
{
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupDetailPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeDetailDisplay>(request));
    });
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupFindPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeFindDisplay>(request));
    });
}
