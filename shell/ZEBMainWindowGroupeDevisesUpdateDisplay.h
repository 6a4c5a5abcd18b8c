// ZEBMainWindowGroupeDevisesUpdateDisplay: the group's currency-rate update page (1909),
// reached by "Mettre à jour le cours des devises" (2021, 3024). A web view fills the page:
// the rates script runs in it. The page keeps its updater (ZEBUserDevisesUpdater, never
// self-deleting) and starts it once the page is in place; when the outcome assistant
// ends with "Suite", the main window shows the currencies list (1902). Leaving the page
// while an assistant is open leaves that assistant with nobody to report to.
#pragma once

#include <memory>

#include "assistants/ZEBUserDevisesUpdater.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPWebView;

constexpr SInt32 kZEBCurrencyUpdatePage = 1909;
constexpr SInt32 kZEBCurrenciesListPage = 1902;

class ZEBMainWindowGroupeDevisesUpdateDisplay : public ZEBMainWindowGroupeDisplay {
public:
    explicit ZEBMainWindowGroupeDevisesUpdateDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeDevisesUpdateDisplay() override;

    void GetTitle(PString& title) override;
    CPWebView* GetWebView() const;
    ZEBUserDevisesUpdater& GetUpdater() const;
    // Starts the updater with the web view, once.
    void StartUpdate();
    bool HasStarted() const { return mStarted; }

private:
    class PageUpdater;
    class PageWebView;
    ZEBUserPreferences* mGroup;
    std::unique_ptr<PageUpdater> mUpdater;
    std::unique_ptr<PageWebView> mWebView;
    bool mStarted = false;
};

// Registers page 1909 and has the group's rate update (3024) show it in the main
// window showing the group.
void ZEBRegisterCurrencyUpdatePage();
void ZEBUnregisterCurrencyUpdatePage();
