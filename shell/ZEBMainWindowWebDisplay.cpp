#include "shell/ZEBMainWindowWebDisplay.h"

#include <sys/stat.h>

#include "core/files/CPFileOperations.h"
#include "modules/statements/ZEBCompteReleves.h"
#include "modules/statements/ZEBCompteWeb.h"
#include "shell/ZEBMainWindow.h"
#include "ui/CPWindow.h"
#include "ui/views/CPPdfView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWebView.h"

namespace {

constexpr SInt16 kMessageStyle = 30;
constexpr SInt32 kMessageOptions = 1024;

bool IsLink(const CPFileSpec& file)
{
    struct stat st {};
    return ::lstat(StringWithFileSpec(file).c_str(), &st) != 0 || S_ISLNK(st.st_mode);
}

// The file lies right inside the folder.
bool IsIn(const CPFileSpec& file, const CPFileSpec& folder)
{
    CPFileSpec parent;
    return CPGetParentFolder(file, parent) && CPEqualFileSpecs(parent, folder) && !IsLink(folder);
}

} // namespace

ZEBMainWindowWebDisplay::ZEBMainWindowWebDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                                 CPContainerView& holder, const std::string& address,
                                                 CPCommandHandler* target)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder)
{
    if (!ZEBCompteWeb::IsAllowedAddress(address) || address.compare(0, 5, "file:") == 0) {
        ShowMessage(ZEBCompteWeb::RefusedAddressText(address));
        return;
    }
    mWeb = std::make_unique<CPWebView>(nullptr, window.GetWindow(), &holder, 1, 0, 0, -1, -1, 48, target);
    if (!address.empty())
        mWeb->LoadURLText(address);
}

void ZEBMainWindowWebDisplay::LoadAddress(const std::string& address)
{
    if (!mWeb)
        return;
    if (address.empty() || !ZEBCompteWeb::IsAllowedAddress(address) || address.compare(0, 5, "file:") == 0) {
        if (mWeb->GetParent())
            mWeb->GetParent()->RemovePane(mWeb.get());
        mWeb.reset();
        ShowMessage(ZEBCompteWeb::RefusedAddressText(address));
        return;
    }
    mWeb->LoadURLText(address);
}

ZEBMainWindowWebDisplay::ZEBMainWindowWebDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                                 CPContainerView& holder, ZEBCompteReleves& module,
                                                 const ZEBReleveItem& statement)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder)
{
    CPFileSpec file, folder;
    const bool found = module.GetPdfFile(statement, file) && module.GetPdfFolder(folder, false) &&
                       IsIn(file, folder) && !IsLink(file);
    if (found) {
        mPdf = std::make_unique<CPPdfView>(window.GetWindow(), &holder, 1, 0, 0, -1, -1, 48);
        if (mPdf->OpenFile(file))
            return;
        mPdf.reset();
    }
    PString name(statement.number);
    if (found)
        CPGetFileName(file, name.Data(), true);
    PString text = PString::FromUTF8("Impossible de lire le relevé PDF ^1 !");
    CPReplacePlaceholders(text, name);
    ShowMessage(text);
}

ZEBMainWindowWebDisplay::~ZEBMainWindowWebDisplay()
{
    mMessage.reset();
    ZEBDropPane(mPdf);
    ZEBDropPane(mWeb);
}

void ZEBMainWindowWebDisplay::ShowMessage(const PString& text)
{
    mMessageText = text;
    mMessage = std::make_unique<ZEBMainWindowMessageSubDisplay>(GetMainWindow(), GetDocumentId(), GetPageId(),
                                                                GetHolder(), text, kMessageStyle, kMessageOptions);
}
