#include "shell/ZEBMainWindowCompteInternetDisplay.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBInternetBottomView.h"
#include "modules/statements/ZEBInternetDataDisplayView.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "modules/statements/ZEBInternetOpDisplayView.h"
#include "modules/statements/ZEBInternetOpListView.h"
#include "modules/statements/ZEBInternetSoldesView.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "shell/ZEBAccountPageSwitch.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteWebPage.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWindowHeaderView.h"

namespace {

constexpr SInt16 kInternetMenu = 2400;
constexpr SInt16 kInternetEditMenu = 2401;
constexpr ResID kSplitRecord = 1006;
constexpr SInt16 kColorsMenu = 43;
constexpr CPCommand kCardPopupCommand = 9202;
constexpr UInt32 kItemAutoresize = 12;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

struct ButtonItem {
    SInt32 id;
    const char* image;
    const char* tip;
    CPCommand command;
    bool twoState;
};

// After the colours pull-down, in the order of the strip.
constexpr ButtonItem kButtons[] = {
    {2, "vtb_search.tiff", "Chercher la première opération associée à l'écriture de la banque", 3404, false},
    {3, "vtb_search_next.tiff", "Chercher l'opération suivante associée à l'écriture de la banque", 3405, false},
    {1, "vtb_search_no.tiff", "Ne pas rapprocher/Rapprocher cette écriture", 3422, true},
    {4, "vtb_add.tiff", "Ajouter l'écriture de la banque à mes opérations", 3400, false},
    {5, "vtb_pointer.tiff", "Pointer l'opération avec l'écriture de la banque", 3402, false},
    {6, "vtb_remember.tiff", "Mémoriser l'écriture de la banque dans les libellés bancaires", 3403, false},
    {7, "vtb_consultation_encours.tiff", "Consulter l'encours carte bancaire", 3411, false},
    {8, "vtb_pointage_encours.tiff", "Pointer l'encours carte bancaire", 3412, false},
    {9, "vtb_download_releve.tiff", "Charger le fichier du relevé Internet", 3418, false},
};

void Scroll(CPListView& list, SInt32 scroll, const std::vector<SInt32>& selected)
{
    const SInt32 lines = list.CountLines();
    if (lines > 0)
        list.ScrollTo(std::clamp<SInt32>(scroll, 0, lines - 1));
    CPRowArray rows(8);
    for (SInt32 line : selected)
        if (line >= 0 && line < lines) {
            const SInt64 item = line;
            rows.AppendItems(1, &item);
        }
    list.SetSelection(rows);
}

void Keep(CPListView& list, ZEBDisplayStateFields& fields)
{
    fields.scroll = list.GetScrollLine();
    CPRowArray rows(8);
    list.GetSelection(rows);
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        fields.selectedLines.push_back(SInt32(rows.GetItem(i)));
}

} // namespace

ZEBMainWindowCompteInternetDisplay::ZEBMainWindowCompteInternetDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      ZEBCompteTel(*static_cast<ZEBCompte*>(request.document))
{
    mAccount.RemoveDependant(this);
    ZEBCompte& account = mAccount;
    CPWindow* window = request.window.GetWindow();
    ZEBMainWindowSplitView* split =
        MakeSplitView(window, &request.holder, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    const Rect content = split->GetContainerRect();
    mUpper = std::make_unique<CPContainerView>(window, split, 1, 0, 0, -1, -1, 16);
    mSoldes = std::make_unique<ZEBInternetSoldesView>(account, *this, window, mUpper.get(), 1, 0, 0, -1, 50, 20);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mUpper.get(), 2, 0, 50, -1, 34, 16, false);
    mLines = std::make_unique<ZEBInternetDataListView>(account, *this, window, mUpper.get(), 3, 0, 84, -1, -1, 48);
    mLinesCorner = std::make_unique<ZEBInternetDataDisplayView>(account, *this, mLines.get(), window, mUpper.get(), 4);
    CPContainerView* lower = MakeLowerPane(window, 2);
    mInner = std::make_unique<CPContainerView>(window, lower, 1, 0, 0, -1, -1, 48);
    mRows = std::make_unique<ZEBInternetOpListView>(account, *this, window, mInner.get(), 2, 0, 0, -1, -1, 48);
    mRowsCorner = std::make_unique<ZEBInternetOpDisplayView>(account, *this, mRows.get(), window, mUpper.get(), 4);
    if (CPContainerView* strip = request.window.GetBottomView())
        mBottom = std::make_unique<ZEBInternetBottomView>(account, *this, window, strip, 1, 0, 0, strip->GetWidth(),
                                                          strip->GetHeight(), 48);
    split->SetDividerPosition(1, SInt32(CPRectHeight(content)) / 2);
    FillToolbar();
    OpenModule(window);
}

ZEBMainWindowCompteInternetDisplay::~ZEBMainWindowCompteInternetDisplay()
{
    // The card pop-up and the store go while the page's parts still answer.
    CloseModule();
    mBottom.reset();
    mRowsCorner.reset();
    mRows.reset();
    mLinesCorner.reset();
    mLines.reset();
    mSoldes.reset();
    mColorPopup = nullptr;
    mCardPopup = nullptr;
    mToolbar.reset();
    mInner.reset();
    mUpper.reset();
    // The main window is not the module's to close.
    SetWindow(nullptr);
}

void ZEBMainWindowCompteInternetDisplay::FillToolbar()
{
    if (!mToolbar || mColorPopup)
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    CPViewToolbarView* bar = mToolbar.get();
    CPCommandHandler* target = static_cast<ZEBCompteTel*>(this);
    CPBroadcaster* broadcaster = &ModuleBroadcaster();
    auto* colors = new CPImagePullDownButton(PString("vtb_colors_arrow.tiff"),
                                             Text("Choisir la couleur d'affichage des opérations"), kColorsMenu, target,
                                             broadcaster, 3419, window, bar, 1, 0, 2, 46, 28, kItemAutoresize);
    mColorPopup = colors;
    bar->AddPullDownButton(colors, kCPToolbarLeft);
    for (const ButtonItem& item : kButtons) {
        CPImageButton* button =
            item.twoState ? new CPPushOnPushOffImageButton(PString(item.image), Text(item.tip), target, broadcaster,
                                                           item.command, window, bar, item.id, 0, 3, 50, 26,
                                                           kItemAutoresize)
                          : new CPImageButton(PString(item.image), Text(item.tip), target, broadcaster, item.command,
                                              window, bar, item.id, 0, 3, 50, 26, kItemAutoresize);
        bar->AddButton(button, kCPToolbarLeft);
    }
    bar->AddButton(new CPImageButton(PString("vtb_list_default_columns.tiff"), Text("Présentation d'origine"),
                                     mLines.get(), nullptr, 600, window, bar, 10, 0, 3, 50, 26, kItemAutoresize),
                   kCPToolbarRight);
}

void ZEBMainWindowCompteInternetDisplay::AddCardPopup()
{
    if (mCardPopup || !mToolbar)
        return;
    mCardPopup = new CPPopUpButton(static_cast<ZEBCompteTel*>(this), nullptr, kCardPopupCommand,
                                   GetMainWindow().GetWindow(), mToolbar.get(), 1, 0, 3, 150, 26, kItemAutoresize);
    mToolbar->AddPopUpButton(mCardPopup, kCPToolbarLeft);
    FillCardPopup();
}

bool ZEBMainWindowCompteInternetDisplay::BeginCardOutstanding()
{
    AddCardPopup();
    return ZEBCompteTel::BeginCardOutstanding();
}

bool ZEBMainWindowCompteInternetDisplay::SelectCardLine(UInt32 displayedIndex)
{
    AddCardPopup();
    return ZEBCompteTel::SelectCardLine(displayedIndex);
}

bool ZEBMainWindowCompteInternetDisplay::EndCardMode()
{
    if (mCardPopup && mToolbar) {
        CPPopUpButton* popup = mCardPopup;
        mCardPopup = nullptr;
        mToolbar->RemoveItem(popup, true);
    }
    return ZEBCompteTel::EndCardMode();
}

void ZEBMainWindowCompteInternetDisplay::ShowOperationInList(UInt32 operationId)
{
    ZEBCompte* account = &mAccount;
    ZEBShowAccountPageLater(GetMainWindow(), mAccount, kZEBAccountListPage, [account, operationId](ZEBMainWindowDisplay&) {
        if (!account->RevealOperation(operationId, true))
            CPBeep();
    });
}

void ZEBMainWindowCompteInternetDisplay::OpenBankLabelsSettings()
{
    ZEBShowAccountPageLater(GetMainWindow(), mAccount, kZEBAccountBankLabelsPage);
}

void ZEBMainWindowCompteInternetDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kInternetEditMenu);
    if (mInternetMenu == 0)
        mInternetMenu = InsertPageMenu(kInternetMenu);
}

void ZEBMainWindowCompteInternetDisplay::RemoveMenus()
{
    RemovePageMenu(mInternetMenu);
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, 130);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

void ZEBMainWindowCompteInternetDisplay::PlaceSplit()
{
    ZEBModuleDisplayPrefsSet* prefs = mAccount.GetModuleDisplayPrefs();
    bool shown = true;
    SInt32 divider = -1;
    if (!prefs || !GetSplitView() || !prefs->ReadPageDisplay(kSplitRecord, shown, divider, false))
        return;
    GetSplitView()->SetDividerPosition(1, std::max<SInt32>(divider, 50));
    if (!shown)
        CollapseBottomPane(false);
}

void ZEBMainWindowCompteInternetDisplay::InitState() { PlaceSplit(); }

void ZEBMainWindowCompteInternetDisplay::RestoreState(ZEBDisplayState& state)
{
    PlaceSplit();
    if (mLines)
        Scroll(*mLines, state.page.scroll, state.page.selectedLines);
    if (mRows)
        Scroll(*mRows, state.sub.scroll, state.sub.selectedLines);
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteInternetDisplay::SaveDisplayState()
{
    if (ZEBModuleDisplayPrefsSet* prefs = mAccount.GetModuleDisplayPrefs(); prefs && GetSplitView()) {
        try {
            prefs->WritePageDisplay(kSplitRecord, IsBottomPaneShown(), GetSplitView()->GetLeftWidth());
        } catch (...) {
            // the page goes without its layout record
        }
    }
    auto state = std::make_unique<ZEBDisplayState>();
    if (mLines)
        Keep(*mLines, state->page);
    if (mRows)
        Keep(*mRows, state->sub);
    return state;
}

bool ZEBMainWindowCompteInternetDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command != kCPCloseCommand && ZEBCompteTel::GetCommandState(command, enabled, marked))
        return true;
    return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteInternetDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (command != kCPCloseCommand && ZEBCompteTel::GetCommandState(command, enabled, marked))
        return ZEBCompteTel::RunCommand(command);
    return ZEBMainWindowCompteDisplay::RunCommand(command);
}

void ZEBMainWindowCompteInternetDisplay::Register()
{
    // A step of the page a kill left under way is settled as soon as its account opens.
    ZEBCompteTel::InstallStepSettling();
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountInternetPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteInternetDisplay>(request));
    });
}

void ZEBMainWindowCompteInternetDisplay::Unregister() { ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountInternetPage); }

void ZEBRegisterCompteInternetPage() { ZEBMainWindowCompteInternetDisplay::Register(); }
