// The XML writer: small writer objects (document, node, value, attribute) form a tree
// that is turned into an XML tree and printed, indented UTF-8, to a stream.
//
// Either build the whole tree (attach set) and call the document's WriteElement once,
// or stream it: Begin, Build each node when made, BuildChildren for its values, drop the
// writer objects as you go, and finish with WriteToStream. A built element stays in the
// output after its writer object is gone.
//
// Parents free only the children made with owned set; other objects are their maker's.
// Whoever dies first unhooks itself, so no dangling link remains.
//
// Input is Mac Roman. Text is escaped; a name XML would reject is repaired (trailing
// blanks removed, bad characters turned into '_').
#pragma once

#include "core/collections/CPObjectArray_T.h"
#include "core/formats/CPXMLItem.h"
#include "core/text/PString.h"

class CPStream;
class CPXMLWriterTag;
class CPXMLWriterNode;
class CPXMLWriterAttribute;

class CPXMLWriterElement {
public:
    explicit CPXMLWriterElement(bool owned = false);
    CPXMLWriterElement(CPXMLWriterTag* parent, bool owned);
    virtual ~CPXMLWriterElement();
    CPXMLWriterElement(const CPXMLWriterElement&) = delete;
    CPXMLWriterElement& operator=(const CPXMLWriterElement&) = delete;

    virtual CPXMLWriterTag* GetParent() const { return mParent; }
    virtual void DeleteIfOwned();
    // Builds this element into the tree.
    virtual void WriteElement() = 0;

    bool IsOwned() const { return mOwned; }
    // The item built for this element (null until built).
    const CPXMLItemRef& PlatformItem() const { return mPlatform; }

protected:
    friend class CPXMLWriterTag;
    friend class CPXMLWriterNode;
    CPXMLWriterTag* mParent = nullptr;
    bool mOwned = false;
    CPXMLItemRef mPlatform;
};

class CPXMLWriterTag : public CPXMLWriterElement {
public:
    explicit CPXMLWriterTag(bool owned = false);
    CPXMLWriterTag(CPXMLWriterTag* parent, bool owned);
    ~CPXMLWriterTag() override;

    virtual CPXMLWriterTag* GetParentTag() const { return mParent; }
    virtual void AddAttribute(CPXMLWriterAttribute* attribute);
    virtual void RemoveAttribute(CPXMLWriterAttribute* attribute);
    virtual UInt32 AttributeCount() const;
    virtual CPXMLWriterAttribute* AttributeAt(UInt32 index) const;  // from 1; null outside

    // The element built for this tag (null until built).
    const CPXMLItemRef& PlatformElement() const { return mPlatformElement; }

protected:
    void WriteAttributes();
    // Takes every attribute out, deleting the owned ones.
    void ReleaseAttributes();
    // Takes this tag out of its parent node's children.
    void LeaveParent();

    CPObjectArray_T<CPXMLWriterAttribute> mAttributes;
    CPXMLItemRef mPlatformElement;
};

class CPXMLWriterNode : public CPXMLWriterTag {
public:
    explicit CPXMLWriterNode(ConstStr255Param name);
    CPXMLWriterNode(CPXMLWriterNode* parent, ConstStr255Param name, bool attach, bool owned);
    ~CPXMLWriterNode() override;

    // Build, BuildChildren, Finish.
    void WriteElement() override;
    virtual void AddChild(CPXMLWriterElement* child);
    virtual void RemoveChild(CPXMLWriterElement* child);
    virtual UInt32 ChildCount() const;
    virtual CPXMLWriterElement* ChildAt(UInt32 index) const;  // from 1; null outside
    // Makes this node's element, hands it to the parent, builds the attributes.
    virtual void Build();
    // WriteElement of every child, in order.
    virtual void BuildChildren();
    virtual void Finish() {}
    // Adds a built element as the last child of this node's element.
    virtual void AttachPlatformChild(const CPXMLItemRef& element);

    const PString& GetName() const { return mName; }

protected:
    CPXMLWriterNode(bool owned, ConstStr255Param name);  // the document's
    void ReleaseChildren();

    PString mName;
    CPObjectArray_T<CPXMLWriterElement> mChildren;
};

class CPXMLWriterDocument : public CPXMLWriterNode {
public:
    // An empty root name makes a document whose first built node is its root.
    CPXMLWriterDocument(CPStream& stream, ConstStr255Param rootName);
    ~CPXMLWriterDocument() override;

    void Build() override { Begin(); }
    void Finish() override { WriteToStream(); }
    void AttachPlatformChild(const CPXMLItemRef& element) override;

    // Makes the tree (with its root element and the document's attributes).
    virtual void Begin();
    // Writes the tree at the stream's position and lets it go; nothing without one.
    virtual void WriteToStream();

    const CPXMLItemRef& PlatformDocument() const { return mDocument; }

private:
    CPStream& mStream;
    CPXMLItemRef mDocument;
};

class CPXMLWriterValue : public CPXMLWriterTag {
public:
    CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, ConstStr255Param text, bool attach,
                     bool owned);
    // Keeps a copy of the handle: its bytes in base64 (with line breaks) or as Mac Roman.
    CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, Handle data, bool base64, bool attach,
                     bool owned);
    CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, SInt32 value, bool attach, bool owned);
    // The locale's number text with that many decimals, no grouping.
    CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, SInt16 decimals, bool attach, bool owned,
                     double value);
    ~CPXMLWriterValue() override;

    void WriteElement() override;

    const PString& GetName() const { return mName; }
    const PString& GetText() const { return mText; }

private:
    void Attach(bool attach);

    PString mName;
    PString mText;
    Handle mData = nullptr;
    bool mBase64 = false;
};

class CPXMLWriterAttribute : public CPXMLWriterElement {
public:
    CPXMLWriterAttribute(CPXMLWriterTag* parent, ConstStr255Param name, ConstStr255Param value, bool attach,
                         bool owned);
    ~CPXMLWriterAttribute() override;

    // Sets the attribute on the parent's built element.
    void WriteElement() override;

private:
    PString mName;
    PString mValue;
};
