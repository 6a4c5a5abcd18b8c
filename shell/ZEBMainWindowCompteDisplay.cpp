#include "shell/ZEBMainWindowCompteDisplay.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "ui/menus/CPMenuBar.h"

ZEBMainWindowCompteDisplay::ZEBMainWindowCompteDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                                       CPContainerView& holder, ZEBCompte& account)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mShownAccount(account)
{
}

void ZEBMainWindowCompteDisplay::GetTitle(PString& title)
{
    Str255 name = {};
    mShownAccount.GetName(name);
    title = ZEBDisplayName(name);
}

void ZEBMainWindowCompteDisplay::InstallMenus()
{
    ZEBMainWindowDisplay::InstallMenus();
    if (mGroupMenu == 0)
        mGroupMenu = InsertPageMenu(kZEBGroupMenuID);
    if (mAccountMenu == 0)
        mAccountMenu = InsertPageMenu(2000);
}

void ZEBMainWindowCompteDisplay::RemoveMenus()
{
    RemoveMenuRef(mAccountMenu);
    RemoveMenuRef(mGroupMenu);
}

ZEBMainWindowGroupeDisplay::ZEBMainWindowGroupeDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                                       CPContainerView& holder, ZEBUserPreferences* group)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mGroup(group)
{
}

void ZEBMainWindowGroupeDisplay::InstallMenus()
{
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(1, 129);
    if (mGroupMenu == 0)
        mGroupMenu = InsertPageMenu(kZEBGroupMenuID);
}

void ZEBMainWindowGroupeDisplay::RemoveMenus()
{
    RemoveMenuRef(mGroupMenu);
}

PString ZEBMainWindowGroupeDisplay::GetGroupTitle() const
{
    if (!mGroup)
        return PString();
    Str255 name;
    mGroup->GetFileName(name);
    return ZEBDisplayName(name);
}
