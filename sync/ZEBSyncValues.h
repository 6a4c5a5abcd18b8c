// Checked reading of the values the phones write: an integer is taken only when it is
// one (or an integral real) inside its field's range, never cut or wrapped; a text is
// cut at 255 characters (Mac Roman); a real only when finite.
#pragma once

#include <string_view>

#include "core/formats/CPPlistObject.h"
#include "core/text/PString.h"

bool ZEBSyncGetInteger(const CPPlistRef& dict, std::string_view key, SInt64 min, SInt64 max, SInt64& out);
bool ZEBSyncGetShort(const CPPlistRef& dict, std::string_view key, SInt16& out);
bool ZEBSyncGetLong(const CPPlistRef& dict, std::string_view key, SInt32& out);
bool ZEBSyncGetText(const CPPlistRef& dict, std::string_view key, PString& out);
bool ZEBSyncGetReal(const CPPlistRef& dict, std::string_view key, double& out);
bool ZEBSyncGetBool(const CPPlistRef& dict, std::string_view key, bool& out);
// The same for a value already taken.
bool ZEBSyncIntegerOf(const CPPlistRef& value, SInt64 min, SInt64 max, SInt64& out);
bool ZEBSyncTextOf(const CPPlistRef& value, PString& out);
bool ZEBSyncRealOf(const CPPlistRef& value, double& out);
bool ZEBSyncBoolOf(const CPPlistRef& value, bool& out);
// A phone's text as this program keeps it. U+0000, which the program's texts cannot show
// (their UTF-8 ends at it), is replaced visibly, the text after it kept: by "?" in Mac
// Roman, by U+FFFD in a text kept in UTF-8. A character Mac Roman lacks becomes its nearest
// form or "?"; the text is cut at 254 characters.
PString ZEBSyncPhoneText(std::string_view utf8);
// A text made with names from the disk, as the user is shown it: each character outside
// Mac Roman as its nearest one, cut at 255 characters; false when it was cut.
bool ZEBSyncShownText(std::string_view utf8, PString& out);
PString ZEBSyncShownText(std::string_view utf8);
std::string ZEBSyncPhoneUTF8(std::string_view utf8);
