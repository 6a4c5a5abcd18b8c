// CocoaWebViewController: the Qt peer of a CPWebView, over a QWebEngineView. Its page
// (CocoaWebPage) decides clicked links (downloads, "callback" links), answers the page's
// alert, confirmation and prompt panels with the framework's alerts, opens the windows a
// page asks for through the pane and refuses every certificate error. After each
// main-frame load it asks the document's MIME type, which may turn the page into a
// download of its address. Downloads land where the pane says, else on the Desktop under
// a free name. Each view has a profile of its own, off the record (its user agent,
// cookies and cache in memory, shared only with the windows its pages open). Every
// call into the pane goes through CocoaGuard and stops once the pane detaches.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>

#include "cocoa/views/CocoaViewController.h"
#include "ui/CPPlatform.h"

class CPWebView;
class QWebEngineView;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineDownloadRequest;
class QWebEngineUrlRequestInterceptor;
class CocoaWebViewController;

class CocoaWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    CocoaWebPage(QWebEngineProfile* profile, CocoaWebViewController* controller, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                          QString* result) override;

private:
    CocoaWebViewController* mController;
};

class CocoaWebViewController : public CocoaViewController, public CPWebViewPeer {
    Q_OBJECT
public:
    // initWithCPWebView:withFrame:
    CocoaWebViewController(CPWebView& view, const Rect& frame);
    ~CocoaWebViewController() override;

    void setCPPane(CPPane* pane) override;

    void setURL(const std::string& address) override;
    void setFilePath(const std::string& path) override;
    void setUserAgent(const std::string& agent) override;
    std::string userAgent() override;
    void runPageLayout() override;
    void print() override;
    // A selection of the page shown.
    bool canCopy() override;
    void copy() override;
    bool canGoBack() override;
    void goBack() override;
    bool canGoForward() override;
    void goForward() override;
    void reload() override;
    void stopLoading() override;
    bool canMakeTextLarger() override;
    void makeTextLarger() override;
    bool canMakeTextSmaller() override;
    void makeTextSmaller() override;
    void insertText(const std::string& text) override;
    std::string copySelectionText() override;
    bool callScriptFunction(const std::string& name, const std::vector<std::string>& arguments) override;
    bool setScriptWindowValue(const std::string& key, const std::string& value) override;
    bool getScriptWindowValue(const std::string& key, std::string& value) override;

    // Writes the page as a PDF at path; false when the engine could not (waits 20 s at most).
    bool printToPdf(const QString& path);
    // Runs script in the page and waits for its value, 5 seconds at most (false then).
    bool runScript(const QString& script, QVariant& result);

    QWebEngineView* webView() const;
    CocoaWebPage* page() const { return mPage; }
    CPWebView* webPane() const { return mWebPane; }
    // Puts the view on the profile of the view whose page opened its window (before it
    // loads anything): the session goes on there.
    void shareProfileOf(const CocoaWebViewController& opener);

    // The engine's events, from the page.
    bool linkClicked(const QUrl& url);
    QWebEnginePage* newWindow();

private:
    // A new page over the profile, in place of the one there was.
    void makePage(QWebEngineProfile* profile);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void download(QWebEngineDownloadRequest* request);

    CPWebView* mWebPane;
    CocoaWebPage* mPage = nullptr;
    QWebEngineUrlRequestInterceptor* mInterceptor = nullptr;
    QUrl mURL;
    QList<QUrl> mRefused;   // navigations refused, whose load events are not the pane's
};
