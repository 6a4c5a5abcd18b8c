// The web pages the phone synchronisation assistant opens. The companion
// application's page has no address yet: while it is empty its button stays disabled.
#pragma once

inline constexpr const char* kZEBCompanionAppPage = "";
inline constexpr const char* kZEBDropboxHomePage = "https://www.dropbox.com/";
