#include "core/formats/CPPlistObject.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/CPMacRoman.h"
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
    o->mIndex.reserve(capacity);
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

CPPlistRef CPPlistObject::Get(std::string_view key) const
{
    if (mKind != CPPlistKind::Dictionary)
        return nullptr;
    auto it = mIndex.find(std::string(key));
    return it == mIndex.end() ? nullptr : mEntries[it->second].second;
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
    auto it = mIndex.find(key);
    if (it != mIndex.end()) {
        mEntries[it->second].second = std::move(value);
        return true;
    }
    mIndex.emplace(key, mEntries.size());
    mEntries.emplace_back(std::move(key), std::move(value));
    return true;
}

void CPPlistObject::Reindex(size_t from)
{
    for (size_t i = from; i < mEntries.size(); ++i)
        mIndex[mEntries[i].first] = i;
}

bool CPPlistObject::Remove(std::string_view key)
{
    if (mKind != CPPlistKind::Dictionary)
        return false;
    auto it = mIndex.find(std::string(key));
    if (it == mIndex.end())
        return false;
    const size_t at = it->second;
    mIndex.erase(it);
    mEntries.erase(mEntries.begin() + std::ptrdiff_t(at));
    Reindex(at);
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

std::string DateText(double unixSeconds)
{
    SInt64 seconds = SInt64(std::floor(unixSeconds));
    SInt64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    SInt64 rest = seconds - days * 86400;
    SInt64 y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                  int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    return text;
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

void Tabs(std::string& out, int depth)
{
    out.append(size_t(depth), '\t');
}

void WriteObject(std::string& out, const CPPlistObject& o, int depth)
{
    switch (o.Kind()) {
    case CPPlistKind::String:
        out += "<string>";
        CPAppendXMLEscaped(out, o.Text(), false);
        out += "</string>";
        break;
    case CPPlistKind::Integer:
        out += "<integer>" + std::to_string(o.IntegerValue()) + "</integer>";
        break;
    case CPPlistKind::Real: {
        char text[32];
        double v = o.RealValue();
        if (std::isnan(v)) {
            out += "<real>nan</real>";
        } else if (std::isinf(v)) {
            out += v < 0 ? "<real>-inf</real>" : "<real>+inf</real>";
        } else {
            auto r = std::to_chars(text, text + sizeof text, v);
            out += "<real>" + std::string(text, r.ptr) + "</real>";
        }
        break;
    }
    case CPPlistKind::Boolean:
        out += o.BoolValue() ? "<true/>" : "<false/>";
        break;
    case CPPlistKind::Date:
        out += "<date>" + DateText(o.DateValue()) + "</date>";
        break;
    case CPPlistKind::Data:
        out += "<data>" + EncodeBase64ToStringWithNewlines(o.DataValue(), false) + "</data>";
        break;
    case CPPlistKind::Dictionary:
        if (o.Entries().empty()) {
            out += "<dict/>";
            break;
        }
        out += "<dict>\n";
        for (const auto& e : o.Entries()) {
            Tabs(out, depth + 1);
            out += "<key>";
            CPAppendXMLEscaped(out, e.first, false);
            out += "</key>\n";
            Tabs(out, depth + 1);
            WriteObject(out, *e.second, depth + 1);
            out += '\n';
        }
        Tabs(out, depth);
        out += "</dict>";
        break;
    case CPPlistKind::Array:
        if (o.Elements().empty()) {
            out += "<array/>";
            break;
        }
        out += "<array>\n";
        for (const CPPlistRef& e : o.Elements()) {
            Tabs(out, depth + 1);
            WriteObject(out, *e, depth + 1);
            out += '\n';
        }
        Tabs(out, depth);
        out += "</array>";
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
        if (n == "string")
            return CPPlistObject::NewString(e.StringValue());
        if (n == "integer") {
            std::string t = Trimmed(e.StringValue());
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
            std::string t = Trimmed(e.StringValue());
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
            std::string t = Trimmed(e.StringValue());
            if (!ParseDate(t, v)) {
                Fail("date incorrecte : " + t);
                return nullptr;
            }
            return CPPlistObject::NewDate(v);
        }
        if (n == "data") {
            std::optional<CPData> bytes = DecodeBase64ToDataWithNewlines(e.StringValue(), true);
            if (!bytes) {
                Fail("données base64 incorrectes");
                return nullptr;
            }
            return CPPlistObject::NewData(std::move(*bytes));
        }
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
        Fail("élément inconnu <" + n + ">");
        return nullptr;
    }
};

} // namespace

std::string CPPlistToXML(const CPPlistObject& root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    WriteObject(out, root, 0);
    out += "\n</plist>\n";
    return out;
}

CPPlistRef CPPlistFromXML(std::string_view bytes, std::string* error)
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

// Files --------------------------------------------------------------------------------

CPPlistRef CPPlistReadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = path + " : " + std::strerror(errno);
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error)
            *error = path + " : lecture impossible";
        return nullptr;
    }
    std::string why;
    CPPlistRef root = CPPlistFromXML(bytes, &why);
    if (!root && error)
        *error = path + " : " + why;
    return root;
}

bool CPPlistWriteFile(const std::string& path, const CPPlistObject& root, std::string* error)
{
    return CPWriteFileAtomically(path, CPPlistToXML(root), error);
}

bool CPWriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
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
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int saved = errno;
            close(fd);
            unlink(temp.c_str());
            errno = saved;
            return fail("écriture impossible");
        }
        done += size_t(n);
    }
    // The new file keeps the old one's permissions, or takes the usual ones.
    struct stat old;
    mode_t mode;
    if (stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fsync(fd) != 0 || fchmod(fd, mode) != 0) {
        int saved = errno;
        close(fd);
        unlink(temp.c_str());
        errno = saved;
        return fail("écriture impossible");
    }
    if (close(fd) != 0) {
        int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return fail("écriture impossible");
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return fail("remplacement impossible");
    }
    // The rename itself reaches the disk with its folder.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
