#include "shell/ZEBMainWindowCompteWebDisplay.h"

#include "account/ZEBCompte.h"
#include "core/text/CPMacRoman.h"
#include "shell/ZEBAccountPageSwitch.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBGlobalPreferences.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteWebPage.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPTextField.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWindowHeaderView.h"

namespace {

constexpr SInt16 kWebMenu = 3100;
constexpr SInt32 kToolbarHeight = 34;
constexpr SInt32 kButtonTop = 3;
constexpr SInt32 kButtonWidth = 50;
constexpr SInt32 kButtonHeight = 26;
constexpr UInt32 kItemAutoresize = 12;
constexpr SInt16 kAddressMax = 255;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

// The address field: its text whole, past 255 characters.
class AddressField : public CPTextField {
public:
    using CPTextField::CPTextField;
    std::string Whole() { return WholeText(); }
    void SetWhole(const std::string& macRoman)
    {
        if (CPTextPeer* peer = GetTextPeer())
            peer->setText(macRoman);
    }
};

struct ButtonItem {
    SInt32 id;
    const char* image;
    const char* tip;
    CPCommand command;
};

constexpr ButtonItem kLeftButtons[] = {
    {2, "vtb_web_home.tiff", "Retourner à la page de départ", kZEBWebHomeCommand},
    {3, "vtb_remember.tiff", "Définir la page courante comme la page du site de la banque", kZEBWebSetDefaultCommand},
    {4, "vtb_web_reload.tiff", "Recharger la page courante", kZEBWebReloadCommand},
    {5, "vtb_web_stop.tiff", "Arrêter le chargement de la page courante", kZEBWebStopCommand},
    {6, "vtb_web_login.tiff", "Saisir votre identifiant", kZEBWebIdentifierCommand},
    {7, "vtb_web_solde.tiff", "Lire et mémoriser le solde sélectionné", kZEBWebReadBalanceCommand},
};
// From the edge inwards.
constexpr ButtonItem kRightButtons[] = {
    {9, "vtb_web_increase.tiff", "Augmenter la taille des caractères", kZEBWebLargerCommand},
    {10, "vtb_web_decrease.tiff", "Diminuer la taille des caractères", kZEBWebSmallerCommand},
    {11, "vtb_web_browser.tiff", "Afficher la page courante dans le navigateur par défaut", kZEBWebOpenInBrowserCommand},
};

} // namespace

ZEBMainWindowCompteWebDisplay::ZEBMainWindowCompteWebDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      ZEBCompteWeb(*static_cast<ZEBCompte*>(request.document), true)
{
    mAccount.RemoveDependant(this);
    CPWindow* window = request.window.GetWindow();
    Open(window);
    const SInt32 width = request.holder.GetWidth();
    const SInt32 height = request.holder.GetHeight();
    mToolbar = std::make_unique<CPViewToolbarView>(window, &request.holder, 21, 0, 0, width, kToolbarHeight, 16,
                                                   false);
    mView = std::make_unique<ZEBCompteWebView>(*this, window, &request.holder, 1, 0, kToolbarHeight, width,
                                               std::max<SInt32>(0, height - kToolbarHeight), 48);
    SetWebView(mView.get());
    if (CPContainerView* bottom = request.window.GetBottomView())
        mStatus = std::make_unique<ZEBCompteWebBottomView>(*this, mView.get(), window, bottom, 1, 0, 0,
                                                           bottom->GetWidth(), bottom->GetHeight(), 48, true);
    FillToolbar();
    ZEBCompteWeb::TryCommand(kZEBWebHomeCommand);
}

ZEBMainWindowCompteWebDisplay::~ZEBMainWindowCompteWebDisplay()
{
    mAddress = nullptr;
    mNavigation = nullptr;
    mToolbar.reset();
    mStatus.reset();
    SetWebView(nullptr);
    mView.reset();
    // The main window is not the module's to close.
    SetWindow(nullptr);
}

void ZEBMainWindowCompteWebDisplay::FillToolbar()
{
    if (!mToolbar || mAddress)
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    CPViewToolbarView* bar = mToolbar.get();
    CPBroadcaster* browser = static_cast<CPBroadcaster*>(mView.get());
    CPCommandHandler* target = static_cast<ZEBCompteWeb*>(this);
    mNavigation = new CPSegmentedControl(target, browser, window, bar, 1, 0, 5, 80, 26, kItemAutoresize, 0, 0);
    mNavigation->AddImageSegment(PString("vtb_nav_previous.png"), kZEBWebBackCommand, true);
    mNavigation->AddImageSegment(PString("vtb_nav_next.png"), kZEBWebForwardCommand, true);
    bar->AddSegmentedControl(mNavigation, kCPToolbarLeft);
    auto button = [&](const ButtonItem& item) {
        return new CPImageButton(PString(item.image), Text(item.tip), target, browser, item.command, window, bar,
                                 item.id, 0, kButtonTop, kButtonWidth, kButtonHeight, kItemAutoresize);
    };
    for (const ButtonItem& item : kLeftButtons)
        bar->AddButton(button(item), kCPToolbarLeft);
    mAddress = new AddressField(target, browser, kZEBWebOpenAddressCommand, window, bar, 8, 0, kButtonTop, 40,
                                kButtonHeight, kItemAutoresize, nullptr, false, 0);
    bar->AddTextField(mAddress, kCPToolbarFlexible);
    for (const ButtonItem& item : kRightButtons)
        bar->AddButton(button(item), kCPToolbarRight);
}

void ZEBMainWindowCompteWebDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (mWebMenu == 0)
        mWebMenu = InsertPageMenu(kWebMenu);
}

void ZEBMainWindowCompteWebDisplay::RemoveMenus()
{
    RemovePageMenu(mWebMenu);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteWebDisplay::SaveDisplayState()
{
    auto state = std::make_unique<ZEBDisplayState>();
    if (mView) {
        mView->GetURL(state->page.address);
        state->page.text = mView->GetURLText();
    }
    return state;
}

void ZEBMainWindowCompteWebDisplay::RestoreState(ZEBDisplayState& state)
{
    const std::string address = state.page.text.empty() ? StringWithPString(state.page.address) : state.page.text;
    if (mView && !address.empty() && IsAllowedAddress(address))
        mView->LoadURLText(address);
}

bool ZEBMainWindowCompteWebDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command != kCPCloseCommand && ZEBCompteWeb::GetCommandState(command, enabled, marked))
        return true;
    return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteWebDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (command != kCPCloseCommand && ZEBCompteWeb::GetCommandState(command, enabled, marked))
        return ZEBCompteWeb::RunCommand(command);
    return ZEBMainWindowCompteDisplay::RunCommand(command);
}

PString ZEBMainWindowCompteWebDisplay::GetAddressText()
{
    PString text;
    if (mAddress)
        mAddress->GetText(text, kAddressMax);
    return text;
}

void ZEBMainWindowCompteWebDisplay::SetAddressText(ConstStr255Param text)
{
    if (mAddress)
        mAddress->SetText(text, -1, false);
}

std::string ZEBMainWindowCompteWebDisplay::GetAddressURL()
{
    return mAddress ? CPMacRomanToUTF8(static_cast<AddressField*>(mAddress)->Whole()) : std::string();
}

void ZEBMainWindowCompteWebDisplay::SetAddressURL(const std::string& address)
{
    std::string macRoman;
    if (mAddress && CPUTF8ToMacRoman(address, macRoman))
        static_cast<AddressField*>(mAddress)->SetWhole(macRoman);
    else
        SetAddressText(PString::FromUTF8(address));
}

void ZEBMainWindowCompteWebDisplay::GoToReconciliation()
{
    // This page goes when the other is shown: not while its view reports the download.
    ZEBShowAccountPageLater(GetMainWindow(), mAccount, kZEBAccountInternetPage);
}

bool ZEBMainWindowCompteWebDisplay::GetPreferredUserAgent(PString& out)
{
    ZEBCocoaApplication* application = GetMainWindow().GetApplication();
    ZEBGlobalPreferences* preferences = application ? application->GetPreferences() : nullptr;
    return preferences && preferences->GetHasUserAgent() && preferences->GetUserAgent(out);
}

void ZEBMainWindowCompteWebDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountWebPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteWebDisplay>(request));
    });
}

void ZEBMainWindowCompteWebDisplay::Unregister() { ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountWebPage); }

void ZEBRegisterCompteWebPage() { ZEBMainWindowCompteWebDisplay::Register(); }
