// The group's page "Liste des comptes" (pages 1001 to 1003 and the group's default):
// the accounts list over the whole page with its corner button. A double click or
// "Ouvrir..." on an account shows that account in the main window.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class ZEBUserComptesDisplayView;
class ZEBUserComptesListView;

// The page's accounts list: the module whose accounts open in the main window.
class ZEBMainWindowGroupeComptes : public ZEBUserComptes {
public:
    ZEBMainWindowGroupeComptes(ZEBUserPreferences* group, ZEBMainWindow& window);
    // Without repair an account line shows its account in the main window (the first
    // one selected); group and total lines and repairs open as the module does.
    void OpenSelectedAccounts(bool repair) override;

private:
    ZEBMainWindow& mWindow;
};

class ZEBMainWindowGroupeComptesDisplay : public ZEBMainWindowGroupeDisplay, public CPListener {
public:
    explicit ZEBMainWindowGroupeComptesDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeComptesDisplay() override;

    void GetTitle(PString& title) override;
    void* GetDocument() override { return mGroup; }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // None once the group deleted the module.
    ZEBUserComptes* GetModule() override;
    ZEBUserComptesListView* GetListView() const { return mList.get(); }
    ZEBUserComptesDisplayView* GetCornerView() const { return mCorner.get(); }

private:
    ZEBUserPreferences* mGroup;
    ZEBMainWindowGroupeComptes* mModule;
    std::unique_ptr<ZEBUserComptesListView> mList;
    std::unique_ptr<ZEBUserComptesDisplayView> mCorner;
};

// Registers the group's pages with the page factory.
void ZEBRegisterGroupPages();
