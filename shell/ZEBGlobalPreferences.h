// ZEBGlobalPreferences: the application's preferences, typed values by key kept in one
// file of our own under the XDG configuration folder ("zebmoney/preferences.ini").
// Every setter writes the file at once. Doubles are kept as 32-bit floats, strings
// as UTF-8 (at most 255 Mac Roman bytes on the way back), blocks as their bytes.
// It also answers the standard text variables and ends the providers' chains.
//
// Besides the settings, it keeps the last group and the recent documents, each as a
// file reference (storage/CPFileReferenceData.h) relative to the home folder, so a
// document is found again when the home folder moves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CPFileSpec.h"
#include "core/CPTypes.h"
#include "core/CPVariablesProvider.h"
#include "core/PString.h"

class QSettings;

class ZEBGlobalPreferences : public CPStandardVariables {
public:
    // The file under $XDG_CONFIG_HOME (else ~/.config), or the one given.
    ZEBGlobalPreferences();
    explicit ZEBGlobalPreferences(const std::string& path);
    ~ZEBGlobalPreferences() override;
    ZEBGlobalPreferences(const ZEBGlobalPreferences&) = delete;
    ZEBGlobalPreferences& operator=(const ZEBGlobalPreferences&) = delete;

    const std::string& GetPath() const { return mPath; }
    // The default file: <config folder>/zebmoney/preferences.ini.
    static std::string DefaultPath();

    // --- Typed values by key -------------------------------------------------------
    virtual bool GetBool(ConstStr255Param key, bool defaultValue, bool& out);
    virtual void SetBool(ConstStr255Param key, bool value);
    virtual bool GetLong(ConstStr255Param key, SInt32 defaultValue, SInt32& out);
    virtual void SetLong(ConstStr255Param key, SInt32 value);
    virtual bool GetDouble(ConstStr255Param key, double& out, double defaultValue);
    virtual void SetDouble(ConstStr255Param key, double value);
    virtual bool GetString(ConstStr255Param key, ConstStr255Param defaultValue, StringPtr out);
    virtual void SetString(ConstStr255Param key, ConstStr255Param value);
    virtual void SetHandle(ConstStr255Param key, Handle value);
    // A new block with the stored bytes (the caller's), or none.
    virtual Handle GetHandle(ConstStr255Param key);
    bool HasKey(ConstStr255Param key);

    // --- The application's settings ------------------------------------------------
    bool GetCheckNewVersion();
    void SetCheckNewVersion(bool value);
    SInt16 GetCheckDelay();
    void SetCheckDelay(SInt16 days);
    bool GetWelcomeSound();
    void SetWelcomeSound(bool value);
    bool GetHasUserAgent();
    void SetHasUserAgent(bool value);
    SInt16 GetUserAgentBrowser();
    void SetUserAgentBrowser(SInt16 browser);

    // --- Documents -----------------------------------------------------------------
    // The last group (its path under "ZEBLastGroup:Path", its reference beside it).
    void RememberGroup(const CPFileSpec& file);
    bool GetLastGroup(CPFileSpec& out);
    // Recent documents, most recent first, at most kMaxRecent. Adding moves a
    // document to the front.
    static constexpr size_t kMaxRecent = 10;
    void AddRecentDocument(const CPFileSpec& file);
    void RemoveRecentDocument(size_t index);   // 0-based
    size_t CountRecentDocuments();
    // Where the reference finds the document now; false when it is nowhere (out gets
    // the place it was last seen at).
    bool GetRecentDocument(size_t index, CPFileSpec& out);

private:
    void Save();
    std::vector<std::string> ReadRecent();
    void WriteRecent(const std::vector<std::string>& references);
    static std::string KeyOf(ConstStr255Param key);
    static std::string HomeFolder();

    std::string mPath;
    std::unique_ptr<QSettings> mSettings;
};
