// Scripts held in memory for the interpreter's tests, and a runner that records its
// hook and callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/streams/CPHandleStream.h"
#include "core/streams/CPStream.h"
#include "web/CPSimpleScriptReader.h"
#include "web/CPSimpleScriptRunner.h"

// A script's bytes in a handle stream.
class MemoryScript {
public:
    explicit MemoryScript(const std::string& bytes)
    {
        if (!bytes.empty())
            CPStreamWriteBytes(mStream, bytes.data(), UInt32(bytes.size()));
        mStream.SetPosition(0, kCPFromStart);
    }
    CPHandleStream& Stream() { return mStream; }

private:
    CPHandleStream mStream;
};

// The bytes written to a trace stream.
inline std::string StreamBytes(CPHandleStream& stream)
{
    std::string out(stream.GetLength(), '\0');
    const UInt32 keep = stream.GetPosition();
    stream.SetPosition(0, kCPFromStart);
    if (!out.empty())
        CPStreamReadBytes(stream, out.data(), UInt32(out.size()));
    stream.SetPosition(SInt32(keep), kCPFromStart);
    return out;
}

class RecordingRunner : public CPSimpleScriptRunner {
public:
    explicit RecordingRunner(const CPDocLocation& location = CPDocLocation(),
                             CPScriptOrigin origin = CPScriptOrigin::Local)
        : CPSimpleScriptRunner(nullptr, location, origin)
    {
    }

    // Runs the bytes as one script under a new run number.
    void RunText(const std::string& bytes)
    {
        MemoryScript script(bytes);
        Run(script.Stream(), ++runs);
    }

    // The value of a variable, or "(none)".
    std::string Get(const std::string& name, SInt64 index = 0)
    {
        SInt64 run = 0;
        PString value;
        if (!GetVariable(PString(name.c_str()), run, value, index))
            return "(none)";
        return value.ToStdString();
    }
    void Put(const std::string& name, const std::string& value, SInt64 index = 0)
    {
        SetVariable(0, PString(name.c_str()), PString(value.c_str()), index);
    }

    // "HOOK" lines: their parameters as name=value, the command handled here.
    bool DoExtraCommand(SInt64 run, CPSimpleScriptReader& reader, const PString& word, bool parametersFollow,
                        bool& end) override
    {
        words.push_back(word.ToStdString());
        if (word.Bytes() != hookWord)
            return CPSimpleScriptRunner::DoExtraCommand(run, reader, word, parametersFollow, end);
        std::string line;
        end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString&, const PString& value) {
            line += name.ToStdString() + "=" + value.ToStdString() + ";";
        });
        hooked.push_back(line);
        return true;
    }

    bool HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params) override
    {
        std::vector<std::pair<std::string, std::string>> one;
        for (const auto& p : params)
            one.emplace_back(p.name.ToStdString(), p.value.ToStdString());
        callbacks.push_back(one);
        return callbackStops;
    }

    SInt64 runs = 1000;   // apart from the run counter that DO raises
    std::string hookWord = "HOOK";
    std::vector<std::string> words;     // every word the hook saw
    std::vector<std::string> hooked;
    std::vector<std::vector<std::pair<std::string, std::string>>> callbacks;
    bool callbackStops = false;
};
