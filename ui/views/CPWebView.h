// CPWebView: the browser pane. It shows web pages through the platform's web view
// (CPWebViewPeer) and turns the engine's events into its own operations, which
// subclasses override to decide which links and responses become downloads, where
// downloads go and what a finished one triggers. "callback" links are followed (and run
// commands of the command handler, when there is one) on local pages only. Status panes follow its status text ('CMDN' 1).
#pragma once

#include <memory>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "ui/CPWindowOwner.h"
#include "ui/views/CPPane.h"
#include "ui/views/CPWindowHeaderView.h"
#include "core/CPListener.h"
#include "web/CPWebBrowser.h"

class CPWebViewPeer;
class CPWindow;
class CPSubWebViewWindowOwner;

constexpr OSType kCPWebViewMessage = 'CMDN';

// A download under way, as the engine names it.
struct CPWebDownload {
    UInt32 id = 0;
    PString suggestedName;
};

class CPWebView : public CPPane, public CPBroadcaster, public CPWebBrowser {
public:
    CPWebView(void* ownerData, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
              SInt32 width, SInt32 height, UInt32 autoresize, CPCommandHandler* handler);
    ~CPWebView() override;

    // 1 to 5: the agent, the addresses.
    virtual void SetUserAgent(ConstStr255Param agent);
    virtual void GetUserAgent(PString& out);
    // An empty address loads "http://"; one without a scheme is loaded over https.
    void LoadURL(ConstStr255Param address) override;
    // The same for an address of any length (UTF-8).
    virtual void LoadURLText(const std::string& address);
    // The address last loaded, or the one the engine reports loading since (cut to 255
    // characters; GetURLText gives it whole, in UTF-8).
    virtual void GetURL(PString& out);
    std::string GetURLText() const { return mAddressText; }
    // The whole address of the load the engine reports next (LoadStarted has it cut).
    void SetEngineAddress(const std::string& address) { mEngineAddress = address; }
    virtual void LoadFile(ConstStr255Param path);
    // 6 to 8: the policies of links and responses.
    virtual bool HandleCallbackURL(ConstStr255Param host, ConstStr255Param path, ConstStr255Param query);
    virtual bool IsImportFileName(ConstStr255Param host, ConstStr255Param path, ConstStr255Param query);
    virtual bool IsImportMIMEType(ConstStr255Param address, ConstStr255Param mimeType);
    // 9 to 26: the browser's operations.
    virtual void RunPageSetup();
    virtual void Print();
    virtual bool CanCopy();
    virtual void Copy();
    virtual bool CanGoBack();
    virtual void GoBack();
    virtual bool CanGoForward();
    virtual void GoForward();
    virtual bool CanReload() { return true; }
    virtual void Reload();
    virtual bool CanStopLoading() { return true; }
    virtual void StopLoading();
    virtual bool CanMakeTextLarger();
    virtual void MakeTextLarger();
    virtual bool CanMakeTextSmaller();
    virtual void MakeTextSmaller();
    virtual void InsertText(ConstStr255Param text);
    virtual StringPtr CopySelectionText(StringPtr out);
    // 27 to 42: the engine's events.
    virtual void LoadStarted(ConstStr255Param address);
    virtual void LoadFinished();
    virtual void TitleReceived(ConstStr255Param title);
    virtual void LoadFailed(ConstStr255Param error);
    virtual void ResourceRequested(ConstStr255Param address);
    virtual void ResourceLoaded(ConstStr255Param address);
    virtual void ResourceFailed(ConstStr255Param error);
    virtual void ShowLinkStatus(ConstStr255Param text);
    virtual CPWebView* OpenNewWindow(ConstStr255Param address);
    virtual void WindowShown() {}
    virtual void DownloadBegan(CPWebDownload&, ConstStr255Param) {}
    virtual void DownloadFinished(CPWebDownload&, ConstStr255Param) {}
    // False: the platform's default destination (the Desktop, a free name).
    virtual bool GetDownloadDestination(CPWebDownload& download, ConstStr255Param address, CPFileSpec& folder,
                                        PString& name, bool& replace);
    virtual void SetStatusText(ConstStr255Param text);
    virtual void GetStatusText(PString& out);
    virtual void StatusChanged();
    // 43 to 45: the page's scripts.
    virtual bool CallScriptFunction(ConstStr255Param name, ConstStr255Param a1 = nullptr,
                                    ConstStr255Param a2 = nullptr, ConstStr255Param a3 = nullptr,
                                    ConstStr255Param a4 = nullptr, ConstStr255Param a5 = nullptr);
    virtual bool SetScriptWindowValue(ConstStr255Param key, ConstStr255Param value);
    virtual bool GetScriptWindowValue(ConstStr255Param key, PString& out);

    CPWebViewPeer* GetWebView() const { return mWebPeer; }
    CPCommandHandler* GetCommandHandler() const { return mHandler; }
    void SetTitleWindow(CPWindow* window) { mTitleWindow = window; }
    bool IsLoading() const { return mLoading; }
    bool IsFile() const { return mIsFile; }
    // The windows the pages opened; they close when this view goes.
    void WindowOwnerGone(CPSubWebViewWindowOwner* owner);

protected:
    // A window a page of this view opened, made by a subclass; it closes with the view.
    void AdoptWindowOwner(CPSubWebViewWindowOwner* owner) { mOpened.push_back(owner); }

private:
    CPWebViewPeer* mWebPeer = nullptr;
    CPCommandHandler* mHandler;
    void* mOwnerData;
    CPWindow* mTitleWindow = nullptr;
    PString mAddress;
    std::string mAddressText;
    std::string mEngineAddress;
    bool mIsFile = false;
    bool mLoading = false;
    PString mStatus;
    std::vector<CPSubWebViewWindowOwner*> mOpened;
};

// The one-line status pane of a web view.
class CPWebStatusView : public CPPlacardView, public CPListener {
public:
    CPWebStatusView(CPWebView* webView, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                    SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, bool flag);
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    CPWebView* mWebView;
    bool mFlag;
};

// The owner of a window a page opened: it owns the window and the web view in it.
class CPSubWebViewWindowOwner : public CPWindowOwner {
public:
    CPSubWebViewWindowOwner(CPWebView* opener, void* ownerData);
    ~CPSubWebViewWindowOwner() override;
    void SetWebView(CPWebView* view) { mView = view; }
    CPWebView* GetWebView() const { return mView; }
    // The opener went first.
    void OpenerGone() { mOpener = nullptr; }

private:
    CPWebView* mOpener;
    CPWebView* mView = nullptr;
};
