#include "web/CPSimpleScriptRunner.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>

#include "core/CPAlerts.h"
#include "core/files/CPDocSource.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPServices.h"
#include "core/CPStatus.h"

namespace {

std::string_view View(ConstStr255Param s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s + 1), s[0]) : std::string_view();
}

PString Make(std::string_view bytes)
{
    PString out;
    CPSetPString(out.Data(), bytes);
    return out;
}

bool Is(const PString& word, std::string_view literal) { return word.Bytes() == literal; }

bool SameIgnoringCase(ConstStr255Param a, const char* literal)
{
    return CPEqualStrings(a, PString(literal), false);
}

// Digits, '-' and spaces only, and not empty.
bool IsIndexText(std::string_view text)
{
    if (text.empty())
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == ' '; });
}

SInt64 Number(ConstStr255Param text) { return CPStringToInt(text); }

// One plain name: no separator, not "." or "..", no address.
bool IsPlainComponent(std::string_view name)
{
    if (name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("://") == std::string_view::npos;
}

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            std::string_view rest(line);
            rest.remove_prefix(10);
            for (char c : rest)
                if (c >= '1' && c <= '9')
                    return true;
            return false;
        }
    }
    return false;
}

// Keeps a depth count and the current stream of the runner for one call of Run.
struct RunScope {
    RunScope(int& depth, UInt64& current, UInt64 serial) : depth(depth), current(current), saved(current)
    {
        ++depth;
        current = serial;
    }
    ~RunScope()
    {
        --depth;
        current = saved;
    }
    int& depth;
    UInt64& current;
    UInt64 saved;
};

}  // namespace

void CPSimpleScriptRunner::CheckRunningTime()
{
    const std::chrono::system_clock::time_point now = CPGetServices().Now();
    mRunning += now - mLastReading;
    mLastReading = now;
    if (mRunning > kCPScriptMaxRunning)
        throw CPException(kCPScriptStringsList, kCPScriptTooLong);
}

CPSimpleScriptRunner::CPSimpleScriptRunner(void* owner, const CPDocLocation& location, CPScriptOrigin origin)
    : mOwner(owner), mLocation(location), mOrigin(origin)
{
}

CPSimpleScriptRunner::~CPSimpleScriptRunner() = default;

// ---- Variables

bool CPSimpleScriptRunner::FindEntry(const PString& name, SInt64 index, size_t& at) const
{
    const std::string_view key = name.Bytes();
    auto it = std::lower_bound(mVariables.begin(), mVariables.end(), std::make_pair(index, key),
                               [](const CPSimpleScriptVar& v, const std::pair<SInt64, std::string_view>& k) {
                                   if (v.index != k.first)
                                       return v.index < k.first;
                                   return v.name.Bytes() < k.second;
                               });
    at = size_t(it - mVariables.begin());
    return it != mVariables.end() && it->index == index && it->name.Bytes() == key;
}

SInt64 CPSimpleScriptRunner::HighestIndex(const PString& name) const
{
    auto it = mIndexes.find(name.ToStdString());
    if (it == mIndexes.end() || it->second.empty())
        return 0;
    return *it->second.rbegin();
}

bool CPSimpleScriptRunner::NameExists(const PString& name) const
{
    auto it = mIndexes.find(name.ToStdString());
    return it != mIndexes.end() && !it->second.empty();
}

void CPSimpleScriptRunner::EraseEntryAt(size_t at)
{
    auto it = mIndexes.find(mVariables[at].name.ToStdString());
    if (it != mIndexes.end()) {
        auto one = it->second.find(mVariables[at].index);
        if (one != it->second.end())
            it->second.erase(one);
        if (it->second.empty())
            mIndexes.erase(it);
    }
    mVariables.erase(mVariables.begin() + std::ptrdiff_t(at));
}

// NAME;I or NAME;I;J: true with the base name and the element number (at least 1), or
// with tail set for NAME;END (reading only).
bool CPSimpleScriptRunner::ResolveElement(ConstStr255Param name, bool reading, PString& base, SInt64& element,
                                          bool& tail)
{
    tail = false;
    const std::string_view text = View(name);
    const size_t first = text.find(';');
    if (first == std::string_view::npos)
        return false;
    base = Make(text.substr(0, first));
    std::string_view rest = text.substr(first + 1);
    std::string_view iText = rest, jText;
    bool hasJ = false;
    if (size_t second = rest.find(';'); second != std::string_view::npos) {
        iText = rest.substr(0, second);
        jText = rest.substr(second + 1);
        hasJ = true;
    }
    auto resolve = [this](std::string_view t) {
        PString key = Make(t), value;
        SInt64 run = 0;
        return GetVariable(key, run, value, 0) ? value : key;
    };
    SInt64 i = 0;
    const PString iKey = Make(iText);
    if (reading && SameIgnoringCase(iKey, "END")) {
        tail = true;
        return true;
    }
    if (reading && SameIgnoringCase(iKey, "LAST")) {
        i = HighestIndex(base);
    } else {
        const PString iValue = resolve(iText);
        if (!IsIndexText(iValue.Bytes()))
            return false;
        i = Number(iValue);
    }
    SInt64 j = 0;
    bool jGiven = false;
    if (hasJ) {
        const PString jValue = resolve(jText);
        if (IsIndexText(jValue.Bytes())) {
            j = Number(jValue);
            jGiven = true;
        }
    }
    element = reading ? i + j : i + (jGiven ? j - 1 : 0);
    return element >= 1;
}

bool CPSimpleScriptRunner::SetVariable(SInt64 run, ConstStr255Param name, ConstStr255Param value, SInt64 index)
{
    if (index == 0 && View(name).find(';') != std::string_view::npos) {
        PString base;
        SInt64 element = 0;
        bool tail = false;
        if (ResolveElement(name, false, base, element, tail))
            return SetVariable(run, base, value, element);
    }
    if (mTrace) {
        WriteTraceBytes("\rVAR: Name=", 11);
        WriteTraceBytes(name + 1, name[0]);
        WriteTraceBytes(", Value=", 8);
        WriteTraceBytes(value + 1, value[0]);
    }
    const PString key(name);
    size_t at = 0;
    if (FindEntry(key, index, at)) {
        mVariables[at].value = PString(value);
        return true;
    }
    CPSimpleScriptVar entry;
    entry.run = run;
    entry.name = key;
    entry.value = PString(value);
    entry.index = index;
    mVariables.insert(mVariables.begin() + std::ptrdiff_t(at), entry);
    mIndexes[key.ToStdString()].insert(index);
    return false;
}

bool CPSimpleScriptRunner::SetVariableFromHandle(SInt64 run, ConstStr255Param name, Handle handle, SInt32 chunkSize)
{
    if (!handle)
        return false;
    if (chunkSize < 1 || chunkSize > 255)
        chunkSize = 255;
    const UInt32 size = CPGetHandleSize(handle);
    if (size == 0) {
        SetVariable(run, name, PString(), 1);
        return true;
    }
    // Copied first: SetVariable may run a subclass that moves memory.
    const std::string bytes(reinterpret_cast<const char*>(*handle), size);
    SInt64 element = 1;
    for (size_t at = 0; at < bytes.size(); at += size_t(chunkSize), ++element)
        SetVariable(run, name, Make(std::string_view(bytes).substr(at, size_t(chunkSize))), element);
    return true;
}

bool CPSimpleScriptRunner::GetVariableCount(ConstStr255Param name, SInt64& count)
{
    count = HighestIndex(PString(name));
    return true;
}

bool CPSimpleScriptRunner::CopyVariableToArray(ConstStr255Param name, std::vector<SInt64>& indexes)
{
    indexes.clear();
    auto it = mIndexes.find(std::string(View(name)));
    if (it != mIndexes.end())
        indexes.assign(it->second.begin(), it->second.end());
    return !indexes.empty();
}

bool CPSimpleScriptRunner::ReadTail(const PString& name, SInt64& run, PString& value)
{
    const SInt64 k = HighestIndex(name);
    size_t at = 0;
    if (!FindEntry(name, k, at))
        return false;
    const CPSimpleScriptVar last = mVariables[at];
    const int length = last.value.GetLength();
    std::string prefix;
    size_t before = 0;
    if (k >= 2 && FindEntry(name, k - 1, before)) {
        const std::string_view previous = mVariables[before].value.Bytes();
        const int from = std::max(1, 255 - length);   // 1-based
        if (size_t(from) <= previous.size())
            prefix = std::string(previous.substr(size_t(from - 1)));
        if (prefix.size() + size_t(length) > 255)
            prefix.resize(size_t(255 - length));
    }
    run = last.run;
    value = Make(prefix + last.value.ToStdString());
    return true;
}

bool CPSimpleScriptRunner::GetVariable(ConstStr255Param name, SInt64& run, PString& value, SInt64 index)
{
    if (index == 0 && View(name).find(';') != std::string_view::npos) {
        PString base;
        SInt64 element = 0;
        bool tail = false;
        if (ResolveElement(name, true, base, element, tail))
            return tail ? ReadTail(base, run, value) : GetVariable(base, run, value, element);
    }
    const PString key(name);
    size_t at = 0;
    if (FindEntry(key, index, at)) {
        value = mVariables[at].value;
        run = mVariables[at].run;
        return true;
    }
    if (NameExists(key)) {
        value = PString();
        return true;
    }
    return false;
}

PString& CPSimpleScriptRunner::ExpandValue(ConstStr255Param raw, PString& out)
{
    const std::string_view text = View(raw);
    std::string result;
    size_t i = 0;
    // The text up to close, or up to and with a backslash (the byte after it skipped);
    // closed false when the value ends first.
    auto group = [&](char close, bool& closed) {
        std::string inner;
        closed = false;
        while (i < text.size()) {
            const char c = text[i++];
            if (c == close) {
                closed = true;
                break;
            }
            inner += c;
            if (c == '\\') {
                if (i < text.size())
                    ++i;
                closed = true;
                break;
            }
        }
        return inner;
    };
    while (i < text.size()) {
        const char c = text[i++];
        bool closed = false;
        if (c == '"') {
            std::string inner = group('"', closed);
            result += closed ? inner : '"' + inner;
        } else if (c == '<') {
            std::string inner = group('>', closed);
            PString value;
            SInt64 run = 0;
            if (closed && GetVariable(Make(inner), run, value, 0))
                result += value.ToStdString();
            else
                result += '<' + inner + (closed ? ">" : "");
        } else {
            result += c;
        }
    }
    out = Make(result);
    return out;
}

void CPSimpleScriptRunner::ExpandDelimited(PString& text, unsigned char open, unsigned char close)
{
    const std::string source = text.ToStdString();
    std::string result;
    size_t i = 0;
    while (i < source.size()) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        if (c != open) {
            result += char(c);
            ++i;
            continue;
        }
        const size_t end = source.find(char(close), i + 1);
        if (end == std::string::npos) {
            result += source.substr(i);
            break;
        }
        const std::string name = source.substr(i + 1, end - i - 1);
        PString value;
        SInt64 run = 0;
        if (GetVariable(Make(name), run, value, 0))
            result += value.ToStdString();
        else
            result += source.substr(i, end - i + 1);
        i = end + 1;
    }
    text = Make(result);
}

bool CPSimpleScriptRunner::GetBool(ConstStr255Param text)
{
    if (SameIgnoringCase(text, "NO") || SameIgnoringCase(text, "NON"))
        return false;
    if (SameIgnoringCase(text, "YES") || SameIgnoringCase(text, "OUI"))
        return true;
    PString expanded;
    ExpandValue(text, expanded);
    if (expanded.IsEmpty())
        return false;
    switch (expanded[1]) {
    case 'O': case 'T': case 'Y': case 'o': case 't': case 'y': case '1':
        return true;
    default:
        return false;
    }
}

// ---- Labels

bool CPSimpleScriptRunner::RegisterLabel(SInt64 run, ConstStr255Param name, SInt64 position)
{
    for (auto it = mLabels.rbegin(); it != mLabels.rend(); ++it) {
        if (it->run == run && it->stream == mCurrentStream && CPEqualStrings(it->name, name, false)) {
            it->position = position;
            return true;
        }
    }
    CPSimpleScriptLabel label;
    label.run = run;
    label.name = PString(name);
    label.position = position;
    label.stream = mCurrentStream;
    mLabels.push_back(label);
    return false;
}

bool CPSimpleScriptRunner::FindLabel(ConstStr255Param name, SInt64 run, SInt64& position) const
{
    for (auto it = mLabels.rbegin(); it != mLabels.rend(); ++it) {
        if (it->run == run && CPEqualStrings(it->name, name, false)) {
            position = it->position;
            return true;
        }
    }
    return false;
}

bool CPSimpleScriptRunner::JumpToLabel(SInt64 run, CPSimpleScriptReader& reader, ConstStr255Param label, bool end)
{
    if (CPLength(label) == 0)
        return end;
    // Only a label of the stream being read: a position of one stream means nothing in
    // another.
    for (auto it = mLabels.rbegin(); it != mLabels.rend(); ++it) {
        if (it->run == run && it->stream == mCurrentStream && CPEqualStrings(it->name, label, false)) {
            if (it->position >= 0 && reader.JumpTo(UInt32(it->position)))
                return false;
            return end;
        }
    }
    return end;
}

bool CPSimpleScriptRunner::ForgetRun(SInt64 run)
{
    mLabels.erase(std::remove_if(mLabels.begin(), mLabels.end(), [run](const auto& l) { return l.run == run; }),
                  mLabels.end());
    for (size_t at = mVariables.size(); at-- > 0;)
        if (mVariables[at].run == run)
            EraseEntryAt(at);
    return true;
}

bool CPSimpleScriptRunner::ClearLabelsAndVariables()
{
    mLabels.clear();
    mVariables.clear();
    mIndexes.clear();
    return true;
}

bool CPSimpleScriptRunner::GetFolder(ConstStr255Param name, CPFileSpec& out)
{
    const std::string_view n = View(name);
    if (n == "APPFOLDER")
        return CPGetBundleFolder(out);
    if (n == "CACHE")
        return CPGetCachesFolder(out);
    if (n == "DESKTOP")
        return CPGetDesktopFolder(out);
    if (n == "USER")
        return CPGetHomeFolder(out);
    if (n == "DOCUMENT" || n == "DOCUMENTS")
        return CPGetDocumentsFolder(out);
    return false;
}

void CPSimpleScriptRunner::WriteTrace(ConstStr255Param text)
{
    if (text)
        WriteTraceBytes(text + 1, text[0]);
}

void CPSimpleScriptRunner::WriteTraceBytes(const void* bytes, UInt32 count)
{
    if (mTrace && count)
        CPStreamWriteBytes(*mTrace, bytes, count);
}

// ---- Running

void CPSimpleScriptRunner::RunSource(CPDocSource& source)
{
    RunSourceAs(source, ++mRunCounter);
}

void CPSimpleScriptRunner::RunSourceAs(CPDocSource& source, SInt64 run)
{
    if (CPStream* stream = source.GetStream())
        Run(*stream, run);
}

void CPSimpleScriptRunner::RunNamedSource(ConstStr255Param name)
{
    CPDocSource source;
    source.Open(mLocation, name);
    try {
        RunSource(source);
    } catch (...) {
        source.Close();
        throw;
    }
    source.Close();
}

void CPSimpleScriptRunner::RunFile(const CPFileSpec& spec)
{
    CPDocSource source;
    source.OpenFile(spec);
    try {
        RunSource(source);
    } catch (...) {
        source.Close();
        throw;
    }
    source.Close();
}

void CPSimpleScriptRunner::Run(CPStream& stream, SInt64 run)
{
    if (mDepth == 0) {
        mCommands = 0;
        mRunning = {};
        mLastReading = CPGetServices().Now();
    }
    RunScope scope(mDepth, mCurrentStream, ++mStreamSerial);
    // Read from a copy in memory: a file would be asked its length and position at
    // every read.
    stream.SetPosition(0, kCPFromStart);
    CPHandleStream memory(CPStreamReadAllToHandle(stream), true);
    CPSimpleScriptReader reader(this, &memory);
    auto drop = [](const PString&, const PString&, const PString&) {};

    PString word;
    bool parameters = false;
    bool end = false;
    while (!end) {
        end = reader.ReadCommand(word, parameters);
        if (word.IsEmpty() && !parameters)
            continue;
        if (Is(word, "LABEL"))
            end = DoLabel(run, reader, parameters);
        else if (Is(word, "REM"))
            end = parameters ? reader.SkipLine() : end;
        else if (parameters)
            end = ReadParameters(reader, parameters, drop);
    }

    memory.SetPosition(0, kCPFromStart);
    reader.SetTraceStream(mTrace);
    end = false;
    while (!end) {
        end = reader.ReadCommand(word, parameters);
        if (word.IsEmpty() && !parameters)
            continue;
        if (++mCommands > kCPScriptMaxCommands)
            throw CPException(kCPScriptStringsList, kCPScriptTooManyCommands);
        if (mCommands % kCPScriptClockEvery == 0)
            CheckRunningTime();
        if (DoExtraCommand(run, reader, word, parameters, end)) {
            CommandWaited();
            continue;
        }
        // The commands that wait for the user or the program.
        struct Waited {
            CPSimpleScriptRunner* runner;
            ~Waited()
            {
                if (runner)
                    runner->CommandWaited();
            }
        } waited{Is(word, "WAIT") || Is(word, "ALERT") || Is(word, "CONFIRM") || Is(word, "YESORNOT") ||
                         Is(word, "ASK") || Is(word, "CALLBACK")
                     ? this
                     : nullptr};
        if (Is(word, "SCRIPT"))
            end = DoScriptHeader(run, reader, parameters);
        else if (Is(word, "BEEP"))
            CPBeep();
        else if (Is(word, "BREAK")) {
            if (DebuggerAttached())
                std::raise(SIGTRAP);
        } else if (Is(word, "REM"))
            end = parameters ? reader.SkipLine() : end;
        else if (Is(word, "INCLUDE"))
            end = DoInclude(run, reader, parameters);
        else if (Is(word, "DO"))
            end = DoScript(run, reader, parameters);
        else if (Is(word, "SET"))
            end = DoSet(run, reader, parameters);
        else if (Is(word, "WAIT"))
            end = DoWait(run, reader, parameters);
        else if (Is(word, "ALERT"))
            end = DoAlert(run, reader, parameters);
        else if (Is(word, "CONFIRM"))
            end = DoConfirm(run, reader, parameters);
        else if (Is(word, "YESORNOT"))
            end = DoYesOrNot(run, reader, parameters);
        else if (Is(word, "ASK"))
            end = DoAsk(run, reader, parameters);
        else if (Is(word, "GOTO"))
            end = DoGoto(run, reader, parameters);
        else if (Is(word, "CALLBACK"))
            end = DoCallback(run, reader, parameters);
        else if (parameters)
            end = ReadParameters(reader, parameters, drop);
    }
}

bool CPSimpleScriptRunner::DoExtraCommand(SInt64, CPSimpleScriptReader&, const PString&, bool, bool&)
{
    return false;
}

// ---- Built-in commands

bool CPSimpleScriptRunner::DoScriptHeader(SInt64, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString version;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "VERS"))
            version = value;
    });
    if (!version.IsEmpty())
        return !Is(version, "1.0");
    return end;
}

bool CPSimpleScriptRunner::RunNested(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow, bool include)
{
    PString file;
    std::vector<std::pair<PString, PString>> folders;
    const char* fileKey = include ? "FILE" : "SCRIPT";
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString& raw, const PString& value) {
        if (Is(name, "FOLDER"))
            folders.emplace_back(raw, value);
        else if (Is(name, fileKey))
            file = value;
    });
    if (file.IsEmpty())
        return end;

    const bool web = mOrigin == CPScriptOrigin::Web;
    CPDocLocation location = mLocation;
    for (const auto& [raw, value] : folders) {
        CPFileSpec folder;
        if (!web && GetFolder(raw, folder)) {
            location = CPDocLocation(folder);
            continue;
        }
        // A web script stays inside its own location: what would leave it is missing.
        if (web && !IsPlainComponent(value.Bytes()))
            throw CPException(fnfErr);
        location = CPDocLocation(location, value);
    }
    if (web && !IsPlainComponent(file.Bytes()))
        throw CPException(fnfErr);
    if (mDepth > kCPScriptMaxNesting)
        throw CPException(kCPScriptStringsList, kCPScriptTooDeep);

    CPDocSource source;
    if (web && location.GetKind() == kCPDocLocationFolder) {
        // Names alone do not tell where a link leads: the file is opened by its real path,
        // and only when that lies inside the script's own folder.
        CPFileSpec spec;
        try {
            if (mLocation.GetKind() != kCPDocLocationFolder || !CPMakeFileSpec(location.GetFolder(), file, spec))
                throw CPException(fnfErr);
        } catch (const CPException&) {
            throw CPException(fnfErr);
        }
        const std::string real = CPRealPathInside(mLocation.GetFolder(), spec);
        if (real.empty())
            throw CPException(fnfErr);
        source.OpenFile(CPFileSpecFromString(real));
    } else {
        source.Open(location, file);
    }
    try {
        if (CPStream* stream = source.GetStream())
            Run(*stream, include ? run : ++mRunCounter);
    } catch (...) {
        source.Close();
        throw;
    }
    source.Close();
    return end;
}

bool CPSimpleScriptRunner::DoInclude(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    return RunNested(run, reader, parametersFollow, true);
}

bool CPSimpleScriptRunner::DoScript(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    return RunNested(run, reader, parametersFollow, false);
}

bool CPSimpleScriptRunner::DoSet(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString name, value, index, from, to, offsetL, offsetR, shorten, length, as, increment, decrement;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString&, const PString& v) {
        if (Is(key, "NAME"))
            name = v;
        else if (SameIgnoringCase(key, "VALUE"))
            value = v;
        else if (SameIgnoringCase(key, "INDEX"))
            index = v;
        else if (SameIgnoringCase(key, "FROM"))
            from = v;
        else if (SameIgnoringCase(key, "TO"))
            to = v;
        else if (SameIgnoringCase(key, "OFFSETL") || SameIgnoringCase(key, "OFFSET"))
            offsetL = v;
        else if (SameIgnoringCase(key, "OFFSETR"))
            offsetR = v;
        else if (SameIgnoringCase(key, "SHORTEN"))
            shorten = v;
        else if (SameIgnoringCase(key, "LENGTH"))
            length = v;
        else if (SameIgnoringCase(key, "AS"))
            as = v;
        else if (SameIgnoringCase(key, "INCREMENT"))
            increment = v;
        else if (SameIgnoringCase(key, "DECREMENT"))
            decrement = v;
    });

    std::string text = value.ToStdString();
    if (!from.IsEmpty()) {
        if (size_t at = text.find(from.Bytes()); at != std::string::npos)
            text.erase(0, at);
    }
    if (!to.IsEmpty()) {
        if (size_t at = text.find(to.Bytes()); at != std::string::npos)
            text.resize(at + to.GetLength());
    }
    const SInt64 left = Number(offsetL), right = Number(offsetR);
    if (left >= 1 || right >= 1) {
        const SInt64 first = std::max<SInt64>(1, left);
        const SInt64 last = SInt64(text.size()) - std::max<SInt64>(1, right) + 1;
        text = first > last ? std::string() : text.substr(size_t(first - 1), size_t(last - first + 1));
    }
    if (!length.IsEmpty()) {
        const SInt64 n = Number(length);
        text = n <= 0 ? std::string() : text.substr(0, size_t(std::min<SInt64>(n, SInt64(text.size()))));
    }
    if (!shorten.IsEmpty()) {
        const SInt64 n = Number(shorten);
        if (n >= SInt64(text.size()))
            text.clear();
        else if (n > 0)
            text.resize(text.size() - size_t(n));
    }
    if (!as.IsEmpty()) {
        const bool number = SameIgnoringCase(as, "NUMBER");
        const bool date = SameIgnoringCase(as, "DATE");
        if (number || date) {
            std::string kept;
            for (char c : text) {
                const bool digit = c >= '0' && c <= '9';
                if (digit || (number && (c == ',' || c == '-' || c == '.')) || (date && c == '/'))
                    kept += c;
            }
            text = kept;
        }
    }
    if (!increment.IsEmpty())
        text = std::to_string(Number(Make(text)) + Number(increment));
    if (!decrement.IsEmpty())
        text = std::to_string(Number(Make(text)) - Number(decrement));
    if (!name.IsEmpty())
        SetVariable(run, name, Make(text), Number(index));
    return end;
}

bool CPSimpleScriptRunner::DoWait(SInt64, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString time;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "TIME"))
            time = value;
    });
    const SInt64 seconds = std::min<SInt64>(Number(time), 600);
    if (seconds > 0)
        CPGetServices().WaitSeconds(double(seconds));
    return end;
}

bool CPSimpleScriptRunner::DoAlert(SInt64, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString message;
    bool given = false;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "MESSAGE")) {
            message = value;
            given = true;
        }
    });
    if (given)
        CPAlert(message);
    return end;
}

bool CPSimpleScriptRunner::DoConfirm(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString message, ok, cancel;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "MESSAGE"))
            message = value;
        else if (Is(name, "OK"))
            ok = value;
        else if (Is(name, "CANCEL"))
            cancel = value;
    });
    if (message.IsEmpty())
        return end;
    return JumpToLabel(run, reader, CPConfirm(message) ? ok : cancel, end);
}

bool CPSimpleScriptRunner::DoYesOrNot(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString message, ok, cancel;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "MESSAGE"))
            message = value;
        else if (Is(name, "OK"))
            ok = value;
        else if (Is(name, "CANCEL"))
            cancel = value;
    });
    if (message.IsEmpty())
        return end;
    return JumpToLabel(run, reader, CPAskYesNo(message) ? ok : cancel, end);
}

bool CPSimpleScriptRunner::DoAsk(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString message, variable, text, ok, cancel;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "MESSAGE"))
            message = value;
        else if (Is(name, "VAR"))
            variable = value;
        else if (Is(name, "DEFAULT"))
            text = value;
        else if (Is(name, "OK"))
            ok = value;
        else if (Is(name, "CANCEL"))
            cancel = value;
    });
    if (message.IsEmpty())
        return end;
    if (!CPAskText(message, text))
        return JumpToLabel(run, reader, cancel, end);
    if (!variable.IsEmpty())
        SetVariable(run, variable, text, 0);
    return JumpToLabel(run, reader, ok, end);
}

bool CPSimpleScriptRunner::DoLabel(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString label;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "NAME"))
            label = value;
    });
    if (!label.IsEmpty())
        RegisterLabel(run, label, SInt64(reader.GetLineStart()));
    return end;
}

bool CPSimpleScriptRunner::DoGoto(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString target, otherwise, test, first, second;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (Is(name, "LABEL") || Is(name, "TRUE"))
            target = value;
        else if (Is(name, "FALSE"))
            otherwise = value;
        else if (Is(name, "TEST"))
            test = value;
        else if (Is(name, "VALUE1"))
            first = value;
        else if (Is(name, "VALUE2"))
            second = value;
    });
    if (test.IsEmpty())
        return JumpToLabel(run, reader, target, end);

    auto contains = [&] { return second.IsEmpty() || CPFindString(first, second, false) > 0; };
    const SInt64 a = Number(first), b = Number(second);
    bool holds;
    if (Is(test, "NOTEQUAL"))
        holds = !CPEqualStrings(first, second, false);
    else if (Is(test, "BEGINSWITH"))
        holds = CPStringBeginsWith(first, second, false);
    else if (Is(test, "DOESNTBEGINWITH"))
        holds = !CPStringBeginsWith(first, second, false);
    else if (Is(test, "ENDSWITH"))
        holds = CPStringEndsWith(first, second, false);
    else if (Is(test, "DOESNTENDWITH"))
        holds = !CPStringEndsWith(first, second, false);
    else if (Is(test, "CONTAINS"))
        holds = contains();
    else if (Is(test, "DOESNTCONTAIN"))
        holds = !contains();
    else if (Is(test, "INF"))
        holds = a < b;
    else if (Is(test, "INFEQUAL"))
        holds = a <= b;
    else if (Is(test, "SUP"))
        holds = a > b;
    else if (Is(test, "SUPEQUAL"))
        holds = a >= b;
    else
        holds = CPEqualStrings(first, second, false);

    if (holds)
        return JumpToLabel(run, reader, target, end);
    if (!otherwise.IsEmpty())
        return JumpToLabel(run, reader, otherwise, end);
    return end;
}

bool CPSimpleScriptRunner::DoCallback(SInt64, CPSimpleScriptReader& reader, bool parametersFollow)
{
    std::vector<CPSimpleScriptCallBackParam> params;
    ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
        if (!name.IsEmpty())
            params.push_back({name, value});
    });
    return HandleCallback(params);
}

bool CPSimpleScriptRunner::HandleCallback(const std::vector<CPSimpleScriptCallBackParam>&)
{
    return true;
}
