// Small helpers the tests of several layers share: filling fixed text fields and
// catching the bare codes some storages throw.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "core/text/PString.h"

// A Pascal-string field holding bytes as they are (Mac Roman already).
inline void SetText(unsigned char* field, const std::string& bytes)
{
    field[0] = UInt8(bytes.size());
    std::memcpy(field + 1, bytes.data(), bytes.size());
}

// A Pascal-string field holding a UTF-8 text converted to Mac Roman.
inline void SetUTF8Text(unsigned char* field, const std::string& utf8)
{
    const PString p = PString::FromUTF8(utf8);
    std::memcpy(field, p.Data(), size_t(p.GetLength()) + 1);
}

// The SInt16 code body throws bare; -1 for any other exception, 0 when it returns.
inline SInt16 BareCode(const std::function<void()>& body)
{
    try {
        body();
    } catch (SInt16 code) {
        return code;
    } catch (...) {
        return -1;
    }
    return 0;
}
