// The application's own settings as its preference form sees them (the application
// preferences object of the shell implements them over the user's defaults).
#pragma once

#include "core/CPTypes.h"

// The browsers the web view may pretend to be (the settings' values).
enum : SInt16 { kZEBBrowserSafari = 1, kZEBBrowserFirefox = 2, kZEBBrowserOpera = 3, kZEBBrowserChrome = 4 };

class ZEBApplicationSettings {
public:
    virtual ~ZEBApplicationSettings() = default;
    virtual bool GetCheckNewVersion() = 0;
    virtual void SetCheckNewVersion(bool value) = 0;
    virtual SInt16 GetCheckDelay() = 0;
    virtual void SetCheckDelay(SInt16 days) = 0;
    virtual bool GetWelcomeSound() = 0;
    virtual void SetWelcomeSound(bool value) = 0;
    virtual bool GetHasUserAgent() = 0;
    virtual void SetHasUserAgent(bool value) = 0;
    virtual SInt16 GetUserAgentBrowser() = 0;
    virtual void SetUserAgentBrowser(SInt16 browser) = 0;
};
