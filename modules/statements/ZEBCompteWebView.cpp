#include "modules/statements/ZEBCompteWebView.h"

#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "core/files/CPFileOperations.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStatementFiles.h"
#include "modules/statements/ZEBCompteReleves.h"
#include "modules/statements/ZEBCompteWeb.h"
#include "ui/CPWindow.h"

namespace {

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

void Log(const char* utf8) { ZEBCompteWeb::WriteLog(Text(utf8)); }

bool SameText(ConstStr255Param a, const char* b) { return CPEqualStringsOptions(a, Text(b), false, false); }

bool BeginsWith(ConstStr255Param text, const char* prefix)
{
    const PString start(prefix);
    return text[0] >= start.GetLength() && CPStringBeginsWith(text, start, false);
}

bool EndsWithPdf(ConstStr255Param name)
{
    if (name[0] < 4)
        return false;
    return SameText(PString(name, SInt16(name[0] - 3), 4), ".pdf");
}

const char* const kTemporaryName = "com.zeb.releve";

} // namespace

const char* const ZEBCompteWebView::kPlainTextBankDomain = "banquepopulaire.fr";

ZEBCompteWebView::ZEBCompteWebView(ZEBCompteWeb& module, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                   SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPWebView(static_cast<CPWindowOwner*>(&module), window, container, id, left, top, width, height, autoresize,
                &module),
      mModule(module)
{
}

ZEBCompteWebView::ZEBCompteWebView(ZEBCompteWeb& module, CPSubWebViewWindowOwner* owner, ZEBCompteWebView* opener,
                                   CPWindow* titleWindow, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                   SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBCompteWebView(module, window, container, id, left, top, width, height, autoresize)
{
    mWindowOwner = owner;
    mOpener = opener;
    SetTitleWindow(titleWindow);
}

ZEBCompteWebView::~ZEBCompteWebView()
{
    // The windows this view's pages opened go with it (CPWebView's part closes them).
    if (mModule.GetWebView() == this)
        mModule.SetWebView(nullptr);
}

bool ZEBCompteWebView::IsImportFileName(ConstStr255Param host, ConstStr255Param path, ConstStr255Param query)
{
    if (ZEBCompteWeb::IsDebug()) {
        Log("DownloadLinkClick");
        PString line(path);
        line += PString("\t");
        line += PString(query);
        ZEBCompteWeb::AppendDebugLine("ZEB_WEB_LINK", line);
    }
    return CPWebView::IsImportFileName(host, path, query);
}

bool ZEBCompteWebView::IsImportMIMEType(ConstStr255Param address, ConstStr255Param mimeType)
{
    if (ZEBCompteWeb::IsDebug()) {
        Log("DownloadFile");
        ZEBCompteWeb::AppendDebugLine("ZEB_WEB_MIME", mimeType);
    }
    if (CPFindString(address, PString(kPlainTextBankDomain), true) != 0 && SameText(mimeType, "text/plain"))
        return false;
    for (const char* type : {"text/x-bank-data", "text/ofx", "text/qif", "application/x-msmoney",
                             "application/x-quicken", "application/x-ecriture-qif", "application/x-ecriture-ofx",
                             "application/x-ecriture-msmoney", "application/x-ecriture-quicken", "application/ofx",
                             "application/x-csv"})
        if (SameText(mimeType, type))
            return true;
    if (BeginsWith(mimeType, "application/"))
        return true;
    return CPWebView::IsImportMIMEType(address, mimeType);
}

void ZEBCompteWebView::LoadStarted(ConstStr255Param address)
{
    PString agent;
    if (mModule.GetPreferredUserAgent(agent))
        SetUserAgent(agent);
    CPWebView::LoadStarted(address);
    // The address whole, as the engine gave it.
    mModule.SetAddressURL(GetURLText());
}

CPWebView* ZEBCompteWebView::OpenNewWindow(ConstStr255Param)
{
    auto* owner = new CPSubWebViewWindowOwner(this, static_cast<CPWindowOwner*>(&mModule));
    ZEBCompteWebView* view = nullptr;
    try {
        view = new ZEBCompteWebView(mModule, owner, this, owner->GetWindow(), owner->GetWindow(), nullptr, 1, 0, 0,
                                    -1, -1, 48);
    } catch (...) {
        delete owner;
        throw;
    }
    owner->SetWebView(view);
    AdoptWindowOwner(owner);
    if (ZEBCompteWeb::IsDebug())
        Log("OpenNewWebView");
    return view;
}

void ZEBCompteWebView::DownloadBegan(CPWebDownload&, ConstStr255Param)
{
    if (ZEBCompteWeb::IsDebug())
        Log("DownloadDidBegin");
}

void ZEBCompteWebView::SetDownloadFile(bool placed, const CPFileSpec* file)
{
    mStatementPlaced = placed;
    if (placed && file)
        mPlacedFile = *file;
    if (mOpener)
        mOpener->SetDownloadFile(placed, file);
}

bool ZEBCompteWebView::GetDownloadDestination(CPWebDownload&, ConstStr255Param, CPFileSpec& folder, PString& name,
                                              bool& replace)
{
    const bool debug = ZEBCompteWeb::IsDebug();
    if (debug)
        Log("GetDownloadDestination");
    SetDownloadFile(false, nullptr);
    mDownloadPrepared = mIsPdf = mIsStatementData = false;
    CPFileSpec temporary;
    if (!CPGetTemporaryFolder(temporary))
        return false;
    mSuggestedName = ZEBUserStatementFiles::SafeComponent(name);
    const bool pdf = EndsWithPdf(mSuggestedName);
    if (debug)
        Log(pdf ? "\t-> PDF" : "\t-> Not PDF");
    PString fileName = Text(kTemporaryName);
    fileName += pdf ? PString(".pdf") : ZEBUserStatementFiles::StatementExtension(mSuggestedName);
    CPFileSpec file;
    if (!CPFalseOnFailure([&] {
            CPMakeFileSpec(temporary, fileName, file);
            return true;
        }))
        return false;
    folder = temporary;
    name = fileName;
    replace = true;
    mTemporaryFile = file;
    SetDownloadFile(true, &mTemporaryFile);
    mDownloadPrepared = true;
    mIsPdf = pdf;
    mIsStatementData = !pdf;
    return true;
}

void ZEBCompteWebView::DownloadFinished(CPWebDownload&, ConstStr255Param)
{
    if (ZEBCompteWeb::IsDebug()) {
        Log("DownloadDidFinish");
        PString line = Text("Download destination : ");
        line += PString::FromUTF8(StringWithFileSpec(mTemporaryFile));
        ZEBCompteWeb::WriteLog(line);
    }
    if (mDownloadPrepared) {
        if (mIsPdf) {
            mIsPdf = false;
            PlacePdf();
        } else if (mIsStatementData) {
            mIsStatementData = false;
            PlaceStatement();
        }
        mDownloadPrepared = false;
    }
    mModule.OfferReconciliation(mPlacedFile);
}

void ZEBCompteWebView::PlacePdf()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!group || !EndsWithPdf(PString::FromUTF8(StringWithFileSpec(mTemporaryFile))))
        return;
    if (ZEBCompteWeb::IsDebug())
        Log("\t-> PDF");
    CPFileSpec current;
    mModule.GetCompte().GetFileSpec(current);
    ZEBUserStatementFiles files(*group);
    CPFileSpec account;
    if (!files.ChooseAccountForPDF(current, account))
        return;
    PString number;
    for (;;) {
        if (!CPAskText(Text("Veuillez indiquer le numéro de relevé associé à ce relevé PDF :"), number))
            return;
        if (!ZEBIsSafeReleveName(number)) {
            CPBeep();
            return;
        }
        CPFileSpec target;
        if (!ZEBUserStatementFiles::GetPDFStatementSpec(account, number, target))
            return;
        // A statement's PDF is never replaced: the number is asked again.
        if (CPFileExists(target) || CPFolderExists(target)) {
            PString message = Text("Un relevé PDF porte déjà le numéro ^1.");
            CPReplacePlaceholders(message, number);
            CPAlert(message);
            continue;
        }
        CPFileSpec folder;
        Str255 name = {};
        CPGetFileName(target, name, true);
        if (!CPGetParentFolder(target, folder) || !CPCopyFile(mTemporaryFile, folder, name))
            return;
        if (CPFileExists(mTemporaryFile))
            CPDeleteFile(mTemporaryFile);
        return;
    }
}

void ZEBCompteWebView::PlaceStatement()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    const bool exists = CPFileExists(mTemporaryFile);
    if (ZEBCompteWeb::IsDebug()) {
        PString line = Text("Download file exists ? ");
        line += PString(exists ? "Y" : "N");
        ZEBCompteWeb::WriteLog(line);
    }
    if (!group)
        return;
    CPFileSpec current;
    mModule.GetCompte().GetFileSpec(current);
    ZEBUserStatementFiles files(*group);
    std::vector<ZEBReleveInternetCompte> chosen;
    const bool confirmed = files.ChooseAccounts(current, true, chosen);
    if (!confirmed) {
        SetDownloadFile(false, nullptr);
        return;
    }
    std::vector<PString> failed;
    size_t placed = 0;
    for (const ZEBReleveInternetCompte& item : chosen) {
        Str255 name = {};
        CPCopyPString(mSuggestedName, name);
        CPFileSpec folder, target;
        bool made = exists && ZEBUserStatementFiles::GetStatementsFolder(item.file, folder, true);
        if (made)
            made = item.carte ? ZEBUserStatementFiles::NewCardStatementFile(item.file, item.nom, name, target)
                              : ZEBUserStatementFiles::NewStatementFile(item.file, name, target);
        if (made)
            made = CPCopyFile(mTemporaryFile, folder, name);
        if (made) {
            ++placed;
        } else {
            Str255 fileName = {};
            CPGetFileName(item.file, fileName, true);
            PString shown = ZEBDocumentDisplayName(fileName);
            if (item.carte) {
                shown += PString(" (");
                shown += PString(item.nom);
                shown += PString(")");
            }
            failed.push_back(shown);
        }
    }
    for (const PString& name : failed) {
        PString message = Text("Impossible de placer le relevé téléchargé dans le compte ^1 !");
        CPReplacePlaceholders(message, name);
        CPAlert(message);
    }
    // The download stays until every chosen copy is made.
    if (failed.empty() && CPFileExists(mTemporaryFile))
        CPDeleteFile(mTemporaryFile);
    SetDownloadFile(placed > 0, &mTemporaryFile);
}

// --- The status line --------------------------------------------------------------------------

ZEBCompteWebBottomView::ZEBCompteWebBottomView(ZEBCompteWeb& module, CPWebView* webView, CPWindow* window,
                                               CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                               SInt32 width, SInt32 height, UInt32 autoresize, bool flag)
    : CPWebStatusView(webView, window, container, id, left, top, width, height, autoresize, flag), mModule(module)
{
    mModule.SetStatusLine(this);
}

ZEBCompteWebBottomView::~ZEBCompteWebBottomView()
{
    if (mModule.GetStatusLine() == this)
        mModule.SetStatusLine(nullptr);
}
