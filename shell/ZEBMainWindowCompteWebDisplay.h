// ZEBMainWindowCompteWebDisplay: page 2003 "Site web de la banque" of an account: the
// bank web-site module itself, its toolbar strip (navigation, the bank's buttons, the
// address field stretched between them, the text size and browser buttons), its web
// view under it and its status line in the window's bottom strip. The page loads the
// bank's address when made, keeps the address shown in the window's history and, when
// the user accepts to reconcile a downloaded statement, shows the account's Internet
// reconciliation page (2004) in the same window. Menu 3100 "Site web" while current.
#pragma once

#include <memory>

#include "modules/statements/ZEBCompteWebView.h"
#include "modules/statements/ZEBCompteWeb.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPImageButton;
class CPSegmentedControl;
class CPTextField;
class CPViewToolbarView;

constexpr SInt32 kZEBAccountWebPage = 2003;

class ZEBMainWindowCompteWebDisplay : public ZEBMainWindowCompteDisplay, public ZEBCompteWeb {
public:
    explicit ZEBMainWindowCompteWebDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteWebDisplay() override;

    using ZEBMainWindowCompteDisplay::GetDocument;
    using ZEBMainWindowCompteDisplay::GetTitle;
    void FillToolbar() override;
    void InstallMenus() override;
    void RemoveMenus() override;
    // The state keeps the address whole.
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    void RestoreState(ZEBDisplayState& state) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void DeleteSelf() override {}

    PString GetAddressText() override;
    void SetAddressText(ConstStr255Param text) override;
    // The field holds an address of any length.
    std::string GetAddressURL() override;
    void SetAddressURL(const std::string& address) override;
    // Page 2004 of the account in this window, once the current event is over.
    void GoToReconciliation() override;
    // The user agent of the application's preferences, when they ask for one.
    bool GetPreferredUserAgent(PString& out) override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPTextField* GetAddressField() const { return mAddress; }
    ZEBCompteWebBottomView* GetStatusView() const { return mStatus.get(); }

    static void Register();
    static void Unregister();

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ZEBCompteWebView> mView;
    std::unique_ptr<ZEBCompteWebBottomView> mStatus;
    // The strip's items are the strip's.
    CPSegmentedControl* mNavigation = nullptr;
    CPTextField* mAddress = nullptr;
    SInt32 mWebMenu = 0;
};
