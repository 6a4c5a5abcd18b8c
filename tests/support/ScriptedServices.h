// A services double for tests: every alert, question, prompt and file panel must have
// been expected, in order, and is answered from that queue. Anything unexpected fails
// the running test. The clock is pinned and the separators are French.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <utility>

#include "core/CPServices.h"

class ScriptedServices : public CPServices {
public:
    enum class Kind { Alert, Ask, Ask3, AskText, OpenFile, SaveFile, Choose };

    struct Step {
        Kind kind = Kind::Alert;
        std::string expectSubstring;  // UTF-8; empty matches any message
        bool answer = true;           // Ask, AskText, panels: ok or cancel
        int choice = 1;               // Ask3
        std::string text;             // AskText answer (UTF-8) or panel path
        bool replacing = false;       // SaveFile
        std::vector<int> choices;     // Choose of several items (1-based)
    };

    ScriptedServices();
    ~ScriptedServices() override;

    // Queue expectations (messages matched by UTF-8 substring).
    ScriptedServices& ExpectAlert(const std::string& substring = "");
    ScriptedServices& ExpectAsk(const std::string& substring, bool answer);
    ScriptedServices& ExpectAsk3(const std::string& substring, int choice);
    ScriptedServices& ExpectAskText(const std::string& substring, const std::string& answer,
                                    bool ok = true);
    ScriptedServices& ExpectOpenFile(const std::string& path, bool ok = true);
    ScriptedServices& ExpectSaveFile(const std::string& path, bool ok = true, bool replacing = false);
    // A choice among items, the title matched by substring; the items shown are kept.
    ScriptedServices& ExpectChoose(const std::string& titleSubstring, int choice, bool ok = true);
    // A choice of several items, answered with those (1-based); the preselected ones kept.
    ScriptedServices& ExpectChooseSeveral(const std::string& titleSubstring, std::vector<int> choices,
                                          bool ok = true);

    // Fails the test when expectations remain.
    void VerifyAllConsumed();
    size_t Pending() const { return mSteps.size(); }

    // What was shown, in UTF-8.
    std::vector<std::string> messages;
    std::vector<std::string> logLines;
    std::vector<std::string> launched;   // applications started, by identifier
    std::vector<std::string> questionsDefaultCancel;   // questions whose default was cancel, UTF-8
    int beeps = 0;
    bool lastAskTextSecret = false;   // whether the last text prompt was masked
    std::string lastAskTextStart;     // the text the last text prompt started from, UTF-8
    std::vector<std::pair<CPDesktopAction, std::string>> desktopRequests;
    bool desktopAnswer = true;
    CPFilePanelRequest lastPanel;   // the request of the last file panel
    std::vector<std::string> lastChoiceItems;   // the items of the last choice, UTF-8
    int progressUpdates = 0;
    int progressShown = 0;   // times the progress window was shown
    UInt32 modifiers = 0;
    std::chrono::system_clock::time_point now;

    // Pins the clock to a local (Europe/Paris) date and time.
    void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

    void Alert(CPAlertKind kind, const PString& message) override;
    bool Ask(CPAlertKind kind, const PString& message, const PString& okText,
             const PString& cancelText) override;
    // Answered as Ask (ExpectAsk), the question kept in questionsDefaultCancel.
    bool AskDefaultCancel(CPAlertKind kind, const PString& message, const PString& okText,
                          const PString& cancelText) override;
    int Ask3(CPAlertKind kind, const PString& message, const PString& b1, const PString& b2,
             const PString& b3) override;
    bool AskText(const PString& message, PString& text, bool secret) override;
    bool ChooseOpenFile(const CPFilePanelRequest& request, std::string& path) override;
    bool ChooseSaveFile(const CPFilePanelRequest& request, std::string& path, bool& replacing) override;
    bool ChooseItem(const PString& title, const std::vector<PString>& items, int& choice) override;
    bool ChooseItems(const PString& title, const std::vector<PString>& items, std::vector<int>& chosen) override;
    std::vector<int> lastPreselected;   // the items preselected in the last choice of several
    // Recorded, answered with desktopAnswer.
    bool OpenInDesktop(CPDesktopAction action, const std::string& path) override
    {
        desktopRequests.emplace_back(action, path);
        return desktopAnswer;
    }
    void ProgressBegin(const PString&, int) override { ++progressUpdates; }
    void ProgressShow() override { ++progressShown; }
    void ProgressSet(int) override { ++progressUpdates; }
    void ProgressText(const PString&) override {}
    void ProgressEnd() override {}
    void Beep() override { ++beeps; }
    void SetBusyCursor(bool) override {}
    UInt32 KeyModifiers() override { return modifiers; }
    std::chrono::system_clock::time_point Now() override { return now; }
    char DecimalSeparator() override { return ','; }
    char GroupSeparator() override { return ' '; }
    void Log(const std::string& line) override { logLines.push_back(line); }
    bool LaunchApplication(const std::string& identifier) override
    {
        launched.push_back(identifier);
        return true;
    }
    // Recorded; returns at once.
    std::vector<double> waits;
    void WaitSeconds(double seconds) override { waits.push_back(seconds); }
    // The network waits run, their texts in UTF-8. networkWait, when set, runs them (the
    // bridge's window, a cancel after so many steps); else the steps one after another.
    std::vector<std::string> networkWaits;
    std::function<bool(const PString&, const std::function<bool()>&)> networkWait;
    bool RunNetworkWait(const PString& text, const std::function<bool()>& step) override
    {
        networkWaits.push_back(text.ToUTF8());
        return networkWait ? networkWait(text, step) : CPServices::RunNetworkWait(text, step);
    }
    // Scripted: reachability 0 gives no answer; the hosts asked are recorded.
    SInt16 reachability = 3;
    bool hostAnswer = true;
    std::vector<std::string> hostsAsked;
    bool NetworkReachability(SInt16& state) override
    {
        state = reachability;
        return reachability != 0;
    }
    bool IsHostReachable(const std::string& host) override
    {
        hostsAsked.push_back(host);
        return hostAnswer;
    }
    // Recorded; answered with urlAnswer.
    std::vector<std::string> openedURLs;
    bool urlAnswer = true;
    bool OpenURL(const std::string& url) override
    {
        openedURLs.push_back(url);
        return urlAnswer;
    }

    // The pasteboard (type name -> data), sounds played, the application's identity.
    std::map<std::string, std::string> pasteboard;
    std::vector<std::string> soundsPlayed;
    bool soundsPlay = true;
    std::string bundleIdentifier = "ZEBMoney";
    std::string bundleVersion = "5.2.3";
    bool frontProcess = true;
    int activations = 0;
    void PasteboardPut(const std::string& type, const std::string& data) override
    {
        pasteboard.clear();
        pasteboard[type] = data;
    }
    bool PasteboardHasType(const std::string& type) override { return pasteboard.count(type) != 0; }
    bool PasteboardGet(const std::string& type, std::string& data) override
    {
        auto it = pasteboard.find(type);
        if (it == pasteboard.end())
            return false;
        data = it->second;
        return true;
    }
    bool PlaySoundFile(const std::string& path) override
    {
        soundsPlayed.push_back(path);
        return soundsPlay;
    }
    std::string BundleIdentifier() override { return bundleIdentifier; }
    std::string BundleVersion() override { return bundleVersion; }
    bool IsFrontProcess() override { return frontProcess; }
    void ActivateApplication() override { ++activations; }

private:
    Step Next(Kind kind, const std::string& message);
    std::deque<Step> mSteps;
    CPServices* mPrevious;
};

// The services every test starts with (installed by the test main, reset per test).
ScriptedServices& TestServices();

#include <gtest/gtest.h>

// Base fixture: gives the test's services and checks at tear-down that every
// expected prompt came.
class ServicesTest : public ::testing::Test {
protected:
    ScriptedServices& services = TestServices();
    void TearDown() override { services.VerifyAllConsumed(); }
};
