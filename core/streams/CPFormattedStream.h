// CPFormattedStream: fields and lines of delimited text over another stream, and the
// one field reader that the tab-separated and CSV streams share.
//
// A formatted stream does not own the stream it reads and writes (it must outlive
// it); its byte operations go to that stream unchanged.
#pragma once

#include "core/streams/CPStream.h"

class PString;

// Reader modes of CPStreamReadDelimitedField.
constexpr SInt16 kCPTabDelimited = 1;   // separator, CR or LF end a field; quotes are text
constexpr SInt16 kCPQuotedValues = 2;   // the same, with "..." quoting and "" for a quote

constexpr unsigned char kCPTab = 9;
constexpr unsigned char kCPLineFeed = 10;
constexpr unsigned char kCPReturn = 13;
constexpr unsigned char kCPQuote = 34;

// The bytes that end a line: CR, LF, or the pair CR LF (which the field reader takes as
// one CR).
constexpr bool CPIsLineEnd(unsigned char c) { return c == kCPReturn || c == kCPLineFeed; }

// Reads one field (at most 255 characters, the rest of a longer field is skipped) from
// the current position. terminator is the byte that ended the field (the separator, CR
// or LF; 0 when none did); a CR LF pair counts as one CR. endOfStream is true when the
// stream ended at or before the field. A separator of 0 is TAB in mode 1, ';' in mode 2.
void CPStreamReadDelimitedField(CPStream& stream, StringPtr field, unsigned char& terminator,
                                bool& endOfStream, SInt16 mode, unsigned char separator = 0);
void CPStreamReadDelimitedFieldToPString(CPStream& stream, PString& field, unsigned char& terminator,
                                         bool& endOfStream, SInt16 mode, unsigned char separator = 0);

class CPFormattedStream : public CPStream {
public:
    explicit CPFormattedStream(CPStream& stream) : mStream(&stream) {}

    void SetPosition(SInt32 offset, UInt8 mode) override { mStream->SetPosition(offset, mode); }
    UInt32 GetPosition() const override { return mStream->GetPosition(); }
    void SetLength(UInt32 length) override { mStream->SetLength(length); }
    UInt32 GetLength() const override { return mStream->GetLength(); }
    UInt32 Write(const void* source, UInt32& count) override { return mStream->Write(source, count); }
    UInt32 Read(void* destination, UInt32& count) override { return mStream->Read(destination, count); }

    // Lines counted from the start: CR, LF or CR LF goes on to a next line. An empty
    // stream has 1 line; a final line end adds none. Past 65,535 lines the answer stays
    // 65,535: a reader of every line walks with NextLine (or CountAllLines).
    virtual UInt16 CountLines(bool restorePosition);
    UInt32 CountAllLines(bool restorePosition);
    // Goes to the start of line n (1-based); false when the text has fewer lines.
    virtual bool GoToLine(UInt16 n);
    // Reads to the end of the current line; true when a next line follows it (false
    // when the text ended on the way or right after the line's end).
    bool NextLine();
    // Fields from the current position to the end of its line.
    virtual UInt16 CountFieldsInLine(bool restorePosition, bool& endOfStream);
    // Reads n - 1 fields; false when a line or the stream ends on the way.
    virtual bool SkipFields(UInt16 n);
    virtual void WriteField(ConstStr255Param text, bool endOfLine) = 0;
    // One field; endOfLine when a line end or the end of the stream ended it. Returns
    // endOfStream.
    virtual bool ReadField(StringPtr field, bool& endOfLine);

    // The text cut to width, or padded to width with the padding character (after the
    // text when padRight, before it otherwise; never beyond 255), then WriteField.
    void WritePaddedField(ConstStr255Param text, bool endOfLine, SInt16 width, bool padRight,
                          unsigned char padding);

    CPStream& GetStream() const { return *mStream; }

protected:
    // One field in this stream's reader mode with its separator.
    virtual void ReadDelimited(StringPtr field, unsigned char& terminator, bool& endOfStream) = 0;
    virtual unsigned char FieldSeparator() const = 0;

private:
    CPStream* mStream;
};
