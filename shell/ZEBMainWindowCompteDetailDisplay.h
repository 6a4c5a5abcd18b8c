// ZEBMainWindowCompteDetailDisplay: the "Détail" page of an account (page 2300): the
// account's detail module (ZEBCompteDetail) under a strip of its buttons (criteria,
// new window, notes and attachments pull-downs, currency, "Présentation d'origine"),
// its status text in the window's bottom strip. The page opens on no criteria: its
// first showing asks for them; the history keeps the criteria, the lines, the scroll
// and the selection. "Détail" (9000) is in the menu bar and "Édition" reads 9001 while
// the page is current. "Voir dans la Liste" shows the operation in its account's list.
#pragma once

#include <memory>

#include "shell/ZEBDetailStrip.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPContainerView;
class CPViewToolbarView;
class ZEBCompte;
class ZEBCompteDetail;

class ZEBMainWindowCompteDetailDisplay : public ZEBMainWindowCompteDisplay {
public:
    explicit ZEBMainWindowCompteDetailDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteDetailDisplay() override;

    void InstallMenus() override;
    void RemoveMenus() override;
    void FillToolbar() override;
    void InitState() override;
    void RestoreState(ZEBDisplayState& state) override;
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    ZEBModule* GetModule() override;

    ZEBCompteDetail* GetDetail() const;
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    const ZEBDetailStrip& GetStrip() const { return mStrip; }

    // The jump of "Voir dans la Liste": the account's document selected in the tree, its
    // operations list shown with the operation selected (a beep when the list has no
    // module); nothing for an account the group's list or the tree does not hold.
    static void ShowOperationInList(ZEBMainWindow& window, ZEBCompte& account, UInt32 operationId);

    // Registers the page for account documents (2300).
    static void Register();

private:
    class PageDetail;
    bool DetailAlive() const;

    ZEBCompte* mAccount;
    PageDetail* mDetail;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPContainerView> mContainer;
    ZEBDetailStrip mStrip;
    SInt32 mDetailMenu = 0;
};

constexpr SInt32 kZEBAccountDetailPage = 2300;
