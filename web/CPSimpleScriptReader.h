// CPSimpleScriptReader: cuts a script stream into command words and NAME=VALUE
// parameters, expanding quoted texts and <name> references through its runner. Every
// read takes at most 255 bytes from the stream position; the bytes are Mac Roman and are
// never converted.
#pragma once

#include "core/streams/CPStream.h"
#include "core/text/PString.h"

class CPSimpleScriptRunner;

class CPSimpleScriptReader {
public:
    CPSimpleScriptReader(CPSimpleScriptRunner* runner, CPStream* stream);
    virtual ~CPSimpleScriptReader();
    CPSimpleScriptReader(const CPSimpleScriptReader&) = delete;
    CPSimpleScriptReader& operator=(const CPSimpleScriptReader&) = delete;

    // The word up to the first tab, CR or LF; parametersFollow when that was a tab.
    // True when the stream position has reached its length.
    virtual bool ReadCommand(PString& word, bool& parametersFollow);
    // One parameter up to a comma, tab, CR or LF outside quotes and references;
    // moreFollow for a comma or a tab. True at the end of the stream.
    virtual bool ReadParameter(PString& name, PString& rawValue, PString& value, bool& moreFollow);
    // Where the last ReadCommand began.
    virtual UInt32 GetLineStart() const { return mLineStart; }
    // True when the stream then stands at position.
    virtual bool JumpTo(UInt32 position);
    virtual void WriteTrace(ConstStr255Param text);

    // Skips the raw bytes up to and past the next CR or LF (comment lines); true at the
    // end of the stream.
    bool SkipLine();

    void SetTraceStream(CPStream* trace) { mTrace = trace; }
    CPStream* GetTraceStream() const { return mTrace; }
    CPStream* GetStream() const { return mStream; }
    CPSimpleScriptRunner* GetRunner() const { return mRunner; }

private:
    UInt32 ReadChunk(unsigned char* buffer, UInt32& position);
    void WriteTraceBytes(const void* bytes, UInt32 count);

    CPSimpleScriptRunner* mRunner;
    CPStream* mStream;
    UInt32 mLineStart = 0;
    CPStream* mTrace = nullptr;
};
