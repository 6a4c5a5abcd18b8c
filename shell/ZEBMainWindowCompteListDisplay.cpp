#include "shell/ZEBMainWindowCompteListDisplay.h"

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListDisplayActions.h"
#include "modules/ZEBCompteListBottomView.h"
#include "modules/ZEBCompteListDisplayView.h"
#include "modules/ZEBCompteListHeader.h"
#include "modules/ZEBCompteListPrinter.h"
#include "modules/ZEBCompteListSoldesView.h"
#include "modules/ZEBCompteListTotauxView.h"
#include "modules/ZEBCompteListView.h"
#include "shell/ZEBMainWindow.h"
#include "ui/CPMenuBar.h"
#include "ui/CPPaneContainer.h"
#include "ui/CPTextField.h"
#include "ui/CPView.h"
#include "ui/CPViewToolbarView.h"

namespace {
bool IsDisplayCommand(CPCommand command)
{
    return command == 3008 || command == 3009 || command == 3010 || command == 3019 || command == 3020 ||
           command == 3021;
}
constexpr UInt32 kTopStrip = kCPFlexibleWidth | kCPFlexibleBottomMargin;
constexpr UInt32 kBottomStrip = kCPFlexibleWidth | kCPFlexibleTopMargin;
constexpr UInt32 kFill = kCPFlexibleWidth | kCPFlexibleHeight;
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
    if (mSearch)
        mToolbar->RemoveItem(mSearch.get(), false);
    mSearch.reset();
    mColumns.reset();
    mView.reset();
    mToolbar.reset();
    mSoldes.reset();
    if (mOwnsList && mAccount->GetModule(ZEBCompteModuleKind::List) == mList)
        delete mList;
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
    PString title;
    bar->GetDescriptionTitle(menu, title);
    mListMenu = bar->AddMenu(title, menu);
    if (mListMenu != 0)
        bar->AddItemsFromDescription(menu, mListMenu);
}

void ZEBMainWindowCompteListDisplay::RemoveMenus()
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (bar && mListMenu != 0)
        bar->RemoveMenu(mListMenu);
    mListMenu = 0;
    if (bar)
        bar->FillMenuAt(2, 130);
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
        if (handler->GetCommandState(command, enabled, marked))
            return handler->RunCommand(command);
    }
    if (IsDisplayCommand(command)) {
        mList->PostAction(ZEBNewCompteListDisplayAction(*mList, command, CPOptionKeyDown()));
        return true;
    }
    return ZEBMainWindowDisplay::RunCommand(command);
}

void ZEBMainWindowCompteListDisplay::ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*)
{
    if (kind == ZEBCompteList::kListMessage && (code == kListStripsChanged || code == ZEBCompteList::kListTotauxChanged))
        LayoutPanes();
}

void ZEBMainWindowCompteListDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountListPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteListDisplay>(request));
    });
}
