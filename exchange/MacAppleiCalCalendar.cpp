#include "exchange/MacAppleiCalCalendar.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <libical/ical.h>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/CPStatus.h"
#include "core/formats/CPPlistObject.h"
#include "core/text/CPMacRoman.h"

namespace fs = std::filesystem;

namespace {

constexpr UInt8 kEvent = 1;
constexpr UInt8 kToDo = 2;
constexpr UInt8 kOther = 0;
constexpr std::uintmax_t kMaxFileSize = 64u << 20;
constexpr SInt64 kDay = 86400;

// libical reports through its own error state; nothing of it may stop the program.
void QuietLibical()
{
    static const bool done = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)done;
}

// --- Property lines -------------------------------------------------------------------

struct RawProperty {
    size_t start = 0;
    size_t end = 0;        // after the last line of the property (continuations included)
    std::string name;      // before the first colon outside quotes, parameters included
    std::string line;      // unfolded, line ends removed
};

// One line from pos: the bytes up to LF, CR dropped; false at the end of the text.
bool ReadLine(std::string_view text, size_t& pos, std::string& line)
{
    if (pos >= text.size())
        return false;
    size_t lf = text.find('\n', pos);
    const size_t stop = lf == std::string_view::npos ? text.size() : lf;
    line.clear();
    for (size_t i = pos; i < stop; ++i)
        if (text[i] != '\r')
            line += text[i];
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
    return true;
}

size_t NameEnd(const std::string& line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string::npos;
}

// One property from pos: false (pos unchanged) at the end, on an empty line or on a
// line without a colon.
bool ReadProperty(std::string_view text, size_t& pos, RawProperty& out)
{
    size_t at = pos;
    std::string line;
    if (!ReadLine(text, at, line) || line.empty())
        return false;
    const size_t colon = NameEnd(line);
    if (colon == std::string::npos)
        return false;
    out.start = pos;
    out.name = line.substr(0, colon);
    out.line = line;
    for (;;) {
        size_t next = at;
        std::string more;
        if (!ReadLine(text, next, more) || more.empty() || (more[0] != ' ' && more[0] != '\t'))
            break;
        out.line.append(more, 1, std::string::npos);
        at = next;
    }
    out.end = at;
    pos = at;
    return true;
}

std::string BaseName(const std::string& name) { return name.substr(0, name.find(';')); }

PString NamePString(const std::string& name)
{
    PString p;
    CPSetPString(p.Data(), name);
    return p;
}

bool SameName(const std::string& a, ConstStr255Param b) { return CPEqualStrings(NamePString(a), b, false); }

// The value after the colon, unescaped as text; for lines libical cannot read.
std::string PlainValue(const std::string& line)
{
    const size_t colon = NameEnd(line);
    std::string out;
    if (colon == std::string::npos)
        return out;
    for (size_t i = colon + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            out += (c == 'n' || c == 'N') ? '\n' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Mac Roman text as a UTF-8 value: line breaks (CR, CR LF) become LF, kept whole.
std::string ValueFromMacRoman(ConstStr255Param text)
{
    std::string mac;
    const UInt8 n = CPLength(text);
    for (int i = 1; i <= n; ++i) {
        const char c = char(text[i]);
        if (c == '\r') {
            mac += '\n';
            if (i < n && text[i + 1] == '\n')
                ++i;
        } else {
            mac += c;
        }
    }
    return CPMacRomanToUTF8(mac);
}

// A UTF-8 value as Mac Roman text: LF becomes CR, characters without a Mac Roman form
// their nearest one, cut at 255 characters.
PString MacRomanFromValue(const std::string& utf8)
{
    std::string mac;
    size_t pos = 0;
    while (pos < utf8.size() && mac.size() < 255) {
        char32_t u = 0;
        if (!CPDecodeUTF8(utf8, pos, u)) {
            mac += '?';
            continue;
        }
        if (u == '\r')
            continue;
        if (u == '\n') {
            mac += '\r';
            continue;
        }
        const int c = CPUnicodeToNearestMacRoman(u);
        if (c >= 0)
            mac += char(c);
    }
    PString p;
    CPSetPString(p.Data(), mac);
    return p;
}

std::string Serialize(icalproperty* p)
{
    char* s = icalproperty_as_ical_string_r(p);
    std::string out = s ? s : "";
    if (s)
        icalmemory_free_buffer(s);
    icalproperty_free(p);
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)
        out += "\r\n";
    return out;
}

// Adds the parameters written after the name ("VALUE=DATE;TZID=Europe/Paris").
void AddParameters(icalproperty* p, const std::string& name)
{
    size_t at = name.find(';');
    while (at != std::string::npos) {
        const size_t next = name.find(';', at + 1);
        const std::string one = name.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (!one.empty())
            if (icalparameter* param = icalparameter_new_from_string(one.c_str()))
                icalproperty_add_parameter(p, param);
        at = next;
    }
}

icalproperty* TextProperty(const std::string& base, const std::string& utf8)
{
    const icalproperty_kind kind = icalproperty_string_to_kind(base.c_str());
    if (kind != ICAL_X_PROPERTY && kind != ICAL_NO_PROPERTY && icalproperty_kind_to_value_kind(kind) == ICAL_TEXT_VALUE) {
        icalproperty* p = icalproperty_new(kind);
        icalproperty_set_value(p, icalvalue_new_text(utf8.c_str()));
        return p;
    }
    icalproperty* p = icalproperty_new_x(utf8.c_str());
    icalproperty_set_x_name(p, base.c_str());
    return p;
}

struct icaltimetype DayTime(CPDate day)
{
    struct icaltimetype t = icaltime_null_date();
    t.year = CPGetYear(day);
    t.month = CPGetMonth(day);
    t.day = CPGetDay(day);
    t.is_date = 1;
    return t;
}

std::string DateLine(const std::string& base, CPDate day)
{
    QuietLibical();
    const struct icaltimetype t = DayTime(day);
    icalproperty* p = nullptr;
    const icalproperty_kind kind = icalproperty_string_to_kind(base.c_str());
    if (kind == ICAL_DTSTART_PROPERTY)
        p = icalproperty_new_dtstart(t);
    else if (kind == ICAL_DTEND_PROPERTY)
        p = icalproperty_new_dtend(t);
    else if (kind == ICAL_DUE_PROPERTY)
        p = icalproperty_new_due(t);
    else {
        p = icalproperty_new_x(icaltime_as_ical_string(t));
        icalproperty_set_x_name(p, base.c_str());
        icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
    }
    return Serialize(p);
}

CPDate NextDay(CPDate day)
{
    const CPDate noon = CPMakeDate(SInt16(CPGetDay(day)), SInt16(CPGetMonth(day)), SInt16(CPGetYear(day)));
    return CPDate(noon + kDay);
}

// A new identifier: the date's low 28 bits, the ticks' and a counter's.
std::string NewIdentifier()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    const UInt32 ticks = UInt32(duration_cast<milliseconds>(steady_clock::now() - start).count() * 60 / 1000);
    static UInt32 counter = ticks;
    ++counter;
    const UInt32 mask = (1u << 28) - 1;
    return std::to_string(CPGetCurrentDate() & mask) + "-" + std::to_string(ticks & mask) + "-" +
           std::to_string(counter & mask);
}

// Replaces the first property of that name (else of that base name) by line; appends
// line when there is none.
void PutLine(std::string& content, const std::string& name, const std::string& line)
{
    const PString full = NamePString(name);
    const PString base = NamePString(BaseName(name));
    size_t pos = 0;
    RawProperty prop;
    bool haveBase = false;
    RawProperty baseProp;
    while (ReadProperty(content, pos, prop)) {
        if (SameName(prop.name, full)) {
            content.replace(prop.start, prop.end - prop.start, line);
            return;
        }
        if (!haveBase && SameName(BaseName(prop.name), base)) {
            haveBase = true;
            baseProp = prop;
        }
    }
    if (haveBase) {
        content.replace(baseProp.start, baseProp.end - baseProp.start, line);
        return;
    }
    if (!content.empty() && content.back() != '\n')
        content += "\r\n";
    content += line;
}

bool IsLine(const RawProperty& prop, const char* name, const char* value)
{
    if (!SameName(prop.name, PString(name)))
        return false;
    std::string v = prop.line.substr(prop.name.size() + 1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.pop_back();
    return CPEqualStrings(NamePString(v), PString(value), false);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// --- Lines ----------------------------------------------------------------------------

std::string MacAppleiCalTextLine(const std::string& name, const std::string& utf8)
{
    QuietLibical();
    icalproperty* p = TextProperty(BaseName(name), utf8);
    AddParameters(p, name);
    return Serialize(p);
}

bool MacAppleiCalReadValue(const std::string& line, std::string& utf8)
{
    QuietLibical();
    icalproperty* p = icalproperty_new_from_string(line.c_str());
    if (!p)
        return false;
    bool ok = true;
    icalvalue* value = icalproperty_get_value(p);
    if (icalproperty_isa(p) == ICAL_X_PROPERTY) {
        const char* x = icalproperty_get_x(p);
        utf8 = x ? x : "";
    } else if (value && icalvalue_isa(value) == ICAL_TEXT_VALUE) {
        const char* t = icalvalue_get_text(value);
        utf8 = t ? t : "";
    } else if (value) {
        char* s = icalvalue_as_ical_string_r(value);
        utf8 = s ? s : "";
        if (s)
            icalmemory_free_buffer(s);
    } else {
        ok = false;
    }
    icalproperty_free(p);
    return ok;
}

// --- The calendar ---------------------------------------------------------------------

MacAppleiCalCalendar::MacAppleiCalCalendar(ConstStr255Param name, ConstStr255Param idProperty)
    : mName(name), mIdProperty(idProperty)
{
}

MacAppleiCalCalendar::~MacAppleiCalCalendar() { RemoveCopy(); }

std::string MacAppleiCalCalendar::CalendarFolder()
{
    std::string base;
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return {};
        base = std::string(home) + "/.local/share";
    }
    return base + "/zebmoney/Calendars";
}

std::string MacAppleiCalCalendar::SafeFileName(ConstStr255Param name)
{
    std::string utf8 = CPMacRomanToUTF8(std::string_view(reinterpret_cast<const char*>(name + 1), CPLength(name)));
    for (char& c : utf8)
        if (c == '/' || (UInt8(c) < 0x20) || c == 0x7F)
            c = '_';
    if (!utf8.empty() && utf8[0] == '.')
        utf8[0] = '_';
    utf8.resize(CPUTF8PrefixLength(utf8, 250));
    if (utf8.empty())
        utf8 = "_";
    return utf8;
}

std::string MacAppleiCalCalendar::FilePath() const { return CalendarFolder() + "/" + SafeFileName(mName) + ".ics"; }

SInt32 MacAppleiCalCalendar::Count(UInt8 kind) const
{
    SInt32 n = 0;
    for (const MacAppleiCalItem& item : mItems)
        n += item.kind == kind;
    return n;
}

SInt32 MacAppleiCalCalendar::IndexOf(UInt8 kind, SInt32 n) const
{
    if (n <= 0)
        return 0;
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].kind == kind && --n == 0)
            return SInt32(i + 1);
    return 0;
}

MacAppleiCalItem* MacAppleiCalCalendar::ItemAt(SInt32 index, UInt8 kind)
{
    if (index <= 0 || size_t(index) > mItems.size() || mItems[size_t(index - 1)].kind != kind)
        return nullptr;
    return &mItems[size_t(index - 1)];
}

bool MacAppleiCalCalendar::Open()
{
    if (mOpened)
        return true;
    try {
        mFolder = CalendarFolder();
        if (mFolder.empty())
            return false;
        std::error_code ec;
        if (!fs::exists(mFolder, ec)) {
            const std::string parent = fs::path(mFolder).parent_path();
            fs::create_directories(parent, ec);
            if (::mkdir(mFolder.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
        if (!fs::is_directory(mFolder, ec))
            return false;
        const std::string name = SafeFileName(mName);
        mFile = mFolder + "/" + name + ".ics";
        mCopy = mFolder + "/" + name + ".temp";
        mItems.clear();
        mHeader.clear();
        mTail.clear();
        mHasHeader = false;
        mItemsRead = 0;
        mChanged = false;
        mDamaged = false;
        mHadFile = fs::exists(fs::symlink_status(mFile, ec)) || fs::exists(mFile, ec);
        if (!mHadFile) {
            mOpened = true;
            return true;
        }
        if (!fs::is_regular_file(mFile, ec))
            return false;
        if (fs::file_size(mFile, ec) > kMaxFileSize || ec) {
            CPAlertFromList(258, 1);
            return false;
        }
        fs::remove(mCopy, ec);
        if (!fs::copy_file(mFile, mCopy, fs::copy_options::overwrite_existing, ec) || ec)
            return false;
        if (!ReadFile(mCopy)) {
            RemoveCopy();
            return false;
        }
        if (mDamaged && !KeepDamagedFile()) {
            RemoveCopy();
            return false;
        }
        mOpened = true;
        return true;
    } catch (...) {
        RemoveCopy();
        return false;
    }
}

namespace {

// Whether a line of the text starts with the words, in any case.
bool HoldsLine(const std::string& text, std::string_view words)
{
    auto same = [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; };
    for (auto at = text.begin();;) {
        at = std::search(at, text.end(), words.begin(), words.end(), same);
        if (at == text.end())
            return false;
        if (at == text.begin() || at[-1] == '\n' || at[-1] == '\r')
            return true;
        ++at;
    }
}

} // namespace

bool MacAppleiCalCalendar::ReadFile(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path, text) || text.size() > kMaxFileSize)
        return false;
    mEndLine.clear();
    enum { kOutside, kInCalendar, kInEvent, kInToDo } state = kOutside;
    size_t pos = 0;
    size_t lastEnd = 0;
    size_t offset = 0;
    std::string beginLine;
    bool sawItem = false;
    bool ended = false;
    size_t calendarEnd = 0;
    RawProperty prop;
    while (!ended && ReadProperty(text, pos, prop)) {
        switch (state) {
        case kOutside:
            if (IsLine(prop, "BEGIN", "VCALENDAR"))
                state = kInCalendar;
            break;
        case kInEvent:
        case kInToDo:
            if (IsLine(prop, "END", state == kInEvent ? "VEVENT" : "VTODO")) {
                MacAppleiCalItem item;
                item.kind = state == kInEvent ? kEvent : kToDo;
                item.offset = SInt32(std::min<size_t>(offset, 0x7FFFFFFF));
                item.length = UInt32(prop.start - offset);
                item.hasContent = true;
                item.content = text.substr(offset, prop.start - offset);
                item.beginLine = beginLine;
                item.endLine = text.substr(prop.start, prop.end - prop.start);
                mItems.push_back(std::move(item));
                lastEnd = prop.end;
                state = kInCalendar;
            }
            break;
        case kInCalendar:
            if (IsLine(prop, "BEGIN", "VEVENT") || IsLine(prop, "BEGIN", "VTODO")) {
                if (!sawItem) {
                    mHeader = text.substr(0, prop.start);
                    mHasHeader = true;
                    sawItem = true;
                } else if (prop.start > lastEnd) {
                    MacAppleiCalItem other;
                    other.hasContent = true;
                    other.content = text.substr(lastEnd, prop.start - lastEnd);
                    mItems.push_back(std::move(other));
                }
                state = IsLine(prop, "BEGIN", "VEVENT") ? kInEvent : kInToDo;
                offset = prop.end;
                beginLine = text.substr(prop.start, prop.end - prop.start);
            } else if (IsLine(prop, "END", "VCALENDAR")) {
                calendarEnd = prop.start;
                mEndLine = text.substr(prop.start, prop.end - prop.start);
                mTail = text.substr(prop.end);
                ended = true;
            } else if (IsLine(prop, "BEGIN", "VCALENDAR")) {
                ended = true;   // a calendar inside a calendar: the reading stops
                calendarEnd = prop.start;
            }
            break;
        }
    }
    // What follows the last item: kept when it is whole (not inside an unfinished item).
    const size_t stop = ended ? calendarEnd : pos;
    if (sawItem) {
        if ((state == kInCalendar || ended) && stop > lastEnd) {
            MacAppleiCalItem other;
            other.hasContent = true;
            other.content = text.substr(lastEnd, stop - lastEnd);
            mItems.push_back(std::move(other));
        }
    } else if (state != kOutside) {
        mHeader = text.substr(0, state == kInCalendar || ended ? stop : offset);
        mHasHeader = true;
    }
    mItemsRead = Count(kEvent) + Count(kToDo);
    // No calendar at all (binary bytes, another text), or one cut before its end.
    mDamaged = !text.empty() && (!HoldsLine(text, "BEGIN:VCALENDAR") || !HoldsLine(text, "END:VCALENDAR") ||
                                 text.find('\0') != std::string::npos);
    return true;
}

bool MacAppleiCalCalendar::KeepDamagedFile()
{
    const std::string name = SafeFileName(mName);
    std::error_code ec;
    for (int n = 1; n < 100; ++n) {
        const std::string kept = name + " (endommagé" + (n > 1 ? " " + std::to_string(n) : "") + ").ics";
        const std::string path = mFolder + "/" + kept;
        if (fs::exists(fs::symlink_status(path, ec)))
            continue;
        if (::rename(mFile.c_str(), path.c_str()) != 0)
            return false;
        PString text(429, 47);
        CPReplacePlaceholders(text, PString::FromUTF8(name), PString::FromUTF8(kept));
        CPAlert(text);
        // Nothing of it is taken: the calendar starts anew.
        mItems.clear();
        mHeader.clear();
        mHasHeader = false;
        mEndLine.clear();
        mTail.clear();
        mItemsRead = 0;
        mHadFile = false;
        mDamaged = false;
        return true;
    }
    return false;
}

std::string MacAppleiCalCalendar::FreshHeader() const
{
    std::string h = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:ZEB Money\r\n";
    h += MacAppleiCalTextLine("X-WR-CALNAME", ValueFromMacRoman(mName));
    h += "X-WR-TIMEZONE;VALUE=TEXT:Europe/Paris\r\nCALSCALE:GREGORIAN\r\n";
    return h;
}

void MacAppleiCalCalendar::Close()
{
    if (!mOpened)
        return;
    if (mChanged) {
        std::string out = mHasHeader ? mHeader : FreshHeader();
        if (!out.empty() && out.back() != '\n')
            out += "\r\n";
        for (const MacAppleiCalItem& item : mItems) {
            if (!item.hasContent)
                continue;
            if (item.kind == kOther) {
                out += item.content;
                continue;
            }
            const char* component = item.kind == kEvent ? "VEVENT" : "VTODO";
            out += item.beginLine.empty() ? std::string("BEGIN:") + component + "\r\n" : item.beginLine;
            out += item.content;
            if (!item.content.empty() && item.content.back() != '\n')
                out += "\r\n";
            out += item.endLine.empty() ? std::string("END:") + component + "\r\n" : item.endLine;
        }
        out += mEndLine.empty() ? std::string("END:VCALENDAR\r\n") : mEndLine;
        out += mTail;
        std::string error;
        if (!CPWriteFileAtomically(mFile, out, &error)) {
            const OSErr err = CPErrnoToOSErr(errno);
            RemoveCopy();
            mOpened = false;
            mChanged = false;
            throw CPException(err != noErr ? err : SInt16(ioErr));
        }
    }
    mChanged = false;
    mOpened = false;
    RemoveCopy();
}

void MacAppleiCalCalendar::RemoveCopy()
{
    if (mCopy.empty())
        return;
    std::error_code ec;
    fs::remove(mCopy, ec);
}

SInt32 MacAppleiCalCalendar::CountEvents() { return Count(kEvent); }
SInt32 MacAppleiCalCalendar::CountToDos() { return Count(kToDo); }

bool MacAppleiCalCalendar::GetEvent(SInt32 n, std::unique_ptr<CPCalendarEvent>& event)
{
    const SInt32 index = IndexOf(kEvent, n);
    if (index == 0)
        return false;
    event = std::make_unique<MacAppleiCalCalendarEvent>(this, index);
    return true;
}

bool MacAppleiCalCalendar::GetToDo(SInt32 n, std::unique_ptr<CPCalendarToDo>& toDo)
{
    const SInt32 index = IndexOf(kToDo, n);
    if (index == 0)
        return false;
    toDo = std::make_unique<MacAppleiCalCalendarToDo>(this, index);
    return true;
}

bool MacAppleiCalCalendar::NewEvent(std::unique_ptr<CPCalendarEvent>& event)
{
    MacAppleiCalItem item;
    item.kind = kEvent;
    mItems.push_back(item);
    mChanged = true;
    event = std::make_unique<MacAppleiCalCalendarEvent>(this, SInt32(mItems.size()));
    return true;
}

bool MacAppleiCalCalendar::NewToDo(std::unique_ptr<CPCalendarToDo>& toDo)
{
    MacAppleiCalItem item;
    item.kind = kToDo;
    mItems.push_back(item);
    mChanged = true;
    toDo = std::make_unique<MacAppleiCalCalendarToDo>(this, SInt32(mItems.size()));
    return true;
}

bool MacAppleiCalCalendar::DeleteEvent(SInt32 n)
{
    const SInt32 index = IndexOf(kEvent, n);
    if (index == 0)
        return false;
    mItems.erase(mItems.begin() + (index - 1));
    mChanged = true;
    return true;
}

bool MacAppleiCalCalendar::DeleteToDo(SInt32 n)
{
    const SInt32 index = IndexOf(kToDo, n);
    if (index == 0)
        return false;
    mItems.erase(mItems.begin() + (index - 1));
    mChanged = true;
    return true;
}

// --- The items ------------------------------------------------------------------------

MacAppleiCalCalendarItem::MacAppleiCalCalendarItem(MacAppleiCalCalendar* calendar, SInt32 index, UInt8 kind)
    : mCalendar(calendar), mIndex(index), mKind(kind)
{
    if (const MacAppleiCalItem* item = calendar->ItemAt(index, kind); item && item->hasContent)
        mContent = item->content;
}

MacAppleiCalCalendarItem::~MacAppleiCalCalendarItem() = default;

void MacAppleiCalCalendarItem::GetUID(PString& id) { id = GetProperty(mCalendar->IdProperty()); }

void MacAppleiCalCalendarItem::SetUID(ConstStr255Param id)
{
    SetTextProperty(mCalendar->IdProperty(), id);
}

PString MacAppleiCalCalendarItem::GetProperty(ConstStr255Param name) const
{
    size_t pos = 0;
    RawProperty prop;
    while (ReadProperty(mContent, pos, prop)) {
        if (!SameName(prop.name, name))
            continue;
        std::string value;
        if (!MacAppleiCalReadValue(prop.line, value))
            value = PlainValue(prop.line);
        return MacRomanFromValue(value);
    }
    return PString();
}

void MacAppleiCalCalendarItem::SetTextProperty(ConstStr255Param name, ConstStr255Param value)
{
    const std::string n(reinterpret_cast<const char*>(name + 1), CPLength(name));
    PutLine(mContent, n, MacAppleiCalTextLine(n, ValueFromMacRoman(value)));
}

void MacAppleiCalCalendarItem::SetDateProperty(ConstStr255Param name, CPDate day)
{
    const std::string n(reinterpret_cast<const char*>(name + 1), CPLength(name));
    PutLine(mContent, n + ";VALUE=DATE", DateLine(n, day));
}

void MacAppleiCalCalendarItem::SetStampProperty()
{
    QuietLibical();
    const struct icaltimetype t =
        icaltime_from_timet_with_zone(time_t(CPGetServices().NowInSeconds()), 0, icaltimezone_get_utc_timezone());
    PutLine(mContent, "DTSTAMP", Serialize(icalproperty_new_dtstamp(t)));
}

void MacAppleiCalCalendarItem::SetIntegerProperty(ConstStr255Param name, SInt32 value)
{
    QuietLibical();
    const std::string n(reinterpret_cast<const char*>(name + 1), CPLength(name));
    if (icalproperty_string_to_kind(n.c_str()) == ICAL_SEQUENCE_PROPERTY)
        PutLine(mContent, n, Serialize(icalproperty_new_sequence(value)));
    else
        PutLine(mContent, n, MacAppleiCalTextLine(n, std::to_string(value)));
}

void MacAppleiCalCalendarItem::WriteNewIdentifier()
{
    PString id;
    CPSetPString(id.Data(), NewIdentifier());
    SetTextProperty(PString("UID"), id);
    SetIntegerProperty(PString("SEQUENCE"), 1);
    SetStampProperty();
}

void MacAppleiCalCalendarItem::SetIdentifier(ConstStr255Param id)
{
    if (CPLength(id) == 0)
        return;
    SetTextProperty(PString("UID"), id);
    SetUID(id);
}

bool MacAppleiCalCalendarItem::SaveItem()
{
    MacAppleiCalItem* item = mCalendar->ItemAt(mIndex, mKind);
    if (!item)
        return false;
    SetStampProperty();
    item->content = mContent;
    item->hasContent = true;
    mCalendar->MarkChanged();
    return true;
}

MacAppleiCalCalendarEvent::MacAppleiCalCalendarEvent(MacAppleiCalCalendar* calendar, SInt32 index)
    : MacAppleiCalCalendarItem(calendar, index, kEvent)
{
    const MacAppleiCalItem* item = calendar->ItemAt(index, kEvent);
    if (!item || !item->hasContent)
        InitNew();
}

void MacAppleiCalCalendarEvent::InitNew()
{
    const CPDate today = CPGetCurrentDate();
    SetDateProperty(PString("DTSTART"), today);
    SetDateProperty(PString("DTEND"), NextDay(today));
    SetTextProperty(PString("SUMMARY"), PString());
    WriteNewIdentifier();
    SetUID(GetProperty(PString("UID")));
}

void MacAppleiCalCalendarEvent::SetStartDate(CPDate date) { SetDateProperty(PString("DTSTART"), date); }
void MacAppleiCalCalendarEvent::SetEndDate(CPDate date) { SetDateProperty(PString("DTEND"), NextDay(date)); }
void MacAppleiCalCalendarEvent::SetDates(CPDate start, CPDate end)
{
    SetStartDate(start);
    SetEndDate(end);
}
void MacAppleiCalCalendarEvent::GetTitle(PString& title) { title = GetProperty(PString("SUMMARY")); }
void MacAppleiCalCalendarEvent::SetTitle(ConstStr255Param title) { SetTextProperty(PString("SUMMARY"), title); }
void MacAppleiCalCalendarEvent::GetNotes(PString& notes) { notes = GetProperty(PString("DESCRIPTION")); }
void MacAppleiCalCalendarEvent::SetNotes(ConstStr255Param notes) { SetTextProperty(PString("DESCRIPTION"), notes); }
bool MacAppleiCalCalendarEvent::Save() { return SaveItem(); }

MacAppleiCalCalendarToDo::MacAppleiCalCalendarToDo(MacAppleiCalCalendar* calendar, SInt32 index)
    : MacAppleiCalCalendarItem(calendar, index, kToDo)
{
    const MacAppleiCalItem* item = calendar->ItemAt(index, kToDo);
    if (!item || !item->hasContent)
        InitNew();
}

void MacAppleiCalCalendarToDo::InitNew()
{
    const CPDate today = CPGetCurrentDate();
    SetDateProperty(PString("DTSTART"), today);
    SetDateProperty(PString("DUE"), today);
    SetTextProperty(PString("SUMMARY"), PString());
    WriteNewIdentifier();
    SetTextProperty(PString("DESCRIPTION"), PString());
    SetUID(GetProperty(PString("UID")));
}

void MacAppleiCalCalendarToDo::SetDueDate(CPDate date)
{
    SetDateProperty(PString("DTSTART"), date);
    SetDateProperty(PString("DUE"), date);
}
void MacAppleiCalCalendarToDo::GetTitle(PString& title) { title = GetProperty(PString("SUMMARY")); }
void MacAppleiCalCalendarToDo::SetTitle(ConstStr255Param title) { SetTextProperty(PString("SUMMARY"), title); }
void MacAppleiCalCalendarToDo::GetNotes(PString& notes) { notes = GetProperty(PString("DESCRIPTION")); }
void MacAppleiCalCalendarToDo::SetNotes(ConstStr255Param notes) { SetTextProperty(PString("DESCRIPTION"), notes); }
bool MacAppleiCalCalendarToDo::Save() { return SaveItem(); }

void MacAppleiCalInstall()
{
    CPSetFileCalendarMaker([](ConstStr255Param name, ConstStr255Param idProperty) -> std::unique_ptr<CPCalendar> {
        return std::make_unique<MacAppleiCalCalendar>(name, idProperty);
    });
}
