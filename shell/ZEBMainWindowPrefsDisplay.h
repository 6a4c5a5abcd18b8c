// The preference pages of the main window: page 2901 of an account
// (ZEBMainWindowComptePrefsDisplay) and page 1901 of the group
// (ZEBMainWindowGroupePrefsDisplay). Each shows the window variant of its document's
// preference set in a scrolling view that fills the page; the set's own "Enregistrer"
// and "Par défaut" do the work, and leaving the page drops what was not saved.
//
// The page's state is one value: the account page's section code, the group page's tab
// id. Until the window keeps page states itself, the pages remember the last value
// per window and document when they go and take it back when they are made again.
#pragma once

#include <memory>

#include "shell/ZEBMainWindowDisplay.h"

class CPScrollerView;
class ZEBCompte;
class ZEBComptePrefsTabForWindowFormView;
class ZEBUserPreferences;
class ZEBUserPrefsTabForWindowFormView;

// Pages of the settings nodes ("Paramètres du compte" 2900, the group's 1900).
constexpr SInt32 kZEBAccountPrefsPage = 2901;
constexpr SInt32 kZEBGroupPrefsPage = 1901;

class ZEBMainWindowComptePrefsDisplay : public ZEBMainWindowDisplay {
public:
    explicit ZEBMainWindowComptePrefsDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowComptePrefsDisplay() override;

    void GetTitle(PString& title) override;
    void* GetDocument() override { return mAccount; }

    // The section code shown / selected again (a code without a tab changes nothing).
    SInt16 SaveSection();
    void RestoreSection(SInt16 sectionCode);

    CPScrollerView* GetScroller() const { return mScroller.get(); }
    ZEBComptePrefsTabForWindowFormView* GetForm() const { return mForm; }

private:
    ZEBCompte* mAccount;
    std::unique_ptr<CPScrollerView> mScroller;
    ZEBComptePrefsTabForWindowFormView* mForm;
};

class ZEBMainWindowGroupePrefsDisplay : public ZEBMainWindowDisplay {
public:
    explicit ZEBMainWindowGroupePrefsDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupePrefsDisplay() override;

    void* GetDocument() override { return mGroup; }

    // The tab id shown / selected again.
    SInt16 SaveSection();
    void RestoreSection(SInt16 tabId);

    CPScrollerView* GetScroller() const { return mScroller.get(); }
    ZEBUserPrefsTabForWindowFormView* GetForm() const { return mForm; }

private:
    ZEBUserPreferences* mGroup;
    std::unique_ptr<CPScrollerView> mScroller;
    ZEBUserPrefsTabForWindowFormView* mForm;
};

// The two pages in the page factory, and out again.
void ZEBRegisterPreferencePages();
void ZEBUnregisterPreferencePages();
// The entry of the pages in the tree.
PString ZEBPreferencePagesTitle();
