// ZEBCompteWebView: the browser pane of the bank web-site module. It decides which
// links and responses are downloads, gives them a destination in the private temporary
// folder ("com.zeb.releve" and the suggested name's extension) and, when a download
// ends, places the file: a PDF statement in the chosen account's "Relevés PDF" under
// the number the user gives, a statement file in "Relevés Internet" of each account
// chosen. Windows its pages open hold views of their own, which report their downloads
// to their opener. ZEBCompteWebBottomView is the module's status line.
#pragma once

#include "ui/views/CPWebView.h"

class ZEBCompteWeb;

class ZEBCompteWebView : public CPWebView {
public:
    ZEBCompteWebView(ZEBCompteWeb& module, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                     SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    // A view in a window a page of opener opened; the window takes the pages' titles.
    ZEBCompteWebView(ZEBCompteWeb& module, CPSubWebViewWindowOwner* owner, ZEBCompteWebView* opener,
                     CPWindow* titleWindow, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                     SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBCompteWebView() override;

    bool IsImportFileName(ConstStr255Param host, ConstStr255Param path, ConstStr255Param query) override;
    bool IsImportMIMEType(ConstStr255Param address, ConstStr255Param mimeType) override;
    void LoadStarted(ConstStr255Param address) override;
    CPWebView* OpenNewWindow(ConstStr255Param address) override;
    void DownloadBegan(CPWebDownload& download, ConstStr255Param address) override;
    void DownloadFinished(CPWebDownload& download, ConstStr255Param address) override;
    // Always true: the temporary folder, replacing an older download of the same name.
    bool GetDownloadDestination(CPWebDownload& download, ConstStr255Param address, CPFileSpec& folder,
                                PString& name, bool& replace) override;
    // Whether a statement was placed (and the file), passed on to the opener.
    virtual void SetDownloadFile(bool placed, const CPFileSpec* file);

    bool IsStatementPlaced() const { return mStatementPlaced; }
    const CPFileSpec& GetPlacedFile() const { return mPlacedFile; }
    const CPFileSpec& GetTemporaryFile() const { return mTemporaryFile; }
    ZEBCompteWebView* GetOpener() const { return mOpener; }

    // The bank whose site shows its statement pages as plain text.
    static const char* const kPlainTextBankDomain;

private:
    void PlacePdf();
    void PlaceStatement();

    ZEBCompteWeb& mModule;
    CPSubWebViewWindowOwner* mWindowOwner = nullptr;
    ZEBCompteWebView* mOpener = nullptr;
    bool mStatementPlaced = false;
    CPFileSpec mPlacedFile;
    bool mDownloadPrepared = false;
    bool mIsPdf = false;
    bool mIsStatementData = false;
    CPFileSpec mTemporaryFile;
    PString mSuggestedName;
};

class ZEBCompteWebBottomView : public CPWebStatusView {
public:
    ZEBCompteWebBottomView(ZEBCompteWeb& module, CPWebView* webView, CPWindow* window, CPPaneContainer* container,
                           SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           bool flag);
    ~ZEBCompteWebBottomView() override;

private:
    ZEBCompteWeb& mModule;
};
