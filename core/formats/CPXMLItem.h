// CPXMLItem: the program's own XML tree (documents, elements, texts, comments and
// processing instructions), with a parser and a serializer. The XML reader and writer
// classes stand on it.
//
// Texts and names are UTF-8. Items are shared: a reader object keeps the item it stands
// for alive while it lives.
//
// The parser checks well-formedness (XML 1.0, without validation) and reports the first
// fault with its line and column. It never fetches or expands anything outside the
// text: a document type declaration is read over and ignored, and the only entities
// known are the five predefined ones and character references. Character references to
// the control characters 1 to 31 are accepted (the serializer writes such characters
// that way). Nesting is limited to kCPXMLMaxDepth levels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CPTypes.h"

enum class CPXMLItemKind : UInt8 { Document, Element, Text, Comment, ProcessingInstruction };

constexpr size_t kCPXMLMaxDepth = 256;

class CPXMLItem;
using CPXMLItemRef = std::shared_ptr<CPXMLItem>;

class CPXMLItem {
public:
    explicit CPXMLItem(CPXMLItemKind kind, std::string name = {}, std::string text = {});

    static CPXMLItemRef NewDocument() { return std::make_shared<CPXMLItem>(CPXMLItemKind::Document); }
    static CPXMLItemRef NewElement(std::string name)
    {
        return std::make_shared<CPXMLItem>(CPXMLItemKind::Element, std::move(name));
    }
    static CPXMLItemRef NewText(std::string text)
    {
        return std::make_shared<CPXMLItem>(CPXMLItemKind::Text, std::string(), std::move(text));
    }

    CPXMLItemKind kind;
    std::string name;  // element name, or a processing instruction's target
    std::string text;  // a text, a comment, or a processing instruction's data
    std::vector<std::pair<std::string, std::string>> attributes;  // elements, in order
    std::vector<CPXMLItemRef> children;                            // documents and elements

    bool IsElement() const { return kind == CPXMLItemKind::Element; }
    // The texts of all descendants in document order (comments and processing
    // instructions left out); a text, comment or instruction gives its own text.
    std::string StringValue() const;
    // The first element child (the root element of a document), or null.
    CPXMLItemRef FirstElement() const;
    // The value of the first attribute with exactly that name, or null.
    const std::string* Attribute(std::string_view attributeName) const;
    // Replaces the value of the attribute of that name, or adds it last.
    void SetAttribute(std::string attributeName, std::string value);
    // A deep copy.
    CPXMLItemRef Copy() const;
};

struct CPXMLParseResult {
    CPXMLItemRef document;  // null when the text is not well formed
    std::string error;      // French, with the line and column of the fault
    UInt32 line = 0;        // 1-based; 0 without error
    UInt32 column = 0;
};

// Parses a whole document. The text is UTF-8 unless a byte-order mark or its declaration
// names another encoding (ISO-8859-1, Windows-1252, US-ASCII and Mac Roman are known).
// With tidy, common faults are repaired instead of refused: unclosed and stray close
// tags, unknown entities and stray '&' or '<' kept as text, unquoted attributes, bytes
// that are not UTF-8 read as Windows-1252, forbidden characters dropped.
CPXMLParseResult CPXMLParse(std::string_view bytes, bool tidy = false);

// The document as XML text: the declaration with version 1.0 and encoding UTF-8, then
// the items. Pretty printed, each element starts a line indented by four spaces per
// level, except inside elements that hold text, which are written as they stand.
// Texts escape & < > " and control characters; attribute values also TAB and LF.
std::string CPXMLSerialize(const CPXMLItem& document, bool pretty = true);

// Texts between the tree (UTF-8) and the program (Mac Roman), whole. Characters Mac
// Roman lacks become their nearest one (an accent-less letter, '?'); a combining accent
// is composed with its letter; text that is not UTF-8 is read as Windows-1252.
std::string CPXMLTextToMacRoman(std::string_view utf8);
std::string CPXMLTextFromMacRoman(std::string_view macRoman);

// Appends text (UTF-8) escaped for XML content, or for an attribute value: & < > " and
// the control characters; bytes that are not UTF-8 become the replacement character.
// The control characters XML 1.0 cannot hold are dropped, or with controlReferences
// written as character references (which this program's reader takes). False when a
// character could not be written (NUL, a dropped control character, U+FFFE, U+FFFF);
// bytes that are not UTF-8 are no characters and do not count.
bool CPAppendXMLEscaped(std::string& out, std::string_view text, bool attribute, bool controlReferences = false);
