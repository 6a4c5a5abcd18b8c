// ZEBGlobalPreferences: the application's preferences (a CPPreferences), kept in one
// file of our own under the XDG configuration folder ("zebmoney/preferences"): one
// line per value, its kind, its key and its value, in UTF-8. A setter that changes what
// the file says rewrites it at once, atomically; one that changes nothing writes nothing. It also answers the standard text variables and ends the
// providers' chains.
//
// Besides the settings, it keeps the last group and the recent groups, each as a file
// reference (storage/CPFileReferenceData.h) relative to the home folder, so a
// document is found again when the home folder moves.
#pragma once

#include "core/CPMailSender.h"
#include <string>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/CPPreferences.h"
#include "core/text/CPVariablesProvider.h"
#include "core/text/PString.h"
#include "preferences/ZEBApplicationSettings.h"

class ZEBGlobalPreferences : public CPMemoryPreferences, public CPStandardVariables, public ZEBApplicationSettings {
public:
    // The file under $XDG_CONFIG_HOME (else ~/.config), or the one given. A missing
    // file is an empty set; a file with a line that does not read, or far too large, is
    // kept aside and the user told (what did read is kept in use).
    ZEBGlobalPreferences();
    explicit ZEBGlobalPreferences(const std::string& path);
    ZEBGlobalPreferences(const ZEBGlobalPreferences&) = delete;
    ZEBGlobalPreferences& operator=(const ZEBGlobalPreferences&) = delete;

    const std::string& GetPath() const { return mPath; }
    // The default file: <config folder>/zebmoney/preferences.
    static std::string DefaultPath();
    bool HasKey(ConstStr255Param key) const;
    // False after the last save failed (it was logged).
    bool LastSaveSucceeded() const { return mSaved; }

    // --- The application's settings ------------------------------------------------
    bool GetCheckNewVersion() override;
    void SetCheckNewVersion(bool value) override;
    SInt16 GetCheckDelay() override;
    void SetCheckDelay(SInt16 days) override;
    bool GetWelcomeSound() override;
    void SetWelcomeSound(bool value) override;
    bool GetHasUserAgent() override;
    void SetHasUserAgent(bool value) override;
    SInt16 GetUserAgentBrowser() override;
    void SetUserAgentBrowser(SInt16 browser) override;

    // The user agent of the chosen browser (1 Safari, 2 Firefox, 3 Opera, 4 Chrome, in
    // their Linux forms), also kept under "ZEBWebViewUserAgent"; empty and false for
    // another choice.
    bool GetUserAgent(PString& out);

    // --- Sending e-mail ------------------------------------------------------------
    // The SMTP settings ("ZEBSMTP:Server", "ZEBSMTP:Port" (25 by default),
    // "ZEBSMTP:HasAuthentification", "ZEBSMTP:Login"); the password comes from the secret
    // store, one item per server and login, and is never in the preferences file. Without
    // a stored server, msmtp's default account (CPReadMailDeliveryAccount); false when
    // neither gives a server.
    bool GetSMTPSettings(PString& server, SInt32& port, bool& authentication, PString& login, PString& password);
    void SetSMTPSettings(ConstStr255Param server, SInt32 port, bool authentication, ConstStr255Param login,
                         ConstStr255Param password);
    // The settings to send with: a password that no store holds is asked (hidden) and kept
    // for the session. False without a server or when the question is cancelled.
    bool GetSMTPSettingsForSending(CPSMTPSettings& settings);

    // --- Documents -----------------------------------------------------------------
    // The last group ("ZEBLastGroup:Path", its reference beside it).
    void RememberGroup(const CPFileSpec& file);
    // Where the reference finds it now; false when it is nowhere (out: where it was).
    bool GetLastGroup(CPFileSpec& out);
    // Recent groups, most recent first, at most kMaxRecent. Adding moves a document to
    // the front.
    static constexpr size_t kMaxRecent = 10;
    void AddRecentDocument(const CPFileSpec& file);
    void RemoveRecentDocument(size_t index);   // 0-based
    size_t CountRecentDocuments();
    // Where the reference finds the document now; false when it is nowhere (out gets
    // the place it was last seen at).
    bool GetRecentDocument(size_t index, CPFileSpec& out);

    // The saves asked while one lives are made once, at its end (several values set
    // together).
    class SaveOnce {
    public:
        explicit SaveOnce(ZEBGlobalPreferences& prefs);
        ~SaveOnce();
        SaveOnce(const SaveOnce&) = delete;
        SaveOnce& operator=(const SaveOnce&) = delete;

    private:
        ZEBGlobalPreferences& mPrefs;
    };

    // The file's text of a set of values, and back (lines that do not read are skipped;
    // firstUnread, when given, gets the number of the first of them, 0 for none).
    static std::string Encode(const std::map<std::string, Value>& values);
    static std::map<std::string, Value> Decode(std::string_view text);
    static std::map<std::string, Value> Decode(std::string_view text, size_t* firstUnread);

protected:
    void Save() override;

private:
    void Load();
    // The file renamed "<name> (endommagé)" beside itself (" 2", " 3"... when taken) and
    // the user told why; the next save writes a new one.
    void KeepDamagedFile(const std::string& reason);
    std::vector<std::string> ReadRecent();
    void WriteRecent(const std::vector<std::string>& references);
    static std::string HomeFolder();

    std::string mPath;
    std::string mStored;   // what the file holds, as read or last written
    int mHeld = 0;
    bool mSavePending = false;
    bool mSaved = true;
};
