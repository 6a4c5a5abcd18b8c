#include "storage/CPPropertyList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/CPDateParts.h"
#include "core/text/CPDataEncoding.h"
#include "core/text/CPMacRoman.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "core/formats/CPXMLItem.h"
#include "storage/CPDataStructure.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStructure.h"

namespace {

constexpr size_t kRootCapacity = 100;

std::string Key(ConstStr255Param key)
{
    return key ? CPMacRomanToUTF8(std::string_view(reinterpret_cast<const char*>(key + 1), key[0])) : std::string();
}

std::string Utf8(ConstStr255Param text)
{
    return Key(text);
}

PString ToPString(std::string_view utf8)
{
    PString out;
    CPSetPString(out.Data(), CPXMLTextToMacRoman(utf8));
    return out;
}

bool IsDictionary(const CPPlistRef& o)
{
    return o && o->Kind() == CPPlistKind::Dictionary;
}

bool IsArray(const CPPlistRef& o)
{
    return o && o->Kind() == CPPlistKind::Array;
}

CPPlistRef Lookup(const CPPlistRef& dict, ConstStr255Param key)
{
    return IsDictionary(dict) ? dict->Get(Key(key)) : nullptr;
}

CPPlistRef Element(const CPPlistRef& array, UInt32 index)
{
    return IsArray(array) && index >= 1 ? array->At(index - 1) : nullptr;
}

void Put(const CPPlistRef& dict, ConstStr255Param key, CPPlistRef value)
{
    if (IsDictionary(dict))
        dict->Set(Key(key), std::move(value));
}

void Append(const CPPlistRef& array, CPPlistRef value)
{
    if (IsArray(array))
        array->Append(std::move(value));
}

// A text read as a flag: blanks, a sign and zeros skipped, then "Y", "O", "T" (either
// case) or a digit 1 to 9.
bool TextIsTrue(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && s[i] == '0')
        ++i;
    if (i >= s.size())
        return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'O' || c == 'o' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

bool FlagOf(const CPPlistRef& o, bool& value)
{
    if (!o)
        return false;
    if (o->IsNumber()) {
        value = o->BoolValue();
        return true;
    }
    if (o->Kind() == CPPlistKind::String) {
        value = TextIsTrue(o->Text());
        return true;
    }
    return false;
}

// The integer value of a number, or of a text as its leading integer.
bool IntegerOf(const CPPlistRef& o, SInt64& value)
{
    if (!o)
        return false;
    if (o->IsNumber()) {
        value = o->IntegerValue();
        return true;
    }
    if (o->Kind() == CPPlistKind::String) {
        value = CPStringToInt64(ToPString(o->Text()));
        return true;
    }
    return false;
}

bool RealOf(const CPPlistRef& o, double& value)
{
    if (!o)
        return false;
    if (o->IsNumber()) {
        value = o->RealValue();
        return true;
    }
    if (o->Kind() == CPPlistKind::String) {
        const std::string& t = o->Text();
        size_t a = t.find_first_not_of(" \t\r\n+");
        double v = 0;
        if (a != std::string::npos)
            std::from_chars(t.data() + a, t.data() + t.size(), v);
        value = v;
        return true;
    }
    return false;
}

// Toward zero, kept within the 64-bit range; NaN gives 0.
SInt64 RealToInteger(double v)
{
    if (v != v)
        return 0;
    if (v >= 9.2e18)
        return INT64_MAX;
    if (v <= -9.2e18)
        return INT64_MIN;
    return SInt64(v);
}

template <typename T>
T LoadAt(const void* record, SInt32 offset)
{
    T v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

template <typename T>
void StoreAt(void* record, SInt32 offset, T v)
{
    std::memcpy(static_cast<char*>(record) + offset, &v, sizeof v);
}

} // namespace

// Dates ------------------------------------------------------------------------------

double CPPropertyListDate(CPDate date)
{
    return double(date == 0 ? CPDateToUnixTime(0) : CPNoonUnixTime(date));
}

CPDate CPPropertyListToCPDate(double unixSeconds)
{
    CPDate date = 0;
    if (!(unixSeconds == unixSeconds) || !CPDateFromUnixTime(SInt64(std::floor(unixSeconds)), date) || date == 0)
        return 0;
    return CPDateWithDay(date, SInt16(CPGetDay(date)));   // that day at noon
}

PString CPPropertyListFieldKey(OSType fieldId)
{
    return PString::FromCode(fieldId);
}

// Document -----------------------------------------------------------------------------

CPPropertyList::~CPPropertyList() = default;

CPPlistRef CPPropertyList::NewRoot()
{
    mRoot = CPPlistObject::NewDictionary(kRootCapacity);
    return mRoot;
}

CPPlistRef CPPropertyList::OpenRoot(const CPFileSpec& file)
{
    std::string error;
    CPPlistRef root = CPPlistReadFile(StringWithFileSpec(file), &error);
    if (!IsDictionary(root)) {
        if (!error.empty())
            CPLog("CPPropertyList / open error : " + error);
        return nullptr;
    }
    mRoot = root;
    return mRoot;
}

bool CPPropertyList::Save(const CPFileSpec& file)
{
    if (!mRoot)
        return false;
    std::string error;
    if (!CPPlistWriteFile(StringWithFileSpec(file), *mRoot, &error)) {
        CPLog("CPPropertyList / save error : " + error);
        return false;
    }
    return true;
}

bool CPPropertyList::SaveWithTail(const CPFileSpec& file, const CPPlistObject& array, size_t count,
                                  std::string_view text, int depth)
{
    if (!mRoot)
        return false;
    std::string error;
    if (!CPPlistWriteFileWithTail(StringWithFileSpec(file), *mRoot, &array, count, text, depth, &error)) {
        CPLog("CPPropertyList / save error : " + error);
        return false;
    }
    return true;
}

CPPlistRef CPPropertyList::NewDictionary(size_t capacity)
{
    return CPPlistObject::NewDictionary(capacity);
}

CPPlistRef CPPropertyList::NewDictionaryForKey(const CPPlistRef& dict, ConstStr255Param key, size_t capacity)
{
    if (!IsDictionary(dict))
        return nullptr;
    CPPlistRef d = CPPlistObject::NewDictionary(capacity);
    dict->Set(Key(key), d);
    return d;
}

CPPlistRef CPPropertyList::SetObjectForKeyOnly(const CPPlistRef& dict, ConstStr255Param key)
{
    return NewDictionaryForKey(dict, key, 0);
}

CPPlistRef CPPropertyList::NewArrayForKey(const CPPlistRef& dict, ConstStr255Param key, size_t capacity)
{
    if (!IsDictionary(dict))
        return nullptr;
    CPPlistRef a = CPPlistObject::NewArray(capacity);
    dict->Set(Key(key), a);
    return a;
}

bool CPPropertyList::SetObject(const CPPlistRef& dict, ConstStr255Param key, const CPPlistRef& object)
{
    return IsDictionary(dict) && dict->Set(Key(key), object);
}

void CPPropertyList::SetString(const CPPlistRef& dict, ConstStr255Param key, ConstStr255Param value)
{
    Put(dict, key, CPPlistObject::NewString(Utf8(value)));
}

void CPPropertyList::SetShort(const CPPlistRef& dict, ConstStr255Param key, SInt16 value)
{
    Put(dict, key, CPPlistObject::NewInteger(value));
}

void CPPropertyList::SetLong(const CPPlistRef& dict, ConstStr255Param key, SInt32 value)
{
    Put(dict, key, CPPlistObject::NewInteger(value));
}

void CPPropertyList::SetDouble(const CPPlistRef& dict, ConstStr255Param key, double value)
{
    Put(dict, key, CPPlistObject::NewReal(value));
}

void CPPropertyList::SetBool(const CPPlistRef& dict, ConstStr255Param key, bool value)
{
    Put(dict, key, CPPlistObject::NewBoolean(value));
}

void CPPropertyList::SetDate(const CPPlistRef& dict, ConstStr255Param key, CPDate value)
{
    Put(dict, key, CPPlistObject::NewDate(CPPropertyListDate(value)));
}

void CPPropertyList::RemoveKey(const CPPlistRef& dict, ConstStr255Param key)
{
    if (IsDictionary(dict))
        dict->Remove(Key(key));
}

bool CPPropertyList::HasKey(const CPPlistRef& dict, ConstStr255Param key)
{
    return Lookup(dict, key) != nullptr;
}

void CPPropertyList::GetKeys(const CPPlistRef& dict, std::vector<PString>& keys)
{
    keys.clear();
    if (!IsDictionary(dict))
        return;
    for (const auto& e : dict->Entries())
        keys.push_back(ToPString(e.first));
}

bool CPPropertyList::GetString(const CPPlistRef& dict, ConstStr255Param key, PString& value)
{
    CPPlistRef o = Lookup(dict, key);
    if (!o || o->Kind() != CPPlistKind::String)
        return false;
    value = ToPString(o->Text());
    return true;
}

bool CPPropertyList::GetShort(const CPPlistRef& dict, ConstStr255Param key, SInt16& value)
{
    CPPlistRef o = Lookup(dict, key);
    if (!o || !o->IsNumber())
        return false;
    value = SInt16(o->IntegerValue());
    return true;
}

bool CPPropertyList::GetLong(const CPPlistRef& dict, ConstStr255Param key, SInt32& value)
{
    CPPlistRef o = Lookup(dict, key);
    if (!o || !o->IsNumber())
        return false;
    value = SInt32(o->IntegerValue());
    return true;
}

bool CPPropertyList::GetDouble(const CPPlistRef& dict, ConstStr255Param key, double& value)
{
    CPPlistRef o = Lookup(dict, key);
    if (!o || !o->IsNumber())
        return false;
    value = o->RealValue();
    return true;
}

bool CPPropertyList::GetBool(const CPPlistRef& dict, ConstStr255Param key, bool& value)
{
    return FlagOf(Lookup(dict, key), value);
}

bool CPPropertyList::GetDate(const CPPlistRef& dict, ConstStr255Param key, CPDate& value)
{
    CPPlistRef o = Lookup(dict, key);
    if (!o || o->Kind() != CPPlistKind::Date)
        return false;
    value = CPPropertyListToCPDate(o->DateValue());
    return true;
}

CPPlistRef CPPropertyList::GetDictionary(const CPPlistRef& dict, ConstStr255Param key)
{
    CPPlistRef o = Lookup(dict, key);
    return IsDictionary(o) ? o : nullptr;
}

CPPlistRef CPPropertyList::GetArray(const CPPlistRef& dict, ConstStr255Param key)
{
    CPPlistRef o = Lookup(dict, key);
    return IsArray(o) ? o : nullptr;
}

CPPlistRef CPPropertyList::NewArray(size_t capacity)
{
    return CPPlistObject::NewArray(capacity);
}

CPPlistRef CPPropertyList::AddNewDictionary(const CPPlistRef& array, size_t capacity)
{
    if (!IsArray(array))
        return nullptr;
    CPPlistRef d = CPPlistObject::NewDictionary(capacity);
    array->Append(d);
    return d;
}

bool CPPropertyList::AddObject(const CPPlistRef& array, const CPPlistRef& object)
{
    return IsArray(array) && array->Append(object);
}

CPPlistRef CPPropertyList::AddNewArray(const CPPlistRef& array, size_t capacity)
{
    if (!IsArray(array))
        return nullptr;
    CPPlistRef a = CPPlistObject::NewArray(capacity);
    array->Append(a);
    return a;
}

bool CPPropertyList::AddValue(const CPPlistRef& array, const CPPlistRef& object)
{
    return AddObject(array, object);
}

void CPPropertyList::AddString(const CPPlistRef& array, ConstStr255Param value)
{
    Append(array, CPPlistObject::NewString(Utf8(value)));
}

void CPPropertyList::AddShort(const CPPlistRef& array, SInt16 value)
{
    Append(array, CPPlistObject::NewInteger(value));
}

void CPPropertyList::AddLong(const CPPlistRef& array, SInt32 value)
{
    Append(array, CPPlistObject::NewInteger(value));
}

void CPPropertyList::AddDouble(const CPPlistRef& array, double value)
{
    Append(array, CPPlistObject::NewReal(value));
}

void CPPropertyList::AddBool(const CPPlistRef& array, bool value)
{
    Append(array, CPPlistObject::NewBoolean(value));
}

void CPPropertyList::AddDate(const CPPlistRef& array, CPDate value)
{
    Append(array, CPPlistObject::NewDate(CPPropertyListDate(value)));
}

void CPPropertyList::RemoveAt(const CPPlistRef& array, UInt32 index)
{
    if (IsArray(array) && index >= 1)
        array->RemoveAt(index - 1);
}

UInt32 CPPropertyList::Count(const CPPlistRef& container)
{
    return container ? UInt32(container->Count()) : 0;
}

bool CPPropertyList::GetStringAt(const CPPlistRef& array, UInt32 index, PString& value)
{
    CPPlistRef o = Element(array, index);
    if (!o || o->Kind() != CPPlistKind::String)
        return false;
    value = ToPString(o->Text());
    return true;
}

bool CPPropertyList::GetShortAt(const CPPlistRef& array, UInt32 index, SInt16& value)
{
    SInt64 v;
    if (!IntegerOf(Element(array, index), v))
        return false;
    value = SInt16(v);
    return true;
}

bool CPPropertyList::GetLongAt(const CPPlistRef& array, UInt32 index, SInt64& value)
{
    CPPlistRef o = Element(array, index);
    double v;
    if (!RealOf(o, v))
        return false;
    if (o->Kind() == CPPlistKind::Integer) {
        value = o->IntegerValue();
        return true;
    }
    value = RealToInteger(v);
    return true;
}

bool CPPropertyList::GetDoubleAt(const CPPlistRef& array, UInt32 index, double& value)
{
    return RealOf(Element(array, index), value);
}

bool CPPropertyList::GetBoolAt(const CPPlistRef& array, UInt32 index, bool& value)
{
    CPPlistRef o = Element(array, index);
    if (!o)
        return false;
    if (o->Kind() == CPPlistKind::String)
        value = o->Text() == "Y" || o->Text() == "y";
    else
        value = o->IsNumber() && o->BoolValue();
    return true;
}

bool CPPropertyList::GetDateAt(const CPPlistRef& array, UInt32 index, CPDate& value)
{
    CPPlistRef o = Element(array, index);
    if (!o || o->Kind() != CPPlistKind::Date)
        return false;
    value = CPPropertyListToCPDate(o->DateValue());
    return true;
}

CPPlistRef CPPropertyList::GetAt(const CPPlistRef& array, UInt32 index)
{
    CPPlistRef o = Element(array, index);
    return o && o->IsContainer() ? o : nullptr;
}

CPPlistRef CPPropertyList::GetObjectAt(const CPPlistRef& array, UInt32 index)
{
    return GetAt(array, index);
}

// Record fields ------------------------------------------------------------------------

void CPPropertyList::SetFieldFromText(const CPPlistRef& dict, OSType fieldId, OSType fieldType,
                                      ConstStr255Param text)
{
    const PString key = CPPropertyListFieldKey(fieldId);
    const PString value(text ? text : PString().Data());
    switch (fieldType) {
    case 'bool': {
        const UInt8 c = value.GetLength() ? value[1] : 0;
        SetBool(dict, key, c == 'O' || c == 'Y' || c == 'o' || c == 'y' || c == '1');
        break;
    }
    case 'char':
    case 'code':
    case 'pstr':
        SetString(dict, key, value);
        break;
    case 'date': {
        CPDate date = 0;
        if (CPStringToDate(value, date))
            SetDate(dict, key, date);
        break;
    }
    case 'enum':
    case 'link':
    case 'rsid':
    case 'shrt':
        SetShort(dict, key, SInt16(CPStringToInt(value)));
        break;
    case 'long':
        SetLong(dict, key, CPStringToInt(value));
        break;
    case 'num ': {
        double number = 0;
        if (CPStringToNumber(value, number))
            SetDouble(dict, key, number);
        break;
    }
    default:
        break;
    }
}

void CPPropertyList::SetFieldFromRecord(const CPPlistRef& dict, OSType fieldId, OSType fieldType,
                                        const void* record, SInt32 offset)
{
    if (!record || offset < 0)
        return;
    const PString key = CPPropertyListFieldKey(fieldId);
    const auto* bytes = static_cast<const unsigned char*>(record) + offset;
    switch (fieldType) {
    case 'bool':
        SetString(dict, key, PString(bytes[0] ? "Y" : "N"));
        break;
    case 'char':
        SetString(dict, key, PString(bytes[0]));
        break;
    case 'code':
        SetString(dict, key, PString::FromCode(LoadAt<OSType>(record, offset)));
        break;
    case 'pstr':
        SetString(dict, key, bytes);
        break;
    case 'date':
        SetDate(dict, key, LoadAt<CPDate>(record, offset));
        break;
    case 'enum':
        SetShort(dict, key, SInt16(bytes[0]));
        break;
    case 'link':
    case 'rsid':
    case 'shrt':
        SetShort(dict, key, LoadAt<SInt16>(record, offset));
        break;
    case 'long':
        SetLong(dict, key, LoadAt<SInt32>(record, offset));
        break;
    case 'num ':
        SetDouble(dict, key, LoadAt<double>(record, offset));
        break;
    default:
        break;
    }
}

void CPPropertyList::ReadField(const CPPlistRef& dict, OSType fieldId, OSType fieldType, void* record,
                               SInt32 offset, UInt32 size)
{
    if (!record || offset < 0)
        return;
    const CPPlistRef o = Lookup(dict, CPPropertyListFieldKey(fieldId));
    auto* bytes = static_cast<unsigned char*>(record) + offset;
    const PString text = o && o->Kind() == CPPlistKind::String ? ToPString(o->Text()) : PString();
    switch (fieldType) {
    case 'bool': {
        bool flag = false;
        if (o && o->Kind() == CPPlistKind::String)
            flag = CPEqualStrings(text, PString("Y"), false) || CPEqualStrings(text, PString("O"), false) ||
                   CPEqualStrings(text, PString("1"), false);
        else if (o && o->IsNumber())
            flag = o->BoolValue();
        bytes[0] = flag ? 1 : 0;
        break;
    }
    case 'char':
        bytes[0] = text.GetLength() ? text[1] : 0;
        break;
    case 'code': {
        OSType code = 0;
        if (o) {
            for (int i = 1; i <= 4; ++i)
                code = (code << 8) | (i <= text.GetLength() ? text[i] : ' ');
        }
        StoreAt<OSType>(record, offset, code);
        break;
    }
    case 'pstr': {
        if (size == 0)
            break;
        const UInt8 n = UInt8(std::min<UInt32>(text.GetLength(), std::min<UInt32>(size - 1, 255)));
        bytes[0] = n;
        std::memcpy(bytes + 1, text.Data() + 1, n);
        break;
    }
    case 'date':
        if (o && o->Kind() == CPPlistKind::Date)
            StoreAt<CPDate>(record, offset, CPPropertyListToCPDate(o->DateValue()));
        break;
    case 'enum': {
        SInt64 v;
        if (IntegerOf(o, v))
            bytes[0] = UInt8(v);
        break;
    }
    case 'link':
    case 'rsid':
    case 'shrt': {
        SInt64 v;
        if (IntegerOf(o, v))
            StoreAt<SInt16>(record, offset, SInt16(v));
        break;
    }
    case 'long': {
        SInt64 v;
        if (IntegerOf(o, v))
            StoreAt<SInt32>(record, offset, SInt32(v));
        break;
    }
    case 'num ': {
        double v;
        if (RealOf(o, v))
            StoreAt<double>(record, offset, v);
        break;
    }
    default:
        break;
    }
}

void CPPropertyList::GetFieldText(const CPPlistRef& dict, OSType fieldId, OSType fieldType, PString& text)
{
    text = PString();
    const CPPlistRef o = Lookup(dict, CPPropertyListFieldKey(fieldId));
    if (!o)
        return;
    switch (fieldType) {
    case 'bool': {
        bool flag = false;
        FlagOf(o, flag);
        text = PString(flag ? "Y" : "N");
        break;
    }
    case 'char':
    case 'code':
    case 'pstr':
        if (o->Kind() == CPPlistKind::String)
            text = ToPString(o->Text());
        break;
    case 'date':
        if (o->Kind() == CPPlistKind::Date)
            text = CPDateToString(CPPropertyListToCPDate(o->DateValue()));
        break;
    case 'enum':
    case 'link':
    case 'rsid':
    case 'shrt':
    case 'long': {
        SInt64 v;
        if (IntegerOf(o, v))
            text = CPIntToString(SInt32(v));
        break;
    }
    case 'num ': {
        double v;
        if (RealOf(o, v))
            text = CPNumberToString(2, false, v);
        break;
    }
    default:
        break;
    }
}

// Records and sets ---------------------------------------------------------------------

void CPPropertyList::ExportRecord(const CPPlistRef& dict, const void* record, const CPDataStructure& descriptor)
{
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        descriptor.FieldInfo(n, id, type, offset, size);
        Str255 text = {};
        descriptor.FieldToText(record, n, text);
        SetFieldFromText(dict, id, type, text);
    }
}

void CPPropertyList::ExportRecordChanges(const CPPlistRef& dict, const void* newRecord, const void* oldRecord,
                                         const CPDataStructure& descriptor)
{
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        descriptor.FieldInfo(n, id, type, offset, size);
        Str255 newText = {}, oldText = {};
        descriptor.FieldToText(newRecord, n, newText);
        descriptor.FieldToText(oldRecord, n, oldText);
        if (!CPEqualStrings(newText, oldText, false))
            SetFieldFromText(dict, id, type, newText);
    }
}

void CPPropertyList::ExportSet(const CPPlistRef& array, const CPResourceStructure& descriptor)
{
    CPResourceSet* set = descriptor.GetSet();
    if (!set || !IsArray(array))
        return;
    const SInt16 count = set->Count();
    for (SInt16 position = 1; position <= count; ++position) {
        ResID id = set->IdAt(position, true);
        CPPlistRef dict = AddNewDictionary(array, size_t(descriptor.FieldCount()) + 1);
        SetShort(dict, PString("id"), id);
        ExportRecord(dict, &id, descriptor);
    }
}

CPPlistRef CPPropertyList::ExportSetForKey(const CPPlistRef& dict, const CPResourceStructure& descriptor,
                                           ConstStr255Param key)
{
    PString name;
    if (key && key[0])
        name = PString(key);
    else if (descriptor.GetSet())
        descriptor.GetSet()->GetPluralName(name);
    CPResourceSet* set = descriptor.GetSet();
    CPPlistRef array = NewArrayForKey(dict, name, set ? size_t(std::max<SInt16>(set->Count(), 0)) : 0);
    ExportSet(array, descriptor);
    return array;
}

void CPPropertyList::ImportRecord(const CPPlistRef& dict, void* record, const CPDataStructure& descriptor)
{
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        descriptor.FieldInfo(n, id, type, offset, size);
        if (!HasKey(dict, CPPropertyListFieldKey(id)))
            continue;
        PString text;
        GetFieldText(dict, id, type, text);
        descriptor.TextToField(record, n, text);
    }
}
