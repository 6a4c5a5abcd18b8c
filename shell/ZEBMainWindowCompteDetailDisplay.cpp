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
constexpr SInt16 kDetailMenuID = 9000;
constexpr SInt16 kDetailEditMenuID = 9001;
constexpr SInt16 kNotesMenu = 141;
constexpr SInt16 kEnclosureMenu = 142;
constexpr SInt32 kStripHeight = 34;
constexpr UInt32 kKeepTopLeft = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;
}  // namespace

// The module with the page's answers to its hooks.
class ZEBMainWindowCompteDetailDisplay::PageDetail : public ZEBCompteDetail {
public:
    PageDetail(ZEBMainWindowCompteDetailDisplay& page, ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter)
        : ZEBCompteDetail(account, std::move(filter), account.GetCurrency(), account.GetCurrency(), 1, 1),
          mPage(page)
    {
    }
    CPPopUpButton* GetCurrencyPopUp() override { return mPage.mCurrency.get(); }
    CPPopUpButton* GetNotesPullDown() override { return mPage.mNotes.get(); }
    CPPopUpButton* GetAttachmentsPullDown() override { return mPage.mAttachments.get(); }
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
    if (mCurrency) {
        mCurrency->FillItems();
        mCurrency->ShowCurrency(mDetail->GetCurrency());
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
    for (auto* item : {static_cast<CPPane*>(mCriteria.get()), static_cast<CPPane*>(mNewWindow.get()),
                       static_cast<CPPane*>(mNotes.get()), static_cast<CPPane*>(mAttachments.get()),
                       static_cast<CPPane*>(mCurrency.get()), static_cast<CPPane*>(mDefaultColumns.get())})
        if (item && mToolbar)
            mToolbar->RemoveItem(item, false);
    mCriteria.reset();
    mNewWindow.reset();
    mNotes.reset();
    mAttachments.reset();
    mCurrency.reset();
    mDefaultColumns.reset();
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
    CPWindow* window = GetMainWindow().GetWindow();
    CPViewToolbarView* bar = mToolbar.get();
    auto image = [&](const char* name, const char* tip, CPCommand command, CPCommandHandler* target, SInt32 id) {
        return std::make_unique<CPImageButton>(PString(name), PString::FromUTF8(tip), target, nullptr, command, window,
                                               bar, id, 0, 3, 50, 26, kKeepTopLeft);
    };
    auto pullDown = [&](const char* name, const char* tip, SInt16 menu, CPCommand command, SInt32 id) {
        return std::make_unique<CPImagePullDownButton>(PString(name), PString::FromUTF8(tip), menu, this, nullptr,
                                                       command, window, bar, id, 0, 2, 46, 28, kKeepTopLeft);
    };
    mCriteria = image("vtb_detail_selection.tiff", "Modifier les critères de recherche", kZEBDetailCriteriaCommand,
                      this, 1);
    mNewWindow = image("vtb_detail_newWindow.png", "Ouvrir une nouvelle fenêtre de Détail",
                       kZEBDetailNewWindowCommand, this, 2);
    mNotes = pullDown("vtb_smallNote_arrow.tiff", "Associer des notes aux opérations", kNotesMenu,
                      kZEBDetailNoteCommand, 3);
    mAttachments = pullDown("vtb_enclosure_arrow.tiff", "Associer des pièces jointes aux opérations", kEnclosureMenu,
                            kZEBDetailEnclosureCommand, 4);
    mCurrency = std::make_unique<ZEBDevisesPopUpButton>(ZEBUserPreferences::GetCurrent(), this, nullptr,
                                                        kZEBDetailCurrencyCommand, window, bar, 5, 0, 3, 80, 26,
                                                        kKeepTopLeft);
    bar->AddButton(mCriteria.get(), kCPToolbarLeft);
    bar->AddButton(mNewWindow.get(), kCPToolbarLeft);
    bar->AddPullDownButton(mNotes.get(), kCPToolbarLeft);
    bar->AddPullDownButton(mAttachments.get(), kCPToolbarLeft);
    // From the right edge: the currency, then "Présentation d'origine" on the list.
    bar->AddPopUpButton(mCurrency.get(), kCPToolbarRight);
    mDefaultColumns = image("vtb_list_default_columns.tiff", "Présentation d'origine", kCPListDefaultColumnsCommand,
                            this, 6);
    bar->AddButton(mDefaultColumns.get(), kCPToolbarRight);
}

void ZEBMainWindowCompteDetailDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kDetailEditMenuID);
    if (mDetailMenu == 0)
        mDetailMenu = InsertPageMenu(kDetailMenuID);
}

void ZEBMainWindowCompteDetailDisplay::RemoveMenus()
{
    RemovePageMenu(mDetailMenu);   // menu 2 back to 130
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
    CPListView* list = detail->GetListView();
    if (!list)
        return;
    const SInt32 lines = list->CountLines();
    if (lines > 0)
        list->ScrollTo(std::clamp<SInt32>(state.page.scroll, 0, lines - 1));
    CPRowArray rows(8);
    for (SInt32 line : state.page.selectedLines)
        if (line >= 0 && line < lines) {
            const SInt64 item = line;
            rows.AppendItems(1, &item);
        }
    list->SetSelection(rows);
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
    if (CPListView* list = detail->GetListView()) {
        state->page.scroll = list->GetScrollLine();
        SInt32 line = 0;
        for (bool more = list->GetFirstSelected(line); more; more = list->GetNextSelected(++line))
            state->page.selectedLines.push_back(line);
    }
    return state;
}

bool ZEBMainWindowCompteDetailDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kZEBDetailCriteriaCommand || command == kZEBDetailNewWindowCommand) {
        enabled = DetailAlive();
        return true;
    }
    if (command == kCPListDefaultColumnsCommand && DetailAlive() && mDetail->GetListView())
        return mDetail->GetListView()->GetCommandState(command, enabled, marked);
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return true;
    return DetailAlive() && mDetail->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteDetailDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (command == kZEBDetailCriteriaCommand || command == kZEBDetailNewWindowCommand)
        return DetailAlive() && mDetail->RunCommand(command);
    if (command == kCPListDefaultColumnsCommand && DetailAlive() && mDetail->GetListView())
        return mDetail->GetListView()->RunCommand(command);
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowCompteDisplay::RunCommand(command);
    return DetailAlive() && mDetail->GetCommandState(command, enabled, marked) && mDetail->RunCommand(command);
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
