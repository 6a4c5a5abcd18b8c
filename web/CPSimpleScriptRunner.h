// CPSimpleScriptRunner: runs scripts of the line language read by CPSimpleScriptReader.
// It keeps the script variables (sorted by index, then name) and the labels of each run,
// opens scripts by name from its location, runs each script in a label pass and an
// execution pass, and hands every command word to DoExtraCommand (the subclasses' hook)
// before the built-in commands.
//
// A runner made for a script that came from the web keeps that script inside its own
// location: the folder keywords are plain names there and every FILE, SCRIPT and FOLDER
// name must be one plain component. Every top-level run stops after a million commands
// or a second of its own running, and nested INCLUDE and DO runs go at most 32 deep (a
// CPException reaches the caller). The running time is read on the services' clock every
// kCPScriptClockEvery commands; a stretch in which a command waited for the user, the
// network or the program (WAIT, the questions, CALLBACK, a subclass's command) does not
// count.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/files/CPDocLocation.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPStream.h"
#include "core/CPServices.h"
#include "core/CPTypes.h"
#include "core/text/PString.h"
#include "web/CPSimpleScriptReader.h"

class CPDocSource;

struct CPSimpleScriptLabel {
    SInt64 run = 0;
    PString name;
    SInt64 position = 0;   // start of the LABEL line
    UInt64 stream = 0;     // the run of Run that registered it (see CPSimpleScriptRunner)
};

struct CPSimpleScriptVar {
    SInt64 run = 0;        // the run that created it; 0 for the program's own
    PString name;
    PString value;
    SInt64 index = 0;      // 0 plain, 1 and above an element of an array
};

struct CPSimpleScriptCallBackParam {
    PString name;
    PString value;
};

// Where the text of the scripts a runner runs came from.
enum class CPScriptOrigin { Local, Web };

// String list of the interpreter's own messages.
constexpr SInt16 kCPScriptStringsList = 286;
constexpr SInt16 kCPScriptTooManyCommands = 1;
constexpr SInt16 kCPScriptTooDeep = 2;
constexpr SInt16 kCPScriptTooLong = 3;
constexpr UInt32 kCPScriptMaxCommands = 1000000;
// The running time of a top-level run, read on the services' clock every so many commands.
constexpr std::chrono::milliseconds kCPScriptMaxRunning{1000};
constexpr UInt32 kCPScriptClockEvery = 64;
constexpr int kCPScriptMaxNesting = 32;

class CPSimpleScriptRunner {
public:
    CPSimpleScriptRunner(void* owner, const CPDocLocation& location,
                         CPScriptOrigin origin = CPScriptOrigin::Local);
    virtual ~CPSimpleScriptRunner();
    CPSimpleScriptRunner(const CPSimpleScriptRunner&) = delete;
    CPSimpleScriptRunner& operator=(const CPSimpleScriptRunner&) = delete;

    virtual bool IsAvailable() { return true; }
    // True when an existing entry was replaced. With index 0, NAME;I and NAME;I;J set an
    // element (I + J - 1 when J is given).
    virtual bool SetVariable(SInt64 run, ConstStr255Param name, ConstStr255Param value, SInt64 index);
    // The bytes cut in chunks (a size below 1 or above 255 counts as 255) stored as
    // elements 1, 2, ...; an empty handle sets element 1 to the empty text. False for null.
    virtual bool SetVariableFromHandle(SInt64 run, ConstStr255Param name, Handle handle, SInt32 chunkSize);
    // The highest index of the name (0 when none); always true.
    virtual bool GetVariableCount(ConstStr255Param name, SInt64& count);
    // The indexes of the name's entries in table order; true when there is one.
    virtual bool CopyVariableToArray(ConstStr255Param name, std::vector<SInt64>& indexes);
    // True when found. With index 0, NAME;I, NAME;I;J, NAME;LAST and NAME;END read
    // elements; a name held at another index only gives the empty text and true.
    virtual bool GetVariable(ConstStr255Param name, SInt64& run, PString& value, SInt64 index);
    // Quotes taken off, references replaced; a reference to no variable stays as written.
    virtual PString& ExpandValue(ConstStr255Param raw, PString& out);
    virtual bool GetBool(ConstStr255Param text);
    virtual void Run(CPStream& stream, SInt64 run);
    // The subclasses' commands: true when the word was handled (all of its parameters
    // read, end set to the end flag of the last read, or false after a jump).
    virtual bool DoExtraCommand(SInt64 run, CPSimpleScriptReader& reader, const PString& word,
                                bool parametersFollow, bool& end);

    // The built-in commands; each answers the new end flag.
    virtual bool DoScriptHeader(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoInclude(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoScript(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoSet(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoWait(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoAlert(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoConfirm(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoYesOrNot(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoAsk(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoLabel(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoGoto(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoCallback(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    // The CALLBACK pairs; the answer is the end flag (true stops the script).
    virtual bool HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params);

    virtual bool ForgetRun(SInt64 run);
    virtual bool ClearLabelsAndVariables();
    // "APPFOLDER", "CACHE", "DESKTOP", "USER", "DOCUMENT", "DOCUMENTS".
    virtual bool GetFolder(ConstStr255Param name, CPFileSpec& out);
    virtual void WriteTrace(ConstStr255Param text);

    // Each of the three raises the run counter and runs under the new number.
    void RunSource(CPDocSource& source);
    void RunNamedSource(ConstStr255Param name);
    void RunFile(const CPFileSpec& spec);
    void RunSourceAs(CPDocSource& source, SInt64 run);
    // A label of the run, found from the last one; true when one of that name was there
    // (in the same stream: the label pass of each Run has its own).
    bool RegisterLabel(SInt64 run, ConstStr255Param name, SInt64 position);
    bool FindLabel(ConstStr255Param name, SInt64 run, SInt64& position) const;
    // Every open-name-close group replaced by the variable's value; kept when no variable.
    void ExpandDelimited(PString& text, unsigned char open, unsigned char close);

    void SetTraceStream(CPStream* trace) { mTrace = trace; }
    CPStream* GetTraceStream() const { return mTrace; }

    void* GetOwner() const { return mOwner; }
    const CPDocLocation& GetLocation() const { return mLocation; }
    CPScriptOrigin GetOrigin() const { return mOrigin; }
    SInt64 GetRunCounter() const { return mRunCounter; }
    const std::vector<CPSimpleScriptVar>& GetVariables() const { return mVariables; }
    const std::vector<CPSimpleScriptLabel>& GetLabels() const { return mLabels; }

protected:
    // Reads every parameter of a command; the callback gets name, raw and expanded
    // values. Answers the end flag of the last read, false when none follow.
    template <class Callback>
    static bool ReadParameters(CPSimpleScriptReader& reader, bool parametersFollow, Callback&& callback);
    // Jumps to a label of this run registered in the reader's stream: false (go on from
    // there) when it did, else the end flag given.
    bool JumpToLabel(SInt64 run, CPSimpleScriptReader& reader, ConstStr255Param label, bool end);

private:
    bool RunNested(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow, bool include);
    bool ResolveElement(ConstStr255Param name, bool reading, PString& base, SInt64& element, bool& tail);
    bool FindEntry(const PString& name, SInt64 index, size_t& at) const;
    SInt64 HighestIndex(const PString& name) const;
    bool NameExists(const PString& name) const;
    bool ReadTail(const PString& name, SInt64& run, PString& value);
    void EraseEntryAt(size_t at);
    void WriteTraceBytes(const void* bytes, UInt32 count);

    void* mOwner;
    CPDocLocation mLocation;
    CPScriptOrigin mOrigin;
    SInt64 mRunCounter = 0;
    CPStream* mTrace = nullptr;
    std::vector<CPSimpleScriptLabel> mLabels;
    std::vector<CPSimpleScriptVar> mVariables;
    std::map<std::string, std::multiset<SInt64>> mIndexes;   // name -> its indexes

    // The stretch since the last reading added to the running time, which is checked.
    void CheckRunningTime();
    // A command waited: the stretch under way does not count.
    void CommandWaited() { mLastReading = CPGetServices().Now(); }

    int mDepth = 0;                 // Run calls under way
    UInt32 mCommands = 0;           // commands of the current top-level run
    std::chrono::system_clock::duration mRunning{};      // its running time so far
    std::chrono::system_clock::time_point mLastReading;   // of the clock, or the end of a wait
    UInt64 mStreamSerial = 0;       // one per call of Run
    UInt64 mCurrentStream = 0;
};

template <class Callback>
bool CPSimpleScriptRunner::ReadParameters(CPSimpleScriptReader& reader, bool parametersFollow, Callback&& callback)
{
    bool end = false;
    bool more = parametersFollow;
    PString name, raw, value;
    while (more) {
        end = reader.ReadParameter(name, raw, value, more);
        callback(name, raw, value);
        if (end)
            break;
    }
    return end;
}
