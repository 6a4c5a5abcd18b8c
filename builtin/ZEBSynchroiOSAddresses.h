// The web pages the phone synchronisation assistant opens. The companion
// application's page has no address yet: until it is an https address its button stays
// disabled.
#pragma once

inline constexpr const char* kZEBCompanionAppPage = "";
inline constexpr const char* kZEBDropboxHomePage = "https://www.dropbox.com/";
