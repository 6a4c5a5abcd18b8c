#include "sync/ZEBSyncValues.h"

#include <cmath>

#include "core/text/CPMacRoman.h"

bool ZEBSyncIntegerOf(const CPPlistRef& value, SInt64 min, SInt64 max, SInt64& out)
{
    if (!value)
        return false;
    SInt64 v = 0;
    if (value->Kind() == CPPlistKind::Integer) {
        v = value->IntegerValue();
    } else if (value->Kind() == CPPlistKind::Real) {
        const double d = value->RealValue();
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18)
            return false;
        v = SInt64(d);
    } else {
        return false;
    }
    if (v < min || v > max)
        return false;
    out = v;
    return true;
}

bool ZEBSyncGetInteger(const CPPlistRef& dict, std::string_view key, SInt64 min, SInt64 max, SInt64& out)
{
    if (!dict || dict->Kind() != CPPlistKind::Dictionary)
        return false;
    return ZEBSyncIntegerOf(dict->Get(key), min, max, out);
}

bool ZEBSyncGetShort(const CPPlistRef& dict, std::string_view key, SInt16& out)
{
    SInt64 v = 0;
    if (!ZEBSyncGetInteger(dict, key, -32768, 32767, v))
        return false;
    out = SInt16(v);
    return true;
}

bool ZEBSyncGetLong(const CPPlistRef& dict, std::string_view key, SInt32& out)
{
    SInt64 v = 0;
    if (!ZEBSyncGetInteger(dict, key, INT32_MIN, INT32_MAX, v))
        return false;
    out = SInt32(v);
    return true;
}

bool ZEBSyncTextOf(const CPPlistRef& value, PString& out)
{
    if (!value || value->Kind() != CPPlistKind::String)
        return false;
    out = ZEBSyncPhoneText(value->Text());
    return true;
}

namespace {

std::string WithoutNul(std::string_view utf8, std::string_view replacement)
{
    std::string out;
    size_t at = 0;
    for (size_t nul; (nul = utf8.find('\0', at)) != std::string_view::npos; at = nul + 1) {
        out.append(utf8.substr(at, nul - at));
        out.append(replacement);
    }
    out.append(utf8.substr(at));
    return out;
}

} // namespace

PString ZEBSyncPhoneText(std::string_view utf8)
{
    // A character the framework's text lacks (an emoji, a NUL) becomes its nearest form or
    // '?', never the loss of the whole text.
    std::string mac = CPUTF8ToNearestMacRoman(WithoutNul(utf8, "?"));
    if (mac.size() > 254)
        mac.resize(254);
    PString out;
    CPSetPString(out.Data(), mac);
    return out;
}

bool ZEBSyncShownText(std::string_view utf8, PString& out)
{
    const std::string mac = CPUTF8ToNearestMacRoman(utf8);
    CPSetPString(out.Data(), mac);
    return mac.size() <= 255;
}

PString ZEBSyncShownText(std::string_view utf8)
{
    PString out;
    ZEBSyncShownText(utf8, out);
    return out;
}

std::string ZEBSyncPhoneUTF8(std::string_view utf8) { return WithoutNul(utf8, "\xEF\xBF\xBD"); }

bool ZEBSyncRealOf(const CPPlistRef& value, double& out)
{
    if (!value || (value->Kind() != CPPlistKind::Real && value->Kind() != CPPlistKind::Integer))
        return false;
    const double d = value->RealValue();
    if (!std::isfinite(d))
        return false;
    out = d;
    return true;
}

bool ZEBSyncBoolOf(const CPPlistRef& value, bool& out)
{
    if (!value || (value->Kind() != CPPlistKind::Boolean && value->Kind() != CPPlistKind::Integer))
        return false;
    out = value->BoolValue();
    return true;
}

bool ZEBSyncGetText(const CPPlistRef& dict, std::string_view key, PString& out)
{
    return dict && dict->Kind() == CPPlistKind::Dictionary && ZEBSyncTextOf(dict->Get(key), out);
}

bool ZEBSyncGetReal(const CPPlistRef& dict, std::string_view key, double& out)
{
    return dict && dict->Kind() == CPPlistKind::Dictionary && ZEBSyncRealOf(dict->Get(key), out);
}

bool ZEBSyncGetBool(const CPPlistRef& dict, std::string_view key, bool& out)
{
    return dict && dict->Kind() == CPPlistKind::Dictionary && ZEBSyncBoolOf(dict->Get(key), out);
}
