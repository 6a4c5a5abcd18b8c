#include "ui/forms/CPFormViewDataSaver.h"

#include <cstring>

#include "core/CPHandle.h"
#include "core/CPMemory.h"
#include "core/CPPreferences.h"

CPFormViewDataSaver::~CPFormViewDataSaver() = default;

void CPFormViewDataSaver::LoadText(ConstStr255Param key, PString& text, ConstStr255Param defaultText)
{
    Str255 value;
    if (mSource && mSource->GetString(key, defaultText, value))
        text = value;
    else
        text = defaultText ? PString(defaultText) : PString();
}

SInt32 CPFormViewDataSaver::LoadLong(ConstStr255Param key, SInt32 defaultValue)
{
    SInt32 value = defaultValue;
    if (mSource && mSource->GetLong(key, defaultValue, value))
        return value;
    return defaultValue;
}

double CPFormViewDataSaver::LoadDouble(ConstStr255Param key, double defaultValue)
{
    double value = defaultValue;
    if (mSource && mSource->GetDouble(key, value, defaultValue))
        return value;
    return defaultValue;
}

bool CPFormViewDataSaver::LoadBool(ConstStr255Param key, bool defaultValue)
{
    bool value = defaultValue;
    if (mSource && mSource->GetBool(key, defaultValue, value))
        return value;
    return defaultValue;
}

// ---- array saver

CPFormViewArrayDataSaver::CPFormViewArrayDataSaver(CPPreferences* source)
    : CPFormViewDataSaver(source), CPFormViewArrayDataItems(5), mArchives(5)
{
}

CPFormViewArrayDataSaver::~CPFormViewArrayDataSaver()
{
    DeleteAllArchives();
}

bool CPFormViewArrayDataSaver::FindKey(ConstStr255Param key, UInt32& index) const
{
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        CPFormViewArrayDataItem item = GetItem(i);
        if (CPEqualStringsOptions(item.key, key, false, false)) {
            index = i;
            return true;
        }
    }
    return false;
}

void CPFormViewArrayDataSaver::LoadText(ConstStr255Param key, PString& text, ConstStr255Param defaultText)
{
    UInt32 i;
    if (FindKey(key, i))
        text = GetItem(i).text;
    else
        CPFormViewDataSaver::LoadText(key, text, defaultText);
}

SInt32 CPFormViewArrayDataSaver::LoadLong(ConstStr255Param key, SInt32 defaultValue)
{
    UInt32 i;
    return FindKey(key, i) ? GetItem(i).whole : CPFormViewDataSaver::LoadLong(key, defaultValue);
}

double CPFormViewArrayDataSaver::LoadDouble(ConstStr255Param key, double defaultValue)
{
    UInt32 i;
    return FindKey(key, i) ? GetItem(i).decimal : CPFormViewDataSaver::LoadDouble(key, defaultValue);
}

bool CPFormViewArrayDataSaver::LoadBool(ConstStr255Param key, bool defaultValue)
{
    UInt32 i;
    return FindKey(key, i) ? GetItem(i).boolean != 0 : CPFormViewDataSaver::LoadBool(key, defaultValue);
}

void CPFormViewArrayDataSaver::Store(ConstStr255Param key, UInt32 kind,
                                     const std::function<void(CPFormViewArrayDataItem&)>& set)
{
    UInt32 i;
    CPFormViewArrayDataItem item{};
    bool found = FindKey(key, i);
    if (found)
        GetItem(i, item);
    else
        CPCopyPString(key ? key : PString().Data(), item.key);
    item.kind = kind;
    set(item);
    if (found)
        SetItem(i, item);
    else
        AddItem(item);
}

void CPFormViewArrayDataSaver::SaveText(ConstStr255Param key, ConstStr255Param text)
{
    Store(key, kCPFormDataText, [&](CPFormViewArrayDataItem& item) { CPCopyPString(PString(text), item.text); });
}

void CPFormViewArrayDataSaver::SaveLong(ConstStr255Param key, SInt32 value)
{
    Store(key, kCPFormDataWhole, [&](CPFormViewArrayDataItem& item) { item.whole = value; });
}

void CPFormViewArrayDataSaver::SaveDouble(ConstStr255Param key, double value)
{
    Store(key, kCPFormDataDecimal, [&](CPFormViewArrayDataItem& item) { item.decimal = value; });
}

void CPFormViewArrayDataSaver::SaveBool(ConstStr255Param key, bool value)
{
    Store(key, kCPFormDataBool, [&](CPFormViewArrayDataItem& item) { item.boolean = value ? 1 : 0; });
}

void CPFormViewArrayDataSaver::ForEachItem(const std::function<void(CPPreferences&, CPFormViewArrayDataItem&)>& visit)
{
    CPPreferences* source = GetSource();
    if (!source)
        return;
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        CPFormViewArrayDataItem item = GetItem(i);
        visit(*source, item);
        SetItem(i, item);
    }
}

void CPFormViewArrayDataSaver::LoadAll()
{
    ForEachItem([](CPPreferences& source, CPFormViewArrayDataItem& item) {
        switch (item.kind) {
        case kCPFormDataText: {
            Str255 text;
            source.GetString(item.key, item.text, text);
            CPCopyPString(text, item.text);
            break;
        }
        case kCPFormDataDecimal: {
            double d = item.decimal;
            source.GetDouble(item.key, d, item.decimal);
            item.decimal = d;
            break;
        }
        case kCPFormDataWhole: source.GetLong(item.key, item.whole, item.whole); break;
        case kCPFormDataBool: {
            bool b = item.boolean != 0;
            source.GetBool(item.key, b, b);
            item.boolean = b ? 1 : 0;
            break;
        }
        default: break;
        }
    });
}

void CPFormViewArrayDataSaver::SaveAll()
{
    ForEachItem([](CPPreferences& source, CPFormViewArrayDataItem& item) {
        switch (item.kind) {
        case kCPFormDataText: source.SetString(item.key, item.text); break;
        case kCPFormDataDecimal: source.SetDouble(item.key, item.decimal); break;
        case kCPFormDataWhole: source.SetLong(item.key, item.whole); break;
        case kCPFormDataBool: source.SetBool(item.key, item.boolean != 0); break;
        default: break;
        }
    });
}

UInt32 CPFormViewArrayDataSaver::CountArchives() { return mArchives.GetCount(); }

void CPFormViewArrayDataSaver::GetArchiveName(UInt32 n, PString& name)
{
    name = mArchives.GetItem(n).name;
}

const CPFormViewArrayDataItems* CPFormViewArrayDataSaver::GetArchiveValues(UInt32 n) const
{
    return mArchives.GetItem(n).values;
}

CPFormViewArrayDataItems* CPFormViewArrayDataSaver::CopyValues() const
{
    auto* copy = new CPFormViewArrayDataItems(5);
    copy->AppendArray(*this);
    return copy;
}

void CPFormViewArrayDataSaver::DeleteArchive(UInt32 n)
{
    CPFormViewArrayDataArchive archive = mArchives.GetItem(n);
    mArchives.RemoveItemAt(n);
    delete archive.values;
}

UInt32 CPFormViewArrayDataSaver::ArchiveAs(ConstStr255Param name)
{
    for (UInt32 i = 1; i <= mArchives.GetCount(); ++i) {
        if (CPEqualStringsOptions(mArchives.GetItem(i).name, name, false, false)) {
            UpdateArchive(i);
            return i;
        }
    }
    CPFormViewArrayDataArchive archive{};
    CPCopyPString(PString(name), archive.name);
    archive.values = CopyValues();
    UInt32 index = 0;
    try {
        mArchives.AddItem(archive, &index);
    } catch (...) {
        delete archive.values;
        throw;
    }
    return index;
}

void CPFormViewArrayDataSaver::UpdateArchive(UInt32 n)
{
    CPFormViewArrayDataArchive archive = mArchives.GetItem(n);
    CPFormViewArrayDataItems* old = archive.values;
    archive.values = CopyValues();
    mArchives.SetItem(n, archive);
    delete old;
}

void CPFormViewArrayDataSaver::RestoreArchive(UInt32 n)
{
    CPFormViewArrayDataArchive archive = mArchives.GetItem(n);
    if (!archive.values)
        return;
    RemoveAll();
    AppendArray(*archive.values);
}

void CPFormViewArrayDataSaver::DeleteAllArchives()
{
    for (UInt32 i = 1; i <= mArchives.GetCount(); ++i)
        delete mArchives.GetItem(i).values;
    mArchives.RemoveAll();
}

PString CPFormViewArrayDataSaver::ArchiveKey(ConstStr255Param name, UInt32 n)
{
    PString suffix = n == 0 ? PString("_Count") : PString(("_" + std::to_string(n)).c_str());
    PString key(name ? name : PString().Data());
    UInt8 room = UInt8(255 - suffix.GetLength());
    if (key.GetLength() > room)
        key.SetLength(room);
    key += suffix;
    return key;
}

Handle CPFormViewArrayDataSaver::MakeArchiveBlock(ConstStr255Param name, const CPFormViewArrayDataItems* values)
{
    UInt8 n = CPLength(name);
    UInt32 count = values ? values->GetCount() : 0;
    UInt32 itemSize = sizeof(CPFormViewArrayDataItem);
    UInt32 size = 1 + n + 8 + count * itemSize;
    Handle block = NewHandle(size);
    if (!block)
        throw CPException(memFullErr);
    char* p = *block;
    p[0] = char(n);
    if (n)
        std::memcpy(p + 1, name + 1, n);
    std::memcpy(p + 1 + n, &count, 4);
    std::memcpy(p + 5 + n, &itemSize, 4);
    if (count)
        values->CopyItemsTo(p + 9 + n);
    return block;
}

CPFormViewArrayDataArchive CPFormViewArrayDataSaver::ReadArchiveBlock(Handle block)
{
    CPFormViewArrayDataArchive archive{};
    archive.values = new CPFormViewArrayDataItems(5);
    UInt32 size = GetHandleSize(block);
    const char* p = block ? *block : nullptr;
    if (!p || size < 1)
        return archive;
    UInt32 n = UInt8(p[0]);
    if (1 + n > size)
        return archive;
    archive.name[0] = UInt8(n);
    std::memcpy(archive.name + 1, p + 1, n);
    if (9 + n > size)
        return archive;
    UInt32 count, itemSize;
    std::memcpy(&count, p + 1 + n, 4);
    std::memcpy(&itemSize, p + 5 + n, 4);
    if (itemSize != sizeof(CPFormViewArrayDataItem) || UInt64(count) * itemSize > size - 9 - n)
        return archive;
    try {
        archive.values->AppendItems(count, p + 9 + n);
    } catch (...) {
        delete archive.values;
        throw;
    }
    return archive;
}

void CPFormViewArrayDataSaver::SaveArchives(ConstStr255Param name)
{
    CPPreferences* source = GetSource();
    if (!source)
        return;
    UInt32 count = CountArchives();
    source->SetLong(ArchiveKey(name, 0), SInt32(count));
    for (UInt32 i = 1; i <= count; ++i) {
        CPFormViewArrayDataArchive archive = mArchives.GetItem(i);
        if (!archive.values)
            continue;
        CPStackHandle block(MakeArchiveBlock(archive.name, archive.values));
        source->SetHandle(ArchiveKey(name, i), block.GetHandle());
    }
}

void CPFormViewArrayDataSaver::LoadArchives(ConstStr255Param name)
{
    DeleteAllArchives();
    CPPreferences* source = GetSource();
    if (!source)
        return;
    SInt32 count = 0;
    source->GetLong(ArchiveKey(name, 0), 0, count);
    for (SInt32 i = 1; i <= count; ++i) {
        CPStackHandle block(source->GetHandle(ArchiveKey(name, UInt32(i))));
        if (!block.GetHandle())
            continue;
        CPFormViewArrayDataArchive archive = ReadArchiveBlock(block.GetHandle());
        try {
            mArchives.AddItem(archive);
        } catch (...) {
            delete archive.values;
            throw;
        }
    }
}
