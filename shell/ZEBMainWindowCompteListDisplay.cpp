#include "shell/ZEBMainWindowCompteListDisplay.h"

#include <algorithm>
#include <map>

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListDisplayActions.h"
#include "modules/list/ZEBCompteListBottomView.h"
#include "modules/list/ZEBCompteListDisplayView.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListPrinter.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "modules/list/ZEBCompteListTotauxView.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/PopUpMenus.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/lists/CPListView.h"
#include "ui/views/CPWindowHeaderView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPPaneContainer.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPTextField.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
bool IsDisplayCommand(CPCommand command)
{
    return command == 3008 || command == 3009 || command == 3010 || command == 3019 || command == 3020 ||
           command == 3021;
}
constexpr UInt32 kTopStrip = kCPFlexibleWidth | kCPFlexibleBottomMargin;
constexpr UInt32 kBottomStrip = kCPFlexibleWidth | kCPFlexibleTopMargin;
constexpr UInt32 kFill = kCPFlexibleWidth | kCPFlexibleHeight;
// The lists pages made, with the count of pages over each: the last page to go deletes it.
std::map<const ZEBCompteList*, int>& PageMadeLists()
{
    static std::map<const ZEBCompteList*, int> lists;
    return lists;
}
}  // namespace

ZEBMainWindowCompteListDisplay::ZEBMainWindowCompteListDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      mAccount(static_cast<ZEBCompte*>(request.document))
{
    CPWindow* window = request.window.GetWindow();
    CPContainerView* holder = &request.holder;
    const SInt32 width = holder->GetWidth(), height = holder->GetHeight();
    mList = dynamic_cast<ZEBCompteList*>(mAccount->GetModule(ZEBCompteModuleKind::List));
    if (!mList) {
        mList = new ZEBCompteList(*mAccount);
        mOwnsList = true;
        PageMadeLists()[mList] = 1;
    } else if (auto made = PageMadeLists().find(mList); made != PageMadeLists().end()) {
        // Another page's list (the page it replaces, another main window): shared.
        ++made->second;
        mOwnsList = true;
    }
    mList->GetListBroadcaster().AttachListener(this);
    mSoldes = std::make_unique<ZEBCompteListSoldesView>(*mAccount, *mList, window, holder, 1, 0, 0, width,
                                                        kSoldesHeight, kTopStrip);
    mToolbar = std::make_unique<CPViewToolbarView>(window, holder, 2, 0, kSoldesHeight, width, kToolbarHeight,
                                                   kTopStrip, false);
    MakeToolbarControls(window);
    const SInt32 listHeight = height - kListTop - kTotauxHeight;
    mView = std::make_unique<ZEBCompteListView>(*mAccount, *mList, window, holder, 3, 0, kListTop, width,
                                                listHeight, kFill);
    // The view's commands reach the list through the page, which posts the display
    // actions the list leaves.
    mView->SetCommandTarget(this);
    mColumns = std::make_unique<ZEBCompteListDisplayView>(*mAccount, *mList, mView.get(), window, holder, 4);
    mTotaux = std::make_unique<ZEBCompteListTotauxView>(*mAccount, *mList, window, holder, 5, 0,
                                                        kListTop + listHeight, width, kTotauxHeight, kBottomStrip);
    // The status strip in the window's bottom strip.
    CPContainerView* bottom = request.window.GetBottomView();
    mBottom = std::make_unique<ZEBCompteListBottomView>(*mAccount, *mList, window, bottom, 6, 0, 0, -1,
                                                        kBottomHeight, kFill, true);
    mPrinter = std::make_unique<ZEBCompteListPrinter>(*mView, mTotaux.get(), mSoldes.get());
    mList->SetPrintViews(mPrinter.get());
    mList->GetHeader().ColumnsChanged();
    LayoutPanes();
}

ZEBMainWindowCompteListDisplay::~ZEBMainWindowCompteListDisplay()
{
    mPrinter.reset();   // the list prints without the views from here
    ZEBDropPane(mBottom);
    mTotaux.reset();
    RemoveToolbarControls();
    if (mSearch)
        mToolbar->RemoveItem(mSearch.get(), false);
    mSearch.reset();
    mColumns.reset();
    mView.reset();
    mToolbar.reset();
    mSoldes.reset();
    if (!mOwnsList)
        return;
    auto made = PageMadeLists().find(mList);
    if (made == PageMadeLists().end() || --made->second > 0)
        return;
    PageMadeLists().erase(made);
    if (mAccount->GetModule(ZEBCompteModuleKind::List) == mList)
        delete mList;
}

// --- The toolbar ------------------------------------------------------------------------------

namespace {
// Pop-up menus of the built-in table.
constexpr SInt16 kNewOperationMenu = 136;
constexpr SInt16 kNewSousOperationMenu = 137;
constexpr SInt16 kNoteMenu = 141;
constexpr SInt16 kEnclosureMenu = 142;
constexpr SInt16 kShowDetailMenu = 49;
constexpr SInt16 kAdjustDatesMenu = 76;
constexpr SInt32 kControlTop = 6, kControlHeight = 22;

// The colour modes under a short title, the current one checked.
class ColourModeButton : public CPPullDownButton {
public:
    using CPPullDownButton::CPPullDownButton;
    void SetValue(SInt32 value) override
    {
        CPPullDownButton::SetValue(value);
        UncheckAllItems();
        if (value >= 1 && value <= CountItems())
            CheckItem(SInt16(value));
    }
};

// The selections' pull-down: "Tout montrer" is grey while everything is shown, as the
// menu's is.
class SelectionsPullDown : public CPPullDownButton {
public:
    using CPPullDownButton::CPPullDownButton;
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        if (item - GetItemOffset() == 1)
            return GetCommandState(3103, enabled, checked);
        return CPPullDownButton::ValidateItem(item, enabled, checked);
    }
};

// The enclosure's and the note's pull-downs: item n runs the command n after the
// button's own, and is enabled as that command is.
class ItemCommandsPullDown : public CPImagePullDownButton {
public:
    using CPImagePullDownButton::CPImagePullDownButton;
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        const SInt16 n = SInt16(item - GetItemOffset());
        if (n < 1)
            return CPImagePullDownButton::ValidateItem(item, enabled, checked);
        return GetCommandState(CPCommand(GetCommand() + CPCommand(n)), enabled, checked);
    }
};
}  // namespace

void ZEBMainWindowCompteListDisplay::MakeToolbarControls(CPWindow* window)
{
    CPViewToolbarView* bar = mToolbar.get();
    auto pullDown = [&](SInt16 menu, CPCommand command, SInt32 id, SInt32 width, const char* title) {
        auto button = std::make_unique<CPPullDownButton>(menu, this, nullptr, command, window, bar, id, 0, kControlTop,
                                                         width, kControlHeight, 0);
        button->SetText(PString::FromUTF8(title));
        return button;
    };
    auto imagePullDown = [&](SInt16 menu, CPCommand command, SInt32 id, const char* image, const char* tip) {
        return std::make_unique<ItemCommandsPullDown>(PString(image), PString::FromUTF8(tip), menu, this, nullptr,
                                                      command, window, bar, id, 0, kControlTop, 34, kControlHeight, 0);
    };
    mNewOpPopUp = pullDown(kNewOperationMenu, 3110, 10, 100, "Opération");
    mNewSsOpPopUp = pullDown(kNewSousOperationMenu, 3111, 11, 122, "Sous-opération");
    mEnclosurePopUp = imagePullDown(kEnclosureMenu, 3112, 12, "header_pj.png", "Pièce jointe");
    if (mList->NotesAvailable())
        mNotePopUp = imagePullDown(kNoteMenu, 3117, 13, "header_note.png", "Note");
    mSelectionsPopUp = std::make_unique<SelectionsPullDown>(kShowDetailMenu, this, nullptr, 3124, window, bar, 14, 0,
                                                            kControlTop, 88, kControlHeight, 0);
    mSelectionsPopUp->SetText(PString::FromUTF8("Sélection"));
    mColorPopUp = std::make_unique<ColourModeButton>(kMenuColorModes, this, nullptr, 3125, window, bar, 15, 0,
                                                     kControlTop, 86, kControlHeight, 0);
    mColorPopUp->SetText(PString::FromUTF8("Couleurs"));
    mAdjustPopUp = pullDown(kAdjustDatesMenu, 3126, 16, 64, "Dates");
    mCurrencyPopUp = std::make_unique<ZEBDevisesPopUpButton>(ZEBUserPreferences::GetCurrent(), this, nullptr, 9200,
                                                             window, bar, 17, 0, kControlTop, 92, kControlHeight, 0);
    for (CPPopUpButton* button : {mNewOpPopUp.get(), mNewSsOpPopUp.get(), mEnclosurePopUp.get(), mNotePopUp.get(),
                                  mSelectionsPopUp.get(), mColorPopUp.get(), mAdjustPopUp.get()})
        if (button)
            bar->AddPopUpButton(button, kCPToolbarLeft);
    // On the right, from the edge: the currency, "Présentation d'origine", the search.
    bar->AddPopUpButton(mCurrencyPopUp.get(), kCPToolbarRight);
    mDefaultColumns = std::make_unique<CPImageButton>(PString("vtb_list_default_columns.tiff"),
                                                      PString::FromUTF8("Présentation d'origine"), this, nullptr,
                                                      kCPListDefaultColumnsCommand, window, bar, 19, 0, 3, 50, 26, 0);
    bar->AddButton(mDefaultColumns.get(), kCPToolbarRight);
    mSearch = std::make_unique<CPTextField>(this, nullptr, kSearchCommand, window, bar, 1, 0, 6, 200, 22,
                                            kCPFlexibleLeftMargin, nullptr, false, ZEBCompteList::kSearchTextMax);
    bar->AddTextField(mSearch.get(), kCPToolbarRight);
    // The pointing toggle, innermost on the right: it gives way first in a narrow
    // window, the left-hand pop-ups taking the strip's width already.
    mPointing = std::make_unique<CPPushOnPushOffImageButton>(
        PString("vtb_pointer.tiff"), PString::FromUTF8("Basculer du mode Édition au mode Pointage"), this,
        mList, 3107, window, bar, 18, 0, 3, 50, 26, 0);
    bar->AddButton(mPointing.get(), kCPToolbarRight);
    mList->SetHost(this);
    mList->FillPredefinedControl();
    mList->FillPredefinedSsOpControl();
    mList->FillSelectionsControl();
    mList->ShowColorModeInControl();
    FillCurrencyControl();
    mCurrencies = ZEBListenToGroupCurrencies(*this);
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(mAccount->GetOpPreds()),
                               static_cast<CPResourceSet*>(mAccount->GetSsOpPreds()), mAccount->GetSelections()})
        if (set)
            set->AttachListener(this);
    // Its securities flag set from a dialog over the page changes the "Liste" menu.
    mAccount->AttachListener(this);
}

void ZEBMainWindowCompteListDisplay::RemoveToolbarControls()
{
    StopListeningToAll();
    mCurrencies = nullptr;
    if (mList && mList->GetHost() == this)
        mList->SetHost(nullptr);
    for (auto* button : {&mNewOpPopUp, &mNewSsOpPopUp, &mEnclosurePopUp, &mNotePopUp, &mSelectionsPopUp, &mColorPopUp,
                         &mAdjustPopUp})
        if (*button) {
            mToolbar->RemoveItem(button->get(), false);
            button->reset();
        }
    if (mCurrencyPopUp) {
        mToolbar->RemoveItem(mCurrencyPopUp.get(), false);
        mCurrencyPopUp.reset();
    }
    for (auto* button : {&mPointing, &mDefaultColumns})
        if (*button) {
            mToolbar->RemoveItem(button->get(), false);
            button->reset();
        }
}

void ZEBMainWindowCompteListDisplay::FillCurrencyControl()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!group || !mCurrencyPopUp)
        return;
    mCurrencyPopUp->FillItems();
    mList->ShowCurrencyInControl(mList->GetCurrency());
    mShownCurrency.Shown(mList->GetCurrency());
}

void ZEBMainWindowCompteListDisplay::CurrenciesChanged()
{
    const DeviseCode shown = mShownCurrency.AfterChange();
    if (shown != mList->GetCurrency())
        mList->SetCurrency(shown);
    FillCurrencyControl();
}

CPPopUpButton* ZEBMainWindowCompteListDisplay::GetMenuControl(SInt16 which)
{
    switch (which) {
        case 1: return mNotePopUp.get();
        case 2: return mEnclosurePopUp.get();
        case 3: return mAdjustPopUp.get();
        default: return nullptr;
    }
}

void ZEBMainWindowCompteListDisplay::LayoutPanes()
{
    const ZEBCompteListPrefs* prefs = mList->GetListPrefs();
    const SInt32 width = GetHolder().GetWidth(), height = GetHolder().GetHeight();
    const bool soldes = prefs->showSoldes != 0, totaux = prefs->showTotaux != 0;
    // A hidden balances strip lets the toolbar and the list up by its height less one.
    const SInt32 shift = soldes ? 0 : -(kSoldesHeight - 1);
    soldes ? mSoldes->Show() : mSoldes->Hide();
    totaux ? mTotaux->Show() : mTotaux->Hide();
    mToolbar->SetFrame(
        Rect{SInt16(shift + kSoldesHeight), 0, SInt16(shift + kSoldesHeight + kToolbarHeight), SInt16(width)}, true);
    const SInt32 listTop = shift + kListTop;
    const SInt32 listBottom = height - (totaux ? kTotauxHeight : 0);
    mView->SetFrame(Rect{SInt16(listTop), 0, SInt16(listBottom), SInt16(width)}, true);
    mTotaux->SetFrame(Rect{SInt16(listBottom), 0, SInt16(listBottom + kTotauxHeight), SInt16(width)}, true);
}

SInt16 ZEBMainWindowCompteListDisplay::ListMenuID() const { return mAccount->IsSecuritiesAccount() ? 2110 : 2100; }

void ZEBMainWindowCompteListDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, 2150);
    if (mListMenu == 0)
        mListMenu = InsertPageMenu(ListMenuID());
}

void ZEBMainWindowCompteListDisplay::ReplaceListMenu()
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (!bar || mListMenu == 0)
        return;
    SInt32 at = 0;
    for (SInt32 position = 1; position <= bar->CountMenus() && at == 0; ++position) {
        SInt32 ref = 0;
        if (bar->GetMenuRefAt(position, ref) && ref == mListMenu)
            at = position;
    }
    bar->RemoveMenu(mListMenu);
    mListMenu = at != 0 ? bar->InsertMenuFromDescriptionAt(ListMenuID(), at) : InsertPageMenu(ListMenuID());
}

void ZEBMainWindowCompteListDisplay::RemoveMenus()
{
    RemovePageMenu(mListMenu);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

// --- History state ------------------------------------------------------------------------------

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteListDisplay::SaveDisplayState()
{
    auto state = std::make_unique<ZEBDisplayState>();
    mList->SaveRows();
    state->page.scroll = mView->GetScrollLine();
    CPRowArray rows(8);
    mView->GetSelection(rows);
    for (UInt32 i = 1; i <= rows.GetCount(); ++i) {
        const SInt64 line = rows.GetItem(i);
        state->page.selectedLines.push_back(SInt32(line));
        // The operation of the line, found again when rows moved meanwhile.
        if (line >= 1 && UInt64(line) <= mList->CountRows()) {
            const ListDataItem row = mList->GetRow(UInt32(line));
            state->page.items.push_back(row.type == kListDataOperation ? SInt32(row.data.op.op) : 0);
        }
    }
    return state;
}

void ZEBMainWindowCompteListDisplay::ProcessDueAutoOperations()
{
    if (mAccount->TestAndSetFlag(true))
        return;
    mAccount->CheckOpenEvents(true, CPGetCurrentDate());
}

void ZEBMainWindowCompteListDisplay::InitState()
{
    if (!mList->RestoreRows())
        mList->Rebuild();
    mView->ScrollToBottom();
    ProcessDueAutoOperations();
}

void ZEBMainWindowCompteListDisplay::RestoreState(ZEBDisplayState& state)
{
    ZEBDisplayState::Replay replay;
    replay.hasRow = [this](UInt32 id) { return mList->HasOperationRow(id); };
    replay.exists = [this](UInt32 id) {
        Operation op;
        try {
            mAccount->GetOperation(id, op);
        } catch (...) {
            return false;
        }
        return !op.header.deleted;
    };
    // The operation as the account has it now.
    auto current = [this](const ZEBDisplayChange& change) {
        Operation op = change.operation;
        try {
            mAccount->GetOperation(change.id, op);
        } catch (...) {
        }
        return op;
    };
    replay.add = [&](const ZEBDisplayChange& c) { mList->ReplayOperationAdded(c.id, current(c)); };
    replay.modify = [&](const ZEBDisplayChange& c) { mList->ReplayOperationModified(c.id, current(c)); };
    replay.remove = [&](const ZEBDisplayChange& c) { mList->ReplayOperationRemoved(c.id, c.operation); };
    // The rows kept take the changes made meanwhile as they come back: one grouping.
    std::function<void()> changes;
    if (state.CountChanges() > 0)
        changes = [&] { state.ReplayChanges(replay); };
    const bool kept = !state.PrefersRefresh() && mList->RestoreRows(true, changes);
    if (!kept) {
        state.ClearChanges();
        mList->Rebuild();
    }
    state.SetNeedsRefresh(false);
    const SInt32 lines = SInt32(mList->CountRows());
    if (lines > 0)
        mView->ScrollTo(std::clamp<SInt32>(state.page.scroll, 1, lines));
    if (kept) {
        // The operations selected, where they are now; lines beyond the rows are cut.
        CPRowArray rows(8);
        for (size_t i = 0; i < state.page.selectedLines.size(); ++i) {
            SInt64 line = state.page.selectedLines[i];
            UInt32 row = 0;
            if (i < state.page.items.size() && state.page.items[i] != 0 &&
                mList->FindRow(UInt32(state.page.items[i]), row))
                line = row;
            if (line >= 1 && line <= lines)
                rows.AppendItems(1, &line);
        }
        mView->SetSelection(rows);
    }
    CheckReconciliationDates();
    ProcessDueAutoOperations();
}

// --- The page's own behaviours --------------------------------------------------------------

void ZEBMainWindowCompteListDisplay::CheckReconciliationDates()
{
    ZEBMainWindow& window = GetMainWindow();
    if (mAccount->IsReconciledUpToLastDate()) {
        if (window.GetMessageKind() == kDatesMessageKind)
            window.HideMessage();
        mDatesArmed = true;
        return;
    }
    if (!window.IsMessageShown() && mDatesArmed) {
        // Named: the account's pages show it, and it goes with this page.
        PString account;
        GetTitle(account);
        PString text = PString::FromUTF8("Les dates de pointage du compte \u00AB\u00A0");
        text += account;
        text += PString::FromUTF8("\u00A0\u00BB ne sont pas ajustées, voulez-vous les ajuster ?");
        window.ShowMessage(kDatesMessageKind, text, PString::FromUTF8("Ajuster"), this, 3109);
    }
    mDatesArmed = false;
}

void ZEBMainWindowCompteListDisplay::ToggleBalances()
{
    mList->ToggleSoldes();
    LayoutPanes();
}

void ZEBMainWindowCompteListDisplay::ShowAll()
{
    mList->ShowAllAndRebuild();
    if (mSearch)
        mSearch->SetText(PString());
}

bool ZEBMainWindowCompteListDisplay::GoToOperation(ZEBCompte& account, UInt32 operationId)
{
    ZEBMainWindow& window = GetMainWindow();
    // Only an account of the group: one merely open in the window is not reached.
    ZEBUserPreferences* group = window.GetUserPreferences();
    auto* member = dynamic_cast<ZEBGroupAccount*>(&account);
    ResID entry = 0;
    if (!group || !member || !group->GetAccounts().GetAccountIdOf(member, entry))
        return false;
    SInt32 documentId = 0;
    if (!window.FindAccountTreeId(&account, documentId) || documentId >= kZEBFirstOtherAccount)
        return false;
    window.SelectDocument(documentId, true);
    if (window.GetSelectedDocument() != documentId)
        return false;
    if (window.GetCurrentPage() != kZEBAccountListPage)
        window.ShowPage(kZEBAccountListPage);
    if (auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window.GetCurrentDisplay()))
        return page->GetList()->RevealOperation(operationId, true);
    return false;
}

bool ZEBMainWindowCompteListDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    return mList->HandleKey(character, modifiers);
}

ZEBModule* ZEBMainWindowCompteListDisplay::GetModule()
{
    return mList;
}

bool ZEBMainWindowCompteListDisplay::RunPageLayout()
{
    mList->DoPageSetup();
    return true;
}

bool ZEBMainWindowCompteListDisplay::Print()
{
    bool enabled = false, marked = false;
    return mList->GetCommandState(9, enabled, marked) && enabled && mList->RunCommand(9);
}

bool ZEBMainWindowCompteListDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    // "Présentation d'origine" is the list view's.
    if (command == kCPListDefaultColumnsCommand && mView)
        return mView->GetCommandState(command, enabled, marked);
    if (command == kSearchCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    if (auto* handler = dynamic_cast<CPCommandHandler*>(mList))
        if (handler->GetCommandState(command, enabled, marked))
            return true;
    if (IsDisplayCommand(command)) {
        // Shown or hidden sub-operations need a selected operation that has some (or a
        // group title); "Tout déployer" and "Tout contracter" (Option) the whole list.
        enabled = command == 3009   ? CPOptionKeyDown() || mList->SelectionHasParts(false, false)
                  : command == 3010 ? CPOptionKeyDown() || mList->SelectionHasParts(false, true)
                                    : true;
        marked = false;
        return true;
    }
    return ZEBMainWindowDisplay::GetCommandState(command, enabled, marked);
}

namespace {
// The module's operations after which the reconciliation dates are checked.
bool ChecksDates(CPCommand command)
{
    switch (command) {
    case 14: case 3000: case 3001: case 3100: case 3101: case 3102: case 3120: case 5001: case 5002: return true;
    default: return false;
    }
}
}  // namespace

bool ZEBMainWindowCompteListDisplay::RunCommand(CPCommand command)
{
    switch (command) {
    case kCPListDefaultColumnsCommand:
        return mView && mView->RunCommand(command);
    case 3103:
        ShowAll();
        return true;
    case 3105:
        ToggleBalances();
        return true;
    case 3109: {
        bool enabled = false, marked = false;
        const bool ran = mList->GetCommandState(command, enabled, marked) && mList->RunCommand(command);
        mDatesArmed = true;
        if (GetMainWindow().GetMessageKind() == kDatesMessageKind)
            GetMainWindow().HideMessage();
        return ran;
    }
    default:
        break;
    }
    if (ChecksDates(command)) {
        bool enabled = false, marked = false;
        if (mList->GetCommandState(command, enabled, marked)) {
            const bool ran = mList->RunCommand(command);
            CheckReconciliationDates();
            return ran;
        }
    }
    if (command == kSearchCommand) {
        PString text;
        mSearch->GetText(text, ZEBCompteList::kSearchTextMax);
        mList->SetSearchText(text);   // rebuilds the rows once
        return true;
    }
    if (auto* handler = dynamic_cast<CPCommandHandler*>(mList)) {
        bool enabled = false, marked = false;
        if (handler->GetCommandState(command, enabled, marked)) {
            const bool ran = handler->RunCommand(command);
            if (command == 9200)
                mShownCurrency.Shown(mList->GetCurrency());
            return ran;
        }
    }
    if (IsDisplayCommand(command)) {
        mList->PostAction(ZEBNewCompteListDisplayAction(*mList, command, CPOptionKeyDown()));
        return true;
    }
    return ZEBMainWindowDisplay::RunCommand(command);
}

void ZEBMainWindowCompteListDisplay::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(mAccount)) {
        if (kind == kZEBCompteMessage && code == kCompteSecuritiesFlagSet)
            ReplaceListMenu();
        return;
    }
    if (mCurrencies && broadcaster == mCurrencies) {
        if (ZEBGroupCurrenciesChanged(kind, code))
            CurrenciesChanged();
        return;
    }
    if (broadcaster == static_cast<CPBroadcaster*>(mAccount->GetOpPreds()))
        mList->FillPredefinedControl();
    else if (broadcaster == static_cast<CPBroadcaster*>(mAccount->GetSsOpPreds()))
        mList->FillPredefinedSsOpControl();
    else if (broadcaster == static_cast<CPBroadcaster*>(mAccount->GetSelections()))
        mList->FillSelectionsControl();
    if (kind == ZEBCompteList::kListMessage && (code == kListStripsChanged || code == ZEBCompteList::kListTotauxChanged))
        LayoutPanes();
}

void ZEBMainWindowCompteListDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountListPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteListDisplay>(request));
    });
}
