// ZEBOFXReader: bank and credit-card statements in the Open Financial Exchange format,
// SGML (leaf elements without closing tags) or XML, one tag a line or all on one line.
// The reader does not build a tree: it scans lines of the tab reader for tags, each
// search bounded by a stop tag, and takes the text after a tag as its value. Tags are
// compared without regard to case.
//
// A file whose first "<OFX>" line goes on with more tags, or whose "<OFX>" lies past the
// 255 bytes of its first line (found in the first 64 KiB), is read from a copy in memory
// with a line end put before every '<'.
#pragma once

#include <memory>

#include "core/CPDate.h"
#include "core/CPTypes.h"

class CPFormattedStream;
class CPHandleStream;
class CPTabCrStream;

enum : SInt16 {
    kOFXBankStatement = 1,
    kOFXCardStatement = 2,
};

struct OFXStatementHeader {
    Str255 accountId = {};     // at most 127 characters
    Str255 accountType = {};   // bank statements only
};

struct OFXRecord {
    CPDate date = 0;
    Str255 name = {};
    double amount = 0;
    Str255 number = {};
    Str255 memo = {};
};

class ZEBOFXReader {
public:
    explicit ZEBOFXReader(CPFormattedStream& stream);
    ~ZEBOFXReader();
    ZEBOFXReader(const ZEBOFXReader&) = delete;
    ZEBOFXReader& operator=(const ZEBOFXReader&) = delete;

    // Whether the reader reads its copy in memory.
    bool ReadsCopy() const { return mCopy != nullptr; }
    SInt16 GetVersion() const { return mVersion; }

    bool FindMessageSet(SInt16& outKind);
    bool ReadStatementHeader(SInt16 kind, OFXStatementHeader& out);
    bool ReadLedgerBalance(double& ioBalance);
    bool FindStatementEnd(SInt16 kind);

    // Scanning primitives; tags are given with their brackets ("<NAME>").
    bool FindSection(const char* tag, const char* stop);
    bool ReadTag(StringPtr outTag, StringPtr outValue, const char* stop);
    bool ReadTagValue(const char* tag, const char* stop, StringPtr outValue, bool restore);
    bool ReadDateTag(const char* tag, const char* stop, CPDate& outDate, bool restore);
    bool ReadAmountTag(const char* tag, const char* stop, double& ioAmount, bool restore);

    void SetVersion(SInt16 version) { mVersion = version; }
    CPFormattedStream& Stream() { return *mStream; }

private:
    // The next line (one field, at most 255 bytes), cut after a '>' followed by '<'.
    // False at the end of the stream with nothing read.
    bool ReadLine(StringPtr line);

    CPFormattedStream* mStream;
    SInt16 mVersion = 0;
    bool mLastLineStopped = false;   // ReadTag met the stop tag or the end
    std::unique_ptr<CPHandleStream> mCopy;
    std::unique_ptr<CPTabCrStream> mCopyReader;
};

// Rewinds before and after; never throws. True when an "<OFX>" comes before "</OFX>".
bool ProbeOFX(CPFormattedStream& tab);
// The sign-on section (version 1 or 2) is there.
bool CheckOFXHeader(ZEBOFXReader& reader);
// The next transaction of the list; false at the list's end or at a transaction
// without its closing tag.
bool ReadOFXRecord(ZEBOFXReader& reader, OFXRecord& out);
