// The fake peer of a CPWebView: it records the addresses loaded, the script calls and
// the texts typed, answers the browser's questions from its fields, and lets a test send
// the engine's events in the order the engine reports them. Events sent after the pane
// let the peer go reach nothing.
#pragma once

#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPWebView.h"

class FakeWebViewPeer : public CPWebViewPeer, public FakePanePeerState {
public:
    FakeWebViewPeer(FakePlatform& platform, CPWebView& view, const Rect& frame);

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void setURL(const std::string& address) override { loads.push_back(address); }
    void setFilePath(const std::string& path) override { loads.push_back("file://" + path); }
    void setUserAgent(const std::string& agent) override { agentText = agent; }
    std::string userAgent() override { return agentText; }
    void runPageLayout() override { Log("runPageLayout"); }
    void print() override { Log("print"); }
    bool canCopy() override { return true; }
    void copy() override { Log("copy"); }
    bool canGoBack() override { return back; }
    void goBack() override { Log("goBack"); }
    bool canGoForward() override { return forward; }
    void goForward() override { Log("goForward"); }
    void reload() override { Log("reload"); }
    void stopLoading() override { Log("stopLoading"); }
    bool canMakeTextLarger() override { return true; }
    void makeTextLarger() override { Log("makeTextLarger"); }
    bool canMakeTextSmaller() override { return true; }
    void makeTextSmaller() override { Log("makeTextSmaller"); }
    void insertText(const std::string& text) override { typed.push_back(text); }
    std::string copySelectionText() override { return selection; }
    bool callScriptFunction(const std::string& name, const std::vector<std::string>& arguments) override;
    bool setScriptWindowValue(const std::string& key, const std::string& value) override;
    bool getScriptWindowValue(const std::string& key, std::string& value) override;

    // The engine's events; false when the pane is gone.
    bool SendLoadStarted(const std::string& address);
    bool SendLoadFinished();
    bool SendResourceRequested(const std::string& address);
    bool SendResourceLoaded(const std::string& address);
    bool SendTitle(const std::string& title);
    // A clicked link: whether the view follows it (downloads are not followed).
    bool SendLinkClicked(const std::string& host, const std::string& path, const std::string& query,
                         bool& download);
    CPWebView* SendNewWindow(const std::string& address);

    std::vector<std::string> loads;
    std::vector<std::string> typed;
    struct ScriptCall {
        std::string name;
        std::vector<std::string> arguments;
    };
    std::vector<ScriptCall> calls;
    std::string agentText, selection;
    bool back = false, forward = false;
    bool hasScriptWindow = true;
    std::map<std::string, std::string> windowValues;

private:
    CPWebView* WebView() const { return detached ? nullptr : static_cast<CPWebView*>(pane); }
};
