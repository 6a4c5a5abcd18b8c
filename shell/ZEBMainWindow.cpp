#include "shell/ZEBMainWindow.h"

#include "ui/controls/CPControl.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "storage/CPResourceSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "core/CPEntryScope.h"
#include "core/CPServices.h"
#include "shell/ZEBCocoaApplication.h"
#include "records/ZEBCompteOperationMessage.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "shell/ZEBMainWindowDocumentsView.h"
#include "shell/ZEBMessageBar.h"
#include "ui/views/CPWindowHeaderView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPSplitView.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPControl.h"

namespace {
PString ShellText(SInt16 index) { return PString(kZEBShellStrings, index); }

constexpr SInt32 kToolbarHome = 1;
constexpr SInt32 kToolbarBack = 2;
constexpr SInt32 kToolbarForward = 3;
} // namespace

ZEBMainWindow::ZEBMainWindow(ZEBCocoaApplication* application) : CPWindowOwner(nullptr), mApplication(application)
{
    PString title("ZEB Money");
    Rect frame{60, 80, 60 + 600, 80 + 960};
    auto* window = new CPWindow(this, kCPDocumentWindow, &title, kAttributes, nullptr);
    window->ConstrainToScreen(frame);
    window->SetFrame(frame);
    window->SetMinSize(600, 400);
    SetWindow(window);
    SetOwnsWindow(true);
    BuildPanes();
    BuildToolbar();
    if (mApplication)
        mApplication->AttachListener(this);
    RebuildTree();
    SelectDocument(kZEBHomeDocument, true);
}

ZEBMainWindow::~ZEBMainWindow()
{
    // Whatever call is under way, the pages go with the window.
    mClosing = true;
    mAlive.reset();
    ReleaseLeftPages();
    if (mDocumentId != kZEBHomeDocument)
        SaveTreeDivider();
    if (mApplication) {
        CPListener::DetachFromBroadcaster(mApplication, this);
        mApplication->MainWindowClosed(this);
    }
    if (mDisplay)
        mDisplay->RemoveMenus();
    RemoveAccountMenu();
    StopListeningToAll();
    mStates.clear();
    DropKeptPages();
    mDisplay.reset();
    // The strips kept, the last page's with them, go before the views.
    mReportStrips.Release();
    mHolder.reset();
    mBottom.reset();
    mMessageBar.reset();
    mBottomView.reset();
    mArea.reset();
    mTree.reset();
    mLeft.reset();
    mRight.reset();
    mSplit.reset();
}

void ZEBMainWindow::BuildPanes()
{
    CPWindow* window = GetWindow();
    mSplit = std::make_unique<CPSplitView>(window, window, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight,
                                           kCPSplitSideBySide);
    Rect area = window->GetContainerRect();
    const SInt32 height = area.bottom - area.top;
    const SInt32 width = area.right - area.left;
    mLeft = std::make_unique<CPContainerView>(window, mSplit.get(), 1, 0, 0, kTreeWidth, height,
                                              kCPFlexibleHeight);
    mRight = std::make_unique<CPContainerView>(window, mSplit.get(), 2, kTreeWidth + 1, 0, width - kTreeWidth - 1,
                                               height, kCPFlexibleWidth | kCPFlexibleHeight);
    mTree = std::make_unique<ZEBMainWindowDocumentsView>(*this, window, mLeft.get(), 1, 0, 0, -1, -1,
                                                         kCPFlexibleWidth | kCPFlexibleHeight);
    mSplit->SetDividerPosition(1, kTreeWidth);
    // The display area over the bottom strip of the pages.
    const SInt32 right = mRight->GetHeight();
    mArea = std::make_unique<CPContainerView>(window, mRight.get(), 3, 0, 0, -1, right - kBottomHeight,
                                              kCPFlexibleWidth | kCPFlexibleHeight);
    mBottomView = std::make_unique<CPWindowBottomView>(window, mRight.get(), 4, 0, right - kBottomHeight, -1,
                                                       kBottomHeight, kCPFlexibleWidth | kCPFlexibleTopMargin);
}

void ZEBMainWindow::LayoutDisplayArea()
{
    const SInt32 width = mRight->GetWidth(), height = mRight->GetHeight();
    const SInt32 top = mMessageBar ? kMessageHeight : 0;
    mArea->SetFrame(Rect{SInt16(top), 0, SInt16(height - kBottomHeight), SInt16(width)}, true);
}

void ZEBMainWindow::ShowMessage(SInt32 kind, const PString& text, const PString& button, CPCommandHandler* target,
                                CPCommand command)
{
    if (mMessageBar)
        mRight->RemovePane(mMessageBar.get());
    mMessageBar.reset();
    mMessageBar = std::make_unique<ZEBMessageBar>(GetWindow(), mRight.get(), 6, kMessageHeight, text, button, target,
                                                  command);
    mMessageKind = kind;
    mMessageTarget = target;
    LayoutDisplayArea();
}

void ZEBMainWindow::HideMessage()
{
    if (!mMessageBar)
        return;
    mRight->RemovePane(mMessageBar.get());
    mMessageBar.reset();
    mMessageKind = 0;
    mMessageTarget = nullptr;
    LayoutDisplayArea();
}

void ZEBMainWindow::BuildToolbar()
{
    CPWindow* window = GetWindow();
    PString identifier("ZEBMainWindow");
    window->PrepareToolbar(&identifier);
    PString none;
    window->AddToolbarButton(kToolbarHome, ShellText(7), ShellText(7), none, kZEBHomeCommand, true);
    window->AddToolbarButton(kToolbarBack, ShellText(8), ShellText(8), none, kZEBBackCommand, true);
    window->AddToolbarButton(kToolbarForward, ShellText(9), ShellText(9), none, kZEBForwardCommand, true);
    window->InstallToolbar();
    window->ShowToolbar(true);
}

void ZEBMainWindow::SaveTreeDivider()
{
    ZEBUserPreferences* group = GetUserPreferences();
    if (!group || !group->GetModuleDisplayPrefs() || group != mDividerGroup)
        return;
    try {
        group->GetModuleDisplayPrefs()->WritePageDisplay(kModuleDisplayDocumentTree, true,
                                                         SInt16(mSplit->GetDividerPosition(1)));
    } catch (...) {
        CPLog("main window: the tree's divider was not stored");
    }
}

void ZEBMainWindow::RestoreTreeDivider()
{
    ZEBUserPreferences* group = GetUserPreferences();
    if (group == mDividerGroup)
        return;
    mDividerGroup = group;
    bool shown = true;
    SInt32 divider = 0;
    if (group && group->GetModuleDisplayPrefs() &&
        group->GetModuleDisplayPrefs()->ReadPageDisplay(kModuleDisplayDocumentTree, shown, divider, false) &&
        divider >= 0)
        mSplit->SetDividerPosition(1, divider);
}

ZEBUserPreferences* ZEBMainWindow::GetUserPreferences() const
{
    return mApplication ? mApplication->Group() : nullptr;
}

ZEBCompte* ZEBMainWindow::GetAccountOf(SInt32 documentId) const
{
    if (documentId > kZEBFirstGroupAccount && documentId < kZEBFirstOtherAccount) {
        ZEBUserPreferences* group = GetUserPreferences();
        ZEBGroupAccount* account = nullptr;
        if (group && group->GetAccounts().FindOpenAccount(SInt16(documentId - kZEBFirstGroupAccount), account, false))
            return dynamic_cast<ZEBCompte*>(account);
        return nullptr;
    }
    for (const OtherAccount& other : mOthers)
        if (other.documentId == documentId)
            return other.account;
    return nullptr;
}

bool ZEBMainWindow::FindAccountTreeId(ZEBCompte* account, SInt32& outDocumentId) const
{
    if (account == nullptr)
        return false;
    for (const OtherAccount& other : mOthers)
        if (other.account == account) {
            outDocumentId = other.documentId;
            return true;
        }
    ZEBUserPreferences* group = GetUserPreferences();
    auto* groupAccount = dynamic_cast<ZEBGroupAccount*>(account);
    SInt16 position = 0;
    if (group && groupAccount && group->GetAccounts().FindAccountPosition(groupAccount, position)) {
        outDocumentId = kZEBFirstGroupAccount + position;
        return true;
    }
    return false;
}

bool ZEBMainWindow::HasDocument(SInt32 documentId) const
{
    if (documentId == kZEBHomeDocument)
        return true;
    ZEBUserPreferences* group = GetUserPreferences();
    if (documentId == kZEBGroupDocument)
        return group != nullptr;
    if (documentId > kZEBFirstGroupAccount && documentId < kZEBFirstOtherAccount)
        return group && documentId - kZEBFirstGroupAccount <= group->GetAccounts().CountAccounts();
    return GetAccountOf(documentId) != nullptr;
}

void ZEBMainWindow::RebuildTreeIfPending()
{
    if (mTreePending)
        RebuildTree();
}

void ZEBMainWindow::RebuildTree()
{
    mTreePending = false;
    mBuildingTree = true;
    // Accounts and folders the user opened stay open.
    const std::vector<SInt32> expanded = mTree->GetExpandedIds();
    mTree->RemoveAll();
    mTree->AddLine(0, kZEBHomeDocument, ShellText(7), false);

    // The accounts of the group, then the other open accounts (their ids kept while
    // they stay open).
    std::vector<OtherAccount> others;
    ZEBUserPreferences* group = GetUserPreferences();
    if (group) {
        Str255 name = {};
        group->GetFileName(name);
        SInt32 groupRef = mTree->AddLine(0, kZEBGroupDocument, ZEBDisplayName(name), true);
        ZEBUserAccounts& accounts = group->GetAccounts();
        const SInt16 count = accounts.CountAccounts();
        for (SInt16 p = 1; p <= count && p < kZEBFirstOtherAccount - kZEBFirstGroupAccount; ++p) {
            ResID id = 0;
            Str255 accountName = {};
            if (accounts.GetAccountIdAt(p, id) && group->GetComptes())
                group->GetComptes()->GetName(id, accountName);
            AddAccountLine(groupRef, kZEBFirstGroupAccount + p, ZEBDisplayName(accountName));
        }
        mTree->AddGroupPages(groupRef, kZEBGroupDocument);
        mTree->ExpandItem(groupRef, true);
    }
    if (mApplication) {
        for (UInt32 i = 1; i <= mApplication->CountOpenAccounts(); ++i) {
            ZEBCompte* account = mApplication->GetOpenAccount(i);
            auto* groupAccount = dynamic_cast<ZEBGroupAccount*>(account);
            SInt16 position = 0;
            if (group && groupAccount && group->GetAccounts().FindAccountPosition(groupAccount, position))
                continue;
            auto known = std::find_if(mOthers.begin(), mOthers.end(),
                                      [&](const OtherAccount& o) { return o.account == account; });
            others.push_back({account, known != mOthers.end() ? known->documentId : 0});
        }
        // A new one takes the first free id from 2001 on.
        for (OtherAccount& other : others) {
            if (other.documentId != 0)
                continue;
            SInt32 id = kZEBFirstOtherAccount + 1;
            while (std::any_of(others.begin(), others.end(), [id](const OtherAccount& o) { return o.documentId == id; }))
                ++id;
            other.documentId = id;
        }
    }
    mOthers = others;
    if (!mOthers.empty()) {
        SInt32 othersRef = mTree->AddLine(0, kZEBFirstOtherAccount, ShellText(10), true);
        for (const OtherAccount& other : mOthers) {
            Str255 name = {};
            other.account->GetName(name);
            AddAccountLine(othersRef, other.documentId, ZEBDisplayName(name));
        }
        mTree->ExpandItem(othersRef, true);
    }
    for (SInt32 id : expanded) {
        SInt32 ref = 0;
        if (mTree->FindByID(id, ref, nullptr))
            mTree->ExpandItem(ref, true);
    }
    mBuildingTree = false;
    RestoreTreeDivider();

    if (mDocumentId == 0)
        return;
    const bool isAccount = mDocumentId > kZEBFirstGroupAccount;
    // The account shown goes on under the id that names it now: an account joining the
    // group leaves the other accounts' ids to the next one opened.
    if (isAccount && mDisplay && mApplication && GetAccountOf(mDocumentId) != mDisplay->GetDocument())
        for (UInt32 i = 1; i <= mApplication->CountOpenAccounts(); ++i) {
            ZEBCompte* account = mApplication->GetOpenAccount(i);
            SInt32 now = 0;
            if (account == mDisplay->GetDocument() && FindAccountTreeId(account, now)) {
                mDocumentId = now;
                break;
            }
        }
    if (!HasDocument(mDocumentId) || (isAccount && GetAccountOf(mDocumentId) == nullptr)) {
        // The document shown went: the group's page for one of its accounts, else home.
        mHistory.erase(std::remove_if(mHistory.begin(), mHistory.end(),
                                      [this](const auto& entry) {
                                          return !HasDocument(entry.first) ||
                                                 (entry.first >= kZEBFirstOtherAccount &&
                                                  GetAccountOf(entry.first) == nullptr);
                                      }),
                       mHistory.end());
        mHistoryIndex = mHistory.empty() ? 0 : mHistory.size() - 1;
        const bool toGroup = mDocumentId < kZEBFirstOtherAccount && isAccount && GetUserPreferences();
        SelectDocument(toGroup ? kZEBGroupDocument : kZEBHomeDocument, true);
        return;
    }
    SelectShownLine();
}

void ZEBMainWindow::AddAccountLine(SInt32 parentRef, SInt32 documentId, const PString& name)
{
    // The pages come under the account once it is open.
    const bool pages = GetAccountOf(documentId) != nullptr && ZEBMainWindowDocumentsView::HasAccountPages();
    const SInt32 ref = mTree->AddLine(parentRef, documentId, name, pages);
    if (pages)
        mTree->AddAccountPages(ref, documentId);
}

void ZEBMainWindow::SelectShownLine()
{
    SInt64 id = mDocumentId;
    SInt32 ref = 0;
    const SInt32 pageLine = ZEBMainWindowDocumentsView::PageLineId(mDocumentId, mPageId);
    if (mFilterLine != 0 && mTree->FindByID(mFilterLine, ref, nullptr))
        id = mFilterLine;
    else if ((mDocumentId > kZEBFirstGroupAccount || mDocumentId == kZEBGroupDocument) &&
             mTree->FindByID(pageLine, ref, nullptr))
        id = pageLine;
    mBuildingTree = true;
    mTree->SelectByID(id);
    mBuildingTree = false;
}

void ZEBMainWindow::TreeSelectionChanged(SInt32 lineId)
{
    if (mBuildingTree || lineId == kZEBFirstOtherAccount)
        return;
    SInt32 documentId = 0, pageId = 0;
    if (ZEBMainWindowDocumentsView::IsPageLine(lineId, documentId, pageId)) {
        if (documentId == kZEBGroupDocument) {
            if (!(mDocumentId == kZEBGroupDocument && mPageId == pageId) && ZEBPageFactory::Has(kZEBGroupKind, pageId))
                ShowGroupPage(pageId);
            SelectShownLine();
            return;
        }
        if (GetAccountOf(documentId) && ZEBPageFactory::Has(kZEBAccountKind, pageId) &&
            (documentId != mDocumentId || pageId != mPageId)) {
            ShowDocumentPage(documentId, pageId);
            Record(documentId, pageId);
        }
        SelectShownLine();
        return;
    }
    SelectDocument(lineId);
    SelectShownLine();
}

bool ZEBMainWindow::SelectDocument(SInt32 documentId, bool force, bool record)
{
    if (documentId == mDocumentId && !force)
        return true;
    if (!HasDocument(documentId))
        return false;
    if (documentId > kZEBFirstGroupAccount && documentId < kZEBFirstOtherAccount &&
        GetAccountOf(documentId) == nullptr) {
        // Opening it rebuilds the tree through 'CONT' 6.
        ZEBUserPreferences* group = GetUserPreferences();
        if (!group || !group->GetAccounts().OpenAccount(SInt16(documentId - kZEBFirstGroupAccount)))
            return false;
    }
    SInt32 pageId = documentId == kZEBHomeDocument     ? kZEBHomePage
                    : documentId == kZEBGroupDocument ? kZEBGroupAccountsPage
                                                      : kZEBAccountListPage;
    mBuildingTree = true;
    mTree->SelectByID(documentId);
    mBuildingTree = false;
    ShowDocumentPage(documentId, pageId);
    if (record)
        Record(documentId, pageId);
    return true;
}

void ZEBMainWindow::ShowPage(SInt32 pageId)
{
    ShowDocumentPage(mDocumentId, pageId);
    Record(mDocumentId, pageId);
}

void ZEBMainWindow::ShowDocumentPage(SInt32 documentId, SInt32 pageId)
{
    void* document = nullptr;
    OSType kind = kZEBHomeKind;
    if (documentId == kZEBGroupDocument) {
        document = GetUserPreferences();
        kind = kZEBGroupKind;
    } else if (documentId != kZEBHomeDocument) {
        document = GetAccountOf(documentId);
        kind = kZEBAccountKind;
    }
    if (kind != kZEBHomeKind && document == nullptr) {
        documentId = kZEBHomeDocument;
        pageId = kZEBHomePage;
        kind = kZEBHomeKind;
    }
    if (documentId == kZEBHomeDocument && mDocumentId != kZEBHomeDocument && mDocumentId != 0)
        SaveTreeDivider();
    // The menus the old page takes out and the new one puts in reach the bar as one
    // change: a menu both pages show stays where it is.
    CPMenuBar::Changes menuChanges(CPMenuBar::Get());
    if (mDisplay) {
        mDisplay->RemoveMenus();
        RemoveAccountMenu();
        KeepLeavingState();
    }
    // The leaving page's status and banner go with it: the new page sets its own.
    if (mBottom)
        mBottom->Hide();
    if (mMessageKind != 0 && mMessageTarget != this)
        HideMessage();
    ExpandPageFamily(documentId, pageId);
    mFilterLine = 0;
    // A page kept as it was left comes back as it is; another is made.
    KeptPage kept = TakeKeptPage(documentId, pageId, document);
    std::unique_ptr<ZEBMainWindowDisplay> display = std::move(kept.display);
    std::unique_ptr<CPContainerView> holder = std::move(kept.holder);
    std::unique_ptr<CPContainerView> bottom = std::move(kept.bottom);
    const bool cameBack = display != nullptr;
    if (cameBack) {
        mDocumentId = documentId;
        mPageId = pageId;
        holder->Show();
        bottom->Show();
        // Its sub-page's menu first, as a page made now gets it while its state comes back.
        display->InstallExtraMenu();
    } else {
        holder = std::make_unique<CPContainerView>(GetWindow(), mArea.get(), 5, 0, 0, -1, -1,
                                                   kCPFlexibleWidth | kCPFlexibleHeight);
        bottom = std::make_unique<CPContainerView>(GetWindow(), mBottomView.get(), 5, 0, 0, -1, -1,
                                                   kCPFlexibleWidth | kCPFlexibleHeight);
        ZEBPageRequest request{*this, documentId, pageId, *holder, document};
        if (kind == kZEBAccountKind)
            request.sheetId = SheetOfPage(pageId, static_cast<ZEBCompte*>(document)->GetFiltersSets(), 2201);
        else if (kind == kZEBGroupKind)
            request.sheetId = SheetOfPage(
                pageId, static_cast<CPResourceSet*>(static_cast<ZEBUserPreferences*>(document)->GetFiltersSets()),
                1301);
        mMakingDocument = documentId;
        mMakingBottom = bottom.get();
        try {
            display = ZEBPageFactory::Make(kind, request);
        } catch (...) {
            mMakingDocument = 0;
            mMakingBottom = nullptr;
            mBottomView->RemovePane(bottom.get());
            if (mBottom)
                mBottom->Show();   // the page shown stays
            throw;
        }
        mMakingDocument = 0;
        mDocumentId = documentId;
        mPageId = pageId;
        display->MarkShown();
        if (ZEBDisplayState* state = FindState(documentId, pageId, display->GetDocument()))
            display->RestoreState(*state);
        else
            display->InitState();
        mMakingBottom = nullptr;
    }
    // The group's and account's menus come before the page's own; pages of an account
    // or of the group install them themselves.
    const bool ownMenus = dynamic_cast<ZEBMainWindowCompteDisplay*>(display.get()) ||
                          dynamic_cast<ZEBMainWindowGroupeDisplay*>(display.get());
    if (!ownMenus && kind != kZEBHomeKind)
        InstallAccountMenu(kind == kZEBAccountKind);
    display->InstallMenus();
    menuChanges.End();
    ReplaceDisplay(std::move(display), std::move(holder), std::move(bottom));
    // Back with the focus it had, as a page made now takes it.
    if (cameBack)
        mHolder->RestoreFocus();
    UpdateTitle();
    SelectShownLine();
    ReportClosedAccounts();
    // The new page's strips take their commands' states from the route it now heads.
    CPControl::UpdateRoutedControls(GetWindow());
}

void ZEBMainWindow::ReportClosedAccounts()
{
    ZEBUserPreferences* group = GetUserPreferences();
    const SInt16 module = group && mDocumentId == kZEBGroupDocument ? ReportModuleOfGroupPage(mPageId) : 0;
    PString names;
    if (module != 0) {
        ZEBUserAccounts& accounts = group->GetAccounts();
        for (SInt16 p = 1, count = accounts.CountAccounts(); p <= count; ++p) {
            ZEBGroupAccount* account = nullptr;
            ResID id = 0;
            if (!accounts.GetModuleFlag(p, module) || accounts.FindOpenAccount(p, account, false) ||
                !accounts.GetAccountIdAt(p, id))
                continue;
            Str255 name = {};
            group->GetComptes()->GetName(id, name);
            if (names.GetLength() > 0)
                names += PString::FromUTF8(", ");
            names += ZEBDisplayName(name);   // as the tree names it
        }
    }
    if (names.GetLength() == 0) {
        if (mMessageKind == kClosedAccountsMessageKind)
            HideMessage();
        return;
    }
    PString text = PString::FromUTF8("Les comptes ferm\u00E9s ne sont pas compt\u00E9s : ");
    text += names;
    text += PString::FromUTF8(".");
    if (mMessageKind == kClosedAccountsMessageKind && mMessageBar && mMessageBar->GetText() == text)
        return;
    if (mMessageKind != 0 && mMessageKind != kClosedAccountsMessageKind)
        return;   // another page's message stays
    ShowMessage(kClosedAccountsMessageKind, text, PString::FromUTF8("Ouvrir les comptes"), this,
                kZEBOpenReportAccountsCommand);
}

void ZEBMainWindow::ReplaceDisplay(std::unique_ptr<ZEBMainWindowDisplay> display,
                                   std::unique_ptr<CPContainerView> holder, std::unique_ptr<CPContainerView> bottom)
{
    std::unique_ptr<ZEBMainWindowDisplay> previous = std::move(mDisplay);
    std::unique_ptr<CPContainerView> previousHolder = std::move(mHolder);
    std::unique_ptr<CPContainerView> previousBottom = std::move(mBottom);
    mDisplay = std::move(display);
    mHolder = std::move(holder);
    mBottom = std::move(bottom);
    if (!previous || !previousHolder || mMaxKeptPages == 0 || !previous->LeaveToBeKept()) {
        DropPage(std::move(previous), std::move(previousHolder), std::move(previousBottom));
        return;
    }
    // Kept out of sight, the last left first; an earlier one of its key and the oldest
    // past the limit go.
    previousHolder->RememberFocus();
    previousHolder->Hide();
    const SInt32 documentId = previous->GetDocumentId(), pageId = previous->GetPageId();
    const void* document = previous->GetDocument();
    KeptPage same = TakeKeptPage(documentId, pageId, document);
    DropPage(std::move(same.display), std::move(same.holder), std::move(same.bottom));
    mKeptPages.insert(mKeptPages.begin(), KeptPage{std::move(previous), std::move(previousHolder),
                                                   std::move(previousBottom), mArea->GetContainerRect()});
    TrimKeptPages(mMaxKeptPages);
}

void ZEBMainWindow::TrimKeptPages(size_t count)
{
    while (mKeptPages.size() > count) {
        KeptPage oldest = std::move(mKeptPages.back());
        mKeptPages.pop_back();
        DropPage(std::move(oldest.display), std::move(oldest.holder), std::move(oldest.bottom));
    }
}

void ZEBMainWindow::DropPage(std::unique_ptr<ZEBMainWindowDisplay> display, std::unique_ptr<CPContainerView> holder,
                             std::unique_ptr<CPContainerView> bottom)
{
    if (!display && !holder)
        return;
    // The click, key or command that replaced the page may still run in its module and
    // views: out of sight now, deleted once the call from outside has returned.
    if (CPEntryScope::IsActive() && !mClosing) {
        if (holder)
            holder->Hide();
        if (bottom)
            bottom->Hide();
        const bool first = mLeftPages.empty();
        mLeftPages.push_back(KeptPage{std::move(display), std::move(holder), std::move(bottom), Rect{}});
        if (first)
            CPEntryScope::ReleaseAfter([this, alive = std::weak_ptr<int>(mAlive)] {
                if (!alive.expired())
                    ReleaseLeftPages();
            });
        return;
    }
    display.reset();
    if (holder)
        mArea->RemovePane(holder.get());
    holder.reset();
    if (bottom)
        mBottomView->RemovePane(bottom.get());
}

void ZEBMainWindow::ReleaseLeftPages(const std::function<bool(ZEBMainWindowDisplay&)>& which)
{
    // Taken out of the list first: a page's going may leave another one.
    for (size_t i = 0; i < mLeftPages.size();) {
        if (which && (!mLeftPages[i].display || !which(*mLeftPages[i].display))) {
            ++i;
            continue;
        }
        KeptPage page = std::move(mLeftPages[i]);
        mLeftPages.erase(mLeftPages.begin() + std::ptrdiff_t(i));
        page.display.reset();
        if (page.holder)
            mArea->RemovePane(page.holder.get());
        page.holder.reset();
        if (page.bottom)
            mBottomView->RemovePane(page.bottom.get());
    }
}

ZEBMainWindow::KeptPage ZEBMainWindow::TakeKeptPage(SInt32 documentId, SInt32 pageId, const void* document)
{
    auto it = std::find_if(mKeptPages.begin(), mKeptPages.end(), [&](const KeptPage& kept) {
        return kept.display->GetDocumentId() == documentId && kept.display->GetPageId() == pageId &&
               kept.display->GetDocument() == document;
    });
    if (it == mKeptPages.end())
        return {};
    KeptPage kept = std::move(*it);
    mKeptPages.erase(it);
    const Rect area = mArea->GetContainerRect();
    if (kept.display->MayComeBack() && CPRectWidth(area) == CPRectWidth(kept.area) &&
        CPRectHeight(area) == CPRectHeight(kept.area))
        return kept;
    DropPage(std::move(kept.display), std::move(kept.holder), std::move(kept.bottom));
    return {};
}

bool ZEBMainWindow::IsKept(const ZEBMainWindowDisplay* page) const
{
    return std::any_of(mKeptPages.begin(), mKeptPages.end(),
                       [page](const KeptPage& kept) { return kept.display.get() == page; });
}

void ZEBMainWindow::SetMaxKeptPages(size_t count)
{
    mMaxKeptPages = count;
    TrimKeptPages(count);
}

void ZEBMainWindow::DropKeptPages() { TrimKeptPages(0); }

void ZEBMainWindow::UpdateTitle()
{
    PString title("ZEB Money");
    if (mApplication && mApplication->CountMainWindows() > 1) {
        title += PString(" ");
        title += PString::FromUTF8(std::to_string(mApplication->IndexOfMainWindow(this)));
    }
    PString page;
    if (mDisplay)
        mDisplay->GetTitle(page);
    // A group page without a title of its own is named after its group.
    if (auto* group = dynamic_cast<ZEBMainWindowGroupeDisplay*>(mDisplay.get()); group && page.IsEmpty())
        page = group->GetGroupTitle();
    if (!page.IsEmpty()) {
        title += PString(" - ");
        title += page;
    }
    GetWindow()->SetTitle(title);
}

void ZEBMainWindow::Record(SInt32 documentId, SInt32 pageId)
{
    if (!mHistory.empty() && mHistory[mHistoryIndex] == std::make_pair(documentId, pageId))
        return;
    if (!mHistory.empty())
        mHistory.resize(mHistoryIndex + 1);   // forward entries go
    mHistory.emplace_back(documentId, pageId);
    mHistoryIndex = mHistory.size() - 1;
}

void ZEBMainWindow::Go(size_t index)
{
    if (index >= mHistory.size())
        return;
    mHistoryIndex = index;
    auto [documentId, pageId] = mHistory[index];
    if (!HasDocument(documentId))
        return;
    if (documentId != mDocumentId) {
        if (!SelectDocument(documentId, true, false))
            return;
    }
    if (pageId != mPageId)
        ShowDocumentPage(documentId, pageId);
}

void ZEBMainWindow::GoBack()
{
    if (CanGoBack())
        Go(mHistoryIndex - 1);
}

void ZEBMainWindow::GoForward()
{
    if (CanGoForward())
        Go(mHistoryIndex + 1);
}

void ZEBMainWindow::GoHome()
{
    SelectDocument(kZEBHomeDocument);
}

void ZEBMainWindow::CloseAllAccounts()
{
    SelectDocument(GetUserPreferences() ? kZEBGroupDocument : kZEBHomeDocument);
    if (mApplication)
        mApplication->CloseAllAccounts();
}

bool ZEBMainWindow::StaysWithWindow(CPCommand command)
{
    switch (command) {
    case 8: case 9: case 17: case 18: case 500: case 501: case 930: return true;
    default: return false;
    }
}

void ZEBMainWindow::InstallAccountMenu(bool account)
{
    // After "Fichier" and "Édition": "Groupe", then "Compte" on an account's pages.
    if (mGroupMenu == 0 && GetUserPreferences())
        mGroupMenu = ZEBMainWindowDisplay::InsertPageMenu(kZEBGroupMenuID);
    if (account && mAccountMenu == 0)
        mAccountMenu = ZEBMainWindowDisplay::InsertPageMenu(kZEBAccountMenuID);
}

void ZEBMainWindow::RemoveAccountMenu()
{
    ZEBMainWindowDisplay::RemoveMenuRef(mAccountMenu);
    ZEBMainWindowDisplay::RemoveMenuRef(mGroupMenu);
}

// --- History states -------------------------------------------------------------------------

ZEBDisplayState* ZEBMainWindow::FindState(SInt32 documentId, SInt32 pageId, const void* document) const
{
    for (const auto& state : mStates)
        if (state->HasKey(documentId, pageId, document))
            return state.get();
    return nullptr;
}

void ZEBMainWindow::KeepLeavingState()
{
    const SInt32 documentId = mDisplay->GetDocumentId(), pageId = mDisplay->GetPageId();
    const void* document = mDisplay->GetDocument();
    // The earlier state of the key goes, its change lists kept.
    ZEBDisplayState earlier;
    auto it = std::find_if(mStates.begin(), mStates.end(),
                           [&](const auto& state) { return state->HasKey(documentId, pageId, document); });
    if (it != mStates.end()) {
        earlier.TakeChanges(**it);
        mStates.erase(it);
    }
    std::unique_ptr<ZEBDisplayState> state = mDisplay->SaveDisplayState();
    if (!state)
        return;
    state->SetKey(documentId, pageId, document);
    state->TakeChanges(earlier);
    // An account's operations list records the account's changes while it is away.
    if (pageId == kZEBAccountListPage && document)
        if (auto* account = static_cast<ZEBCompte*>(const_cast<void*>(document));
            documentId > kZEBFirstGroupAccount && !IsListeningTo(account))
            account->AttachListener(this);
    mStates.push_back(std::move(state));
}

void ZEBMainWindow::DropStatesOf(const void* document)
{
    std::vector<const void*> gone;   // accounts whose list had a state
    for (const auto& state : mStates)
        if ((document == nullptr || state->GetDocument() == document) && state->GetPageId() == kZEBAccountListPage)
            gone.push_back(state->GetDocument());
    mStates.erase(std::remove_if(mStates.begin(), mStates.end(),
                                 [&](const auto& state) {
                                     return document == nullptr || state->GetDocument() == document;
                                 }),
                  mStates.end());
    // The accounts whose lists no state keeps are not followed any more.
    for (const void* left : gone) {
        if (left == nullptr || FindState(kZEBAccountListPage, left))
            continue;
        auto* account = static_cast<CPBroadcaster*>(static_cast<ZEBCompte*>(const_cast<void*>(left)));
        if (IsListeningTo(account))
            DetachFromBroadcaster(account);
    }
}

bool ZEBMainWindow::FindState(SInt32 pageId, const void* document) const
{
    return std::any_of(mStates.begin(), mStates.end(), [&](const auto& state) {
        return state->GetPageId() == pageId && state->GetDocument() == document;
    });
}

void ZEBMainWindow::RecordChange(CPBroadcaster* source, SInt32 code, void* param)
{
    if (param == nullptr || (code != kCompteOperationAdded && code != kCompteOperationModified &&
                             code != kCompteOperationDeleted))
        return;
    for (const auto& state : mStates) {
        if (state->GetPageId() != kZEBAccountListPage ||
            static_cast<const CPBroadcaster*>(static_cast<const ZEBCompte*>(state->GetDocument())) != source)
            continue;
        // Not while the list is the page shown.
        if (mDisplay && mPageId == kZEBAccountListPage && mDisplay->GetDocument() == state->GetDocument())
            continue;
        if (code == kCompteOperationModified) {
            const auto* change = static_cast<const ZEBCompteOperationChangeMessage*>(param);
            state->RecordChange(ZEBDisplayState::kModified, change->id, change->after);
        } else {
            const auto* message = static_cast<const ZEBCompteOperationMessage*>(param);
            state->RecordChange(code == kCompteOperationAdded ? ZEBDisplayState::kAdded : ZEBDisplayState::kRemoved,
                                message->id, message->operation);
        }
    }
}

ResID ZEBMainWindow::SheetOfPage(SInt32 pageId, CPResourceSet* sheets, SInt32 family)
{
    const SInt32 position = pageId - family;
    if (!sheets || position < 1 || position > ZEBMainWindowDocumentsView::kMaxSheetNodes ||
        position > sheets->Count())
        return 0;
    return sheets->IdAt(SInt16(position));
}

void ZEBMainWindow::UpdateGroupItem(SInt32 family, SInt32 pageId)
{
    const SInt32 documentId = mMakingDocument != 0 ? mMakingDocument : mDocumentId;
    CPResourceSet* sheets = nullptr;
    if (family == 1301 && documentId == kZEBGroupDocument && GetUserPreferences())
        sheets = static_cast<CPResourceSet*>(GetUserPreferences()->GetFiltersSets());
    else if (family == 2201)
        if (ZEBCompte* account = GetAccountOf(documentId))
            sheets = account->GetFiltersSets();
    if (!sheets)
        return;
    // The tree again only when its nodes no longer tell the sheets.
    const std::vector<PString>* shown = mTree->GetFilterNodeNames(documentId);
    if (!shown || *shown != ZEBMainWindowDocumentsView::FilterNodeNames(sheets)) {
        const SInt32 making = mMakingDocument;
        const SInt32 current = mDocumentId;
        // Built for the document being shown.
        if (making != 0)
            mDocumentId = 0;
        RebuildTree();
        mDocumentId = current;
    }
    SInt32 ref = 0;
    SInt64 line = ZEBMainWindowDocumentsView::PageLineId(documentId, pageId);
    const SInt64 folder = ZEBMainWindowDocumentsView::PageLineId(documentId, family - 1);
    if (pageId - family > ZEBMainWindowDocumentsView::kMaxSheetNodes || !mTree->FindByID(line, ref, nullptr))
        line = folder;
    if (!mTree->FindByID(line, ref, nullptr))
        return;
    if (mTree->FindByID(folder, ref, nullptr))
        mTree->ExpandItem(ref, true);
    mFilterLine = line;
    mBuildingTree = true;
    mTree->SelectByID(line);
    mBuildingTree = false;
}

void ZEBMainWindow::ExpandPageFamily(SInt32 documentId, SInt32 pageId)
{
    if (documentId != kZEBGroupDocument && pageId >= 2201 && pageId <= 2299)
        ExpandPageFamily(documentId, 2101);
    if ((documentId == kZEBGroupDocument && pageId >= 1301 && pageId <= 1399) ||
        (documentId != kZEBGroupDocument && pageId >= 2201 && pageId <= 2299)) {
        SInt32 ref = 0;
        const SInt32 folder = documentId == kZEBGroupDocument ? 1300 : 2200;
        if (mTree->FindByID(ZEBMainWindowDocumentsView::PageLineId(documentId, folder), ref, nullptr))
            mTree->ExpandItem(ref, true);
        return;
    }
    SInt32 family = 0;
    if (documentId == kZEBGroupDocument)
        family = pageId >= 1901 && pageId <= 1908 ? 1900 : 0;
    else if (pageId >= 2001 && pageId <= 2005)
        family = 2000;
    else if (pageId >= 2101 && pageId <= 2199)
        family = ZEBMainWindowDocumentsView::kAnalysisFolder;
    else if ((pageId >= 2901 && pageId <= 2912) || pageId == 2401)
        family = 2900;
    if (family == 0)
        return;
    // The tracking pages hang from the account's own line.
    const SInt32 line = family == 2000 ? documentId : ZEBMainWindowDocumentsView::PageLineId(documentId, family);
    SInt32 ref = 0;
    if (mTree->FindByID(line, ref, nullptr))
        mTree->ExpandItem(ref, true);
}

bool ZEBMainWindow::IsAccountPageCommand(CPCommand command)
{
    return ZEBAccountPageOfCommand(SInt32(command)) != 0;
}

SInt32 ZEBMainWindow::GroupPageOfCommand(CPCommand command)
{
    switch (command) {
    case 2009: return 1004;
    case 2011: return 1005;
    case 2012: return 1201;
    case 2013: return 1301;
    case 2015: return 1600;
    case 2016: return 1207;
    case 2017: return 1203;
    case 2018: return 1202;
    case 2019: return 1204;
    case 2020: return 1501;   // the find page, reached by this command only
    case 2026: return 1205;
    case 2027: return 1206;
    case 2028: return kZEBGroupAccountsPage;
    case 2153: return 1701;
    case 2021: return 1909;
    case 3025: return 1902;
    case 3026: return 1907;
    case 3027: return 1903;
    case 3028: return 1904;
    case 3030: return 1905;
    default: return 0;
    }
}

SInt16 ZEBMainWindow::ReportModuleOfGroupPage(SInt32 pageId)
{
    switch (pageId) {
    case 1005: return kUserModuleCashFlow;
    case 1201: case 1202: case 1203: case 1204: return kUserModuleBilan;
    case 1205: return 23;
    case 1206: return 24;
    case 1207: return kUserModuleBudget;
    case 1600: return kUserModulePortfolio;
    default: return pageId >= 1301 && pageId <= 1399 ? kUserModuleFilters : 0;
    }
}

void ZEBMainWindow::ShowGroupPage(SInt32 pageId)
{
    ZEBUserPreferences* group = GetUserPreferences();
    if (!group)
        return;
    // The accounts that take part in the page's module are opened first: a report
    // counts only open accounts.
    const SInt16 module = ReportModuleOfGroupPage(pageId);
    if (pageId == 1207 && mDocumentId != kZEBGroupDocument) {
        mBuildingTree = true;
        mTree->SelectByID(kZEBGroupDocument);
        mBuildingTree = false;
    }
    if (module != 0)
        group->EnsureModuleAccountsOpen(module);
    mBuildingTree = true;
    mTree->SelectByID(kZEBGroupDocument);
    mBuildingTree = false;
    ShowDocumentPage(kZEBGroupDocument, pageId);
    Record(kZEBGroupDocument, pageId);
}

bool ZEBMainWindow::PageCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (const SInt32 page = GroupPageOfCommand(command)) {
        // Without its page the command goes on to the group.
        if (!GetUserPreferences() || !ZEBPageFactory::Has(kZEBGroupKind, page))
            return false;
        enabled = true;
        const bool onGroup = mDocumentId == kZEBGroupDocument;
        marked = onGroup && (page == kZEBGroupAccountsPage ? mPageId >= 1001 && mPageId <= 1003 : mPageId == page);
        return true;
    }
    if (command == 2010 || command == 3029 || command == 3031) {
        // Taken without effect on the group's own pages.
        if (!dynamic_cast<ZEBMainWindowGroupeDisplay*>(mDisplay.get()))
            return false;
        enabled = true;
        marked = false;
        return true;
    }
    if (!IsAccountPageCommand(command))
        return false;
    const SInt32 page = ZEBAccountPageOfCommand(command);
    // Without its detail page, "Détail…" opens the account's detail window.
    if (command == 1106 && !ZEBPageFactory::Has(kZEBAccountKind, page))
        return false;
    const bool account = GetAccountOf(mDocumentId) != nullptr;
    enabled = account && ZEBPageFactory::Has(kZEBAccountKind, page);
    marked = account && mPageId == page;
    return true;
}

bool ZEBMainWindow::OwnCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
    case kZEBHomeCommand:
        enabled = mDocumentId != kZEBHomeDocument;
        return true;
    case kZEBBackCommand:
        enabled = CanGoBack();
        return true;
    case kZEBForwardCommand:
        enabled = CanGoForward();
        return true;
    case kZEBOpenReportAccountsCommand:
        enabled = mMessageKind == kClosedAccountsMessageKind;
        return true;
    default:
        break;
    }
    if (command >= kZEBLastGroupCommand && command <= kZEBLastRecentCommand && mApplication)
        return mApplication->GetCommandState(command, enabled, marked);
    // The lower pane of a page with a split view: opened (980) or collapsed (981).
    if ((command == kZEBOpenLowerPaneCommand || command == kZEBCollapseLowerPaneCommand) && mDisplay &&
        mDisplay->GetSplitView()) {
        enabled = (command == kZEBOpenLowerPaneCommand) != mDisplay->IsBottomPaneShown();
        return true;
    }
    if (PageCommandState(command, enabled, marked))
        return true;
    return CPWindowOwner::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindow::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    enabled = false;
    marked = false;
    if (OwnCommandState(command, enabled, marked))
        return true;
    if (mDisplay && mDisplay->GetCommandState(command, enabled, marked))
        return true;
    if (StaysWithWindow(command))
        return false;
    if (ZEBCompte* account = GetAccountOf(mDocumentId))
        if (account->GetCommandState(command, enabled, marked))
            return true;
    if (ZEBUserPreferences* group = GetUserPreferences(); group && mDocumentId != kZEBHomeDocument)
        if (group->GetCommandState(command, enabled, marked))
            return true;
    return false;
}

bool ZEBMainWindow::HandleKey(UInt16 character, UInt32 modifiers)
{
    return mDisplay && mDisplay->HandleKey(character, modifiers);
}

bool ZEBMainWindow::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBHomeCommand:
        GoHome();
        return true;
    case kZEBBackCommand:
        GoBack();
        return true;
    case kZEBForwardCommand:
        GoForward();
        return true;
    case kZEBOpenReportAccountsCommand:
        if (ZEBUserPreferences* group = GetUserPreferences()) {
            if (const SInt16 module = mDocumentId == kZEBGroupDocument ? ReportModuleOfGroupPage(mPageId) : 0)
                group->OpenModuleAccounts(module);
        }
        ReportClosedAccounts();
        return true;
    default:
        break;
    }
    if (command >= kZEBLastGroupCommand && command <= kZEBLastRecentCommand && mApplication)
        return mApplication->RunCommand(command);
    bool enabled = false;
    bool marked = false;
    if ((command == kZEBOpenLowerPaneCommand || command == kZEBCollapseLowerPaneCommand) && mDisplay &&
        mDisplay->GetSplitView()) {
        if (command == kZEBOpenLowerPaneCommand)
            mDisplay->OpenBottomPane(true);
        else
            mDisplay->CollapseBottomPane(true);
        return true;
    }
    if (PageCommandState(command, enabled, marked)) {
        if (const SInt32 groupPage = GroupPageOfCommand(command)) {
            if (enabled && !(mDocumentId == kZEBGroupDocument && mPageId == groupPage))
                ShowGroupPage(groupPage);
            return enabled;
        }
        if (command == 2010 || command == 3029 || command == 3031)
            return true;
        const SInt32 page = ZEBAccountPageOfCommand(command);
        if (enabled && page != mPageId)
            ShowPage(page);
        return enabled;
    }
    if (CPWindowOwner::GetCommandState(command, enabled, marked))
        return CPWindowOwner::RunCommand(command);
    if (mDisplay && mDisplay->GetCommandState(command, enabled, marked))
        return mDisplay->RunCommand(command);
    if (StaysWithWindow(command))
        return false;
    if (ZEBCompte* account = GetAccountOf(mDocumentId))
        if (account->GetCommandState(command, enabled, marked))
            return account->RunCommand(command);
    if (ZEBUserPreferences* group = GetUserPreferences(); group && mDocumentId != kZEBHomeDocument)
        if (group->GetCommandState(command, enabled, marked))
            return group->RunCommand(command);
    return false;
}

void ZEBMainWindow::ReceiveMessage(CPBroadcaster* source, OSType kind, SInt32 code, void* parameter)
{
    if (kind == kZEBCompteMessage) {
        RecordChange(source, code, parameter);
        return;
    }
    if (kind != kZEBContainerMessage)
        return;
    // A page kept is made again once the container's documents change; the page the
    // window leaves for it is not kept either.
    DropKeptPages();
    ReceiveContainerMessage(code, parameter);
    DropKeptPages();
    // A page left in this call goes before the document it shows.
    switch (code) {
    case kContainerGroupWillClose:
    case kContainerGroupClosed:
        ReleaseLeftPages([](ZEBMainWindowDisplay& page) { return page.GetDocument() != nullptr; });
        break;
    case kContainerAccountsWillClose:
        ReleaseLeftPages([](ZEBMainWindowDisplay& page) {
            return page.GetDocument() != nullptr && page.GetDocumentId() > kZEBFirstGroupAccount;
        });
        break;
    case kContainerAccountWillClose:
    case kContainerAccountRemoved:
        if (parameter)
            ReleaseLeftPages([parameter](ZEBMainWindowDisplay& page) { return page.GetDocument() == parameter; });
        break;
    default:
        break;
    }
}

void ZEBMainWindow::ReceiveContainerMessage(SInt32 code, void* parameter)
{
    switch (code) {
    case kContainerAccountRemoved:
        // A document that closed leaves no state: opened again, it starts anew.
        if (parameter)
            DropStatesOf(parameter);
        RebuildTree();
        ReportClosedAccounts();
        break;
    case kContainerGroupOpened:
    case kContainerGroupClosed:
        DropStatesOf(nullptr);
        RebuildTree();
        break;
    case kContainerAccountAdded:
        if (mApplication && mApplication->IsOpeningFiles())
            mTreePending = true;
        else
            RebuildTree();
        ReportClosedAccounts();
        break;
    case kContainerGroupWillClose:
        if (mDocumentId != kZEBHomeDocument)
            SelectDocument(kZEBHomeDocument, true);
        DropStatesOf(nullptr);
        break;
    case kContainerAccountWillClose:
    case kContainerAccountsWillClose:
        // A page's views use the account's modules: leave the page before they go.
        if (mDisplay && mDisplay->GetDocument() &&
            (parameter == nullptr || mDisplay->GetDocument() == parameter) &&
            mDocumentId > kZEBFirstGroupAccount) {
            const bool toGroup = mDocumentId < kZEBFirstOtherAccount && GetUserPreferences();
            SelectDocument(toGroup ? kZEBGroupDocument : kZEBHomeDocument, true, false);
        }
        break;
    default:
        break;
    }
}

void ZEBMainWindow::WindowBecameMain()
{
    if (mApplication)
        mApplication->MainWindowBecameCurrent(this);
}
