// The XML reader: a read-only view of a parsed XML document.
//
// CPXMLTree walks the direct children of a document or element by position (from 1),
// by name (compared ignoring case and accents) and by kind; CPXMLDocument is the tree of
// a whole document, CPXMLNode that of one element with its name, value and attributes.
// Names and texts come out as Mac Roman PStrings. Every node handed out is new and
// belongs to the caller; it keeps its part of the document alive.
//
// A document that did not parse is empty: every question then answers 0, false, an
// empty text or a null handle, and ErrorMessage tells what was wrong. So does a
// position outside 1 to ChildCount.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/CPPlatformBridges.h"
#include "core/CPXMLItem.h"
#include "core/PString.h"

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
