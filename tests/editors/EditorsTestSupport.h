// Helpers of the record dialog tests: texts as the user types and reads them on the
// recording peer.
#pragma once

#include <cstring>
#include <string>

#include "tests/dialogs/support/FakeDialogPeer.h"

inline PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// Replaces the field's text as the user would (select all, type).
inline void Retype(FakeDialogPeer& p, SInt32 index, const std::string& utf8)
{
    FakeDialogItemPeer* item = p.Item(index);
    item->text = PString();
    item->selStart = item->selEnd = 0;
    p.Type(index, utf8);
}

inline std::string Text(FakeDialogPeer& p, SInt32 index) { return p.Item(index)->text.ToUTF8(); }

template <typename T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
