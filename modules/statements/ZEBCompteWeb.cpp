#include "modules/statements/ZEBCompteWeb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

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
    if (selection[0] == 0) {
        CPAlert(Text("Aucun identifiant n'est défini dans les préférences : sélectionnez-le dans la page pour le "
                     "mémoriser."));
        return;
    }
    if (!CPConfirm(Text("Aucun identifiant n'est défini dans les préférences. Voulez-vous mémoriser celui-ci ?")))
        return;
    CPCopyPString(selection, prefs.login);
    mAccount.SetInternetSettings(prefs);
}

bool ZEBCompteWeb::ReadBalanceText(ConstStr255Param selection, double& amount)
{
    const std::string_view text(reinterpret_cast<const char*>(selection + 1), selection[0]);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto blank = [](char c) { return c == ' ' || UInt8(c) == 0xCA; };   // no-break space
    auto minus = [](char c) { return c == '-' || UInt8(c) == 0xD0; };   // en dash
    // Between a sign and its digits: blanks and currency signs ($, £, €, ¥).
    auto gap = [&](char c) { return blank(c) || c == '$' || UInt8(c) == 0xA3 || UInt8(c) == 0xDB || UInt8(c) == 0xB4; };

    const size_t first = text.find_first_of("0123456789");
    if (first == std::string_view::npos)
        return false;
    // The number: digits and the separators between them (',', '.' or a blank), a
    // decimal point before them (",50") included.
    size_t start = first;
    std::vector<std::string> groups(1);
    std::vector<char> kinds;   // ',', '.' or ' '
    if (start > 0 && (text[start - 1] == ',' || text[start - 1] == '.')) {
        --start;
        kinds.push_back(text[start]);
        groups.emplace_back();
    }
    size_t i = first;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (digit(c)) {
            groups.back() += c;
            continue;
        }
        const char kind = blank(c) ? ' ' : (c == ',' || c == '.') ? c : 0;
        if (kind == 0 || i + 1 == text.size() || !digit(text[i + 1]))
            break;
        kinds.push_back(kind);
        groups.emplace_back();
    }
    // One number only, its sign before it: a second number ("au 31/12"), a sign after
    // it ("1 234,56-") or parentheses ("(1 234,56)") are forms it cannot tell.
    if (text.find_first_of("0123456789", i) != std::string_view::npos)
        return false;
    size_t next = i;
    while (next < text.size() && blank(text[next]))
        ++next;
    if (next < text.size() && minus(text[next]))
        return false;
    size_t before = start;
    while (before > 0 && gap(text[before - 1]))
        --before;
    const bool negative = before > 0 && minus(text[before - 1]);
    if (before > 0 && text[before - 1] == '(')
        return false;

    // The decimal point is the last separator when it is the only one of its kind and
    // every other one is of one other kind ("1 234,56", "1.234,56", "$1,234.50"); a
    // lone ',' or '.' before three digits of a whole part of one to three ("1,234",
    // "12.500") may group as well as separate decimals: it is refused. Separators of one
    // kind only ("1 234", "1,234,567") group.
    const size_t n = kinds.size();
    bool hasDecimals = false;
    if (n > 0) {
        const char last = kinds.back();
        const auto lastCount = std::count(kinds.begin(), kinds.end(), last);
        if (last != ' ' && lastCount == 1) {
            if (n > 2 && std::count(kinds.begin(), kinds.end() - 1, kinds.front()) != SInt32(n - 1))
                return false;
            const std::string& whole = groups.front();
            if (n == 1 && groups.back().size() == 3 && !whole.empty() && whole.size() <= 3 && whole.front() != '0')
                return false;
            hasDecimals = true;
        } else if (lastCount != SInt32(n)) {
            return false;
        }
    }
    // Groups of the whole part: one to three digits, then three each.
    const size_t wholeGroups = hasDecimals ? n : n + 1;
    if (wholeGroups > 1) {
        if (groups.front().empty() || groups.front().size() > 3)
            return false;
        for (size_t k = 1; k < wholeGroups; ++k)
            if (groups[k].size() != 3)
                return false;
    }
    std::string number;
    for (size_t k = 0; k < wholeGroups; ++k)
        number += groups[k];
    if (number.empty())
        number.push_back('0');
    if (hasDecimals) {
        number += '.';
        number.append(groups.back());
    }
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec != std::errc() || !std::isfinite(value))
        return false;
    amount = negative && value != 0 ? -value : value;
    return true;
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

namespace {
// Whether an address names a site: more than a scheme ("https://").
bool NamesASite(ConstStr255Param address)
{
    const std::string text = StringWithPString(address);
    const size_t scheme = text.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    return text.find_first_not_of(" /", start) != std::string::npos;
}
} // namespace

bool ZEBCompteWeb::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
    case 8:
    case 9:
    case kZEBWebOpenAddressCommand:
        enabled = true;
        return true;
    case kZEBWebIdentifierCommand:
        // Typed into the page shown: none before a page is loaded.
        enabled = mWebView && !mWebView->GetURLText().empty();
        return true;
    case kZEBWebHomeCommand: {
        // Without the bank's address (an account's is "https://" until one is given)
        // there is nowhere to go.
        ZEBComptePointagePrefs prefs;
        mAccount.GetInternetSettings(prefs);
        enabled = NamesASite(prefs.url);
        return true;
    }
    case kZEBWebReloadCommand:
        enabled = mWebView && !mWebView->GetURLText().empty() && mWebView->CanReload();
        return true;
    case kZEBWebStopCommand:
        enabled = mWebView && mWebView->IsLoading() && mWebView->CanStopLoading();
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
        enabled = mWebView && !mWebView->GetURLText().empty() && mWebView->CanMakeTextLarger();
        return true;
    case kZEBWebSmallerCommand:
        enabled = mWebView && !mWebView->GetURLText().empty() && mWebView->CanMakeTextSmaller();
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
