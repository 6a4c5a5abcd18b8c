#include "core/CPPreferences.h"

#include <cstring>

#include "core/CPMemory.h"

namespace {

std::string KeyOf(ConstStr255Param key)
{
    if (!key) return {};
    return std::string(reinterpret_cast<const char*>(key + 1), key[0]);
}

}  // namespace

const CPMemoryPreferences::Value* CPMemoryPreferences::Find(ConstStr255Param key, Kind kind) const
{
    auto it = mValues.find(KeyOf(key));
    if (it == mValues.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

void CPMemoryPreferences::Store(ConstStr255Param key, Value value)
{
    mValues[KeyOf(key)] = std::move(value);
    Save();
}

void CPMemoryPreferences::Remove(ConstStr255Param key)
{
    if (mValues.erase(KeyOf(key))) {
            Save();
    }
}

bool CPMemoryPreferences::GetBool(ConstStr255Param key, bool defaultValue, bool& out)
{
    const Value* v = Find(key, Kind::kBool);
    out = v ? v->whole != 0 : defaultValue;
    return v != nullptr;
}

void CPMemoryPreferences::SetBool(ConstStr255Param key, bool value)
{
    Value v;
    v.kind = Kind::kBool;
    v.whole = value ? 1 : 0;
    Store(key, std::move(v));
}

bool CPMemoryPreferences::GetLong(ConstStr255Param key, SInt32 defaultValue, SInt32& out)
{
    const Value* v = Find(key, Kind::kLong);
    out = v ? v->whole : defaultValue;
    return v != nullptr;
}

void CPMemoryPreferences::SetLong(ConstStr255Param key, SInt32 value)
{
    Value v;
    v.kind = Kind::kLong;
    v.whole = value;
    Store(key, std::move(v));
}

bool CPMemoryPreferences::GetDouble(ConstStr255Param key, double& out, double defaultValue)
{
    const Value* v = Find(key, Kind::kDouble);
    out = v ? static_cast<double>(v->decimal) : defaultValue;
    return v != nullptr;
}

void CPMemoryPreferences::SetDouble(ConstStr255Param key, double value)
{
    Value v;
    v.kind = Kind::kDouble;
    v.decimal = static_cast<float>(value);
    Store(key, std::move(v));
}

bool CPMemoryPreferences::GetString(ConstStr255Param key, ConstStr255Param defaultValue, StringPtr out)
{
    const Value* v = Find(key, Kind::kString);
    if (!out) return v != nullptr;
    if (v) {
        size_t n = v->bytes.size() > 255 ? 255 : v->bytes.size();
        out[0] = static_cast<unsigned char>(n);
        std::memcpy(out + 1, v->bytes.data(), n);
    } else if (defaultValue) {
        std::memmove(out, defaultValue, defaultValue[0] + 1u);
    } else {
        out[0] = 0;
    }
    return v != nullptr;
}

void CPMemoryPreferences::SetString(ConstStr255Param key, ConstStr255Param value)
{
    Value v;
    v.kind = Kind::kString;
    if (value) v.bytes.assign(reinterpret_cast<const char*>(value + 1), value[0]);
    Store(key, std::move(v));
}

void CPMemoryPreferences::SetHandle(ConstStr255Param key, Handle value)
{
    Value v;
    v.kind = Kind::kBlock;
    if (value && *value) v.bytes.assign(*value, GetHandleSize(value));
    Store(key, std::move(v));
}

Handle CPMemoryPreferences::GetHandle(ConstStr255Param key)
{
    const Value* v = Find(key, Kind::kBlock);
    if (!v) return nullptr;
    Handle h = NewHandle(static_cast<UInt32>(v->bytes.size()));
    if (h && !v->bytes.empty()) std::memcpy(*h, v->bytes.data(), v->bytes.size());
    return h;
}
