#include "core/formats/CPPlistObject.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/CPMacRoman.h"
#include "core/files/CPAtomicFileWriter.h"
#include "core/files/CPFileSync.h"
#include "core/CPPlatformBridges.h"
#include "core/files/CPTemporaryFiles.h"
#include "core/formats/CPXMLItem.h"

// Objects ----------------------------------------------------------------------------

CPPlistRef CPPlistObject::NewString(std::string utf8)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::String);
    o->mText = std::move(utf8);
    return o;
}

CPPlistRef CPPlistObject::NewInteger(SInt64 value)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Integer);
    o->mInteger = value;
    return o;
}

CPPlistRef CPPlistObject::NewReal(double value)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Real);
    o->mReal = value;
    return o;
}

CPPlistRef CPPlistObject::NewBoolean(bool value)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Boolean);
    o->mInteger = value ? 1 : 0;
    return o;
}

CPPlistRef CPPlistObject::NewDate(double unixSeconds)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Date);
    o->mReal = unixSeconds;
    return o;
}

CPPlistRef CPPlistObject::NewData(std::vector<UInt8> bytes)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Data);
    o->mData = std::move(bytes);
    return o;
}

CPPlistRef CPPlistObject::NewDictionary(size_t capacity)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Dictionary);
    o->mEntries.reserve(capacity);
    return o;
}

CPPlistRef CPPlistObject::NewArray(size_t capacity)
{
    auto o = std::make_shared<CPPlistObject>(CPPlistKind::Array);
    o->mElements.reserve(capacity);
    return o;
}

SInt64 CPPlistObject::IntegerValue() const
{
    if (mKind != CPPlistKind::Real)
        return mInteger;
    if (!(std::fabs(mReal) < 9.2e18))
        return std::isnan(mReal) ? 0 : (mReal < 0 ? std::numeric_limits<SInt64>::min()
                                                   : std::numeric_limits<SInt64>::max());
    return SInt64(mReal);
}

double CPPlistObject::RealValue() const
{
    return mKind == CPPlistKind::Real || mKind == CPPlistKind::Date ? mReal : double(mInteger);
}

bool CPPlistObject::BoolValue() const
{
    return mKind == CPPlistKind::Real ? mReal != 0 : mInteger != 0;
}

size_t CPPlistObject::Count() const
{
    if (mKind == CPPlistKind::Dictionary)
        return mEntries.size();
    if (mKind == CPPlistKind::Array)
        return mElements.size();
    return 0;
}

size_t CPPlistObject::Find(std::string_view key) const
{
    if (mIndex.empty()) {
        // Readers mostly ask for the keys in the order they were written: the search
        // starts after the last key found. The keys are short and most differ at one
        // end: both ends are looked at first.
        const size_t count = mEntries.size();
        if (!(mKeyMarks & KeyMark(key)))
            return count;
        const size_t n = key.size();
        size_t start = mNextFind.load(std::memory_order_relaxed);
        if (start >= count)
            start = 0;
        for (size_t j = 0, i = start; j < count; ++j, i = i + 1 == count ? 0 : i + 1) {
            const std::string& k = mEntries[i].first;
            if (k.size() == n && (n == 0 || (k[0] == key[0] && k[n - 1] == key[n - 1] &&
                                             std::memcmp(k.data(), key.data(), n) == 0))) {
                mNextFind.store(UInt32(i + 1), std::memory_order_relaxed);
                return i;
            }
        }
        return count;
    }
    const size_t mask = mIndex.size() - 1;
    const size_t hash = std::hash<std::string_view>{}(key);
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const UInt64 entry = mIndex[slot];
        const UInt32 at = UInt32(entry);
        if (at == 0)
            return mEntries.size();
        if (UInt32(entry >> 32) == UInt32(hash >> 32) && std::string_view(mEntries[at - 1].first) == key)
            return at - 1;
    }
}

CPPlistRef CPPlistObject::Get(std::string_view key) const
{
    if (mKind != CPPlistKind::Dictionary)
        return nullptr;
    const size_t at = Find(key);
    return at == mEntries.size() ? nullptr : mEntries[at].second;
}

bool CPPlistObject::Holds(const CPPlistObject* other) const
{
    if (this == other)
        return true;
    for (const auto& e : mEntries)
        if (e.second && e.second->IsContainer() && e.second->Holds(other))
            return true;
    for (const CPPlistRef& e : mElements)
        if (e && e->IsContainer() && e->Holds(other))
            return true;
    return false;
}

bool CPPlistObject::Set(std::string key, CPPlistRef value)
{
    if (mKind != CPPlistKind::Dictionary || !value || (value->IsContainer() && value->Holds(this)))
        return false;
    const size_t end = mEntries.size();
    if (!mIndex.empty()) {
        const size_t at = Find(key);
        if (at != end) {
            mEntries[at].second = std::move(value);
            return true;
        }
        mKeyMarks |= KeyMark(key);
        mEntries.emplace_back(std::move(key), std::move(value));
        try {
            Index(end);
        } catch (...) {
            mEntries.pop_back();
            throw;
        }
        return true;
    }
    const size_t at = Find(key);
    if (at != end) {
        mEntries[at].second = std::move(value);
        return true;
    }
    if (mEntries.capacity() == 0)
        mEntries.reserve(8);   // the records' dictionaries: grown once or twice, not four times
    mKeyMarks |= KeyMark(key);
    mEntries.emplace_back(std::move(key), std::move(value));
    if (mEntries.size() >= kIndexedSize)
        Reindex();
    return true;
}

void CPPlistObject::Reindex()
{
    mIndex.clear();
    if (mEntries.size() < kIndexedSize)
        return;
    size_t slots = 64;
    while (slots < 2 * mEntries.size())
        slots *= 2;
    mIndex.assign(slots, 0);
    for (size_t i = 0; i < mEntries.size(); ++i)
        Index(i);
}

void CPPlistObject::Index(size_t at)
{
    if (2 * mEntries.size() > mIndex.size()) {
        Reindex();   // every entry, this one included
        return;
    }
    const size_t mask = mIndex.size() - 1;
    const size_t hash = std::hash<std::string_view>{}(mEntries[at].first);
    size_t slot = hash & mask;
    while (UInt32(mIndex[slot]) != 0)
        slot = (slot + 1) & mask;
    mIndex[slot] = (UInt64(UInt32(hash >> 32)) << 32) | UInt64(at + 1);
}

bool CPPlistObject::Remove(std::string_view key)
{
    if (mKind != CPPlistKind::Dictionary)
        return false;
    const size_t at = Find(key);
    if (at == mEntries.size())
        return false;
    mEntries.erase(mEntries.begin() + std::ptrdiff_t(at));
    if (!mIndex.empty())
        Reindex();
    return true;
}

CPPlistRef CPPlistObject::At(size_t index) const
{
    return mKind == CPPlistKind::Array && index < mElements.size() ? mElements[index] : nullptr;
}

bool CPPlistObject::Append(CPPlistRef value)
{
    if (mKind != CPPlistKind::Array || !value || (value->IsContainer() && value->Holds(this)))
        return false;
    mElements.push_back(std::move(value));
    return true;
}

bool CPPlistObject::RemoveAt(size_t index)
{
    if (mKind != CPPlistKind::Array || index >= mElements.size())
        return false;
    mElements.erase(mElements.begin() + std::ptrdiff_t(index));
    return true;
}

CPPlistRef CPPlistObject::Copy() const
{
    auto o = std::make_shared<CPPlistObject>(mKind);
    o->mText = mText;
    o->mInteger = mInteger;
    o->mReal = mReal;
    o->mData = mData;
    for (const auto& e : mEntries)
        o->Set(e.first, e.second->Copy());
    for (const CPPlistRef& e : mElements)
        o->Append(e->Copy());
    return o;
}

// Dates in the file form -------------------------------------------------------------

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
SInt64 DaysFromCivil(SInt64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const SInt64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + SInt64(doe) - 719468;
}

void CivilFromDays(SInt64 z, SInt64& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const SInt64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = SInt64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// The date's text, YYYY-MM-DDTHH:MM:SSZ, written at p (room for 40); its end.
char* WriteDateText(char* p, double unixSeconds)
{
    SInt64 seconds = SInt64(std::floor(unixSeconds));
    SInt64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    SInt64 rest = seconds - days * 86400;
    SInt64 y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    if (y < 0 || y > 9999) {
        const int n = std::snprintf(p, 40, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                                    int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
        return p + std::min(std::max(n, 0), 39);
    }
    const auto two = [&](int at, unsigned v) {
        p[at] = char('0' + v / 10);
        p[at + 1] = char('0' + v % 10);
    };
    two(0, unsigned(y / 100));
    two(2, unsigned(y % 100));
    p[4] = '-';
    two(5, m);
    p[7] = '-';
    two(8, d);
    p[10] = 'T';
    two(11, unsigned(rest / 3600));
    p[13] = ':';
    two(14, unsigned(rest / 60 % 60));
    p[16] = ':';
    two(17, unsigned(rest % 60));
    p[19] = 'Z';
    return p + 20;
}

bool ParseDate(std::string_view s, double& out)
{
    // YYYY-MM-DDTHH:MM:SSZ, the form property lists use.
    auto number = [&](size_t at, size_t n, int& v) {
        if (at + n > s.size())
            return false;
        auto r = std::from_chars(s.data() + at, s.data() + at + n, v);
        return r.ec == std::errc() && r.ptr == s.data() + at + n;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (s.size() < 10 || !number(0, 4, y) || s[4] != '-' || !number(5, 2, mo) || s[7] != '-' || !number(8, 2, d))
        return false;
    if (s.size() > 10) {
        if (s.size() != 20 || s[10] != 'T' || !number(11, 2, h) || s[13] != ':' || !number(14, 2, mi) ||
            s[16] != ':' || !number(17, 2, se) || s[19] != 'Z')
            return false;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60 || h < 0 || mi < 0 || se < 0)
        return false;
    out = double(DaysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se);
    return true;
}

// Writing ----------------------------------------------------------------------------

// The unit of a write past the page cache: the text's start and length are multiples of it.
constexpr size_t kDirectBlock = 4096;
// Files from this size on are written past the page cache.
constexpr size_t kDirectWriteMinimum = size_t(1) << 20;
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error, bool direct);

// The file's text, grown without filling: each piece reserves its room, then writes. Its
// start is aligned for a write past the page cache.
class XMLOut {
public:
    XMLOut() = default;
    XMLOut(const XMLOut&) = delete;
    XMLOut& operator=(const XMLOut&) = delete;

    std::string_view View() const { return {mData.get(), mSize}; }
    size_t Capacity() const { return mCapacity; }
    void Clear()
    {
        mSize = 0;
        lost = false;
    }
    // A text held a character XML cannot hold even as a reference (NUL, U+FFFE, U+FFFF).
    bool lost = false;
    void Release()
    {
        mData.reset();
        mSize = mCapacity = 0;
    }

    // Room for more bytes; the pointer where they go.
    char* Room(size_t more)
    {
        if (mCapacity - mSize < more)
            Grow(more);
        return mData.get() + mSize;
    }
    void Commit(char* end) { mSize = size_t(end - mData.get()); }
    void Put(std::string_view s)
    {
        char* p = Room(s.size());
        std::memcpy(p, s.data(), s.size());
        mSize += s.size();
    }
    void Tabs(int depth)
    {
        char* p = Room(size_t(depth));
        std::memset(p, '\t', size_t(depth));
        mSize += size_t(depth);
    }
    // Zeros after the text up to the next multiple of kDirectBlock, outside its size.
    void PadForDirectWrite()
    {
        const size_t pad = (kDirectBlock - mSize % kDirectBlock) % kDirectBlock;
        std::memset(Room(pad), 0, pad);
    }
    // Text as XML character data.
    void Escaped(std::string_view text)
    {
        const auto plain = [](UInt8 c) {
            return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"';
        };
        size_t i = 0;
        while (i < text.size() && plain(UInt8(text[i])))
            ++i;
        if (i == text.size()) {
            Put(text);
            return;
        }
        thread_local std::string escaped;
        escaped.clear();
        if (!CPAppendXMLEscaped(escaped, text.substr(i), false, true))
            lost = true;
        Put(text.substr(0, i));
        Put(escaped);
    }

private:
    void Grow(size_t more)
    {
        size_t capacity = std::max<size_t>(mCapacity * 2, 4096);
        while (capacity - mSize < more)
            capacity *= 2;
        std::unique_ptr<char[], AlignedDelete> data(
            static_cast<char*>(::operator new[](capacity, std::align_val_t(kDirectBlock))));
        if (mSize)
            std::memcpy(data.get(), mData.get(), mSize);
        mData = std::move(data);
        mCapacity = capacity;
    }

    struct AlignedDelete {
        void operator()(char* p) const { ::operator delete[](p, std::align_val_t(kDirectBlock)); }
    };
    std::unique_ptr<char[], AlignedDelete> mData;
    size_t mSize = 0;
    size_t mCapacity = 0;
};

// An array whose last count elements are written as text (made at depth for them).
struct XMLTail {
    const CPPlistObject* array = nullptr;
    size_t count = 0;
    std::string_view text;
    int depth = 0;
    size_t* at = nullptr;   // where the text went in the output, when wanted
};

void WriteObject(XMLOut& out, const CPPlistObject& o, int depth, const XMLTail* tail = nullptr)
{
    using namespace std::string_view_literals;
    switch (o.Kind()) {
    case CPPlistKind::String:
        out.Put("<string>"sv);
        out.Escaped(o.Text());
        out.Put("</string>"sv);
        break;
    case CPPlistKind::Integer: {
        char* p = out.Room(48);
        std::memcpy(p, "<integer>", 9);
        p = std::to_chars(p + 9, p + 30, o.IntegerValue()).ptr;
        std::memcpy(p, "</integer>", 10);
        out.Commit(p + 10);
        break;
    }
    case CPPlistKind::Real: {
        double v = o.RealValue();
        if (std::isnan(v)) {
            out.Put("<real>nan</real>"sv);
        } else if (std::isinf(v)) {
            out.Put(v < 0 ? "<real>-inf</real>"sv : "<real>+inf</real>"sv);
        } else {
            char* p = out.Room(64);
            std::memcpy(p, "<real>", 6);
            p = std::to_chars(p + 6, p + 50, v).ptr;
            std::memcpy(p, "</real>", 7);
            out.Commit(p + 7);
        }
        break;
    }
    case CPPlistKind::Boolean:
        out.Put(o.BoolValue() ? "<true/>"sv : "<false/>"sv);
        break;
    case CPPlistKind::Date: {
        char* p = out.Room(64);
        std::memcpy(p, "<date>", 6);
        p = WriteDateText(p + 6, o.DateValue());
        std::memcpy(p, "</date>", 7);
        out.Commit(p + 7);
        break;
    }
    case CPPlistKind::Data:
        out.Put("<data>"sv);
        out.Put(EncodeBase64ToStringWithNewlines(o.DataValue(), false));
        out.Put("</data>"sv);
        break;
    case CPPlistKind::Dictionary:
        if (o.Entries().empty()) {
            out.Put("<dict/>"sv);
            break;
        }
        out.Put("<dict>\n"sv);
        for (const auto& e : o.Entries()) {
            out.Tabs(depth + 1);
            out.Put("<key>"sv);
            out.Escaped(e.first);
            out.Put("</key>\n"sv);
            out.Tabs(depth + 1);
            WriteObject(out, *e.second, depth + 1, tail);
            out.Put("\n"sv);
        }
        out.Tabs(depth);
        out.Put("</dict>"sv);
        break;
    case CPPlistKind::Array:
        if (o.Elements().empty() && !(tail && tail->array == &o && tail->depth == depth && !tail->text.empty())) {
            out.Put("<array/>"sv);
            break;
        }
        out.Put("<array>\n"sv);
        {
            const std::vector<CPPlistRef>& elements = o.Elements();
            const bool reused = tail && tail->array == &o && tail->depth == depth && tail->count <= elements.size();
            const size_t written = reused ? elements.size() - tail->count : elements.size();
            for (size_t i = 0; i < written; ++i) {
                out.Tabs(depth + 1);
                WriteObject(out, *elements[i], depth + 1, tail);
                out.Put("\n"sv);
            }
            if (reused) {
                if (tail->at)
                    *tail->at = out.View().size();
                out.Put(tail->text);
            }
        }
        out.Tabs(depth);
        out.Put("</array>"sv);
        break;
    }
}

// Reading ----------------------------------------------------------------------------

struct Reader {
    std::string error;

    bool Fail(std::string message)
    {
        if (error.empty())
            error = std::move(message);
        return false;
    }

    static std::string Trimmed(const std::string& s)
    {
        size_t a = s.find_first_not_of(" \t\n\r");
        if (a == std::string::npos)
            return {};
        size_t b = s.find_last_not_of(" \t\n\r");
        return s.substr(a, b - a + 1);
    }

    static std::vector<const CPXMLItem*> Elements(const CPXMLItem& item)
    {
        std::vector<const CPXMLItem*> out;
        for (const CPXMLItemRef& c : item.children)
            if (c->IsElement())
                out.push_back(c.get());
        return out;
    }

    CPPlistRef Value(const CPXMLItem& e)
    {
        const std::string& n = e.name;
        if (n == "dict") {
            auto dict = CPPlistObject::NewDictionary();
            std::vector<const CPXMLItem*> items = Elements(e);
            for (size_t i = 0; i < items.size(); i += 2) {
                if (items[i]->name != "key") {
                    Fail("clé attendue au lieu de <" + items[i]->name + ">");
                    return nullptr;
                }
                if (i + 1 >= items.size()) {
                    Fail("valeur absente pour la clé " + items[i]->StringValue());
                    return nullptr;
                }
                CPPlistRef value = Value(*items[i + 1]);
                if (!value)
                    return nullptr;
                dict->Set(items[i]->StringValue(), std::move(value));
            }
            return dict;
        }
        if (n == "array") {
            auto array = CPPlistObject::NewArray();
            for (const CPXMLItem* item : Elements(e)) {
                CPPlistRef value = Value(*item);
                if (!value)
                    return nullptr;
                array->Append(std::move(value));
            }
            return array;
        }
        return Leaf(n, n == "true" || n == "false" ? std::string() : e.StringValue());
    }

    // A value that holds only text, from its element's name and text.
    CPPlistRef Leaf(const std::string& n, std::string text)
    {
        if (n == "string")
            return CPPlistObject::NewString(std::move(text));
        if (n == "integer") {
            std::string t = Trimmed(text);
            SInt64 v = 0;
            const char* begin = t.data();
            if (!t.empty() && t[0] == '+')
                ++begin;
            auto r = std::from_chars(begin, t.data() + t.size(), v);
            if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
                Fail("nombre entier incorrect : " + t);
                return nullptr;
            }
            return CPPlistObject::NewInteger(v);
        }
        if (n == "real") {
            std::string t = Trimmed(text);
            double v = 0;
            const char* begin = t.data();
            if (!t.empty() && t[0] == '+')
                ++begin;
            auto r = std::from_chars(begin, t.data() + t.size(), v);
            if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
                Fail("nombre réel incorrect : " + t);
                return nullptr;
            }
            return CPPlistObject::NewReal(v);
        }
        if (n == "true" || n == "false")
            return CPPlistObject::NewBoolean(n == "true");
        if (n == "date") {
            double v;
            std::string t = Trimmed(text);
            if (!ParseDate(t, v)) {
                Fail("date incorrecte : " + t);
                return nullptr;
            }
            return CPPlistObject::NewDate(v);
        }
        if (n == "data") {
            std::optional<CPData> bytes = DecodeBase64ToDataWithNewlines(text, true);
            if (!bytes) {
                Fail("données base64 incorrectes");
                return nullptr;
            }
            return CPPlistObject::NewData(std::move(*bytes));
        }
        Fail("élément inconnu <" + n + ">");
        return nullptr;
    }
};

// The usual form of a property list read straight into its objects, without the XML
// tree: a declaration of version 1.0 in UTF-8, a doctype without internal subset, the
// plist element and the property-list elements without attributes, the five named
// entities, LF line ends. Anything else, and any error, is left to the tree's reading
// (null), which then gives the same objects or the same message.
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : s(text) {}

    // With a key: the root dictionary's array under that key is not kept, its elements'
    // places are (each element read and checked all the same).
    void KeepPlaces(std::string_view key, std::vector<size_t>* places)
    {
        mPlacesKey = key;
        mPlaces = places;
    }
    bool FoundPlaces() const { return mPlacesFound; }
    // The value at a place found so.
    CPPlistRef ValueAt(size_t place)
    {
        if (place >= s.size())
            return nullptr;
        p = place;
        return Value(1);
    }

    CPPlistRef Read()
    {
        if (!Checked())
            return nullptr;
        if (Skip("<?xml ") && !Skip("version=\"1.0\" encoding=\"UTF-8\"?>") &&
            !Skip("version=\"1.0\" encoding=\"utf-8\"?>") && !Skip("version=\"1.0\"?>"))
            return nullptr;
        Blanks();
        if (Skip("<!DOCTYPE")) {
            // Its quoted texts read over as the tree reads them; no internal subset.
            char quote = 0;
            for (; p < s.size(); ++p) {
                const char c = s[p];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[' || c == ']' || c == '<') {
                    return nullptr;
                } else if (c == '>') {
                    break;
                }
            }
            if (p >= s.size())
                return nullptr;
            ++p;
            Blanks();
        }
        if (!Skip("<plist>") && !Skip("<plist version=\"1.0\">"))
            return nullptr;
        Blanks();
        CPPlistRef root = Value(0);
        Blanks();
        if (!root || !Skip("</plist>"))
            return nullptr;
        Blanks();
        return p == s.size() ? root : nullptr;
    }

private:
    std::string_view s;
    size_t p = 0;
    Reader leaves;
    std::string_view mPlacesKey;
    std::vector<size_t>* mPlaces = nullptr;
    bool mPlacesFound = false;
    // Checking only: what is read is not kept (one object stands for every value).
    bool mChecking = false;
    CPPlistRef mChecked = CPPlistObject::NewBoolean(true);

    static constexpr int kMaxDepth = 200;

    // Every character one the tree's reading takes as it is.
    bool Checked() const
    {
        const UInt8* b = reinterpret_cast<const UInt8*>(s.data());
        for (size_t i = 0; i < s.size();) {
            const UInt8 c = b[i];
            if (c >= 0x20 && c < 0x80) {
                ++i;
                continue;
            }
            if (c == '\n' || c == '\t') {
                ++i;
                continue;
            }
            if (c < 0x80)
                return false;   // CR and the control characters
            char32_t code = 0;
            const int n = CPUTF8SequenceLength(b + i, s.size() - i, &code);
            if (n <= 0 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF)
                return false;
            i += size_t(n);
        }
        return !s.starts_with("\xEF\xBB\xBF");
    }
    bool Skip(std::string_view what)
    {
        if (s.substr(p, what.size()) != what)
            return false;
        p += what.size();
        return true;
    }
    void Blanks()
    {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\n' || s[p] == '\t'))
            ++p;
    }
    // The name of the tag at p ("<name>" or "<name/>"), p after it.
    bool Tag(std::string_view& name, bool& empty)
    {
        if (p >= s.size() || s[p] != '<')
            return false;
        size_t at = p + 1;
        while (at < s.size() && s[at] >= 'a' && s[at] <= 'z')
            ++at;
        name = s.substr(p + 1, at - p - 1);
        if (name.empty() || at >= s.size())
            return false;
        empty = s[at] == '/';
        if (empty && (at + 1 >= s.size() || s[at + 1] != '>'))
            return false;
        if (!empty && s[at] != '>')
            return false;
        p = at + (empty ? 2 : 1);
        return true;
    }
    // The text of a leaf up to its end tag, its entities replaced; p after the end tag.
    bool Text(std::string_view name, std::string& out)
    {
        const size_t end = s.find('<', p);
        if (end == std::string_view::npos || s.substr(end, 2) != "</" || s.substr(end + 2, name.size()) != name ||
            s.substr(end + 2 + name.size(), 1) != ">")
            return false;
        const std::string_view raw = s.substr(p, end - p);
        if (raw.find("]]>") != std::string_view::npos)
            return false;
        out.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                // The run up to the next entity in one copy.
                const size_t run = std::min(raw.find('&', i), raw.size());
                out.append(raw, i, run - i);
                i = run - 1;
                continue;
            }
            static constexpr std::pair<std::string_view, char> kEntities[] = {
                {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
            bool known = false;
            for (const auto& [entity, c] : kEntities)
                if (raw.substr(i + 1, entity.size()) == entity) {
                    out += c;
                    i += entity.size();
                    known = true;
                    break;
                }
            if (!known)
                return false;
        }
        p = end + 3 + name.size();
        return true;
    }
    CPPlistRef Value(int depth)
    {
        std::string_view name;
        bool empty = false;
        if (depth > kMaxDepth || !Tag(name, empty))
            return nullptr;
        if (name == "dict") {
            CPPlistRef dict = mChecking ? mChecked : CPPlistObject::NewDictionary();
            if (empty)
                return dict;
            for (;;) {
                Blanks();
                if (Skip("</dict>"))
                    return dict;
                std::string key;
                if (Skip("<key/>")) {
                } else if (!Skip("<key>") || !Text("key", key)) {
                    return nullptr;
                }
                Blanks();
                if (depth == 0 && mPlaces && key == mPlacesKey) {
                    // Only one such array: a key given twice is read whole.
                    if (mPlacesFound || !Skip("<array>"))
                        return nullptr;
                    mPlacesFound = true;
                    for (;;) {
                        Blanks();
                        if (Skip("</array>"))
                            break;
                        const size_t at = p;
                        mChecking = true;
                        const bool read = Value(depth + 2) != nullptr;
                        mChecking = false;
                        if (!read)
                            return nullptr;
                        mPlaces->push_back(at);
                    }
                    continue;
                }
                CPPlistRef value = Value(depth + 1);
                if (!value)
                    return nullptr;
                if (!mChecking)
                    dict->Set(std::move(key), std::move(value));
            }
        }
        if (name == "array") {
            CPPlistRef array = mChecking ? mChecked : CPPlistObject::NewArray();
            if (empty)
                return array;
            for (;;) {
                Blanks();
                if (Skip("</array>"))
                    return array;
                CPPlistRef value = Value(depth + 1);
                if (!value)
                    return nullptr;
                if (!mChecking)
                    array->Append(std::move(value));
            }
        }
        if (name != "string" && name != "integer" && name != "real" && name != "date" && name != "data" &&
            name != "true" && name != "false")
            return nullptr;
        if (!empty && (name == "integer" || name == "real" || name == "date" || (mChecking && name == "string"))) {
            // Read in place: a text without entities is what its leaf reads.
            const size_t at = p;
            std::string_view raw;
            if (!RawText(name, raw))
                return nullptr;
            if (name == "string")
                return mChecked;   // every text reads
            if (raw.find('&') == std::string_view::npos)
                return LeafOf(name, raw);
            p = at;
        }
        std::string text;
        if (!empty && !Text(name, text))
            return nullptr;
        if (mChecking && name == "string")
            return mChecked;   // every text reads
        return leaves.Leaf(std::string(name), std::move(text));
    }
    // The text of a leaf up to its end tag as it is, its entities checked; p after the
    // end tag.
    bool RawText(std::string_view name, std::string_view& raw)
    {
        const size_t end = s.find('<', p);
        if (end == std::string_view::npos || s.substr(end, 2) != "</" || s.substr(end + 2, name.size()) != name ||
            s.substr(end + 2 + name.size(), 1) != ">")
            return false;
        raw = s.substr(p, end - p);
        if (raw.find("]]>") != std::string_view::npos)
            return false;
        for (size_t i = raw.find('&'); i != std::string_view::npos; i = raw.find('&', i + 1)) {
            const std::string_view rest = raw.substr(i + 1);
            if (!rest.starts_with("lt;") && !rest.starts_with("gt;") && !rest.starts_with("amp;") &&
                !rest.starts_with("quot;") && !rest.starts_with("apos;"))
                return false;
        }
        p = end + 3 + name.size();
        return true;
    }
    // The integer, real or date of that text as Reader::Leaf reads it (only checked when
    // checking); null when it does not read.
    CPPlistRef LeafOf(std::string_view name, std::string_view text) const
    {
        const size_t a = text.find_first_not_of(" \t\n\r");
        const std::string_view t = a == std::string_view::npos
                                       ? std::string_view()
                                       : text.substr(a, text.find_last_not_of(" \t\n\r") - a + 1);
        if (name == "date") {
            double v = 0;
            if (!ParseDate(t, v))
                return nullptr;
            return mChecking ? mChecked : CPPlistObject::NewDate(v);
        }
        if (t.empty())
            return nullptr;
        const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
        const char* end = t.data() + t.size();
        if (name == "integer") {
            SInt64 v = 0;
            const auto r = std::from_chars(begin, end, v);
            if (r.ec != std::errc() || r.ptr != end)
                return nullptr;
            return mChecking ? mChecked : CPPlistObject::NewInteger(v);
        }
        double v = 0;
        const auto r = std::from_chars(begin, end, v);
        if (r.ec != std::errc() || r.ptr != end)
            return nullptr;
        return mChecking ? mChecked : CPPlistObject::NewReal(v);
    }
};

} // namespace

namespace {

void AppendXML(XMLOut& out, const CPPlistObject& root, const XMLTail* tail = nullptr)
{
    out.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n");
    WriteObject(out, root, 0, tail);
    out.Put("\n</plist>\n");
}

} // namespace

bool CPPlistHoldsInXML(const CPPlistObject& root)
{
    XMLOut out;
    AppendXML(out, root);
    return !out.lost;
}

std::string CPPlistToXML(const CPPlistObject& root)
{
    XMLOut out;
    AppendXML(out, root);
    return std::string(out.View());
}

CPPlistRef CPPlistFromXML(std::string_view bytes, std::string* error)
{
    if (CPPlistRef direct = DirectReader(bytes).Read()) {
        if (error)
            error->clear();
        return direct;
    }
    return CPPlistFromXMLTree(bytes, error);
}

bool CPPlistFindArrayElements(std::string_view bytes, std::string_view key, std::vector<size_t>& places)
{
    places.clear();
    DirectReader reader(bytes);
    reader.KeepPlaces(key, &places);
    CPPlistRef root = reader.Read();
    if (root && root->Kind() == CPPlistKind::Dictionary && reader.FoundPlaces())
        return true;
    places.clear();
    return false;
}

CPPlistRef CPPlistElementAt(std::string_view bytes, size_t place) { return DirectReader(bytes).ValueAt(place); }

CPPlistRef CPPlistFromXMLTree(std::string_view bytes, std::string* error)
{
    CPXMLParseResult parsed = CPXMLParse(bytes);
    Reader reader;
    CPPlistRef result;
    if (!parsed.document) {
        reader.Fail(parsed.error);
    } else {
        CPXMLItemRef root = parsed.document->FirstElement();
        std::vector<const CPXMLItem*> values = Reader::Elements(*root);
        if (root->name != "plist")
            reader.Fail("liste de propriétés attendue au lieu de <" + root->name + ">");
        else if (values.size() != 1)
            reader.Fail("une seule valeur attendue dans <plist>");
        else
            result = reader.Value(*values[0]);
    }
    if (error)
        *error = result ? std::string() : reader.error;
    return result;
}

// Binary form ("bplist00") ------------------------------------------------------------

namespace {

constexpr double kBinaryDateEpoch = 978307200;   // 1 January 2001, in Unix seconds

void AppendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Every offset and count is checked against the file before it is used; an object
// reached again below itself is a loop and fails; the objects made are bounded by the
// references the file can hold, so shared sub-trees cannot multiply without end.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : mBytes(bytes) {}

    CPPlistRef Read()
    {
        const size_t size = mBytes.size();
        if (size < 8 + 32 || mBytes.substr(0, 6) != "bplist")
            return Fail("liste de propriétés binaire trop courte");
        const size_t trailer = size - 32;
        mOffsetSize = Byte(trailer + 6);
        mRefSize = Byte(trailer + 7);
        const UInt64 objects = Big(trailer + 8, 8);
        const UInt64 top = Big(trailer + 16, 8);
        const UInt64 table = Big(trailer + 24, 8);
        if (mOffsetSize < 1 || mOffsetSize > 8 || mRefSize < 1 || mRefSize > 8 || objects == 0 || top >= objects ||
            table < 8 || table >= trailer || objects > (trailer - table) / mOffsetSize)
            return Fail("table des objets incorrecte");
        mObjects = objects;
        mTable = size_t(table);
        mEnd = size_t(table);
        mBudget = mEnd / mRefSize + 1;
        mOnPath.assign(size_t(objects), false);
        return Object(top, 0);
    }

    std::string error;

private:
    CPPlistRef Fail(const std::string& message)
    {
        if (error.empty())
            error = message;
        return nullptr;
    }
    UInt8 Byte(size_t at) const { return at < mBytes.size() ? UInt8(mBytes[at]) : 0; }
    UInt64 Big(size_t at, size_t n) const
    {
        UInt64 v = 0;
        for (size_t i = 0; i < n; ++i)
            v = (v << 8) | Byte(at + i);
        return v;
    }
    // The count of a container, text or data, and where its content starts.
    bool Length(size_t at, UInt8 marker, UInt64& count, size_t& content) const
    {
        count = marker & 0x0F;
        content = at + 1;
        if (count != 0x0F)
            return content <= mEnd;
        const UInt8 intMarker = Byte(content);
        if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3)
            return false;
        const size_t n = size_t(1) << (intMarker & 0x0F);
        if (content + 1 + n > mEnd)
            return false;
        count = Big(content + 1, n);
        content += 1 + n;
        return true;
    }
    bool Fits(size_t content, UInt64 count, UInt64 unit) const
    {
        return content <= mEnd && count <= (mEnd - content) / unit;
    }

    CPPlistRef Object(UInt64 ref, size_t depth)
    {
        if (ref >= mObjects)
            return Fail("référence hors de la table");
        if (depth > kCPXMLMaxDepth)
            return Fail("imbrication trop profonde");
        if (mBudget == 0)
            return Fail("trop d'objets");
        --mBudget;
        const UInt64 offset = Big(mTable + size_t(ref) * mOffsetSize, mOffsetSize);
        if (offset < 8 || offset >= mEnd)
            return Fail("position d'objet incorrecte");
        const size_t at = size_t(offset);
        const UInt8 marker = Byte(at);
        const UInt8 low = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return CPPlistObject::NewBoolean(marker == 0x09);
            return Fail("objet binaire inconnu");
        case 0x1: {
            if (low > 4)
                return Fail("nombre entier incorrect");
            const size_t n = size_t(1) << low;
            if (at + 1 + n > mEnd)
                return Fail("nombre entier tronqué");
            if (n == 16) {
                // 128 bits: only what a 64-bit integer holds.
                const UInt64 high = Big(at + 1, 8);
                const UInt64 value = Big(at + 9, 8);
                if (!((high == 0 && value <= UInt64(INT64_MAX)) || (high == ~UInt64(0) && value > UInt64(INT64_MAX))))
                    return Fail("nombre entier trop grand");
                return CPPlistObject::NewInteger(SInt64(value));
            }
            return CPPlistObject::NewInteger(SInt64(Big(at + 1, n)));   // 1, 2, 4 unsigned, 8 signed
        }
        case 0x2: {
            if (low != 2 && low != 3)
                return Fail("nombre réel incorrect");
            const size_t n = size_t(1) << low;
            if (at + 1 + n > mEnd)
                return Fail("nombre réel tronqué");
            const UInt64 raw = Big(at + 1, n);
            if (n == 4) {
                float f;
                const UInt32 r32 = UInt32(raw);
                std::memcpy(&f, &r32, 4);
                return CPPlistObject::NewReal(f);
            }
            double d;
            std::memcpy(&d, &raw, 8);
            return CPPlistObject::NewReal(d);
        }
        case 0x3: {
            if (marker != 0x33 || at + 9 > mEnd)
                return Fail("date incorrecte");
            const UInt64 raw = Big(at + 1, 8);
            double d;
            std::memcpy(&d, &raw, 8);
            // Years 1 to 9999, what the XML form can write.
            if (!std::isfinite(d) || d + kBinaryDateEpoch < -62135596800.0 || d + kBinaryDateEpoch > 253402300799.0)
                return Fail("date incorrecte");
            return CPPlistObject::NewDate(d + kBinaryDateEpoch);
        }
        case 0x4: {
            UInt64 count = 0;
            size_t content = 0;
            if (!Length(at, marker, count, content) || !Fits(content, count, 1))
                return Fail("données tronquées");
            const auto* p = reinterpret_cast<const UInt8*>(mBytes.data()) + content;
            return CPPlistObject::NewData(std::vector<UInt8>(p, p + count));
        }
        case 0x5:
        case 0x6: {
            std::string text;
            if (!Text(at, marker, text))
                return Fail("texte tronqué");
            return CPPlistObject::NewString(std::move(text));
        }
        case 0x8: {
            // A keyed archive's reference: its number.
            if (at + 2 + low > mEnd)
                return Fail("référence tronquée");
            return CPPlistObject::NewInteger(SInt64(Big(at + 1, size_t(low) + 1)));
        }
        case 0xA:
        case 0xC:
        case 0xD: {
            const bool dictionary = (marker >> 4) == 0xD;
            UInt64 count = 0;
            size_t content = 0;
            if (!Length(at, marker, count, content) || !Fits(content, count, mRefSize * (dictionary ? 2 : 1)))
                return Fail("conteneur tronqué");
            if (mOnPath[size_t(ref)])
                return Fail("conteneur inclus dans lui-même");
            mOnPath[size_t(ref)] = true;
            CPPlistRef result = dictionary ? CPPlistObject::NewDictionary(0) : CPPlistObject::NewArray(0);
            for (UInt64 i = 0; i < count && result; ++i) {
                if (dictionary) {
                    const UInt64 keyRef = Big(content + size_t(i) * mRefSize, mRefSize);
                    CPPlistRef key = Object(keyRef, depth + 1);
                    if (!key || key->Kind() != CPPlistKind::String) {
                        result = key ? Fail("clé qui n'est pas un texte") : nullptr;
                        break;
                    }
                    CPPlistRef value = Object(Big(content + size_t(count + i) * mRefSize, mRefSize), depth + 1);
                    if (!value)
                        result = nullptr;
                    else
                        result->Set(key->Text(), std::move(value));
                } else {
                    CPPlistRef value = Object(Big(content + size_t(i) * mRefSize, mRefSize), depth + 1);
                    if (!value)
                        result = nullptr;
                    else
                        result->Append(std::move(value));
                }
            }
            mOnPath[size_t(ref)] = false;
            return result;
        }
        default:
            return Fail("objet binaire inconnu");
        }
    }

    bool Text(size_t at, UInt8 marker, std::string& out) const
    {
        const bool wide = (marker >> 4) == 0x6;
        UInt64 count = 0;
        size_t content = 0;
        if (!Length(at, marker, count, content) || !Fits(content, count, wide ? 2 : 1))
            return false;
        out.clear();
        if (!wide) {
            // ASCII by the format; a byte above 0x7F is taken as Latin-1.
            for (UInt64 i = 0; i < count; ++i)
                AppendUTF8(out, char32_t(Byte(content + size_t(i))));
            return true;
        }
        for (UInt64 i = 0; i < count; ++i) {
            char32_t c = char32_t(Big(content + size_t(i) * 2, 2));
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
                const char32_t second = char32_t(Big(content + size_t(i + 1) * 2, 2));
                if (second >= 0xDC00 && second < 0xE000) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (second - 0xDC00);
                    ++i;
                }
            }
            if (c >= 0xD800 && c < 0xE000)
                c = 0xFFFD;   // a lone surrogate
            AppendUTF8(out, c);
        }
        return true;
    }

    std::string_view mBytes;
    size_t mOffsetSize = 0;
    size_t mRefSize = 0;
    UInt64 mObjects = 0;
    size_t mTable = 0;
    size_t mEnd = 0;
    size_t mBudget = 0;
    std::vector<bool> mOnPath;
};

// The writer: every object once, in depth-first order, references of the smallest size.
class BinaryWriter {
public:
    std::string Write(const CPPlistObject& root)
    {
        Collect(root);
        const UInt64 count = mObjects.size();
        mRefSize = count <= 0xFF ? 1 : count <= 0xFFFF ? 2 : count <= 0xFFFFFFFFull ? 4 : 8;
        std::string out = "bplist00";
        std::vector<UInt64> offsets;
        offsets.reserve(mObjects.size());
        for (const CPPlistObject* o : mObjects) {
            offsets.push_back(out.size());
            WriteOne(out, *o);
        }
        const UInt64 table = out.size();
        const size_t offsetSize = table <= 0xFF ? 1 : table <= 0xFFFF ? 2 : table <= 0xFFFFFFFFull ? 4 : 8;
        for (UInt64 offset : offsets)
            Put(out, offset, offsetSize);
        out.append(6, '\0');
        out += char(offsetSize);
        out += char(mRefSize);
        Put(out, count, 8);
        Put(out, 0, 8);
        Put(out, table, 8);
        return out;
    }

private:
    UInt64 Collect(const CPPlistObject& o)
    {
        const UInt64 index = mObjects.size();
        mObjects.push_back(&o);
        mChildren.emplace_back();
        std::vector<UInt64> children;
        if (o.Kind() == CPPlistKind::Dictionary) {
            for (const auto& entry : o.Entries()) {
                mKeys.push_back(CPPlistObject::NewString(entry.first));
                children.push_back(Collect(*mKeys.back()));
            }
            for (const auto& entry : o.Entries())
                children.push_back(Collect(*entry.second));
        } else if (o.Kind() == CPPlistKind::Array) {
            for (const CPPlistRef& element : o.Elements())
                children.push_back(Collect(*element));
        }
        mChildren[index] = std::move(children);
        return index;
    }
    static void Put(std::string& out, UInt64 value, size_t n)
    {
        for (size_t i = n; i-- > 0;)
            out += char((value >> (8 * i)) & 0xFF);
    }
    static void Marker(std::string& out, UInt8 kind, UInt64 count)
    {
        if (count < 15) {
            out += char((kind << 4) | UInt8(count));
            return;
        }
        out += char((kind << 4) | 0x0F);
        out += char(0x13);
        Put(out, count, 8);
    }
    void WriteOne(std::string& out, const CPPlistObject& o)
    {
        const size_t index = mNext++;
        switch (o.Kind()) {
        case CPPlistKind::Boolean:
            out += char(o.BoolValue() ? 0x09 : 0x08);
            break;
        case CPPlistKind::Integer:
            out += char(0x13);
            Put(out, UInt64(o.IntegerValue()), 8);
            break;
        case CPPlistKind::Real: {
            out += char(0x23);
            const double d = o.RealValue();
            UInt64 raw;
            std::memcpy(&raw, &d, 8);
            Put(out, raw, 8);
            break;
        }
        case CPPlistKind::Date: {
            out += char(0x33);
            const double d = o.DateValue() - kBinaryDateEpoch;
            UInt64 raw;
            std::memcpy(&raw, &d, 8);
            Put(out, raw, 8);
            break;
        }
        case CPPlistKind::Data:
            Marker(out, 0x4, o.DataValue().size());
            out.append(reinterpret_cast<const char*>(o.DataValue().data()), o.DataValue().size());
            break;
        case CPPlistKind::String: {
            std::u16string wide;
            bool ascii = true;
            const std::string& t = o.Text();
            for (unsigned char c : t)
                ascii = ascii && c < 0x80;
            if (ascii) {
                Marker(out, 0x5, t.size());
                out += t;
                break;
            }
            const auto* s = reinterpret_cast<const UInt8*>(t.data());
            for (size_t i = 0; i < t.size();) {
                char32_t u = 0xFFFD;
                int length = CPUTF8SequenceLength(s + i, t.size() - i, &u);
                i += length > 0 ? size_t(length) : 1;
                if (length <= 0)
                    u = 0xFFFD;
                if (u >= 0x10000) {
                    wide += char16_t(0xD800 + ((u - 0x10000) >> 10));
                    wide += char16_t(0xDC00 + ((u - 0x10000) & 0x3FF));
                } else {
                    wide += char16_t(u);
                }
            }
            Marker(out, 0x6, wide.size());
            for (char16_t c : wide)
                Put(out, c, 2);
            break;
        }
        case CPPlistKind::Array:
        case CPPlistKind::Dictionary: {
            const std::vector<UInt64>& children = mChildren[index];
            const bool dictionary = o.Kind() == CPPlistKind::Dictionary;
            Marker(out, dictionary ? 0xD : 0xA, dictionary ? children.size() / 2 : children.size());
            for (UInt64 child : children)
                Put(out, child, mRefSize);
            break;
        }
        }
    }

    std::vector<const CPPlistObject*> mObjects;
    std::vector<std::vector<UInt64>> mChildren;
    std::vector<CPPlistRef> mKeys;
    size_t mRefSize = 1;
    size_t mNext = 0;
};

} // namespace

CPPlistRef CPPlistFromBinary(std::string_view bytes, std::string* error)
{
    BinaryReader reader(bytes);
    CPPlistRef root = reader.Read();
    if (error)
        *error = root ? std::string() : reader.error;
    return root;
}

std::string CPPlistToBinary(const CPPlistObject& root) { return BinaryWriter().Write(root); }

CPPlistRef CPPlistFromBytes(std::string_view bytes, std::string* error)
{
    if (bytes.substr(0, 6) == "bplist")
        return CPPlistFromBinary(bytes, error);
    return CPPlistFromXML(bytes, error);
}

// Files --------------------------------------------------------------------------------

CPPlistRef CPPlistReadFile(const std::string& path, std::string* error)
{
    std::string bytes;
    if (!CPPlistReadFileBytes(path, bytes, error))
        return nullptr;
    std::string why;
    CPPlistRef root = CPPlistFromBytes(bytes, &why);
    if (!root && error)
        *error = path + " : " + why;
    return root;
}

bool CPPlistReadFileBytes(const std::string& path, std::string& bytes, std::string* error)
{
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = path + " : " + std::strerror(errno);
        return false;
    }
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || UInt64(info.st_size) > kCPPlistMaxFileSize) {
        if (error)
            *error = path + " : fichier trop grand ou qui n'est pas un fichier";
        return false;
    }
    bytes.assign(size_t(info.st_size), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    if (in.gcount() == std::streamsize(info.st_size))   // a file grown meanwhile: the rest too
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        bytes.clear();
        if (error)
            *error = path + " : lecture impossible";
        return false;
    }
    return true;
}

std::string CPPlistElementsToXML(const std::vector<CPPlistRef>& elements, int depth)
{
    XMLOut out;
    for (const CPPlistRef& e : elements) {
        if (!e)
            continue;
        out.Tabs(depth + 1);
        WriteObject(out, *e, depth + 1);
        out.Put("\n");
    }
    return std::string(out.View());
}

bool CPPlistWriteFile(const std::string& path, const CPPlistObject& root, std::string* error)
{
    return CPPlistWriteFileWithTail(path, root, nullptr, 0, {}, 0, error);
}

bool CPPlistWriteFileWithTail(const std::string& path, const CPPlistObject& root, const CPPlistObject* array,
                              size_t count, std::string_view text, int depth, std::string* error)
{
    // One buffer kept from file to file: a large file is not grown again each time.
    thread_local XMLOut buffer;
    buffer.Clear();
    const XMLTail tail{array, count, text, depth};
    AppendXML(buffer, root, array ? &tail : nullptr);
    if (buffer.lost) {
        // Written, it would not read back the same: the file is left as it is.
        if (error)
            *error = path + " : un texte contient un caractère que le format XML ne peut pas contenir";
        return false;
    }
    // A large file goes past the page cache: its pages would be new memory at each save.
    const bool direct = buffer.View().size() >= kDirectWriteMinimum;
    if (direct)
        buffer.PadForDirectWrite();
    const bool written = WriteFileAtomically(path, buffer.View(), error, direct);
    if (buffer.Capacity() > (size_t(16) << 20))
        buffer.Release();
    return written;
}

bool CPPlistSplitAtTail(const CPPlistObject& root, const CPPlistObject& array, size_t count, int depth,
                        std::string& before, std::string& after)
{
    XMLOut out;
    size_t at = std::string::npos;
    const XMLTail tail{&array, count, " ", depth, &at};   // any text: the array is not written empty
    AppendXML(out, root, &tail);
    if (at == std::string::npos)
        return false;
    const std::string_view all = out.View();
    before.assign(all.substr(0, at));
    after.assign(all.substr(at + 1));
    return true;
}

// The dictionary written straight -------------------------------------------------------

namespace {

// The bytes XML text holds as they stand: printable ASCII but & < > ".
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"';
    return plain;
}();

bool IsPlainText(std::string_view text)
{
    bool plain = true;
    for (const char c : text)
        plain &= kPlainBytes[UInt8(c)];
    return plain;
}

// The most bytes one byte of a text becomes as XML character data ("&quot;").
constexpr size_t kEscapedMost = 6;

// The text as XML character data at p, the bytes CPAppendXMLEscaped gives (room for
// kEscapedMost bytes a byte); its end.
char* PutEscaped(char* p, std::string_view text)
{
    const UInt8* s = reinterpret_cast<const UInt8*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    const auto put = [&p](const char* piece, size_t length) {
        std::memcpy(p, piece, length);
        p += length;
    };
    while (i < n) {
        const UInt8 c = s[i];
        if (kPlainBytes[c]) {
            *p++ = char(c);
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            // U+0080 to U+07FF, all characters XML holds.
            p[0] = char(c);
            p[1] = char(s[i + 1]);
            p += 2;
            i += 2;
        } else if (c >= 0x80) {
            char32_t u = 0;
            const int length = CPUTF8SequenceLength(s + i, n - i, &u);
            if (length > 0 && (u <= 0xD7FF || (u >= 0xE000 && u <= 0xFFFD) || u >= 0x10000)) {
                put(text.data() + i, size_t(length));
                i += size_t(length);
            } else {
                put("\xEF\xBF\xBD", 3);   // not UTF-8 or not writable: the replacement character
                i += length > 0 ? size_t(length) : 1;
            }
        } else {
            ++i;
            switch (c) {
            case '&':
                put("&amp;", 5);
                break;
            case '<':
                put("&lt;", 4);
                break;
            case '>':
                put("&gt;", 4);
                break;
            case '"':
                put("&quot;", 6);
                break;
            case '\t':
            case '\n':
                *p++ = char(c);
                break;
            case 0x7F:
                put("&#127;", 6);
                break;
            case 0:
                break;   // nothing can stand for it
            default: {
                // The other control characters as references, as CPAppendXMLEscaped
                // writes them for a property list.
                char ref[8];
                const int length = std::snprintf(ref, sizeof ref, "&#%u;", unsigned(c));
                put(ref, size_t(length));
            }
            }
        }
    }
    return p;
}

// A short piece copied by moves of fixed sizes (overlapping ones for lengths between),
// a longer one by memcpy.
inline char* PutPiece(char* p, std::string_view s)
{
    const char* from = s.data();
    const size_t n = s.size();
    if (n >= 8 && n <= 16) {
        UInt64 a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(p, &a, 8);
        std::memcpy(p + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        UInt32 a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(p, &a, 4);
        std::memcpy(p + n - 4, &b, 4);
    } else if (n > 0 && n < 4) {
        p[0] = from[0];
        p[n / 2] = from[n / 2];
        p[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(p, from, n);
    }
    return p + n;
}

// n tabs at p (room for at least eight); their end.
inline char* PutTabs(char* p, size_t n)
{
    static constexpr char kTabs[8] = {'\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t'};
    if (n <= 8)
        std::memcpy(p, kTabs, 8);
    else
        std::memset(p, '\t', n);
    return p + n;
}

// A value of whole hundredths under 1e13 (an amount of money) written from its number of
// hundredths: the shortest text that reads back, as std::to_chars gives it, without its
// general search. Null, nothing written, for another value or where the exponent form
// would be shorter (100000 is "1e+05").
char* PutHundredths(char* p, double v)
{
    if (!(v > -1e13 && v < 1e13))
        return nullptr;
    const double scaled = v * 100;
    const SInt64 k = SInt64(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (double(k) / 100 != v)
        return nullptr;
    const UInt64 magnitude = UInt64(k < 0 ? -k : k);
    const UInt64 whole = magnitude / 100;
    const unsigned cents = unsigned(magnitude % 100);
    if (cents == 0 && whole >= 100000 && whole % 10 == 0) {
        // Digits, and those left without the trailing zeros, against "d.ddde+XX".
        unsigned digits = 0, zeros = 0;
        bool trailing = true;
        for (UInt64 w = whole; w != 0; w /= 10, ++digits) {
            trailing = trailing && w % 10 == 0;
            zeros += trailing;
        }
        const unsigned significant = digits - zeros;
        if (digits > significant + (significant > 1) + 4)
            return nullptr;
    }
    if (std::signbit(v))
        *p++ = '-';
    p = std::to_chars(p, p + 20, whole).ptr;
    if (cents != 0) {
        *p++ = '.';
        *p++ = char('0' + cents / 10);
        if (cents % 10 != 0)
            *p++ = char('0' + cents % 10);
    }
    return p;
}

// A real's text (finite) at p, room for 32 bytes; its end.
char* PutReal(char* p, double value)
{
    if (char* end = PutHundredths(p, value))
        return end;
    // The last few other values and their texts: balances written event after event repeat.
    struct Kept {
        UInt64 bits = 0;
        UInt8 length = 0;   // 0: unused
        char text[31];
    };
    thread_local Kept kept[4];
    thread_local unsigned next = 0;
    UInt64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (const Kept& k : kept)
        if (k.length && k.bits == bits) {
            std::memcpy(p, k.text, sizeof k.text);
            return p + k.length;
        }
    Kept& k = kept[next++ % 4];
    k.bits = bits;
    k.length = UInt8(std::to_chars(k.text, k.text + sizeof k.text, value).ptr - k.text);
    std::memcpy(p, k.text, sizeof k.text);
    return p + k.length;
}

// A date's text at p (room for 40 bytes); its end. The texts of recent instants are kept,
// each day's in a place of its own: a statement's operations share their days, in order.
char* PutDate(char* p, double unixSeconds)
{
    struct Kept {
        UInt64 bits = 0;
        bool used = false;
        char text[20];
    };
    thread_local Kept kept[1024];
    if (!(unixSeconds > -1e12 && unixSeconds < 1e12))
        return WriteDateText(p, unixSeconds);
    UInt64 bits;
    std::memcpy(&bits, &unixSeconds, sizeof bits);
    Kept& k = kept[UInt64(SInt64(unixSeconds) / 86400) % std::size(kept)];
    if (k.used && k.bits == bits) {
        std::memcpy(p, k.text, 20);
        return p + 20;
    }
    char* end = WriteDateText(p, unixSeconds);
    if (end - p == 20) {
        k.bits = bits;
        k.used = true;
        std::memcpy(k.text, p, 20);
    }
    return end;
}

// Room around a key: "<dict>\n", both lines' tabs (eight written at least), "<key>" and
// "</key>\n".
constexpr size_t kKeyRoom = 7 + 2 * 8 + 5 + 7;
// Room is grown by at least this much: a few entries' worth at a time, little more filled
// with zeros than the text then takes.
constexpr size_t kRoomStep = 1024;

} // namespace

CPPlistXMLDict::~CPPlistXMLDict()
{
    if (!mNested && !mEnded)
        mOwn.out->resize(mOwn.at);
}

void CPPlistXMLDict::Grow(size_t more) { mCursor->out->resize(mCursor->at + std::max(more, kRoomStep)); }

char* CPPlistXMLDict::Start(std::string_view key, size_t more)
{
    const size_t tabs = size_t(std::max(mDepth + 1, 0));
    const bool plain = IsPlainText(key);
    char* p = Room(kKeyRoom + 2 * tabs + (plain ? key.size() : key.size() * kEscapedMost) + more);
    if (!mOpen) {
        std::memcpy(p, "<dict>\n", 7);
        p += 7;
        mOpen = true;
    }
    p = PutTabs(p, tabs);
    std::memcpy(p, "<key>", 5);
    p = plain ? PutPiece(p + 5, key) : PutEscaped(p + 5, key);
    std::memcpy(p, "</key>\n", 7);
    return PutTabs(p + 7, tabs);
}

void CPPlistXMLDict::Integer(std::string_view key, SInt64 value)
{
    char* p = Start(key, 48);
    std::memcpy(p, "<integer>", 9);
    p = std::to_chars(p + 9, p + 30, value).ptr;
    std::memcpy(p, "</integer>\n", 11);
    Commit(p + 11);
}

void CPPlistXMLDict::Real(std::string_view key, double value)
{
    char* p = Start(key, 64);
    std::memcpy(p, "<real>", 6);
    p += 6;
    if (std::isnan(value)) {
        std::memcpy(p, "nan", 3);
        p += 3;
    } else if (std::isinf(value)) {
        std::memcpy(p, value < 0 ? "-inf" : "+inf", 4);
        p += 4;
    } else {
        p = PutReal(p, value);
    }
    std::memcpy(p, "</real>\n", 8);
    Commit(p + 8);
}

void CPPlistXMLDict::Boolean(std::string_view key, bool value)
{
    char* p = Start(key, 16);
    std::memcpy(p, value ? "<true/>\n" : "<false/>\n", value ? 8 : 9);
    Commit(p + (value ? 8 : 9));
}

void CPPlistXMLDict::Date(std::string_view key, double unixSeconds)
{
    char* p = Start(key, 64);
    std::memcpy(p, "<date>", 6);
    p = PutDate(p + 6, unixSeconds);
    std::memcpy(p, "</date>\n", 8);
    Commit(p + 8);
}

void CPPlistXMLDict::String(std::string_view key, std::string_view utf8)
{
    char* p = Start(key, 8 + 10 + utf8.size() * kEscapedMost);
    std::memcpy(p, "<string>", 8);
    p += 8;
    // The plain start as it stands, the rest escaped.
    size_t plain = 0;
    while (plain < utf8.size() && kPlainBytes[UInt8(utf8[plain])])
        ++plain;
    p = PutPiece(p, utf8.substr(0, plain));
    if (plain < utf8.size())
        p = PutEscaped(p, utf8.substr(plain));
    std::memcpy(p, "</string>\n", 10);
    Commit(p + 10);
}

void CPPlistXMLDict::MacRomanString(std::string_view key, ConstStr255Param macRoman)
{
    // Each byte's character as UTF-8 and as XML character data, made once.
    struct Piece {
        char bytes[7];
        UInt8 length;
    };
    static const std::array<Piece, 256> kPieces = [] {
        std::array<Piece, 256> pieces{};
        for (size_t c = 0; c < 256; ++c) {
            std::string utf8;
            CPAppendUTF8(utf8, CPMacRomanToUnicode(UInt8(c)));
            char escaped[4 * kEscapedMost];
            const size_t n = size_t(PutEscaped(escaped, utf8) - escaped);
            std::memcpy(pieces[c].bytes, escaped, std::min(n, sizeof pieces[c].bytes));
            pieces[c].length = UInt8(n);
        }
        return pieces;
    }();
    const size_t n = macRoman ? macRoman[0] : 0;
    char* p = Start(key, 8 + 10 + 8 + n * sizeof(Piece));
    std::memcpy(p, "<string>", 8);
    p += 8;
    for (size_t i = 1; i <= n && macRoman[i] != 0; ++i) {
        const Piece& piece = kPieces[macRoman[i]];
        std::memcpy(p, piece.bytes, 8);   // the length byte too, overwritten next
        p += piece.length;
    }
    std::memcpy(p, "</string>\n", 10);
    Commit(p + 10);
}

CPPlistXMLDict CPPlistXMLDict::Dictionary(std::string_view key)
{
    Commit(Start(key, 0));
    return CPPlistXMLDict(mCursor, mDepth + 1);
}

void CPPlistXMLDict::End()
{
    const size_t tabs = size_t(std::max(mDepth, 0));
    char* p = Room(8 + tabs + 8);
    if (mOpen) {
        p = PutTabs(p, tabs);
        std::memcpy(p, "</dict>", 7);
    } else {
        std::memcpy(p, "<dict/>", 7);
    }
    p += 7;
    if (mNested)
        *p++ = '\n';
    Commit(p);
    if (!mNested) {
        mOwn.out->resize(mOwn.at);
        mEnded = true;
    }
}

bool CPWriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    return WriteFileAtomically(path, bytes, error, false);
}

namespace {

// direct: bytes start on a multiple of kDirectBlock and are followed by zeros up to the
// next one; the file is then written past the page cache where its file system allows
// it, through the page cache otherwise (or from the first refusal on).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error, bool direct)
{
    auto fail = [&](const std::string& what) {
        if (error)
            *error = path + " : " + what + " : " + std::strerror(errno);
        return false;
    };
    std::string temp = CPTemporaryPatternFor(path);
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return fail("création impossible");
    const int flags = fcntl(fd, F_GETFL);
#ifdef O_DIRECT
    direct = direct && reinterpret_cast<uintptr_t>(bytes.data()) % kDirectBlock == 0 && flags != -1 &&
             fcntl(fd, F_SETFL, flags | O_DIRECT) == 0;
#else
    direct = false;
#endif
    const size_t length = direct ? (bytes.size() + kDirectBlock - 1) / kDirectBlock * kDirectBlock : bytes.size();
    if (const int failed = CPWriteAt(fd, bytes.data(), length, 0, direct)) {
        close(fd);
        unlink(temp.c_str());
        errno = failed;
        return fail("écriture impossible");
    }
    // The zeros after the text are cut off.
    return CPPutTemporaryInPlace(fd, temp, path, bytes.size(), length > bytes.size(), false, error);
}

} // namespace
