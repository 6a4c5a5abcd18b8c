#include "shell/ZEBMainWindowCompteListDisplay.h"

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
#include "shell/ZEBMainWindow.h"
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
    : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder),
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
    // The quick search, on the right of the toolbar strip.
    mSearch = std::make_unique<CPTextField>(this, nullptr, kSearchCommand, window, mToolbar.get(), 1, 0, 6, 200, 22,
                                            kCPFlexibleLeftMargin, nullptr, false, ZEBCompteList::kSearchTextMax);
    mToolbar->AddTextField(mSearch.get(), kCPToolbarRight);
    MakeToolbarControls(window);
    const SInt32 listHeight = height - kListTop - kTotauxHeight - kBottomHeight;
    mView = std::make_unique<ZEBCompteListView>(*mAccount, *mList, window, holder, 3, 0, kListTop, width,
                                                listHeight, kFill);
    // The view's commands reach the list through the page, which posts the display
    // actions the list leaves.
    mView->SetCommandTarget(this);
    mColumns = std::make_unique<ZEBCompteListDisplayView>(*mAccount, *mList, mView.get(), window, holder, 4);
    mTotaux = std::make_unique<ZEBCompteListTotauxView>(*mAccount, *mList, window, holder, 5, 0,
                                                        kListTop + listHeight, width, kTotauxHeight, kBottomStrip);
    mBottom = std::make_unique<ZEBCompteListBottomView>(*mAccount, *mList, window, holder, 6, 0,
                                                        height - kBottomHeight, width, kBottomHeight, kBottomStrip,
                                                        true);
    mPrinter = std::make_unique<ZEBCompteListPrinter>(*mView, mTotaux.get(), mSoldes.get());
    mList->SetPrintViews(mPrinter.get());
    mList->GetHeader().ColumnsChanged();
    if (mList->CountRows() == 0)
        mList->Rebuild();
    LayoutPanes();
    mView->ScrollToBottom();
}

ZEBMainWindowCompteListDisplay::~ZEBMainWindowCompteListDisplay()
{
    mPrinter.reset();   // the list prints without the views from here
    mBottom.reset();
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
        return std::make_unique<CPImagePullDownButton>(PString(image), PString::FromUTF8(tip), menu, this, nullptr,
                                                       command, window, bar, id, 0, kControlTop, 34, kControlHeight, 0);
    };
    mNewOpPopUp = pullDown(kNewOperationMenu, 3110, 10, 100, "Opération");
    mNewSsOpPopUp = pullDown(kNewSousOperationMenu, 3111, 11, 122, "Sous-opération");
    mEnclosurePopUp = imagePullDown(kEnclosureMenu, 3112, 12, "header_pj.png", "Pièce jointe");
    if (mList->NotesAvailable())
        mNotePopUp = imagePullDown(kNoteMenu, 3117, 13, "header_note.png", "Note");
    mSelectionsPopUp = pullDown(kShowDetailMenu, 3124, 14, 88, "Sélection");
    mColorPopUp = std::make_unique<ColourModeButton>(kMenuColorModes, this, nullptr, 3125, window, bar, 15, 0,
                                                     kControlTop, 86, kControlHeight, 0);
    mColorPopUp->SetText(PString::FromUTF8("Couleurs"));
    mAdjustPopUp = pullDown(kAdjustDatesMenu, 3126, 16, 64, "Dates");
    mCurrencyPopUp = std::make_unique<CPPopUpButton>(this, nullptr, 9200, window, bar, 17, 0, kControlTop, 92,
                                                     kControlHeight, 0);
    for (CPPopUpButton* button : {mNewOpPopUp.get(), mNewSsOpPopUp.get(), mEnclosurePopUp.get(), mNotePopUp.get(),
                                  mSelectionsPopUp.get(), mColorPopUp.get(), mAdjustPopUp.get()})
        if (button)
            bar->AddPopUpButton(button, kCPToolbarLeft);
    bar->AddPopUpButton(mCurrencyPopUp.get(), kCPToolbarRight);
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
}

void ZEBMainWindowCompteListDisplay::RemoveToolbarControls()
{
    StopListeningToAll();
    mCurrencies = nullptr;
    if (mList && mList->GetHost() == this)
        mList->SetHost(nullptr);
    for (auto* button : {&mNewOpPopUp, &mNewSsOpPopUp, &mEnclosurePopUp, &mNotePopUp, &mSelectionsPopUp, &mColorPopUp,
                         &mAdjustPopUp, &mCurrencyPopUp})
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
    ZEBUserCurrencies currencies = group->GetCurrencies();
    mCurrencyPopUp->RemoveNonFixedItems();
    const SInt16 count = currencies.GetDevises().Count();
    for (SInt16 n = 1; n <= count; ++n) {
        Str255 name = {};
        currencies.GetCurrencyNameAt(n, name);
        mCurrencyPopUp->AppendItem(name, true, false, false);
    }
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
    const SInt32 top = soldes ? 0 : -kSoldesHeight;
    soldes ? mSoldes->Show() : mSoldes->Hide();
    totaux ? mTotaux->Show() : mTotaux->Hide();
    mToolbar->SetFrame(Rect{SInt16(top + kSoldesHeight), 0, SInt16(top + kSoldesHeight + kToolbarHeight), SInt16(width)},
                       true);
    const SInt32 listTop = top + kListTop;
    const SInt32 listBottom = height - kBottomHeight - (totaux ? kTotauxHeight : 0);
    mView->SetFrame(Rect{SInt16(listTop), 0, SInt16(listBottom), SInt16(width)}, true);
    mTotaux->SetFrame(Rect{SInt16(listBottom), 0, SInt16(listBottom + kTotauxHeight), SInt16(width)}, true);
    mBottom->SetFrame(Rect{SInt16(height - kBottomHeight), 0, SInt16(height), SInt16(width)}, true);
}

void ZEBMainWindowCompteListDisplay::InstallMenus()
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (!bar)
        return;
    bar->FillMenuAt(1, 129);
    bar->FillMenuAt(2, 2150);
    const SInt16 menu = mAccount->IsSecuritiesAccount() ? 2110 : 2100;
    if (mListMenu != 0)
        return;
    mListMenu = bar->AddMenuFromDescription(menu);
}

void ZEBMainWindowCompteListDisplay::RemoveMenus()
{
    RemovePageMenu(mListMenu);
}

void ZEBMainWindowCompteListDisplay::GetTitle(PString& title)
{
    Str255 name = {};
    mAccount->GetName(name);
    title = ZEBDisplayName(name);
}

bool ZEBMainWindowCompteListDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kSearchCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    if (auto* handler = dynamic_cast<CPCommandHandler*>(mList))
        if (handler->GetCommandState(command, enabled, marked))
            return true;
    if (IsDisplayCommand(command)) {
        enabled = true;
        marked = false;
        return true;
    }
    return ZEBMainWindowDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteListDisplay::RunCommand(CPCommand command)
{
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
