// Typed application preferences by key: whole numbers, decimal numbers (kept as 32-bit
// floats), booleans, texts of at most 255 bytes and byte blocks. Keys are length-prefixed
// Mac Roman texts; a key holds one value of one kind, and a getter of another kind than
// the stored one answers its default. Every setter saves at once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/CPTypes.h"

class CPPreferences {
public:
    virtual ~CPPreferences() = default;

    // Each getter answers true when the key holds a value of its kind; otherwise the out
    // value is the default.
    virtual bool GetBool(ConstStr255Param key, bool defaultValue, bool& out) = 0;
    virtual void SetBool(ConstStr255Param key, bool value) = 0;
    virtual bool GetLong(ConstStr255Param key, SInt32 defaultValue, SInt32& out) = 0;
    virtual void SetLong(ConstStr255Param key, SInt32 value) = 0;
    virtual bool GetDouble(ConstStr255Param key, double& out, double defaultValue) = 0;
    virtual void SetDouble(ConstStr255Param key, double value) = 0;
    // out is a Str255; the default may be null (the empty text).
    virtual bool GetString(ConstStr255Param key, ConstStr255Param defaultValue, StringPtr out) = 0;
    virtual void SetString(ConstStr255Param key, ConstStr255Param value) = 0;
    // Stores the block's bytes (a null handle stores an empty block).
    virtual void SetHandle(ConstStr255Param key, Handle value) = 0;
    // A new handle the caller disposes of, or null when the key holds no block.
    virtual Handle GetHandle(ConstStr255Param key) = 0;
};

// The preferences held in memory. Derived forms keep them elsewhere by overriding
// Save, which every setter calls after the change.
class CPMemoryPreferences : public CPPreferences {
public:
    enum class Kind : UInt8 { kBool = 1, kLong = 2, kDouble = 3, kString = 4, kBlock = 5 };
    struct Value {
        Kind kind = Kind::kLong;
        SInt32 whole = 0;       // kBool (0 or 1) and kLong
        float decimal = 0;      // kDouble
        std::string bytes;      // kString (at most 255) and kBlock
    };

    bool GetBool(ConstStr255Param key, bool defaultValue, bool& out) override;
    void SetBool(ConstStr255Param key, bool value) override;
    bool GetLong(ConstStr255Param key, SInt32 defaultValue, SInt32& out) override;
    void SetLong(ConstStr255Param key, SInt32 value) override;
    bool GetDouble(ConstStr255Param key, double& out, double defaultValue) override;
    void SetDouble(ConstStr255Param key, double value) override;
    bool GetString(ConstStr255Param key, ConstStr255Param defaultValue, StringPtr out) override;
    void SetString(ConstStr255Param key, ConstStr255Param value) override;
    void SetHandle(ConstStr255Param key, Handle value) override;
    Handle GetHandle(ConstStr255Param key) override;

    // The stored values by key (the key's Mac Roman bytes), for the derived forms.
    const std::map<std::string, Value>& Values() const { return mValues; }
    // Replaces or adds one value without saving (a derived form loading its store).
    void Put(std::string_view key, const Value& value) { mValues[std::string(key)] = value; }
    void Remove(ConstStr255Param key);
    void RemoveAll() { mValues.clear(); }

protected:
    // Called after every change; the memory form keeps nothing elsewhere.
    virtual void Save() {}

private:
    const Value* Find(ConstStr255Param key, Kind kind) const;
    void Store(ConstStr255Param key, Value value);

    std::map<std::string, Value> mValues;
};
