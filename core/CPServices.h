// The replaceable services through which the core reaches what the platform or the
// interface gives: stock alerts and questions, text prompts, file panels, progress,
// beep, busy cursor, key modifiers, the clock, the locale's separators and the log.
//
// One object serves the whole process. The shell installs the Qt implementation;
// tests install a scripted double; without either, CPHeadlessServices answers
// (alerts go to the log, questions get their cancel answer).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/text/PString.h"

// Key modifier bits, as the classic event record has them.
constexpr UInt32 kCPCmdKey = 0x0100;
constexpr UInt32 kCPShiftKey = 0x0200;
constexpr UInt32 kCPAlphaLock = 0x0400;
constexpr UInt32 kCPOptionKey = 0x0800;
constexpr UInt32 kCPControlKey = 0x1000;

enum class CPAlertKind { Warning, Note, Stop };

// What the desktop is asked to do with a path.
enum class CPDesktopAction { OpenFile, OpenFolder, Reveal };

struct CPFilePanelRequest {
    PString prompt;                 // button or message text
    PString defaultName;            // save panels
    std::string startFolder;        // empty: the platform's choice
    std::vector<OSType> types;      // empty: every file; save panels: the type written
    std::string extension;          // save panels: added to a name typed without one
    bool chooseFolders = false;
};

class CPServices {
public:
    virtual ~CPServices();

    // Modal alerts and questions. Texts are Mac Roman; the interface converts.
    virtual void Alert(CPAlertKind kind, const PString& message) = 0;
    // Two buttons: ok (default, Return) and cancel (Escape). True for ok.
    virtual bool Ask(CPAlertKind kind, const PString& message, const PString& okText,
                     const PString& cancelText) = 0;
    // The same two buttons with cancel the default as well (Return and Escape): a
    // question whose safe answer is cancel. The base asks as Ask does.
    virtual bool AskDefaultCancel(CPAlertKind kind, const PString& message, const PString& okText,
                                  const PString& cancelText)
    {
        return Ask(kind, message, okText, cancelText);
    }
    // Three buttons; answers 1, 2 or 3 (1 the default, 3 the cancel button).
    virtual int Ask3(CPAlertKind kind, const PString& message, const PString& button1,
                     const PString& button2, const PString& button3) = 0;
    // One editable text field; on ok text holds the answer and true is returned.
    virtual bool AskText(const PString& message, PString& text, bool secret) = 0;

    // File panels; true with the chosen path.
    virtual bool ChooseOpenFile(const CPFilePanelRequest& request, std::string& path) = 0;
    virtual bool ChooseSaveFile(const CPFilePanelRequest& request, std::string& path,
                                bool& replacing) = 0;

    // Opens a file or folder with its default application, or shows it selected in a
    // file manager window; true when the desktop took it.
    virtual bool OpenInDesktop(CPDesktopAction action, const std::string& path) = 0;

    // The progress window (a message over a bar from 0 to 100): made hidden, shown when
    // asked, changed while it lives (at once on the screen when shown), closed at the end.
    // CPDialDialog decides when it shows and when its bar moves.
    virtual void ProgressBegin(const PString& text, int value) = 0;
    virtual void ProgressShow() = 0;
    virtual void ProgressSet(int value) = 0;
    virtual void ProgressText(const PString& text) = 0;
    virtual void ProgressEnd() = 0;

    virtual void Beep() = 0;
    // Busy cursor requests, nested: the arrow comes back when every one ended.
    virtual void SetBusyCursor(bool busy) = 0;
    // The cursor by kind: 1 the arrow, 2 and 100 to 106 the busy watch (the steps of its
    // animation). The base asks SetBusyCursor.
    virtual void SetCursor(SInt16 kind);
    virtual UInt32 KeyModifiers() = 0;

    virtual std::chrono::system_clock::time_point Now() = 0;
    // Now() to the second: seconds since 1970, rounded down. By default from Now(); over
    // the system's clock it may come from a coarser, cheaper reading of that clock.
    virtual SInt64 NowInSeconds();
    virtual char DecimalSeparator() = 0;   // ',' in French
    virtual char GroupSeparator() = 0;     // ' ' in French

    // One line to the system log (never shown to the user).
    virtual void Log(const std::string& line) = 0;

    // The general pasteboard, one item at a time. A type is a platform type name
    // (kCPPasteboardTextType for plain text, whose data is UTF-8).
    virtual void PasteboardPut(const std::string& type, const std::string& data) = 0;  // replaces all
    virtual bool PasteboardHasType(const std::string& type) = 0;
    virtual bool PasteboardGet(const std::string& type, std::string& data) = 0;

    // Plays a sound file; false when it cannot be loaded.
    virtual bool PlaySoundFile(const std::string& path) = 0;

    // The application: its identifier (empty when it has none) and version text
    // ("5.2.3", "5.2a3"), whether it is the front process, and bringing it forward.
    virtual std::string BundleIdentifier() = 0;
    virtual std::string BundleVersion() = 0;
    virtual bool IsFrontProcess() = 0;
    virtual void ActivateApplication() = 0;

    // A list of items to choose one from, under a title; true on OK with the 1-based
    // choice. False (nothing chosen) by default.
    virtual bool ChooseItem(const PString& title, const std::vector<PString>& items, int& choice);
    // Several items: chosen holds the preselected 1-based items on entry and, on OK, the
    // chosen ones in list order. The base offers one choice through ChooseItem.
    virtual bool ChooseItems(const PString& title, const std::vector<PString>& items, std::vector<int>& chosen);

    // Starts another application by its bundle identifier ("com.apple.calculator")
    // without waiting. False when it could not be started (the default).
    virtual bool LaunchApplication(const std::string& identifier);

    // Waits that many seconds while the interface keeps serving its events (a script's
    // WAIT). Returns at once by default.
    virtual void WaitSeconds(double seconds);
    // Called now and then during a long synchronous transfer: the interface repaints,
    // takes no input. Nothing by default.
    virtual void KeepResponsive();
    // A long network wait (a mail sent, a site or rates asked): step is called again and
    // again, each call a bounded piece of the transfer that waits a few milliseconds at
    // most, until it answers true. Meanwhile the interface serves its events and shows
    // text (Mac Roman) with a way to cancel. False when the user cancelled (step is not
    // called again). By default the steps run one after another and nothing cancels.
    virtual bool RunNetworkWait(const PString& text, const std::function<bool()>& step);
    // Opens an http or https address in the default browser; true when the desktop took
    // it. By default a log line and false.
    virtual bool OpenURL(const std::string& url);
    // Whether the Internet is reachable: true with state 3 (online), 2 (a connection to
    // set up first, or the local network only) or 1 (not reachable); false when the
    // platform gives no answer (the default, with a log line).
    virtual bool NetworkReachability(SInt16& state);
    // Whether a named host can be reached; false by default (a log line).
    virtual bool IsHostReachable(const std::string& host);
};

// The platform's plain-text pasteboard type.
inline const std::string kCPPasteboardTextType = "text/plain";
// The identifier and version of this program.
extern const char* const kCPApplicationIdentifier;
extern const char* const kCPApplicationVersion;

// The headless answers: used when nothing else is installed.
class CPHeadlessServices : public CPServices {
public:
    void Alert(CPAlertKind kind, const PString& message) override;
    bool Ask(CPAlertKind, const PString& message, const PString&, const PString&) override;
    int Ask3(CPAlertKind, const PString& message, const PString&, const PString&,
             const PString&) override;
    bool AskText(const PString& message, PString&, bool) override;
    bool ChooseOpenFile(const CPFilePanelRequest&, std::string&) override { return false; }
    bool ChooseSaveFile(const CPFilePanelRequest&, std::string&, bool&) override { return false; }
    bool OpenInDesktop(CPDesktopAction, const std::string& path) override;
    void ProgressBegin(const PString&, int) override {}
    void ProgressShow() override {}
    void ProgressSet(int) override {}
    void ProgressText(const PString&) override {}
    void ProgressEnd() override {}
    void Beep() override {}
    void SetBusyCursor(bool) override {}
    UInt32 KeyModifiers() override { return 0; }
    std::chrono::system_clock::time_point Now() override;
    // The system's coarse clock (it may lag Now() by a tick of the scheduler) when Now()
    // is this class's own, found by calling it once; else from Now(), so that a derived
    // class whose Now() answers another time is followed.
    SInt64 NowInSeconds() override;
    char DecimalSeparator() override { return ','; }
    char GroupSeparator() override { return ' '; }
    void Log(const std::string& line) override;
    // A pasteboard of this process alone.
    void PasteboardPut(const std::string& type, const std::string& data) override;
    bool PasteboardHasType(const std::string& type) override;
    bool PasteboardGet(const std::string& type, std::string& data) override;
    bool PlaySoundFile(const std::string&) override { return false; }
    std::string BundleIdentifier() override { return kCPApplicationIdentifier; }
    std::string BundleVersion() override { return kCPApplicationVersion; }
    bool IsFrontProcess() override { return false; }
    void ActivateApplication() override {}
    bool LaunchApplication(const std::string& identifier) override;

private:
    std::string mPasteboardType;
    std::string mPasteboardData;
    std::atomic<int> mOwnClock{-1};   // -1 not known yet, 0 Now() is another's, 1 it is this one
    std::atomic<bool> mOwnNowCalled{false};
};

// The installed services (never null). CPSetServices(nullptr) restores the headless ones;
// the caller keeps ownership of what it installs.
CPServices& CPGetServices();
void CPSetServices(CPServices* services);

// Installs services for the life of a scope, then puts the previous ones back.
class CPServicesScope {
public:
    explicit CPServicesScope(CPServices* services);
    ~CPServicesScope();
    CPServicesScope(const CPServicesScope&) = delete;
    CPServicesScope& operator=(const CPServicesScope&) = delete;

private:
    CPServices* mPrevious;
};

// Short forms.
inline void CPBeep() { CPGetServices().Beep(); }
inline UInt32 CPGetKeyModifiers() { return CPGetServices().KeyModifiers(); }
inline bool CPOptionKeyDown() { return (CPGetKeyModifiers() & kCPOptionKey) != 0; }
inline void CPLog(const std::string& line) { CPGetServices().Log(line); }
