#include "modules/statements/ZEBCompteWeb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStatementFiles.h"
#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBCompteWebView.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "ui/CPWindow.h"
#include "web/CPOpenURL.h"

namespace {

bool gDebug = false;

constexpr SInt32 kStatusHeight = 16;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

} // namespace

// --- Debug files ------------------------------------------------------------------------------

bool ZEBCompteWeb::IsDebug() { return gDebug; }

void ZEBCompteWeb::SetDebug(bool on) { gDebug = on; }

void ZEBCompteWeb::AppendDebugLine(const char* fileName, ConstStr255Param text)
{
    if (!gDebug)
        return;
    CPFileSpec desktop;
    if (!CPGetDesktopFolder(desktop) || !CPFolderExists(desktop))
        return;
    const std::string path = StringWithFileSpec(desktop) + "/" + fileName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    std::string line(reinterpret_cast<const char*>(text + 1), text[0]);
    line += '\r';
    const ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

void ZEBCompteWeb::WriteLog(ConstStr255Param text) { AppendDebugLine("ZEB_WEB_LOG", text); }

// --- Module -----------------------------------------------------------------------------------

ZEBCompteWeb::ZEBCompteWeb(ZEBCompte& account, bool registered)
    : ZEBCompteModule(account, kZEBWebModuleID), mRegistered(registered)
{
    if (mRegistered)
        account.SetModule(ZEBCompteModuleKind::Web, this);
    if (CPOptionKeyDown() && CPConfirm(Text("Activer le mode debug ?")))
        gDebug = true;
}

ZEBCompteWeb::~ZEBCompteWeb()
{
    delete mOwnStatus;
    mOwnStatus = nullptr;
    delete mOwnView;
    mOwnView = nullptr;
    if (mRegistered && mAccount.GetModule(ZEBCompteModuleKind::Web) == this)
        mAccount.SetModule(ZEBCompteModuleKind::Web, nullptr);
}

void ZEBCompteWeb::OpenModuleWindow(CPWindow* window)
{
    const bool own = !window && !GetWindow();
    Open(window);
    if (!own || !GetWindow())
        return;
    CPWindow* mine = GetWindow();
    mine->SetTitle(Text("Site web banque"));
    const Rect area = mine->GetContainerRect();
    const SInt32 width = area.right > area.left ? area.right - area.left : kZEBModuleWindowMinWidth;
    const SInt32 height = area.bottom > area.top ? area.bottom - area.top : kZEBModuleWindowMinHeight;
    mOwnView = new ZEBCompteWebView(*this, mine, nullptr, 1, 0, 0, width, height - kStatusHeight, 48);
    SetWebView(mOwnView);
    mOwnStatus = new ZEBCompteWebBottomView(*this, mOwnView, mine, nullptr, 2, 0, height - kStatusHeight, width,
                                            kStatusHeight, 40, false);
    mine->Show();
    TryCommand(kZEBWebHomeCommand);
}

void ZEBCompteWeb::OfferReconciliation(const CPFileSpec& file)
{
    if (!mWebView || !mWebView->IsStatementPlaced())
        return;
    if (CPFileHasExtension(file, PString(".pdf"), false))
        return;
    if (CPAskYesNo(Text("Relevé téléchargé, souhaitez-vous procéder au rapprochement maintenant ?")))
        GoToReconciliation();
}

bool ZEBCompteWeb::IsAllowedAddress(ConstStr255Param address)
{
    return IsAllowedAddress(StringWithPString(address));
}

bool ZEBCompteWeb::IsAllowedAddress(const std::string& address)
{
    const size_t mark = address.find("://");
    if (mark == std::string::npos)
        return true;
    std::string scheme = address.substr(0, mark);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

PString ZEBCompteWeb::RefusedAddressText(const std::string& address)
{
    PString message = Text("Adresse non autorisée : ^1");
    CPReplacePlaceholders(message, PString::FromUTF8(address));
    return message;
}

void ZEBCompteWeb::OpenAddress(ConstStr255Param address) { OpenAddressURL(StringWithPString(address)); }

void ZEBCompteWeb::OpenAddressURL(const std::string& address)
{
    if (!IsAllowedAddress(address)) {
        CPAlert(RefusedAddressText(address));
        return;
    }
    if (mWebView)
        mWebView->LoadURLText(address);
    ZEBComptePointagePrefs prefs;
    mAccount.GetInternetSettings(prefs);
    if (prefs.url[0] != 0 || !mWebView)
        return;
    if (!CPAskYesNo(Text("Voulez-vous définir l'adresse de ce site comme l'adresse par défaut de votre banque ?")))
        return;
    PString loaded;
    mWebView->GetURL(loaded);
    loaded.CopyTo(prefs.url);
    mAccount.SetInternetSettings(prefs);
}

void ZEBCompteWeb::SetDefaultAddress(ConstStr255Param address)
{
    ZEBComptePointagePrefs prefs;
    mAccount.GetInternetSettings(prefs);
    PString(address).CopyTo(prefs.url);
    mAccount.SetInternetSettings(prefs);
}

void ZEBCompteWeb::OpenInBrowser(ConstStr255Param address) { CPOpenURL(address); }

void ZEBCompteWeb::InsertIdentifier()
{
    if (!mWebView)
        return;
    ZEBComptePointagePrefs prefs;
    mAccount.GetInternetSettings(prefs);
    if (prefs.login[0] != 0) {
        mWebView->InsertText(prefs.login);
        return;
    }
    Str255 selection = {};
    mWebView->CopySelectionText(selection);
    if (selection[0] == 0)
        return;
    if (!CPConfirm(Text("Aucun identifiant n'est défini dans les préférences. Voulez-vous mémoriser celui-ci ?")))
        return;
    CPCopyPString(selection, prefs.login);
    mAccount.SetInternetSettings(prefs);
}

bool ZEBCompteWeb::ReadBalanceText(ConstStr255Param selection, double& amount)
{
    std::string kept;
    bool digit = false, point = false, comma = false;
    for (int i = 1; i <= selection[0] && kept.size() < 255; ++i) {
        const char c = char(selection[i]);
        if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.') {
            kept += c;
            digit = digit || (c >= '0' && c <= '9');
            point = point || c == '.';
            comma = comma || c == ',';
        }
    }
    if (point && comma)
        kept.erase(std::remove(kept.begin(), kept.end(), '.'), kept.end());
    PString text;
    CPSetPString(text.Data(), kept);
    // A selection without a digit holds no balance (it would read as 0).
    return digit && CPStringToNumber(text, amount);
}

void ZEBCompteWeb::ReadBalance()
{
    if (!mWebView)
        return;
    Str255 selection = {};
    mWebView->CopySelectionText(selection);
    if (selection[0] == 0)
        return;
    double amount = 0;
    if (!ReadBalanceText(selection, amount)) {
        CPAlert(Text("Impossible de lire le solde !"));
        return;
    }
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!group)
        return;
    CPFileSpec current;
    mAccount.GetFileSpec(current);
    ZEBUserStatementFiles files(*group);
    ZEBReleveInternetCompte chosen;
    if (!files.ChooseAccount(current, false, chosen))
        return;
    if (!files.SaveInternetBalance(chosen.file, CPGetCurrentDate(), amount))
        return;
    Str255 fileName = {};
    CPGetFileName(chosen.file, fileName, true);
    PString message = Text("Le solde de ^1 a été mémorisé pour le compte ^2 !");
    CPReplacePlaceholders(message, CPNumberToString(group->GetDecimals(), group->GetThousandsSeparator(), amount),
                          ZEBDocumentDisplayName(fileName));
    CPNote(message);
}

// --- Commands ---------------------------------------------------------------------------------

bool ZEBCompteWeb::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
    case 8:
    case 9:
    case kZEBWebHomeCommand:
    case kZEBWebReloadCommand:
    case kZEBWebStopCommand:
    case kZEBWebOpenAddressCommand:
    case kZEBWebIdentifierCommand:
        enabled = true;
        return true;
    case 13:
    case kZEBWebReadBalanceCommand:
        enabled = mWebView && mWebView->CanCopy();
        return true;
    case 930:
        enabled = false;
        return true;
    case kZEBWebBackCommand:
        enabled = mWebView && mWebView->CanGoBack();
        return true;
    case kZEBWebForwardCommand:
        enabled = mWebView && mWebView->CanGoForward();
        return true;
    case kZEBWebSetDefaultCommand:
    case kZEBWebOpenInBrowserCommand:
        enabled = !GetAddressText().IsEmpty();
        return true;
    case kZEBWebLargerCommand:
        enabled = mWebView && mWebView->CanMakeTextLarger();
        return true;
    case kZEBWebSmallerCommand:
        enabled = mWebView && mWebView->CanMakeTextSmaller();
        return true;
    case kZEBWebResetFilterCommand:
    case kZEBWebFilterBackCommand: {
        ZEBCompteInternetPrefs prefs;
        mAccount.GetInternetPrefs(prefs);
        enabled = prefs.importDate != 0;
        if (command == kZEBWebResetFilterCommand) {
            PString current;
            GetCommandText(command, current);
            SetCommandText(command, ZEBCompteTel::FilterDateItemText(current, prefs.importDate));
        }
        return true;
    }
    default:
        return ZEBCompteModule::GetCommandState(command, enabled, marked);
    }
}

bool ZEBCompteWeb::RunCommand(CPCommand command)
{
    switch (command) {
    case 8:
        if (mWebView)
            mWebView->RunPageSetup();
        return true;
    case 9:
        if (mWebView)
            mWebView->Print();
        return true;
    case 13:
        if (mWebView)
            mWebView->Copy();
        return true;
    case 930:
        return true;
    case kZEBWebHomeCommand: {
        ZEBComptePointagePrefs prefs;
        mAccount.GetInternetSettings(prefs);
        if (!IsAllowedAddress(prefs.url)) {
            CPAlert(RefusedAddressText(StringWithPString(prefs.url)));
        } else if (mWebView) {
            mWebView->LoadURL(prefs.url);
        }
        return true;
    }
    case kZEBWebBackCommand:
        if (mWebView)
            mWebView->GoBack();
        return true;
    case kZEBWebForwardCommand:
        if (mWebView)
            mWebView->GoForward();
        return true;
    case kZEBWebReloadCommand:
        if (mWebView)
            mWebView->Reload();
        return true;
    case kZEBWebStopCommand:
        if (mWebView)
            mWebView->StopLoading();
        return true;
    case kZEBWebOpenAddressCommand:
        OpenAddressURL(GetAddressURL());
        return true;
    case kZEBWebSetDefaultCommand:
        SetDefaultAddress(GetAddressText());
        return true;
    case kZEBWebOpenInBrowserCommand:
        OpenInBrowser(GetAddressText());
        return true;
    case kZEBWebLargerCommand:
        if (mWebView)
            mWebView->MakeTextLarger();
        return true;
    case kZEBWebSmallerCommand:
        if (mWebView)
            mWebView->MakeTextSmaller();
        return true;
    case kZEBWebResetFilterCommand:
    case kZEBWebFilterBackCommand: {
        ZEBCompteInternetPrefs prefs;
        mAccount.GetInternetPrefs(prefs);
        if (command == kZEBWebResetFilterCommand)
            prefs.importDate = 0;
        else if (prefs.importDate > kCPSecondsPerDay)
            prefs.importDate -= kCPSecondsPerDay;
        mAccount.SetInternetPrefs(prefs);
        return true;
    }
    case kZEBWebReadBalanceCommand:
        ReadBalance();
        return true;
    case kZEBWebIdentifierCommand:
        InsertIdentifier();
        return true;
    default:
        return ZEBCompteModule::RunCommand(command);
    }
}
