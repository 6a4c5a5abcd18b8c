// CocoaServices: the services on Qt Widgets, installed by the shell. Alerts and questions
// are message boxes, prompts a small dialog with one field, panels non-native file
// dialogs, the progress window dialog 906, a choice among items the list chooser; it
// installs the resource sets' choose dialog for its life; sounds play through
// CocoaSoundPlayer. Every wait runs on the bridge's modal stack.
// Texts leave Mac Roman at the boundary. The clock (the system's, or one set by whoever
// starts the application), the separators (the
// program is French whatever the locale), the identity and launching (no part of the
// program starts another application) keep the headless answers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CPServices.h"

class CPChooseRecordDialogs;
class CPEditListHeaderColumnsEntry;
class CPColumnChoosersEntry;
class CPDialog;
class CPProgressBarDialogItem;
class CocoaSoundPlayer;
class QFileDialog;
class QTranslator;

class CocoaServices : public CPHeadlessServices {
public:
    CocoaServices();
    ~CocoaServices() override;

    void Alert(CPAlertKind kind, const PString& message) override;
    bool Ask(CPAlertKind kind, const PString& message, const PString& okText, const PString& cancelText) override;
    bool AskDefaultCancel(CPAlertKind kind, const PString& message, const PString& okText,
                          const PString& cancelText) override;
    int Ask3(CPAlertKind kind, const PString& message, const PString& button1, const PString& button2,
             const PString& button3) override;
    bool AskText(const PString& message, PString& text, bool secret) override;

    bool ChooseOpenFile(const CPFilePanelRequest& request, std::string& path) override;
    bool ChooseSaveFile(const CPFilePanelRequest& request, std::string& path, bool& replacing) override;
    bool OpenInDesktop(CPDesktopAction action, const std::string& path) override;

    void ProgressBegin(const PString& text, int value) override;
    void ProgressShow() override;
    void ProgressSet(int value) override;
    void ProgressText(const PString& text) override;
    void ProgressEnd() override;

    void Beep() override;
    void SetBusyCursor(bool busy) override;
    void SetCursor(SInt16 kind) override;
    UInt32 KeyModifiers() override;
    void Log(const std::string& line) override;

    void PasteboardPut(const std::string& type, const std::string& data) override;
    bool PasteboardHasType(const std::string& type) override;
    bool PasteboardGet(const std::string& type, std::string& data) override;

    // Through the sound player: false when the file does not load as a sound.
    bool PlaySoundFile(const std::string& path) override;

    bool ChooseItem(const PString& title, const std::vector<PString>& items, int& choice) override;
    bool ChooseItems(const PString& title, const std::vector<PString>& items, std::vector<int>& chosen) override;

    // A loop on the modal stack, ended by a timer.
    void WaitSeconds(double seconds) override;
    // Paint and timer events only: no user input while a transfer runs.
    void KeepResponsive() override;
    // The network wait's window (CocoaRunNetworkWait).
    bool RunNetworkWait(const PString& text, const std::function<bool()>& step) override;
    bool OpenURL(const std::string& url) override;
    // The platform's network information: Online 3, Site or Local 2, Disconnected 1; no
    // answer when its state is unknown or it has no backend. A host by its address lookup
    // while the network is not disconnected.
    bool NetworkReachability(SInt16& state) override;
    bool IsHostReachable(const std::string& host) override;

    bool IsFrontProcess() override;
    void ActivateApplication() override;

    // The clock Now() answers from; empty: the system's.
    void SetClock(std::function<std::chrono::system_clock::time_point()> clock) { mClock = std::move(clock); }
    std::chrono::system_clock::time_point Now() override { return mClock ? mClock() : CPHeadlessServices::Now(); }

    // Whether the busy cursor overrides the application's cursors now.
    bool IsBusyCursorShown() const { return mCursorOverridden; }
    // The player of the sounds played, none before the first (tests).
    CocoaSoundPlayer* SoundPlayer() const { return mSoundPlayer.get(); }
    // The innermost progress window while one lives (tests).
    CPDialog* ProgressDialog() const;

private:
    void UpdateBusyCursor();
    void RepaintProgress();
    // Runs the file dialog on the modal stack; true when accepted.
    static bool RunFileDialog(QFileDialog& dialog);

    std::function<std::chrono::system_clock::time_point()> mClock;
    int mBusyRequests = 0;
    bool mWatchCursor = false;
    bool mCursorOverridden = false;
    // One window per live progress, innermost last: nested operations each keep theirs.
    struct ProgressWindow;
    std::vector<std::unique_ptr<ProgressWindow>> mProgress;
    std::unique_ptr<QTranslator> mQtTranslator;
    std::unique_ptr<QTranslator> mQtWording;   // our corrections of Qt's French
    std::unique_ptr<CPChooseRecordDialogs> mRecordChooser;
    std::unique_ptr<CPEditListHeaderColumnsEntry> mColumnsEditor;
    std::unique_ptr<CPColumnChoosersEntry> mColumnChoosers;
    std::unique_ptr<CocoaSoundPlayer> mSoundPlayer;
};
