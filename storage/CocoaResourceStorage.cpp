#include "storage/CocoaResourceStorage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "core/formats/CPXMLItem.h"

namespace {

constexpr size_t kRootCapacity = 100;
constexpr size_t kTypeCapacity = 100;
constexpr size_t kRecordCapacity = 2;

std::string TypeText(OSType type)
{
    return CPMacRomanToUTF8(PString::FromCode(type).Bytes());
}

std::string IdText(ResID id)
{
    return std::to_string(int(id));
}

std::string NameText(ConstStr255Param name)
{
    return name ? CPMacRomanToUTF8(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]))
                : std::string();
}

bool IsDictionary(const CPPlistRef& o)
{
    return o && o->Kind() == CPPlistKind::Dictionary;
}

std::string NameOf(const CPPlistRef& record)
{
    CPPlistRef name = record ? record->Get("name") : nullptr;
    return name && name->Kind() == CPPlistKind::String ? name->Text() : std::string();
}

SInt64 NumberOf(const CPPlistRef& record, std::string_view key)
{
    CPPlistRef n = record ? record->Get(key) : nullptr;
    return n && n->IsNumber() ? n->IntegerValue() : 0;
}

CPPlistRef EncodingDictionary(const CPDataEncoding& context)
{
    CPPlistRef e = CPPlistObject::NewDictionary(3);
    e->Set("int", CPPlistObject::NewInteger(context.byteOrder));
    e->Set("str", CPPlistObject::NewInteger(context.charSet));
    e->Set("date", CPPlistObject::NewInteger(context.dateEpoch));
    return e;
}

void SetBytes(const CPPlistRef& record, const CPDataEncoding& context, const void* bytes, UInt32 size)
{
    const auto* b = static_cast<const UInt8*>(bytes);
    record->Set("data", CPPlistObject::NewData(b ? std::vector<UInt8>(b, b + size) : std::vector<UInt8>()));
    record->Set("size", CPPlistObject::NewInteger(b ? size : 0));
    record->Set("encoding", EncodingDictionary(context));
}

void SaveError(const std::string& why)
{
    CPLog("CocoaResourceStorage / save error" + (why.empty() ? std::string() : " : " + why));
}

} // namespace

SInt16 CompatStub(SInt16)
{
    return 0;
}

CocoaResourceStorage::CocoaResourceStorage(bool saveAtOnce) : mSaveAtOnce(saveAtOnce)
{
    SetDictionary(nullptr);
}

CocoaResourceStorage::CocoaResourceStorage(CPPlistRef dictionary, bool saveAtOnce) : mSaveAtOnce(saveAtOnce)
{
    SetDictionary(std::move(dictionary));
}

CocoaResourceStorage::CocoaResourceStorage(const std::string& path, bool saveAtOnce) : mSaveAtOnce(saveAtOnce)
{
    LoadFromURL(path);
}

CocoaResourceStorage::~CocoaResourceStorage() = default;

void CocoaResourceStorage::SetDictionary(CPPlistRef dictionary)
{
    mRoot = IsDictionary(dictionary) ? std::move(dictionary) : CPPlistObject::NewDictionary(kRootCapacity);
}

bool CocoaResourceStorage::LoadFromURL(const std::string& path)
{
    mLocation = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        SetDictionary(nullptr);
        return true;
    }
    std::string error;
    CPPlistRef root = CPPlistReadFile(path, &error);
    if (!IsDictionary(root)) {
        CPLog("CocoaResourceStorage / load error : " + (error.empty() ? path : error));
        SetDictionary(nullptr);
        return false;
    }
    SetDictionary(root);
    return true;
}

bool CocoaResourceStorage::LoadFromFileSpec(const CPFileSpec& file)
{
    return LoadFromURL(StringWithFileSpec(file));
}

bool CocoaResourceStorage::Save()
{
    if (!mLocation)
        return false;
    std::string error;
    if (!CPPlistWriteFile(*mLocation, *mRoot, &error)) {
        SaveError(error);
        return false;
    }
    mDirty = false;
    return true;
}

bool CocoaResourceStorage::SaveToFileSpec(const CPFileSpec& file)
{
    std::string error;
    if (!CPPlistWriteFile(StringWithFileSpec(file), *mRoot, &error)) {
        SaveError(error);
        return false;
    }
    mDirty = false;
    return true;
}

bool CocoaResourceStorage::SetAutoSave(bool saveAtOnce)
{
    const bool previous = mSaveAtOnce;
    mSaveAtOnce = saveAtOnce;
    if (saveAtOnce && !previous && mDirty)
        Save();
    return previous;
}

void CocoaResourceStorage::Changed()
{
    mDirty = true;
    if (mSaveAtOnce)
        Save();
}

// Types and records --------------------------------------------------------------------

CPPlistRef CocoaResourceStorage::TypeDictionary(CPResTypeKey key, bool create)
{
    const std::string text = TypeText(OSType(key));
    CPPlistRef type = mRoot->Get(text);
    if (!IsDictionary(type) && create) {
        type = CPPlistObject::NewDictionary(kTypeCapacity);
        mRoot->Set(text, type);
    }
    return IsDictionary(type) ? type : nullptr;
}

CPPlistRef CocoaResourceStorage::Record(CPResTypeKey key, ResID id)
{
    CPPlistRef type = TypeDictionary(key, false);
    CPPlistRef record = type ? type->Get(IdText(id)) : nullptr;
    return IsDictionary(record) ? record : nullptr;
}

CPResTypeKey CocoaResourceStorage::OpenType(OSType type)
{
    TypeDictionary(type, true);
    return CPResTypeKey(type);
}

void CocoaResourceStorage::CloseType(CPResTypeKey) {}

void CocoaResourceStorage::GetFormat(CPDataEncoding& context)
{
    context = CPDataEncoding::Native();
}

ResID CocoaResourceStorage::UniqueID(CPResTypeKey key)
{
    CPPlistRef type = TypeDictionary(key, true);
    ResID& last = mLastIds[OSType(key)];
    ResID id = last;
    for (UInt32 tries = 0; tries < 65536; ++tries) {
        id = ResID(UInt16(id) + 1);
        if (id != 0 && !type->Get(IdText(id))) {
            last = id;
            return id;
        }
    }
    throw SInt16(2);  // every id is taken
}

ResID CocoaResourceStorage::GetLastId(CPResTypeKey key) const
{
    auto it = mLastIds.find(OSType(key));
    return it == mLastIds.end() ? 0 : it->second;
}

void CocoaResourceStorage::SetLastId(CPResTypeKey key, ResID id)
{
    mLastIds[OSType(key)] = id;
}

bool CocoaResourceStorage::Exists(CPResTypeKey key, ResID id)
{
    return Record(key, id) != nullptr;
}

bool CocoaResourceStorage::ExistsNamed(CPResTypeKey key, ConstStr255Param name)
{
    return IdByName(key, name) != 0;
}

void CocoaResourceStorage::Add(CPResTypeKey key, ResID id, const CPDataEncoding& context, ConstStr255Param name,
                               const void* bytes, UInt32 size, SInt16* outPosition)
{
    CPPlistRef type = TypeDictionary(key, true);
    CPPlistRef record = CPPlistObject::NewDictionary(kRecordCapacity);
    record->Set("id", CPPlistObject::NewInteger(id));
    record->Set("name", CPPlistObject::NewString(NameText(name)));
    SetBytes(record, context, bytes, size);
    const std::string text = IdText(id);
    type->Set(text, record);
    if (outPosition) {
        const auto& entries = type->Entries();
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == text; });
        *outPosition = SInt16(it - entries.begin() + 1);
    }
    Changed();
}

void CocoaResourceStorage::Remove(CPResTypeKey key, ResID id)
{
    CPPlistRef type = TypeDictionary(key, false);
    if (type && type->Remove(IdText(id)))
        Changed();
}

SInt16 CocoaResourceStorage::Count(CPResTypeKey key)
{
    CPPlistRef type = TypeDictionary(key, false);
    return type ? SInt16(std::min<size_t>(type->Count(), 32767)) : 0;
}

UInt32 CocoaResourceStorage::Size(CPResTypeKey key, ResID id)
{
    return UInt32(std::clamp<SInt64>(NumberOf(Record(key, id), "size"), 0, UINT32_MAX));
}

UInt32 CocoaResourceStorage::Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer,
                                  UInt32 bufferSize)
{
    outContext = CPDataEncoding::Native();
    CPPlistRef record = Record(key, id);
    if (!record)
        return 0;
    CPPlistRef data = record->Get("data");
    const std::vector<UInt8> none;
    const std::vector<UInt8>& bytes = data && data->Kind() == CPPlistKind::Data ? data->DataValue() : none;
    if (NumberOf(record, "size") != SInt64(bytes.size()))
        CPLog("Erreur de taille de resource");
    const UInt32 count = UInt32(std::min<size_t>(bytes.size(), buffer ? bufferSize : 0));
    if (count)
        std::memcpy(buffer, bytes.data(), count);
    CPPlistRef encoding = record->Get("encoding");
    if (IsDictionary(encoding)) {
        outContext.byteOrder = UInt8(NumberOf(encoding, "int"));
        outContext.charSet = UInt8(NumberOf(encoding, "str"));
        outContext.dateEpoch = UInt8(NumberOf(encoding, "date"));
    }
    return count;
}

StringPtr CocoaResourceStorage::GetName(CPResTypeKey key, ResID id, StringPtr outName)
{
    if (outName)
        CPSetPString(outName, CPXMLTextToMacRoman(NameOf(Record(key, id))));
    return outName;
}

ResID CocoaResourceStorage::IdByName(CPResTypeKey key, ConstStr255Param name)
{
    CPPlistRef type = TypeDictionary(key, false);
    if (!type)
        return 0;
    const std::string wanted = NameText(name);
    for (const auto& e : type->Entries())
        if (IsDictionary(e.second) && NameOf(e.second) == wanted)
            return ResID(NumberOf(e.second, "id"));
    return 0;
}

ResID CocoaResourceStorage::IdAt(CPResTypeKey key, SInt16 index)
{
    CPPlistRef type = TypeDictionary(key, false);
    if (!type || index < 1 || size_t(index) > type->Count())
        return 0;
    return ResID(NumberOf(type->Entries()[size_t(index) - 1].second, "id"));
}

void CocoaResourceStorage::Replace(CPResTypeKey key, ResID id, const CPDataEncoding& context, const void* bytes,
                                   UInt32 size)
{
    CPPlistRef record = Record(key, id);
    if (!record)
        return;
    SetBytes(record, context, bytes, size);
    Changed();
}

void CocoaResourceStorage::Rename(CPResTypeKey key, ResID id, ConstStr255Param name)
{
    CPPlistRef record = Record(key, id);
    if (!record)
        return;
    record->Set("name", CPPlistObject::NewString(NameText(name)));
    Changed();
}
