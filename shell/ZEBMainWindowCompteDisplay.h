// ZEBMainWindowCompteDisplay: the display part of an account's pages: the account's
// name as title, the account as document, and the menus "Groupe" (1000) and "Compte"
// (2000) after "Édition" while the page is current. ZEBMainWindowGroupeDisplay: the
// same for the group's pages, with "Groupe" alone.
#pragma once

#include "shell/ZEBMainWindowDisplay.h"

class ZEBCompte;
class ZEBUserPreferences;

constexpr SInt16 kZEBGroupMenuID = 1000;

class ZEBMainWindowCompteDisplay : public ZEBMainWindowDisplay {
public:
    ZEBMainWindowCompteDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                               ZEBCompte& account);

    ZEBCompte& GetAccount() const { return mShownAccount; }
    void GetTitle(PString& title) override;
    void* GetDocument() override { return &mShownAccount; }
    // Menus 1 and 2 from 129 and 130, then "Groupe" and "Compte" before the
    // application menu.
    void InstallMenus() override;
    // "Compte", then "Groupe".
    void RemoveMenus() override;
    bool HasDocumentMenus() const { return mGroupMenu != 0 || mAccountMenu != 0; }

private:
    ZEBCompte& mShownAccount;
    SInt32 mGroupMenu = 0;
    SInt32 mAccountMenu = 0;
};

class ZEBMainWindowGroupeDisplay : public ZEBMainWindowDisplay {
public:
    ZEBMainWindowGroupeDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                               ZEBUserPreferences* group);

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    void* GetDocument() override { return mGroup; }
    // The group file's name without its extension (empty without a group).
    PString GetGroupTitle() const;
    // Menu 1 from 129, then "Groupe" before the application menu.
    void InstallMenus() override;
    void RemoveMenus() override;

private:
    ZEBUserPreferences* mGroup;
    SInt32 mGroupMenu = 0;
};
