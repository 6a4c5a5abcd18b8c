// ZEBCompteWeb: the bank's web site inside an account's window. The user browses the
// bank's pages in its ZEBCompteWebView, which downloads statement files and PDF
// statements into the private temporary folder and, once a download ends, places it:
// a statement file in "Relevés Internet" of each account chosen, a PDF statement in
// "Relevés PDF" under its number. The module reads a balance off the page's selection,
// types the stored user identifier into the page and answers the browser commands of
// its page (menu 3100 "Site web" and the page's toolbar).
//
// The page that shows the module builds its panes and overrides GetAddressText,
// SetAddressText and GoToReconciliation.
#pragma once

#include <string>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "modules/base/ZEBCompteModule.h"

constexpr SInt16 kZEBWebModuleID = 1071;
constexpr OSType kZEBWebKind = 'eWeb';

enum : CPCommand {
    kZEBWebHomeCommand = 990,
    kZEBWebBackCommand = 991,
    kZEBWebForwardCommand = 992,
    kZEBWebReloadCommand = 993,
    kZEBWebStopCommand = 994,
    kZEBWebOpenAddressCommand = 995,
    kZEBWebSetDefaultCommand = 996,
    kZEBWebOpenInBrowserCommand = 997,
    kZEBWebLargerCommand = 998,
    kZEBWebSmallerCommand = 999,
    kZEBWebResetFilterCommand = 3421,
    kZEBWebFilterBackCommand = 3423,
    kZEBWebReadBalanceCommand = 4200,
    kZEBWebIdentifierCommand = 4201,
};

class CPWindow;
class ZEBCompteWebView;
class ZEBCompteWebBottomView;

class ZEBCompteWeb : public ZEBCompteModule {
public:
    // registered: the module is the account's web-site module while it lives. With the
    // Option key held, asks whether to switch the debug mode on (for the process).
    ZEBCompteWeb(ZEBCompte& account, bool registered);
    ~ZEBCompteWeb() override;

    OSType GetKind() override { return kZEBWebKind; }

    // Opens the module in a window of its own when none is given ("Site web banque",
    // with its web view and status line).
    virtual void OpenModuleWindow(CPWindow* window);
    // After a download: asks to reconcile when a statement file was placed.
    virtual void OfferReconciliation(const CPFileSpec& file);
    // The page's: shows the account's Internet statement page. Nothing here.
    virtual void GoToReconciliation() {}
    // The page's address field; empty and nothing here.
    virtual PString GetAddressText() { return PString(); }
    virtual void SetAddressText(ConstStr255Param) {}
    // The field's address whole (UTF-8), however long; through the two above here.
    virtual std::string GetAddressURL() { return GetAddressText().ToUTF8(); }
    virtual void SetAddressURL(const std::string& address) { SetAddressText(PString::FromUTF8(address)); }
    // Loads the address (http and https only); with no bank address stored, offers to
    // keep the loaded one.
    virtual void OpenAddress(ConstStr255Param address);
    virtual void OpenAddressURL(const std::string& address);
    virtual void SetDefaultAddress(ConstStr255Param address);
    virtual void OpenInBrowser(ConstStr255Param address);
    // The selection read as an amount and memorised as the chosen account's balance.
    virtual void ReadBalance();
    // A selected text read as an amount, whatever the page's separators: "1 234,56 €",
    // "$1,234.50", "1.234,56", "-1 234,56". The decimal point is told by the number's
    // form; false for a text without a number, with more than one, or whose form leaves
    // the decimal point in doubt ("1,234"): it is refused, never cut.
    static bool ReadBalanceText(ConstStr255Param selection, double& amount);
    // The stored user identifier typed into the page; without one, offers to keep the
    // selection as the identifier.
    virtual void InsertIdentifier();
    // The user agent the application's preferences ask for; false: the engine's own.
    virtual bool GetPreferredUserAgent(PString&) { return false; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    void SetWebView(ZEBCompteWebView* view) { mWebView = view; }
    ZEBCompteWebView* GetWebView() const { return mWebView; }
    void SetStatusLine(ZEBCompteWebBottomView* line) { mStatusLine = line; }
    ZEBCompteWebBottomView* GetStatusLine() const { return mStatusLine; }

    // Whether the address may be loaded: empty, without a scheme, or http and https.
    static bool IsAllowedAddress(ConstStr255Param address);
    static bool IsAllowedAddress(const std::string& address);
    // "Adresse non autorisée : " and the address.
    static PString RefusedAddressText(const std::string& address);

    // The process's debug mode: once on, the log files on the Desktop are written.
    static bool IsDebug();
    static void SetDebug(bool on);
    // One line ended by CR appended to "ZEB_WEB_LOG" on the Desktop (debug mode only).
    static void WriteLog(ConstStr255Param text);
    // The same for another file of the Desktop; made readable by its owner only.
    static void AppendDebugLine(const char* fileName, ConstStr255Param text);

private:
    bool mRegistered;
    ZEBCompteWebView* mWebView = nullptr;
    ZEBCompteWebBottomView* mStatusLine = nullptr;
    // The own window's panes (OpenModuleWindow without a host).
    ZEBCompteWebView* mOwnView = nullptr;
    ZEBCompteWebBottomView* mOwnStatus = nullptr;
};
