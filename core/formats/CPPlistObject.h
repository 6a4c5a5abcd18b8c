// CPPlistObject: the program's own property-list objects (texts, integers, reals,
// booleans, dates, data, dictionaries and arrays) with their XML file form.
//
// Containers are shared and changed in place; a dictionary keeps its keys in the order
// they were first set. Texts are UTF-8. A date is an instant in seconds since
// 1 January 1970 UTC.
//
// The file form is the standard XML property list (version 1.0): what this program
// writes, other property-list readers read, and the reverse. Files are written
// atomically: a new file beside the old one, renamed over it once complete.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CPTypes.h"

enum class CPPlistKind : UInt8 { String, Integer, Real, Boolean, Date, Data, Dictionary, Array };

class CPPlistObject;
using CPPlistRef = std::shared_ptr<CPPlistObject>;

class CPPlistObject {
public:
    explicit CPPlistObject(CPPlistKind kind) : mKind(kind) {}

    static CPPlistRef NewString(std::string utf8);
    static CPPlistRef NewInteger(SInt64 value);
    static CPPlistRef NewReal(double value);
    static CPPlistRef NewBoolean(bool value);
    static CPPlistRef NewDate(double unixSeconds);
    static CPPlistRef NewData(std::vector<UInt8> bytes);
    static CPPlistRef NewDictionary(size_t capacity = 0);
    static CPPlistRef NewArray(size_t capacity = 0);

    CPPlistKind Kind() const { return mKind; }
    bool IsNumber() const
    {
        return mKind == CPPlistKind::Integer || mKind == CPPlistKind::Real || mKind == CPPlistKind::Boolean;
    }
    bool IsContainer() const { return mKind == CPPlistKind::Dictionary || mKind == CPPlistKind::Array; }

    // Values. Numbers answer in every numeric form (a boolean is 0 or 1, a real is cut
    // toward zero for the integer forms).
    const std::string& Text() const { return mText; }
    SInt64 IntegerValue() const;
    double RealValue() const;
    bool BoolValue() const;
    double DateValue() const { return mReal; }
    const std::vector<UInt8>& DataValue() const { return mData; }

    // Containers: number of entries or elements.
    size_t Count() const;

    // Dictionaries. Set keeps a replaced key in its place. Set refuses (false) to store
    // a container inside itself or inside one of its own descendants.
    CPPlistRef Get(std::string_view key) const;
    bool Set(std::string key, CPPlistRef value);
    bool Remove(std::string_view key);
    const std::vector<std::pair<std::string, CPPlistRef>>& Entries() const { return mEntries; }

    // Arrays, from 0.
    CPPlistRef At(size_t index) const;  // null outside
    bool Append(CPPlistRef value);      // refuses as Set does
    bool RemoveAt(size_t index);
    const std::vector<CPPlistRef>& Elements() const { return mElements; }

    // True when this object is the other or holds it at any depth.
    bool Holds(const CPPlistObject* other) const;
    // A deep copy.
    CPPlistRef Copy() const;

private:
    // Small dictionaries are searched in order; from kIndexedSize entries on, by key.
    static constexpr size_t kIndexedSize = 16;
    // The position of key in mEntries, or mEntries.size().
    size_t Find(std::string_view key) const;
    // The index of a large one built again (cleared while small).
    void Reindex();
    // Entry at put in the index (room made first).
    void Index(size_t at);

    CPPlistKind mKind;
    std::string mText;
    SInt64 mInteger = 0;
    double mReal = 0;  // reals and dates
    std::vector<UInt8> mData;
    std::vector<std::pair<std::string, CPPlistRef>> mEntries;
    // Open addressing over mEntries: per slot the key's hash (high half) and its position
    // + 1 (low half, 0 free), a power of two at least twice the entries; empty while small.
    std::vector<UInt64> mIndex;
    mutable std::atomic<UInt32> mNextFind{0};   // where the next search of a small one starts
    UInt64 mKeyMarks = 0;                        // a bit per key ever set (KeyMark): most absent keys miss
    static UInt64 KeyMark(std::string_view key)
    {
        return key.empty() ? 1 : UInt64(1) << ((key.size() * 31 + UInt8(key[0]) * 7 + UInt8(key.back())) & 63);
    }
    std::vector<CPPlistRef> mElements;
};

// The XML file form of an object (usually a dictionary). Control characters are written
// as character references; the characters XML cannot hold at all (NUL, U+FFFE, U+FFFF)
// are dropped or replaced, and the file writers refuse a tree that holds one. Bytes
// that are not UTF-8 become the replacement character.
std::string CPPlistToXML(const CPPlistObject& root);
// False when some text or key of the tree holds such a character.
bool CPPlistHoldsInXML(const CPPlistObject& root);
// Reads the XML file form; null with a French message in error when it is not one.
CPPlistRef CPPlistFromXML(std::string_view bytes, std::string* error = nullptr);
// The same read through the general XML tree (the usual form is read without it).
CPPlistRef CPPlistFromXMLTree(std::string_view bytes, std::string* error = nullptr);
// In the usual XML form, a root dictionary's array under key found once, each of its
// elements checked, and the elements' places in the bytes given instead of the
// elements: a large array is then read one element at a time. False when the bytes
// are in another form or do not read, or hold no such array (read them whole).
bool CPPlistFindArrayElements(std::string_view bytes, std::string_view key, std::vector<size_t>& places);
// The element at a place found so (null outside one).
CPPlistRef CPPlistElementAt(std::string_view bytes, size_t place);

// The binary file form ("bplist00") as the phones write it, every kind of object, each
// offset and count checked against the bytes; null with a French message otherwise.
// Writing it serves the tests and the fuzz seeds: this program's files are XML.
CPPlistRef CPPlistFromBinary(std::string_view bytes, std::string* error = nullptr);
std::string CPPlistToBinary(const CPPlistObject& root);
// Either form, by its first bytes.
CPPlistRef CPPlistFromBytes(std::string_view bytes, std::string* error = nullptr);

// The largest property-list file read.
constexpr UInt64 kCPPlistMaxFileSize = UInt64(64) << 20;
// A property-list file's bytes, within that size; false with a French message.
bool CPPlistReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Files (UTF-8 paths), in either form. Reading answers null (with error) for a missing,
// unreadable, malformed or too large (above kCPPlistMaxFileSize) file. Writing (XML)
// answers false (with error) and leaves any old file as it was.
CPPlistRef CPPlistReadFile(const std::string& path, std::string* error = nullptr);
bool CPPlistWriteFile(const std::string& path, const CPPlistObject& root, std::string* error = nullptr);
// The XML text of elements as they stand inside an array written at depth (0 for the
// root, 1 for an array under a key of the root).
std::string CPPlistElementsToXML(const std::vector<CPPlistRef>& elements, int depth);
// CPPlistWriteFile, the last count elements of array (held in root at depth) taken as
// text, which CPPlistElementsToXML made for them: the same bytes, the text made once for
// several files. An array found elsewhere, or shorter, is written in full.
bool CPPlistWriteFileWithTail(const std::string& path, const CPPlistObject& root, const CPPlistObject* array,
                              size_t count, std::string_view text, int depth, std::string* error = nullptr);
// The file CPPlistWriteFileWithTail writes for a non-empty text, cut where that text goes:
// the bytes before it and those after. False where array is not found in root at depth.
bool CPPlistSplitAtTail(const CPPlistObject& root, const CPPlistObject& array, size_t count, int depth,
                        std::string& before, std::string& after);

// A dictionary written straight as the XML text its object would have at depth (the
// same bytes, keys in the order given), for writers that make many of them. Nothing is
// written before the first key; End closes it ("<dict/>" when empty), and for one made
// by Dictionary also ends its line. The text goes into out as it is written, room kept
// after it: out is not to be read or changed until the outermost dictionary's End (or
// its destruction) cuts that room off.
class CPPlistXMLDict {
public:
    CPPlistXMLDict(std::string& out, int depth) : mOwn{&out, out.size()}, mCursor(&mOwn), mDepth(depth) {}
    ~CPPlistXMLDict();
    CPPlistXMLDict(const CPPlistXMLDict&) = delete;
    CPPlistXMLDict& operator=(const CPPlistXMLDict&) = delete;

    void Integer(std::string_view key, SInt64 value);
    void Real(std::string_view key, double value);
    void Boolean(std::string_view key, bool value);
    void Date(std::string_view key, double unixSeconds);
    void String(std::string_view key, std::string_view utf8);
    // A Mac Roman text (a Pascal string, null for none) as its UTF-8 string, cut at a NUL
    // as PString's UTF-8 is.
    void MacRomanString(std::string_view key, ConstStr255Param macRoman);
    // A dictionary under key, written through the answer until its End.
    CPPlistXMLDict Dictionary(std::string_view key);
    void End();

private:
    // The text so far: out's first at bytes; what follows them is room.
    struct Cursor {
        std::string* out;
        size_t at;
    };
    CPPlistXMLDict(Cursor* cursor, int depth) : mOwn{nullptr, 0}, mCursor(cursor), mDepth(depth), mNested(true) {}
    // Where more bytes go (room made for them); Commit takes the text up to end.
    char* Room(size_t more)
    {
        std::string& out = *mCursor->out;
        if (out.size() - mCursor->at < more)
            Grow(more);
        return out.data() + mCursor->at;
    }
    void Grow(size_t more);
    void Commit(const char* end) { mCursor->at = size_t(end - mCursor->out->data()); }
    // The entry's key line and the start of its value line, with room for more bytes
    // after them: where the value goes.
    char* Start(std::string_view key, size_t more);
    Cursor mOwn;   // the outermost one's
    Cursor* mCursor;
    int mDepth;
    bool mOpen = false;
    bool mNested = false;
    bool mEnded = false;
};

// Writes bytes to path atomically (a hidden temporary in the same folder, named as in
// core/CPTemporaryFiles.h, flushed, then renamed over the target, the folder flushed).
// False, with the system's reason in error, when it fails.
bool CPWriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
