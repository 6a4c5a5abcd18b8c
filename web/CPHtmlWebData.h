// CPHtmlWebData: the text of one item of a parsed page (a table cell, most often): the
// stretch of HTML from the item's tag to the next item, cut into runs at the inline tags
// (bold, italic, font, span, list item, frame), read whole or run by run, with or
// without its tags. The page must outlive the reader.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/streams/CPStream.h"
#include "core/CPTypes.h"
#include "core/text/PString.h"

class CPHtmlWebPage;

enum : UInt8 {
    kCPHtmlRunSpan = 1,
    kCPHtmlRunFont = 2,
    kCPHtmlRunBold = 3,
    kCPHtmlRunItalic = 4,
    kCPHtmlRunList = 5,
    kCPHtmlRunFrame = 6,
};

struct CPHtmlDataItem {
    UInt8 kind = 0;
    SInt32 level = 0;
    UInt32 position = 0;   // just after the run tag's '>'
    PString text1;         // Font: face; Frame: name
    PString text2;         // Font: color; Frame: src
};

class CPHtmlWebData {
public:
    // The stretch runs to the item at endIndex, or to the next item when endIndex is 0,
    // or to the end of the HTML.
    CPHtmlWebData(CPHtmlWebPage* page, SInt32 itemIndex, SInt32 endIndex);
    virtual ~CPHtmlWebData();

    // False without HTML; else reads the runs and cuts the stretch at the cell's own
    // closing tag when the inline tags before it are balanced.
    virtual bool Parse();
    virtual SInt32 GetRunCount() const { return SInt32(mRuns.size()); }
    // 1-based; a bad index throws CPException 7.
    virtual void GetRun(SInt32 index, CPHtmlDataItem& out) const;
    virtual void ResetCurrentRun() { mCurrent = 1; }
    virtual void SetCurrentRun(SInt32 index) { mCurrent = index; }
    virtual bool FindRun(UInt8 kind, SInt16 occurrence, SInt16 scope);
    virtual SInt32 GetCurrentRun() const { return mCurrent; }
    virtual void WriteRuns(CPStream& stream) const;
    virtual void SaveRuns(const CPFileSpec& file) const;

    // The whole stretch (runIndex below 1) or one run, cut at 255 characters; with
    // keepTags false every '<' to the next '>' is dropped.
    void GetRunText(SInt32 runIndex, PString& out, bool keepTags) const;
    // The same bytes whole, in a new handle the caller owns; '<' and '>' never copied.
    Handle GetRunTextHandle(SInt32 runIndex, bool keepTags) const;

    UInt32 GetStart() const { return mStart; }
    UInt32 GetLength() const { return mLength; }

private:
    // The bytes of the stretch or of one run.
    void Span(SInt32 runIndex, UInt32& from, UInt32& to) const;
    const unsigned char* Bytes() const;

    CPHtmlWebPage* mPage;
    SInt32 mItem;
    UInt32 mStart = 0;
    UInt32 mLength = 0;
    std::vector<CPHtmlDataItem> mRuns;
    SInt32 mCurrent = 0;
};
