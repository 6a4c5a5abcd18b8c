// Read-only access to a parsed XML document.
//
// CPXMLTree lists the children of a document or element by 1-based position, by name
// (case and accents ignored) or by kind. CPXMLDocument is a whole document, CPXMLNode one
// element with its name, value and attributes. Text comes out as Mac Roman. Nodes handed
// out are the caller's and keep their piece of the document alive.
//
// A document that failed to parse is simply empty (0, false, "" or null everywhere) and
// ErrorMessage explains why; an out-of-range position behaves the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/CPPlatformBridges.h"
#include "core/formats/CPXMLItem.h"
#include "core/text/PString.h"

// Node kinds.
constexpr OSType kCPXMLDocumentKind = 'DOCU';
constexpr OSType kCPXMLElementKind = 'ELEM';
constexpr OSType kCPXMLOtherKind = 0;  // texts, comments, processing instructions

class CPXMLNode;
class CPXMLDocument;

class CPXMLTree {
public:
    CPXMLTree() = default;
    explicit CPXMLTree(CPXMLItemRef node) : mNode(std::move(node)) {}
    virtual ~CPXMLTree();
    CPXMLTree(const CPXMLTree&) = delete;
    CPXMLTree& operator=(const CPXMLTree&) = delete;

    virtual UInt32 ChildCount() const;
    virtual bool ChildAt(UInt32 index, std::unique_ptr<CPXMLNode>& node) const;
    // The child's name and string value; false outside the children.
    virtual bool ChildTextAt(UInt32 index, PString& name, PString& text) const;
    virtual bool ChildIntAt(UInt32 index, PString& name, SInt32& value) const;
    // A new handle with the child's value (see CPXMLNode::ValueToHandle), or null.
    virtual Handle ChildHandleAt(UInt32 index, PString& name, bool base64) const;
    virtual UInt32 CountChildrenNamed(ConstStr255Param name) const;
    virtual bool ChildNamedAt(ConstStr255Param name, UInt32 n, std::unique_ptr<CPXMLNode>& node) const;
    virtual bool FindChild(ConstStr255Param name, std::unique_ptr<CPXMLNode>& node) const;
    virtual bool ChildKind(ConstStr255Param name, OSType& kind) const;
    virtual bool ChildText(ConstStr255Param name, PString& text) const;
    virtual bool ChildInt(ConstStr255Param name, SInt32& value) const;
    virtual Handle ChildHandle(ConstStr255Param name, bool base64) const;
    virtual UInt32 CountChildrenOfKind(OSType kind) const;
    virtual bool ChildOfKindAt(OSType kind, UInt32 n, std::unique_ptr<CPXMLNode>& node) const;
    virtual UInt32 CountChildrenNamedOfKind(OSType kind, ConstStr255Param name) const;
    virtual bool ChildNamedOfKindAt(OSType kind, ConstStr255Param name, UInt32 n,
                                    std::unique_ptr<CPXMLNode>& node) const;
    // For an element: a new document whose root element is a copy of it.
    virtual bool ChildAsDocument(std::unique_ptr<CPXMLDocument>& document) const;

    // The item this tree stands for (may be null).
    const CPXMLItemRef& Item() const { return mNode; }

protected:
    CPXMLItemRef mNode;

private:
    const CPXMLItem* Child(UInt32 index) const;
    // The n-th child (from 1) that has the name (when given) and the kind (when asked).
    const CPXMLItemRef* Find(const unsigned char* name, bool byKind, OSType kind, UInt32 n) const;
    UInt32 Count(const unsigned char* name, bool byKind, OSType kind) const;
};

class CPXMLDocument : public CPXMLTree {
public:
    // Parses the handle's bytes; a fault leaves the document empty (never throws).
    explicit CPXMLDocument(Handle h);
    // Parses bytes, with tidy repairing common faults instead of refusing them.
    CPXMLDocument(const CPData& data, bool tidy);
    CPXMLDocument(std::string_view bytes, bool tidy);
    // A document with that element as its root.
    explicit CPXMLDocument(CPXMLItemRef rootElement);
    ~CPXMLDocument() override;

    bool IsValid() const { return mNode != nullptr; }
    // Why the text did not parse (French, with line and column); empty when it did.
    const std::string& ErrorMessage() const { return mError; }

private:
    void Parse(std::string_view bytes, bool tidy);
    std::string mError;
};

class CPXMLNode : public CPXMLTree {
public:
    CPXMLNode() = default;
    explicit CPXMLNode(CPXMLItemRef node) : CPXMLTree(std::move(node)) {}
    ~CPXMLNode() override;

    virtual OSType NodeKind() const;
    virtual void NodeName(PString& name) const;
    // The text of all descendants, cut to 255 Mac Roman characters; false without node.
    virtual bool StringValue(PString& text) const;
    virtual bool IntValue(SInt32& value) const;
    // A new handle: with base64, the value decoded (line breaks skipped); without, the
    // whole value in Mac Roman. Null without node, or for base64 that does not decode.
    virtual Handle ValueToHandle(bool base64) const;
    virtual UInt32 AttributeCount() const;
    virtual bool AttributeAt(UInt32 index, PString& name, PString& value) const;
    virtual bool AttributeNamed(ConstStr255Param name, PString& value) const;
};

// The Mac Roman form of a tree text, cut to 255 characters.
PString CPXMLToPString(std::string_view utf8);
// The kind code of an item ('DOCU', 'ELEM' or 0).
OSType CPXMLKindOf(const CPXMLItem& item);
