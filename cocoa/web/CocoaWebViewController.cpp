#include "cocoa/web/CocoaWebViewController.h"

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileSpec.h"
#include "ui/CPWindow.h"
#include "ui/views/CPWebView.h"

namespace {

constexpr int kScriptWait = 5000;
constexpr int kPdfWait = 20000;
constexpr double kZoomStep = 1.2;
constexpr double kZoomMax = 3.0;
constexpr double kZoomMin = 0.5;

// Every text input of the page and of its frames gets a thin border.
const char* const kThinBorderScript = R"JS(
(function() {
  function applyToInput(e) { e.style.borderWidth = 'thin'; }
  function applyToDoc(d) {
    if (!d) return;
    var inputs = d.getElementsByTagName('input');
    for (var i = 0; i < inputs.length; i++) applyToInput(inputs[i]);
    var tags = ['iframe', 'frame'];
    for (var t = 0; t < tags.length; t++) {
      var frames = d.getElementsByTagName(tags[t]);
      for (var j = 0; j < frames.length; j++) {
        try { applyToDoc(frames[j].contentDocument); } catch (e) {}
      }
    }
  }
  applyToDoc(document);
})();
)JS";

PString PaneText(const QString& text) { return PString::FromUTF8(text.toStdString()); }

QString JsonText(const std::string& text)
{
    const QJsonArray array{QString::fromStdString(text)};
    QString quoted = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    return quoted.mid(1, quoted.size() - 2);
}

// The Desktop, or the home folder's "Desktop".
QString DesktopFolder()
{
    const QStringList found = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    if (!found.isEmpty() && !found.first().isEmpty())
        return found.first();
    return QDir::home().filePath("Desktop");
}

// name, or "name 1.ext", "name 2.ext"... the first not taken in folder.
QString FreeName(const QDir& folder, const QString& name)
{
    if (!folder.exists(name))
        return name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty() ? QString()
                                                                                        : "." + info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 %2%3").arg(base).arg(n).arg(suffix);
        if (!folder.exists(candidate))
            return candidate;
    }
}

// The requests of a page's resources, handed to the pane one turn later.
class CocoaWebRequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit CocoaWebRequestInterceptor(CocoaWebViewController* controller)
        : QWebEngineUrlRequestInterceptor(controller), mController(controller)
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString address = info.requestUrl().toString();
        QPointer<CocoaWebViewController> controller(mController);
        QMetaObject::invokeMethod(
            mController,
            [controller, address] {
                if (!controller || !controller->webPane())
                    return;
                CocoaGuard("ResourceRequested",
                           [&] { controller->webPane()->ResourceRequested(PaneText(address)); });
            },
            Qt::QueuedConnection);
    }

private:
    CocoaWebViewController* mController;
};

} // namespace

std::unique_ptr<CPWebViewPeer> CocoaPlatform::initWithCPWebView(CPWebView& view, const Rect& frame)
{
    return std::make_unique<CocoaWebViewController>(view, frame);
}

// --- The page ---------------------------------------------------------------------------------

CocoaWebPage::CocoaWebPage(QWebEngineProfile* profile, CocoaWebViewController* controller, QObject* parent)
    : QWebEnginePage(profile, parent), mController(controller)
{
    connect(this, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError& error) { const_cast<QWebEngineCertificateError&>(error).rejectCertificate(); });
}

bool CocoaWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    if (type != NavigationTypeLinkClicked)
        return true;
    return mController->linkClicked(url);
}

QWebEnginePage* CocoaWebPage::createWindow(WebWindowType) { return mController->newWindow(); }

void CocoaWebPage::javaScriptAlert(const QUrl&, const QString& message)
{
    CocoaGuard("javaScriptAlert", [&] { CPAlert(PaneText(message)); });
}

bool CocoaWebPage::javaScriptConfirm(const QUrl&, const QString& message)
{
    return CocoaGuard("javaScriptConfirm", [&] { return CPConfirm(PaneText(message)); }, false);
}

bool CocoaWebPage::javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultValue,
                                    QString* result)
{
    return CocoaGuard(
        "javaScriptPrompt",
        [&] {
            PString text = PaneText(defaultValue);
            if (!CPAskText(PaneText(message), text))
                return false;
            if (result)
                *result = CocoaToQString(text);
            return true;
        },
        false);
}

// --- The controller ---------------------------------------------------------------------------

namespace {

// A profile of one view (and of the windows its pages open), off the record: its user
// agent, cookies and cache are its own and never reach the disk. It goes when the last
// page over it goes.
QWebEngineProfile* NewProfile()
{
    auto* profile = new QWebEngineProfile(qApp);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineScript script;
    script.setName(QStringLiteral("thin-borders"));
    script.setSourceCode(QString::fromUtf8(kThinBorderScript));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    script.setWorldId(QWebEngineScript::MainWorld);
    profile->scripts()->insert(script);
    return profile;
}

constexpr char kPagesProperty[] = "zebPages";

void UseProfile(QWebEngineProfile* profile, QWebEnginePage* page)
{
    profile->setProperty(kPagesProperty, profile->property(kPagesProperty).toInt() + 1);
    QObject::connect(page, &QObject::destroyed, profile, [profile] {
        const int pages = profile->property(kPagesProperty).toInt() - 1;
        profile->setProperty(kPagesProperty, pages);
        if (pages <= 0)
            profile->deleteLater();
    });
}

} // namespace

CocoaWebViewController::CocoaWebViewController(CPWebView& view, const Rect& frame)
    : CocoaViewController(&view), mWebPane(&view)
{
    auto* web = new QWebEngineView;
    setView(web);
    web->setGeometry(CocoaToQRect(frame));
    mInterceptor = new CocoaWebRequestInterceptor(this);
    makePage(NewProfile());
}

void CocoaWebViewController::makePage(QWebEngineProfile* profile)
{
    QWebEngineView* web = webView();
    CocoaWebPage* old = mPage;
    mPage = new CocoaWebPage(profile, this, web);
    UseProfile(profile, mPage);
    mPage->setUrlRequestInterceptor(mInterceptor);
    web->setPage(mPage);
    connect(mPage, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
    connect(mPage, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        if (mWebPane)
            CocoaGuard("TitleReceived", [&] { mWebPane->TitleReceived(PaneText(title)); });
    });
    connect(mPage, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
        if (mWebPane)
            CocoaGuard("ShowLinkStatus", [&] { mWebPane->ShowLinkStatus(PaneText(link)); });
    });
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* request) { download(request); });
    if (old) {
        old->disconnect(this);
        old->setUrlRequestInterceptor(nullptr);
        old->deleteLater();
    }
}

void CocoaWebViewController::shareProfileOf(const CocoaWebViewController& opener)
{
    if (opener.mPage && (!mPage || mPage->profile() != opener.mPage->profile()))
        makePage(opener.mPage->profile());
}

CocoaWebViewController::~CocoaWebViewController()
{
    mWebPane = nullptr;
    if (mPage) {
        mPage->triggerAction(QWebEnginePage::Stop);
        mPage->setUrlRequestInterceptor(nullptr);
    }
}

void CocoaWebViewController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    if (!pane) {
        mWebPane = nullptr;
        if (mPage)
            mPage->triggerAction(QWebEnginePage::Stop);
    }
}

bool CocoaWebViewController::canCopy() { return mPage && mPage->hasSelection(); }

QWebEngineView* CocoaWebViewController::webView() const { return qobject_cast<QWebEngineView*>(widget()); }

void CocoaWebViewController::setURL(const std::string& address)
{
    mPage->load(QUrl(QString::fromStdString(address)));
}

void CocoaWebViewController::setFilePath(const std::string& path)
{
    mPage->load(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void CocoaWebViewController::setUserAgent(const std::string& agent)
{
    mPage->profile()->setHttpUserAgent(QString::fromStdString(agent));
}

std::string CocoaWebViewController::userAgent() { return mPage->profile()->httpUserAgent().toStdString(); }

void CocoaWebViewController::runPageLayout()
{
    static QPrinter printer;
    QPageSetupDialog dialog(&printer, widget());
    dialog.exec();
}

void CocoaWebViewController::print()
{
    auto printer = std::make_shared<QPrinter>();
    QPrintDialog dialog(printer.get(), widget());
    if (dialog.exec() != QDialog::Accepted || !webView())
        return;
    QWebEngineView* view = webView();
    // The printer lives until the engine is done with it.
    connect(view, &QWebEngineView::printFinished, view, [printer](bool) {}, Qt::SingleShotConnection);
    view->print(printer.get());
}

void CocoaWebViewController::copy() { mPage->triggerAction(QWebEnginePage::Copy); }
bool CocoaWebViewController::canGoBack() { return mPage->history()->canGoBack(); }
void CocoaWebViewController::goBack() { mPage->history()->back(); }
bool CocoaWebViewController::canGoForward() { return mPage->history()->canGoForward(); }
void CocoaWebViewController::goForward() { mPage->history()->forward(); }
void CocoaWebViewController::reload() { mPage->triggerAction(QWebEnginePage::Reload); }
void CocoaWebViewController::stopLoading() { mPage->triggerAction(QWebEnginePage::Stop); }
bool CocoaWebViewController::canMakeTextLarger() { return mPage->zoomFactor() * kZoomStep <= kZoomMax; }
void CocoaWebViewController::makeTextLarger()
{
    if (canMakeTextLarger())
        mPage->setZoomFactor(mPage->zoomFactor() * kZoomStep);
}
bool CocoaWebViewController::canMakeTextSmaller() { return mPage->zoomFactor() / kZoomStep >= kZoomMin; }
void CocoaWebViewController::makeTextSmaller()
{
    if (canMakeTextSmaller())
        mPage->setZoomFactor(mPage->zoomFactor() / kZoomStep);
}

void CocoaWebViewController::insertText(const std::string& text)
{
    QVariant ignored;
    runScript(QStringLiteral("document.execCommand('insertText', false, %1)").arg(JsonText(text)), ignored);
}

std::string CocoaWebViewController::copySelectionText()
{
    const QString text = mPage->selectedText();
    QApplication::clipboard()->setText(text);
    return QApplication::clipboard()->text().toStdString();
}

bool CocoaWebViewController::runScript(const QString& script, QVariant& result)
{
    struct Wait {
        QEventLoop* loop = nullptr;
        bool done = false;
        QVariant value;
    };
    auto wait = std::make_shared<Wait>();
    QEventLoop loop;
    wait->loop = &loop;
    mPage->runJavaScript(script, [wait](const QVariant& value) {
        wait->done = true;
        wait->value = value;
        if (wait->loop)
            wait->loop->quit();
    });
    if (!wait->done) {
        QTimer::singleShot(kScriptWait, &loop, &QEventLoop::quit);
        CocoaModalStack::Run(loop, false);
    }
    wait->loop = nullptr;
    if (!wait->done)
        return false;
    result = wait->value;
    return true;
}

bool CocoaWebViewController::callScriptFunction(const std::string& name, const std::vector<std::string>& arguments)
{
    QStringList texts;
    for (const std::string& argument : arguments)
        texts << JsonText(argument);
    const QString script = QStringLiteral("(function() { var f = window[%1]; if (typeof f !== 'function') return null;"
                                          " var r = f(%2); return (r === undefined || r === null) ? null : String(r); })()")
                               .arg(JsonText(name), texts.join(','));
    QVariant result;
    return runScript(script, result) && result.isValid() && !result.isNull();
}

bool CocoaWebViewController::setScriptWindowValue(const std::string& key, const std::string& value)
{
    QVariant result;
    return runScript(QStringLiteral("(function() { window[%1] = %2; return true; })()").arg(JsonText(key), JsonText(value)),
                     result) &&
           result.toBool();
}

bool CocoaWebViewController::getScriptWindowValue(const std::string& key, std::string& value)
{
    QVariant result;
    if (!runScript(QStringLiteral("(function() { var k = %1; return (k in window && window[k] !== undefined && window[k] !== null)"
                                  " ? String(window[k]) : null; })()")
                       .arg(JsonText(key)),
                   result) ||
        !result.isValid() || result.isNull())
        return false;
    value = result.toString().toStdString();
    return true;
}

bool CocoaWebViewController::printToPdf(const QString& path)
{
    bool done = false;
    bool success = false;
    QEventLoop loop;
    auto connection = connect(mPage, &QWebEnginePage::pdfPrintingFinished, &loop,
                              [&](const QString& written, bool ok) {
                                  if (written != path)
                                      return;
                                  done = true;
                                  success = ok;
                                  loop.quit();
                              });
    mPage->printToPdf(path);
    if (!done) {
        QTimer::singleShot(kPdfWait, &loop, &QEventLoop::quit);
        CocoaModalStack::Run(loop, false);
    }
    disconnect(connection);
    return done && success;
}

bool CocoaWebViewController::linkClicked(const QUrl& url)
{
    if (!mWebPane)
        return true;
    return CocoaGuard(
        "linkClicked",
        [&] {
            const PString host = PaneText(url.host());
            const PString path = PaneText(url.path());
            const PString query = PaneText(url.query(QUrl::FullyEncoded));
            bool follow = true;
            if (mWebPane->IsImportFileName(host, path, query)) {
                mPage->download(url);
                follow = false;
            } else {
                follow = mWebPane->HandleCallbackURL(host, path, query);
            }
            if (!follow)
                mRefused.append(url);
            return follow;
        },
        false);
}

QWebEnginePage* CocoaWebViewController::newWindow()
{
    if (!mWebPane)
        return nullptr;
    CPWebView* opened = CocoaGuard("OpenNewWindow", [&] { return mWebPane->OpenNewWindow(PString()); },
                                   static_cast<CPWebView*>(nullptr));
    if (!opened)
        return nullptr;
    auto* controller = dynamic_cast<CocoaWebViewController*>(opened->GetWebView());
    if (!controller)
        return nullptr;
    // The window goes on with its opener's session.
    controller->shareProfileOf(*this);
    if (CPWindow* window = opened->GetWindow())
        CocoaGuard("WindowShown", [&] {
            window->Show();
            opened->WindowShown();
        });
    return controller->page();
}

void CocoaWebViewController::loadingChanged(const QWebEngineLoadingInfo& info)
{
    // A navigation refused (a download, a "callback" link) is no load of the pane.
    if (mRefused.contains(info.url())) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            mRefused.removeOne(info.url());
        return;
    }
    if (!mWebPane)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        mURL = info.url();
        CocoaGuard("LoadStarted", [&] {
            mWebPane->SetEngineAddress(mURL.toString().toStdString());
            mWebPane->LoadStarted(PaneText(mURL.toString()));
        });
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        CocoaGuard("LoadFailed", [&] { mWebPane->LoadFailed(PaneText(QStringLiteral("Chargement interrompu"))); });
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        CocoaGuard("LoadFailed", [&] { mWebPane->LoadFailed(PaneText(info.errorString())); });
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        break;
    }
    CocoaGuard("LoadFinished", [&] { mWebPane->LoadFinished(); });
    // A response the pane imports becomes a download of its address.
    const QUrl address = mPage->url();
    QPointer<CocoaWebViewController> self(this);
    mPage->runJavaScript(QStringLiteral("document.contentType"), [self, address](const QVariant& type) {
        if (!self || !self->mWebPane || !type.isValid())
            return;
        const bool import = CocoaGuard(
            "IsImportMIMEType",
            [&] { return self->mWebPane->IsImportMIMEType(PaneText(address.toString()), PaneText(type.toString())); },
            false);
        if (!import)
            return;
        self->mPage->download(address);
        if (self->mPage->history()->canGoBack())
            self->mPage->history()->back();
    });
}

void CocoaWebViewController::download(QWebEngineDownloadRequest* request)
{
    if (request->page() != mPage || request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    if (!mWebPane) {
        request->cancel();
        return;
    }
    const QString address = request->url().toString();
    auto record = std::make_shared<CPWebDownload>();
    record->id = request->id();
    record->suggestedName = PaneText(request->suggestedFileName());
    CPFileSpec folder;
    PString name = record->suggestedName;
    bool replace = true;
    const bool chosen = CocoaGuard(
        "GetDownloadDestination",
        [&] { return mWebPane->GetDownloadDestination(*record, PaneText(address), folder, name, replace); }, false);
    QString directory;
    QString fileName;
    if (chosen && !CPIsEmptyFileSpec(folder)) {
        directory = QString::fromStdString(StringWithFileSpec(folder));
        fileName = CocoaToQString(name);
        if (!replace)
            fileName = FreeName(QDir(directory), fileName);
        else
            QFile::remove(QDir(directory).filePath(fileName));
    } else {
        directory = DesktopFolder();
        QDir().mkpath(directory);
        QString suggested = QFileInfo(request->suggestedFileName()).fileName();
        if (suggested.isEmpty())
            suggested = QStringLiteral("telechargement");
        fileName = FreeName(QDir(directory), suggested);
    }
    request->setDownloadDirectory(directory);
    request->setDownloadFileName(fileName);
    QPointer<CocoaWebViewController> self(this);
    connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, [self, request, record, address] {
        if (!self || !self->mWebPane || request->state() != QWebEngineDownloadRequest::DownloadCompleted)
            return;
        CocoaGuard("DownloadFinished", [&] { self->mWebPane->DownloadFinished(*record, PaneText(address)); });
    });
    request->accept();
    CocoaGuard("DownloadBegan", [&] { mWebPane->DownloadBegan(*record, PaneText(address)); });
}
