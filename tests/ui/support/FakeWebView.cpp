#include "tests/ui/support/FakeWebView.h"

std::unique_ptr<CPWebViewPeer> FakePlatform::initWithCPWebView(CPWebView& view, const Rect& frame)
{
    CheckFailure("web");
    return std::make_unique<FakeWebViewPeer>(*this, view, frame);
}

FakeWebViewPeer::FakeWebViewPeer(FakePlatform& p, CPWebView& view, const Rect& frame)
    : FakePanePeerState(p, "web", &view, frame)
{
}

void FakeWebViewPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

bool FakeWebViewPeer::callScriptFunction(const std::string& name, const std::vector<std::string>& arguments)
{
    calls.push_back(ScriptCall{name, arguments});
    return hasScriptWindow;
}

bool FakeWebViewPeer::setScriptWindowValue(const std::string& key, const std::string& value)
{
    if (!hasScriptWindow)
        return false;
    windowValues[key] = value;
    return true;
}

bool FakeWebViewPeer::getScriptWindowValue(const std::string& key, std::string& value)
{
    auto found = windowValues.find(key);
    if (!hasScriptWindow || found == windowValues.end())
        return false;
    value = found->second;
    return true;
}

bool FakeWebViewPeer::SendLoadStarted(const std::string& address)
{
    CPWebView* view = WebView();
    if (view) {
        view->SetEngineAddress(address);
        view->LoadStarted(PString::FromUTF8(address));
    }
    return view != nullptr;
}

bool FakeWebViewPeer::SendLoadFinished()
{
    CPWebView* view = WebView();
    if (view)
        view->LoadFinished();
    return view != nullptr;
}

bool FakeWebViewPeer::SendResourceRequested(const std::string& address)
{
    CPWebView* view = WebView();
    if (view)
        view->ResourceRequested(PString::FromUTF8(address));
    return view != nullptr;
}

bool FakeWebViewPeer::SendResourceLoaded(const std::string& address)
{
    CPWebView* view = WebView();
    if (view)
        view->ResourceLoaded(PString::FromUTF8(address));
    return view != nullptr;
}

bool FakeWebViewPeer::SendTitle(const std::string& title)
{
    CPWebView* view = WebView();
    if (view)
        view->TitleReceived(PString::FromUTF8(title));
    return view != nullptr;
}

bool FakeWebViewPeer::SendLinkClicked(const std::string& host, const std::string& path, const std::string& query,
                                      bool& download)
{
    download = false;
    CPWebView* view = WebView();
    if (!view)
        return false;
    const PString h = PString::FromUTF8(host), p = PString::FromUTF8(path), q = PString::FromUTF8(query);
    if (view->IsImportFileName(h, p, q)) {
        download = true;
        return false;
    }
    return view->HandleCallbackURL(h, p, q);
}

CPWebView* FakeWebViewPeer::SendNewWindow(const std::string& address)
{
    CPWebView* view = WebView();
    return view ? view->OpenNewWindow(PString::FromUTF8(address)) : nullptr;
}
