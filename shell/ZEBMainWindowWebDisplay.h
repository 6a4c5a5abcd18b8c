// ZEBMainWindowWebDisplay: a sub-display holding either a web view on an address (http
// and https only) or, for a statement, the PDF view of its file. The file is the one the
// statements module gives for the statement, inside the account's "Relevés PDF" folder
// and no link; any other file, a file that does not read and a refused address show a
// message instead, and nothing is opened elsewhere.
#pragma once

#include <memory>
#include <string>

#include "shell/ZEBMainWindowDisplay.h"

class CPPdfView;
class CPWebView;
class ZEBCompteReleves;
struct ZEBReleveItem;

class ZEBMainWindowWebDisplay : public ZEBMainWindowDisplay {
public:
    // An address (UTF-8); commands of the page's "callback" links go to target. An
    // empty address gives a blank view for LoadAddress.
    ZEBMainWindowWebDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                            const std::string& address, CPCommandHandler* target);
    // The PDF of a statement of the module.
    ZEBMainWindowWebDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                            ZEBCompteReleves& module, const ZEBReleveItem& statement);
    ~ZEBMainWindowWebDisplay() override;

    CPWebView* GetWebView() const { return mWeb.get(); }
    // Loads an address (UTF-8) in the view; one that is not http or https shows the
    // message instead.
    void LoadAddress(const std::string& address);
    CPPdfView* GetPdfView() const { return mPdf.get(); }
    // The message shown instead (empty when a view is shown).
    const PString& GetMessage() const { return mMessageText; }

private:
    void ShowMessage(const PString& text);

    std::unique_ptr<CPWebView> mWeb;
    std::unique_ptr<CPPdfView> mPdf;
    std::unique_ptr<ZEBMainWindowMessageSubDisplay> mMessage;
    PString mMessageText;
};
