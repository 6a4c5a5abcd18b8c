#include "ui/views/CPTextViewStyles.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace {

UInt16 Get16(const UInt8* p) { return UInt16((p[0] << 8) | p[1]); }
UInt32 Get32(const UInt8* p) { return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3]; }
void Put16(UInt8* p, UInt16 v)
{
    p[0] = UInt8(v >> 8);
    p[1] = UInt8(v);
}
void Put32(UInt8* p, UInt32 v)
{
    Put16(p, UInt16(v >> 16));
    Put16(p + 2, UInt16(v));
}

struct KnownFamily {
    SInt16 id;
    const char* name;
};

// The classic family ids; 1, the application font, shows as Geneva.
constexpr KnownFamily kFamilies[] = {
    {0, "Chicago"},        {2, "New York"},     {3, "Geneva"},          {4, "Monaco"},
    {5, "Venice"},         {6, "London"},       {7, "Athens"},          {8, "San Francisco"},
    {9, "Toronto"},        {11, "Cairo"},       {12, "Los Angeles"},    {13, "Zapf Dingbats"},
    {14, "Bookman"},       {15, "Helvetica Narrow"}, {16, "Palatino"},  {18, "Zapf Chancery"},
    {20, "Times"},         {21, "Helvetica"},   {22, "Courier"},        {23, "Symbol"},
    {33, "Avant Garde"},   {34, "New Century Schoolbook"},
};

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(UInt8(x)) == std::tolower(UInt8(y));
           });
}

std::mutex gMadeLock;
std::map<SInt16, std::string>& MadeIds()
{
    static std::map<SInt16, std::string> made;
    return made;
}

} // namespace

CPTextStyleRun CPReadStyleRun(const UInt8* p)
{
    CPTextStyleRun run;
    run.start = SInt32(Get32(p));
    run.height = SInt16(Get16(p + 4));
    run.ascent = SInt16(Get16(p + 6));
    run.font = SInt16(Get16(p + 8));
    run.face = p[10];
    run.filler = p[11];
    run.size = SInt16(Get16(p + 12));
    run.color = {Get16(p + 14), Get16(p + 16), Get16(p + 18)};
    return run;
}

void CPWriteStyleRun(const CPTextStyleRun& run, UInt8* p)
{
    Put32(p, UInt32(run.start));
    Put16(p + 4, UInt16(run.height));
    Put16(p + 6, UInt16(run.ascent));
    Put16(p + 8, UInt16(run.font));
    p[10] = run.face;
    p[11] = run.filler;
    Put16(p + 12, UInt16(run.size));
    Put16(p + 14, run.color.red);
    Put16(p + 16, run.color.green);
    Put16(p + 18, run.color.blue);
}

bool CPReadStyleRecord(const void* bytes, UInt32 size, UInt32 textLength, std::vector<CPTextStyleRun>& out)
{
    out.clear();
    const auto* p = static_cast<const UInt8*>(bytes);
    if (!p || size < 2)
        return false;
    const SInt16 count = SInt16(Get16(p));
    if (count < 0 || size != 2 + kCPStyleRunSize * UInt32(count))
        return false;
    std::vector<CPTextStyleRun> runs;
    runs.reserve(size_t(count));
    for (SInt16 i = 0; i < count; ++i) {
        CPTextStyleRun run = CPReadStyleRun(p + 2 + kCPStyleRunSize * UInt32(i));
        if (run.start < 0 || UInt32(run.start) > textLength || (i == 0 && run.start != 0) ||
            (i > 0 && run.start <= runs.back().start))
            return false;
        runs.push_back(run);
    }
    out = std::move(runs);
    return true;
}

std::string CPWriteStyleRecord(const std::vector<CPTextStyleRun>& runs)
{
    std::string out(2 + kCPStyleRunSize * runs.size(), '\0');
    auto* p = reinterpret_cast<UInt8*>(out.data());
    Put16(p, UInt16(runs.size()));
    for (size_t i = 0; i < runs.size(); ++i)
        CPWriteStyleRun(runs[i], p + 2 + kCPStyleRunSize * i);
    return out;
}

std::string CPTextFontFamilyName(SInt16 font)
{
    if (font == 1)
        font = 3;
    for (const KnownFamily& f : kFamilies)
        if (f.id == font)
            return f.name;
    std::lock_guard<std::mutex> lock(gMadeLock);
    auto it = MadeIds().find(font);
    return it == MadeIds().end() ? std::string() : it->second;
}

SInt16 CPTextFontFamilyId(std::string_view family)
{
    for (const KnownFamily& f : kFamilies)
        if (SameName(f.name, family))
            return f.id;
    // Outside the classic range, like the ids of families installed later.
    UInt32 hash = 2166136261u;
    for (char c : family)
        hash = (hash ^ UInt8(std::tolower(UInt8(c)))) * 16777619u;
    std::lock_guard<std::mutex> lock(gMadeLock);
    SInt16 id = SInt16(1024 + hash % (32767 - 1024));
    for (;;) {
        auto it = MadeIds().find(id);
        if (it == MadeIds().end()) {
            MadeIds().emplace(id, std::string(family));
            return id;
        }
        if (SameName(it->second, family))
            return id;
        id = id == 32767 ? SInt16(1024) : SInt16(id + 1);
    }
}
