// CPHtmlWebPage: one fetched page, its address, the header fields of the request that
// fetched it, its HTML bytes as received, and the flat list of items a single forward
// scan draws from them (frames, forms and their inputs, tables and cells, links,
// images), nested through a level in each item. A current index walks the tree.
//
// The scan never fails and never reads past its text: malformed HTML only gives
// another tree.
#pragma once

#include <string_view>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/streams/CPStream.h"
#include "core/CPTypes.h"
#include "core/text/PString.h"

class CPHtmlWebSession;

enum : UInt8 {
    kCPHtmlNone = 0,
    kCPHtmlPage = 1,
    kCPHtmlFrameSet = 2,
    kCPHtmlFrame = 3,
    kCPHtmlForm = 4,
    kCPHtmlTable = 5,
    kCPHtmlHeader = 6,
    kCPHtmlRow = 7,
    kCPHtmlData = 8,
    kCPHtmlLink = 10,
    kCPHtmlImage = 11,
    kCPHtmlInput = 12,
    kCPHtmlSelect = 13,
    kCPHtmlOption = 14,
};

// Search scopes and comparisons.
enum : SInt16 { kCPHtmlFollowing = 0, kCPHtmlSiblings = 1, kCPHtmlChildren = 2, kCPHtmlDescendants = 3 };
enum : SInt16 { kCPHtmlEqual = 1, kCPHtmlNotEqual = 2, kCPHtmlBeginsWith = 3, kCPHtmlContains = 4 };

// A name/value pair: the header fields of a request.
struct CPHtmlPageProp {
    PString name;
    PString value;
};

// One attribute of a tag.
struct CPHtmlItemOption {
    PString name;
    PString value;
};

struct CPHtmlParserItem {
    UInt8 kind = kCPHtmlNone;
    SInt32 level = 0;
    UInt32 position = 0;   // just after the '>' of the item's tag
    // Frame: name, src. Form: name, action, method, target. Link: href, target, onclick.
    // Image: src, alt. Input: name, type, value, checked. Select: name. Option: text,
    // value, selected. A flag is one character when set, empty when clear.
    PString text1, text2, text3, text4;

    // Frame, Form, Input, Select, Option: text1; Image: its alt.
    void GetName(PString& out) const;
    // which 0: a Link's href (then '#' and its target), an Image's src, an Input's
    // value, an Option's value or else its text; which 1: a Link's onclick.
    void GetText(PString& out, SInt16 which = 0) const;
    void Clear();
};

// Scans the HTML into items (emptied first).
void CPParseHtmlItems(const unsigned char* text, UInt32 length, std::vector<CPHtmlParserItem>& items);
// The name/value pairs of a tag's attribute text, in order.
void CPParseHtmlAttributes(std::string_view text, std::vector<CPHtmlItemOption>& out);
// The first pair of that name (case and accents ignored); unquote takes off one pair of
// surrounding double or single quotes. False, value untouched, when there is none.
bool CPGetHtmlAttribute(const std::vector<CPHtmlItemOption>& attributes, ConstStr255Param name, PString& value,
                        bool unquote);
bool CPHasHtmlAttribute(const std::vector<CPHtmlItemOption>& attributes, ConstStr255Param name);

class CPHtmlWebPage {
public:
    CPHtmlWebPage();
    CPHtmlWebPage(CPHtmlWebSession* session, ConstStr255Param address, Handle html);
    explicit CPHtmlWebPage(const CPFileSpec& file);
    explicit CPHtmlWebPage(Handle html);   // adopted
    virtual ~CPHtmlWebPage();
    CPHtmlWebPage(const CPHtmlWebPage&) = delete;
    CPHtmlWebPage& operator=(const CPHtmlWebPage&) = delete;

    virtual void GetURL(PString& out) const;
    // The address up to and with its last '/'; empty without one.
    virtual void GetBaseURL(PString& out) const;
    virtual void GetProperties(std::vector<CPHtmlPageProp>& out) const;
    // Adopts the handle and takes the session's header fields; the items stay.
    virtual void SetContent(CPHtmlWebSession* session, ConstStr255Param address, Handle html);
    virtual void LoadFile(const CPFileSpec& file);
    // The first 255 bytes of the HTML.
    virtual void GetText(PString& out) const;
    // False without HTML; else the items are drawn again.
    virtual bool Parse();
    virtual SInt32 GetItemCount() const;
    // 1-based; a bad index throws CPException 7.
    virtual void GetItem(SInt32 index, CPHtmlParserItem& out) const;
    virtual bool MatchItem(SInt32 index, const CPHtmlParserItem& item, SInt16 comparison, ConstStr255Param text,
                           bool byName) const;
    virtual void ResetCurrentIndex() { mCurrent = 1; }
    virtual void SetCurrentIndex(SInt32 index) { mCurrent = index; }
    virtual bool FindItem(UInt8 kind, SInt16 occurrence, SInt16 scope);
    virtual bool FindMatchingItem(UInt8 kind, SInt16 comparison, ConstStr255Param text, bool byName, SInt16 scope);
    virtual SInt32 GetCurrentIndex() const { return mCurrent; }
    virtual void SaveText(const CPFileSpec& file) const;
    // A 32-bit count in the machine's order, then the bytes.
    virtual void WriteText(CPStream& stream) const;
    virtual void WriteProperties(CPStream& stream) const;
    virtual void SaveProperties(const CPFileSpec& file) const;
    virtual void WriteItems(CPStream& stream) const;
    virtual void SaveItems(const CPFileSpec& file) const;
    virtual bool HasSameContent(const CPHtmlWebPage& other) const;

    // The text of a Header or Data cell without its tags, as matching reads it.
    PString CellText(SInt32 index) const;
    Handle GetHTML() const { return mHTML; }
    UInt32 GetHTMLSize() const;
    const std::vector<CPHtmlParserItem>& GetItems() const { return mItems; }
    std::vector<CPHtmlPageProp>& Properties() { return mProperties; }

private:
    template <class Accept>
    bool Search(UInt8 kind, SInt16 scope, Accept&& accept);
    void DisposeHTML();

    PString mAddress;
    std::vector<CPHtmlPageProp> mProperties;
    std::vector<CPHtmlParserItem> mItems;
    SInt32 mCurrent = 1;
    Handle mHTML = nullptr;
};
