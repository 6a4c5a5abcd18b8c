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

// The group's detail with the page's answers to its hooks.
class ZEBMainWindowGroupeDetailDisplay::PageDetail : public ZEBUserDetail {
public:
    PageDetail(ZEBMainWindowGroupeDetailDisplay& page, ZEBUserPreferences* group, const ZEBDetailFilterValues& values)
        : ZEBUserDetail(group, std::make_unique<ZEBUserSelectionDetailFilter>(group, values, nullptr)), mPage(page)
    {
        SetSearchValues(values);
    }
    CPPopUpButton* GetCurrencyPopUp() override { return mPage.GetStrip().currency.get(); }
    CPPopUpButton* GetNotesPullDown() override { return mPage.GetStrip().notes.get(); }
    CPPopUpButton* GetAttachmentsPullDown() override { return mPage.GetStrip().attachments.get(); }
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
    : ZEBDetailPage(request.window, request.documentId, request.pageId, request.holder,
                    static_cast<ZEBUserPreferences*>(request.document)),
      mFind(find), mGroup(static_cast<ZEBUserPreferences*>(request.document)), mDetail(nullptr)
{
    // No criteria yet: the detail lists nothing until the first search.
    mDetail = new PageDetail(*this, mGroup, mFind ? kZEBFindPageValues : kZEBDetailPageValues);
    mDetail->SetCriteriaTitle(mFind ? PString(407, 8) : PString(408, 12));
    CPWindow* window = request.window.GetWindow();
    MakeViews(window, request.holder);
    mDetail->SetWindow(window);
    mDetail->OpenIn(window, mContainer.get(), request.window.GetBottomView());
    RefreshCurrency();
}

bool ZEBMainWindowGroupeDetailDisplay::DetailAlive() const
{
    // The group deletes its modules when it closes.
    return mDetail && mGroup && mGroup->HasDependant(mDetail);
}

ZEBUserDetail* ZEBMainWindowGroupeDetailDisplay::GetDetail() const { return DetailAlive() ? mDetail : nullptr; }

ZEBMainWindowGroupeDetailDisplay::~ZEBMainWindowGroupeDetailDisplay() { ReleaseDetail(GetDetail()); }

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

void ZEBMainWindowGroupeDetailDisplay::InitState()
{
    if (ZEBUserDetail* detail = GetDetail())
        detail->RunCommand(kZEBDetailCriteriaCommand);
}

void ZEBMainWindowGroupeDetailDisplay::SaveItems(ZEBUserDetail& detail, std::vector<SInt32>& items)
{
    for (const ZEBUserDetailLineKey& key : detail.GetItemKeys()) {
        items.push_back(key.position);
        items.push_back(SInt32(key.operation));
        items.push_back(SInt32(key.part));
    }
}

void ZEBMainWindowGroupeDetailDisplay::RestoreItems(ZEBUserDetail& detail, const std::vector<SInt32>& items)
{
    std::vector<ZEBUserDetailLineKey> keys;
    for (size_t i = 0; i + 2 < items.size(); i += 3)
        keys.push_back({SInt16(items[i]), UInt32(items[i + 1]), UInt32(items[i + 2])});
    detail.SetItemKeys(keys);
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
