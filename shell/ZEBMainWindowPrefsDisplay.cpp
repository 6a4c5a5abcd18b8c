#include "shell/ZEBMainWindowPrefsDisplay.h"

#include <map>
#include <tuple>

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBComptePrefsTabFormView.h"
#include "preferences/ZEBUserPrefsTabFormView.h"
#include "shell/ZEBMainWindow.h"
#include "ui/views/CPView.h"
#include "ui/views/CPScrollerView.h"

namespace {

// The value each page left, by window, document and page.
using StateKey = std::tuple<ZEBMainWindow*, void*, SInt32>;
std::map<StateKey, SInt16>& States()
{
    static std::map<StateKey, SInt16> states;
    return states;
}

std::unique_ptr<CPScrollerView> MakeScroller(const ZEBPageRequest& request)
{
    return std::make_unique<CPScrollerView>(request.window.GetWindow(), &request.holder, 2, 0, 0, -1, -1, 48);
}

template <class Form>
void ShowForm(Form& form, CPScrollerView& scroller)
{
    form.FitToItems(true);
    scroller.SetScrolledView(&form);
    form.Initialize();
}

template <class Form>
void DeleteForm(Form*& form)
{
    if (!form)
        return;
    form->RemoveFromParent();
    delete form;
    form = nullptr;
}

template <class Page>
void Remember(Page& page, void* document)
{
    States()[StateKey(&page.GetMainWindow(), document, page.GetPageId())] = page.SaveSection();
}

template <class Page>
void TakeBack(Page& page, void* document)
{
    auto it = States().find(StateKey(&page.GetMainWindow(), document, page.GetPageId()));
    if (it != States().end())
        page.RestoreSection(it->second);
}

} // namespace

// ---- the account's page

ZEBMainWindowComptePrefsDisplay::ZEBMainWindowComptePrefsDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder),
      mAccount(static_cast<ZEBCompte*>(request.document)),
      mScroller(MakeScroller(request))
{
    mForm = new ZEBComptePrefsTabForWindowFormView(mAccount, request.window.GetWindow(), mScroller.get(), 1, 0, 0, -1,
                                                   -1, 14, nullptr);
    ShowForm(*mForm, *mScroller);
    TakeBack(*this, mAccount);
}

ZEBMainWindowComptePrefsDisplay::~ZEBMainWindowComptePrefsDisplay()
{
    Remember(*this, mAccount);
    DeleteForm(mForm);
    mScroller->RemoveFromParent();
}

void ZEBMainWindowComptePrefsDisplay::GetTitle(PString& title)
{
    Str255 name = {};
    mAccount->GetName(name);
    title = ZEBDisplayName(name);
}

SInt16 ZEBMainWindowComptePrefsDisplay::SaveSection() { return mForm->GetSection(); }

void ZEBMainWindowComptePrefsDisplay::RestoreSection(SInt16 sectionCode) { mForm->SelectSection(sectionCode); }

// ---- the group's page

ZEBMainWindowGroupePrefsDisplay::ZEBMainWindowGroupePrefsDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder),
      mGroup(static_cast<ZEBUserPreferences*>(request.document)),
      mScroller(MakeScroller(request))
{
    mForm = new ZEBUserPrefsTabForWindowFormView(mGroup, request.window.GetWindow(), mScroller.get(), 1, 0, 0, -1, -1,
                                                 14, nullptr);
    ShowForm(*mForm, *mScroller);
    TakeBack(*this, mGroup);
}

ZEBMainWindowGroupePrefsDisplay::~ZEBMainWindowGroupePrefsDisplay()
{
    Remember(*this, mGroup);
    DeleteForm(mForm);
    mScroller->RemoveFromParent();
}

SInt16 ZEBMainWindowGroupePrefsDisplay::SaveSection() { return SInt16(mForm->GetTabItem()->GetSelectedTabId()); }

void ZEBMainWindowGroupePrefsDisplay::RestoreSection(SInt16 tabId)
{
    if (mForm->GetPage(tabId))
        mForm->GetTabItem()->SelectTab(tabId);
}

// ---- registration

void ZEBRegisterPreferencePages()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountPrefsPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowComptePrefsDisplay>(request));
    });
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupPrefsPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupePrefsDisplay>(request));
    });
}

void ZEBUnregisterPreferencePages()
{
    ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountPrefsPage);
    ZEBPageFactory::Unregister(kZEBGroupKind, kZEBGroupPrefsPage);
}

PString ZEBPreferencePagesTitle() { return PString::FromUTF8("Préférences"); }
