// Data savers: named values (text, whole and decimal numbers, booleans) kept for a form,
// falling back on a key-value source (CPPreferences). The array saver caches the values,
// writes them all to the source and reads them back, and keeps named snapshots of the
// whole set (archives), stored in the source as blocks under "<name>_Count" and
// "<name>_<n>".
#pragma once

#include <cstddef>
#include <functional>

#include "core/collections/CPArray_T.h"
#include "core/text/PString.h"

class CPPreferences;

constexpr UInt32 kCPFormDataText = 1;
constexpr UInt32 kCPFormDataDecimal = 2;
constexpr UInt32 kCPFormDataWhole = 3;
constexpr UInt32 kCPFormDataBool = 4;

// One value, also the unit of the stored archives (native data format).
struct CPFormViewArrayDataItem {
    Str255 key;
    UInt32 kind;
    Str255 text;
    UInt32 filler;
    double decimal;
    SInt32 whole;
    UInt8 boolean;
    UInt8 filler2[3];
};
static_assert(sizeof(CPFormViewArrayDataItem) == 536);
static_assert(offsetof(CPFormViewArrayDataItem, kind) == 256);
static_assert(offsetof(CPFormViewArrayDataItem, text) == 260);
static_assert(offsetof(CPFormViewArrayDataItem, decimal) == 520);
static_assert(offsetof(CPFormViewArrayDataItem, whole) == 528);
static_assert(offsetof(CPFormViewArrayDataItem, boolean) == 532);

using CPFormViewArrayDataItems = CPArray_T<CPFormViewArrayDataItem>;

struct CPFormViewArrayDataArchive {
    Str255 name;
    CPFormViewArrayDataItems* values;   // owned by the saver
};

class CPFormViewDataSaver {
public:
    explicit CPFormViewDataSaver(CPPreferences* source = nullptr) : mSource(source) {}
    virtual ~CPFormViewDataSaver();
    CPFormViewDataSaver(const CPFormViewDataSaver&) = delete;
    CPFormViewDataSaver& operator=(const CPFormViewDataSaver&) = delete;

    // The source's value for the key when there is one, else the default.
    virtual void LoadText(ConstStr255Param key, PString& text, ConstStr255Param defaultText);
    virtual void SaveText(ConstStr255Param key, ConstStr255Param text) = 0;
    virtual SInt32 LoadLong(ConstStr255Param key, SInt32 defaultValue);
    virtual void SaveLong(ConstStr255Param key, SInt32 value) = 0;
    virtual double LoadDouble(ConstStr255Param key, double defaultValue);
    virtual void SaveDouble(ConstStr255Param key, double value) = 0;
    virtual bool LoadBool(ConstStr255Param key, bool defaultValue);
    virtual void SaveBool(ConstStr255Param key, bool value) = 0;
    virtual void LoadAll() = 0;
    virtual void SaveAll() = 0;
    // Archives are numbered from 1; a bad number throws CPException 7.
    virtual UInt32 CountArchives() = 0;
    virtual void GetArchiveName(UInt32 n, PString& name) = 0;
    virtual void DeleteArchive(UInt32 n) = 0;
    virtual UInt32 ArchiveAs(ConstStr255Param name) = 0;
    virtual void UpdateArchive(UInt32 n) = 0;
    virtual void RestoreArchive(UInt32 n) = 0;
    virtual void LoadArchives(ConstStr255Param name) = 0;
    virtual void SaveArchives(ConstStr255Param name) = 0;

    CPPreferences* GetSource() const { return mSource; }
    void SetSource(CPPreferences* source) { mSource = source; }

private:
    CPPreferences* mSource;
};

// The values are the array itself (one item per key, keys compared ignoring case and
// diacritics); the archives a second array.
class CPFormViewArrayDataSaver : public CPFormViewDataSaver, public CPFormViewArrayDataItems {
public:
    explicit CPFormViewArrayDataSaver(CPPreferences* source = nullptr);
    ~CPFormViewArrayDataSaver() override;

    // An item with the key answers its field of that type, whatever its kind.
    void LoadText(ConstStr255Param key, PString& text, ConstStr255Param defaultText) override;
    SInt32 LoadLong(ConstStr255Param key, SInt32 defaultValue) override;
    double LoadDouble(ConstStr255Param key, double defaultValue) override;
    bool LoadBool(ConstStr255Param key, bool defaultValue) override;
    void SaveText(ConstStr255Param key, ConstStr255Param text) override;
    void SaveLong(ConstStr255Param key, SInt32 value) override;
    void SaveDouble(ConstStr255Param key, double value) override;
    void SaveBool(ConstStr255Param key, bool value) override;
    void LoadAll() override;
    void SaveAll() override;
    UInt32 CountArchives() override;
    void GetArchiveName(UInt32 n, PString& name) override;
    void DeleteArchive(UInt32 n) override;
    UInt32 ArchiveAs(ConstStr255Param name) override;
    void UpdateArchive(UInt32 n) override;
    void RestoreArchive(UInt32 n) override;
    void LoadArchives(ConstStr255Param name) override;
    void SaveArchives(ConstStr255Param name) override;

    // The values of archive n, none when it has none.
    const CPFormViewArrayDataItems* GetArchiveValues(UInt32 n) const;

    // The source key of the list name: "<name>_Count" (n 0) or "<name>_<n>", the name cut
    // so that the suffix always fits whole.
    static PString ArchiveKey(ConstStr255Param name, UInt32 n);
    // The stored block of an archive, and back; a block whose lengths do not fit it gives
    // an empty archive.
    static Handle MakeArchiveBlock(ConstStr255Param name, const CPFormViewArrayDataItems* values);
    static CPFormViewArrayDataArchive ReadArchiveBlock(Handle block);

private:
    bool FindKey(ConstStr255Param key, UInt32& index) const;
    // The item of the key, appended when absent; kind set.
    void Store(ConstStr255Param key, UInt32 kind, const std::function<void(CPFormViewArrayDataItem&)>& set);
    CPFormViewArrayDataItems* CopyValues() const;
    // Each item in order with the source (none without a source), stored back after.
    void ForEachItem(const std::function<void(CPPreferences&, CPFormViewArrayDataItem&)>& visit);
    void DeleteAllArchives();

    CPArray_T<CPFormViewArrayDataArchive> mArchives;
};
