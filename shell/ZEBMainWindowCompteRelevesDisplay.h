// ZEBMainWindowCompteRelevesDisplay: the statements page of an account in the main
// window. The page is the account's statements module itself (the main one): its toolbar
// strip with the currency and PDF pop-ups on top, the statements table under it. While
// shown it installs "Relevés" (2800) and the statements' "Édition" (2801); "Modes de
// paiement…" shows the account's payment modes.
//
// The main window owns the page: it is no dependant of the account, and closing the
// account makes the window leave the page first.
#pragma once

#include "modules/statements/ZEBCompteReleves.h"
#include "shell/ZEBMainWindowCompteCurrencyDisplay.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class ZEBMainWindowCompteRelevesDisplay : public ZEBMainWindowCompteDisplay, public ZEBCompteReleves {
public:
    explicit ZEBMainWindowCompteRelevesDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteRelevesDisplay() override;

    // The account's name and the account: the account display's.
    using ZEBMainWindowCompteDisplay::GetDocument;
    using ZEBMainWindowCompteDisplay::GetTitle;
    void InstallMenus() override;
    void RemoveMenus() override;
    // The module's commands, except close (the main window's).
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // The account's payment-modes page (2905) in this window when there is one, else the
    // payment modes in their chooser, with its edit buttons.
    void EditPaymentModes() override;
    // The page is not deleted by its module part.
    void DeleteSelf() override {}
    // The currency pop-up follows the group's currencies.
    void ShowCurrency(DeviseCode code) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // Registers the page for account documents under kZEBAccountRelevesPage.
    static void Register();
    static void Unregister();

private:
    SInt32 mRelevesMenu = 0;
    CPBroadcaster* mCurrencies = nullptr;   // the group's currency set listened to
    ZEBShownCurrency mShownCurrency;
};
