#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

#include <algorithm>

#include "group/ZEBUserPreferences.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt32 kSplitId = 1, kUpperId = 2, kLowerId = 4;
constexpr SInt32 kToolbarId = 21, kListPaneId = 22, kCornerPaneId = 23;
constexpr SInt32 kAssistantId = 1, kAddId = 2, kSortId = 3, kActionsId = 4, kRatesId = 5, kCurrencyId = 7,
                 kColumnsId = 8, kSubPagesId = 210;
constexpr SInt32 kToolbarHeight = 34;
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12
constexpr SInt16 kSortMenu = 74, kActionsMenu = 75;
enum : CPCommand {
    kCmdNewAccount = 2,
    kCmdAddExisting = 2000,
    kCmdInfos = 2001,
    kCmdReveal = 2003,
    kCmdUpdateRates = 2021,
    kCmdSortPullDown = 3022,
    kCmdActionsPullDown = 3023,
    kCmdListSubPage = 2050,
    kCmdTresorSubPage = 2052,
    kCmdDefaultColumns = 600,
    kCmdCurrency = 9200,
};

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
} // namespace

ZEBMainWindowGroupeComptes::ZEBMainWindowGroupeComptes(ZEBUserPreferences* group, ZEBMainWindow& window)
    : ZEBUserComptes(group), mWindow(window)
{
}

void ZEBMainWindowGroupeComptes::SetSortMode(UInt8 mode)
{
    ZEBUserComptes::SetSortMode(mode);
    // The mark follows the mode asked for: one the module corrects checks nothing.
    if (mPage)
        mPage->MarkSortMode(mode);
}

void ZEBMainWindowGroupeComptes::RefreshCurrency()
{
    if (mPage)
        mPage->RefillCurrencies();
    ZEBUserComptes::RefreshCurrency();
}

void ZEBMainWindowGroupeComptes::OpenSelectedAccounts(bool repair)
{
    // The first account line's account is shown once every account asked for is open.
    SInt16 shown = 0;
    const std::vector<SInt32> lines = SelectedLines();
    if (ZEBUserPreferences* group = GetGroup(); !repair && group && !lines.empty()) {
        const ZEBUserComptesItem item = GetItem(UInt32(lines.front() + 1));
        if (item.compteId == 0 || !group->GetAccountPosition(item.compteId, shown))
            shown = 0;
    }
    ZEBMainWindow& window = mWindow;
    ZEBUserComptes::OpenSelectedAccounts(repair);
    if (shown != 0)
        window.SelectDocument(kZEBFirstGroupAccount + shown);
}

ZEBMainWindowGroupeComptesDisplay::ZEBMainWindowGroupeComptesDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowGroupeDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document)),
      mModule(new ZEBMainWindowGroupeComptes(mGroup, request.window)),
      mCurrentPage(request.pageId)
{
    // The group deletes the module with itself; the page knows it by the broadcaster.
    mModule->AttachListener(this);
    CPWindow* window = request.window.GetWindow();
    ZEBMainWindowSplitView* split =
        MakeSplitView(window, &request.holder, kSplitId, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    mUpper = std::make_unique<CPContainerView>(window, split, kUpperId, 0, 0, -1, -1, kCPFlexibleWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mUpper.get(), kToolbarId, 0, 0, -1, kToolbarHeight,
                                                   kCPFlexibleWidth, false);
    mList = std::make_unique<ZEBUserComptesListView>(mModule, window, mUpper.get(), kListPaneId, 0, kToolbarHeight,
                                                     -1, -1, kCPFlexibleWidth | kCPFlexibleHeight,
                                                     mModule->GetHeader());
    mCorner = std::make_unique<ZEBUserComptesDisplayView>(mModule, mList.get(), window, mUpper.get(), kCornerPaneId);
    MakeLowerPane(window, kLowerId);
    split->SetDividerPosition(1, SInt32(CPRectHeight(split->GetContainerRect())) / 3);
    FillToolbar();
    mModule->SetPage(this);
    mModule->Install(window);
    MarkSortMode(mModule->GetSortMode());
    SwitchSubPage(kZEBGroupAccountsPage, true);
}

ZEBMainWindowGroupeComptesDisplay::~ZEBMainWindowGroupeComptesDisplay()
{
    ZEBUserComptes* module = GetModule();
    if (module)
        mModule->SetPage(nullptr);
    RemoveSubToolbar();
    mCorner.reset();
    mList.reset();
    mToolbar.reset();
    mUpper.reset();
    if (module) {
        module->SetWindow(nullptr);
        delete module;
    }
}

void ZEBMainWindowGroupeComptesDisplay::FillToolbar()
{
    if (!mToolbar || mAssistant)
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    CPCommandHandler* target = this;
    CPViewToolbarView* strip = mToolbar.get();
    const auto button = [&](SInt32 id, const char* image, const char* tip, CPCommand command,
                            CPCommandHandler* to) {
        auto* item = new CPImageButton(Text(image), Text(tip), to, nullptr, command, window, strip, id, 0, 3, 50, 26,
                                       kKeepPlace);
        return item;
    };
    mAssistant = button(kAssistantId, "vtb_add.tiff", "Assistant de création de compte", kCmdNewAccount, target);
    strip->AddButton(mAssistant, kCPToolbarLeft);
    mAddExisting = button(kAddId, "vtb_comptes_add.tiff", "Ajouter un compte existant à la liste",
                          kCmdAddExisting, target);
    strip->AddButton(mAddExisting, kCPToolbarLeft);
    mSort = new CPImagePullDownButton(Text("vtb_sort_arrow.tiff"),
                                      Text("Choisir le critère de classement des comptes"), kSortMenu, target,
                                      nullptr, kCmdSortPullDown, window, strip, kSortId, 0, 2, 46, 28, kKeepPlace);
    strip->AddPullDownButton(mSort, kCPToolbarLeft);
    mActions = new CPImagePullDownButton(Text("vtb_action_arrow.tiff"), Text("Actions applicables aux comptes"),
                                         kActionsMenu, target, nullptr, kCmdActionsPullDown, window, strip,
                                         kActionsId, 0, 2, 46, 28, kKeepPlace);
    strip->AddPullDownButton(mActions, kCPToolbarLeft);
    mRates = button(kRatesId, "vtb_update_devises.tiff", "Mettre à jour le cours des devises", kCmdUpdateRates,
                    target);
    strip->AddButton(mRates, kCPToolbarLeft);
    // Right run: the first added is the rightmost.
    mCurrency = new ZEBDevisesPopUpButton(mGroup, target, nullptr, kCmdCurrency, window, strip, kCurrencyId, 0, 3,
                                          80, 26, kKeepPlace);
    strip->AddPopUpButton(mCurrency, kCPToolbarRight);
    mDefaultColumns = button(kColumnsId, "vtb_list_default_columns.tiff", "Présentation d'origine",
                             kCmdDefaultColumns, mList.get());
    strip->AddButton(mDefaultColumns, kCPToolbarRight);
    if (ZEBUserComptes* module = GetModule())
        mCurrency->ShowCurrency(module->GetCurrency());
}

CPImageButton* ZEBMainWindowGroupeComptesDisplay::GetToolbarButton(SInt32 id) const
{
    switch (id) {
    case kAssistantId: return mAssistant;
    case kAddId: return mAddExisting;
    case kRatesId: return mRates;
    case kColumnsId: return mDefaultColumns;
    default: return nullptr;
    }
}

void ZEBMainWindowGroupeComptesDisplay::MarkSortMode(UInt8 mode)
{
    if (!mSort)
        return;
    mSort->UncheckAllItems();
    if (mode <= kComptesByBank)
        mSort->CheckItem(SInt16(mode + 1));
}

void ZEBMainWindowGroupeComptesDisplay::RefillCurrencies()
{
    if (!mCurrency)
        return;
    mCurrency->FillItems();
    if (ZEBUserComptes* module = GetModule())
        mCurrency->ShowCurrency(module->GetCurrency());
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowGroupeComptesDisplay::CreateSubDisplay(SInt32,
                                                                                         CPContainerView& holder)
{
    const ZEBPageRequest request{GetMainWindow(), GetDocumentId(), 0, holder, mGroup};
    return std::make_unique<ZEBMainWindowGroupeEcheancierDisplay>(request);
}

void ZEBMainWindowGroupeComptesDisplay::FillSubToolbar(CPViewToolbarView& toolbar)
{
    if (mSubPages)
        return;
    mSubPages = new CPSegmentedControl(this, nullptr, GetMainWindow().GetWindow(), &toolbar, kSubPagesId, 10, 5, 200,
                                       26, kKeepPlace, 1, 0);
    mSubPages->AddLabelSegment(Text("Liste"), kCmdListSubPage, false);
    mSubPages->AddLabelSegment(Text("Web"), kCmdListSubPage + 1, false);
    mSubPages->AddLabelSegment(Text("Trésorerie"), kCmdTresorSubPage, false);
    toolbar.AddSegmentedControl(mSubPages, kCPToolbarLeft);
    if (mCurrentPage >= kZEBGroupAccountsPage && mCurrentPage <= kZEBGroupAccountsPage + 2)
        mSubPages->SelectSegment(SInt16(mCurrentPage - 1000));
}

void ZEBMainWindowGroupeComptesDisplay::RemoveSubToolbar()
{
    if (!mSubPages)
        return;
    // The strip that holds it lets it go and deletes it.
    if (auto* strip = dynamic_cast<CPViewToolbarView*>(mSubPages->GetParent()))
        strip->RemoveItem(mSubPages, true);
    else
        delete mSubPages;
    mSubPages = nullptr;
}

void ZEBMainWindowGroupeComptesDisplay::InstallMenus()
{
    ZEBMainWindowGroupeDisplay::InstallMenus();
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kZEBGroupAccountsEditMenuID);
    if (mAccountsMenu == 0)
        mAccountsMenu = InsertPageMenu(kZEBGroupAccountsMenuID);
}

void ZEBMainWindowGroupeComptesDisplay::RemoveMenus()
{
    RemovePageMenu(mAccountsMenu);   // "Édition" from 130 again
    ZEBMainWindowGroupeDisplay::RemoveMenus();
}

void ZEBMainWindowGroupeComptesDisplay::PlaceSplit()
{
    PlaceSplitFromRecord(mGroup ? mGroup->GetModuleDisplayPrefs() : nullptr, kZEBGroupAccountsDisplayRecord);
}

void ZEBMainWindowGroupeComptesDisplay::InitState() { PlaceSplit(); }

void ZEBMainWindowGroupeComptesDisplay::RestoreState(ZEBDisplayState& state)
{
    PlaceSplit();
    if (mList)
        ZEBRestoreListState(*mList, state.page);
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowGroupeComptesDisplay::SaveDisplayState()
{
    WriteSplitRecord(mGroup ? mGroup->GetModuleDisplayPrefs() : nullptr, kZEBGroupAccountsDisplayRecord);
    auto state = std::make_unique<ZEBDisplayState>();
    if (mList)
        ZEBSaveListState(*mList, state->page);
    return state;
}

ZEBUserComptes* ZEBMainWindowGroupeComptesDisplay::GetModule()
{
    return IsListeningTo(static_cast<CPBroadcaster*>(mModule)) ? mModule : nullptr;
}

void ZEBMainWindowGroupeComptesDisplay::GetTitle(PString& title) { title = GetGroupTitle(); }

bool ZEBMainWindowGroupeComptesDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command >= kCmdListSubPage && command <= kCmdTresorSubPage) {
        enabled = true;
        marked = false;
        return true;
    }
    ZEBUserComptes* module = GetModule();
    // The display currency: any of the group's currencies may be chosen.
    if (module && command == kCmdCurrency) {
        enabled = true;
        marked = false;
        return true;
    }
    if (module && (command == kCmdSortPullDown || command == kCmdActionsPullDown)) {
        enabled = true;   // each item of the actions is validated by its own command
        marked = false;
        if (command == kCmdActionsPullDown)
            enabled = module->SelectionHasAccount();
        return true;
    }
    if (module)
        if (module->GetCommandState(command, enabled, marked))
            return true;
    return ZEBMainWindowDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGroupeComptesDisplay::RunCommand(CPCommand command)
{
    if (command >= kCmdListSubPage && command <= kCmdTresorSubPage) {
        // No sub-page is ever made ready: the command changes nothing.
        const SInt32 wanted = kZEBGroupAccountsPage + SInt32(command - kCmdListSubPage);
        if (wanted != mCurrentPage && mSubPageReady) {
            mCurrentPage = wanted;
            SwitchSubPage(wanted, true);
        }
        return true;
    }
    ZEBUserComptes* module = GetModule();
    if (module && command == kCmdSortPullDown) {
        const SInt32 item = mSort ? mSort->GetValue() : 0;
        if (item >= 1 && item <= 5)
            module->SetSortMode(UInt8(item - 1));
        return true;
    }
    if (module && command == kCmdActionsPullDown) {
        const SInt32 item = mActions ? mActions->GetValue() : 0;
        const CPCommand action = item == 1 ? kCmdInfos : item == 2 ? kCmdReveal : 0;
        bool enabled = false, marked = false;
        if (action != 0 && module->GetCommandState(action, enabled, marked) && enabled)
            module->RunCommand(action);
        return true;
    }
    if (module && command == kCmdCurrency) {
        if (mCurrency)
            if (const DeviseCode code = mCurrency->GetChosenCurrency())
                module->SetCurrency(code);
        return true;
    }
    if (module) {
        bool enabled = false, marked = false;
        if (module->GetCommandState(command, enabled, marked))
            return module->RunCommand(command);
    }
    return ZEBMainWindowDisplay::RunCommand(command);
}

void ZEBRegisterGroupPages()
{
    auto make = [](const ZEBPageRequest& request) -> std::unique_ptr<ZEBMainWindowDisplay> {
        return std::make_unique<ZEBMainWindowGroupeComptesDisplay>(request);
    };
    ZEBPageFactory::Register(kZEBGroupKind, 0, make);
    for (SInt32 page = kZEBGroupAccountsPage; page <= kZEBGroupAccountsPage + 2; ++page)
        ZEBPageFactory::Register(kZEBGroupKind, page, make);
}
