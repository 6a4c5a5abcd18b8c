#include "core/formats/CPXMLWriter.h"

#include "core/CPHandle.h"
#include "core/text/CPNumberText.h"
#include "core/CPPlatformBridges.h"
#include "core/streams/CPStream.h"

namespace {

std::string Text(ConstStr255Param s)
{
    return s ? CPXMLTextFromMacRoman(std::string_view(reinterpret_cast<const char*>(s + 1), s[0])) : std::string();
}

} // namespace

// Element --------------------------------------------------------------------------

CPXMLWriterElement::CPXMLWriterElement(bool owned) : mOwned(owned) {}

CPXMLWriterElement::CPXMLWriterElement(CPXMLWriterTag* parent, bool owned) : mParent(parent), mOwned(owned) {}

CPXMLWriterElement::~CPXMLWriterElement() = default;

void CPXMLWriterElement::DeleteIfOwned()
{
    if (mOwned)
        delete this;
}

// Tag ------------------------------------------------------------------------------

CPXMLWriterTag::CPXMLWriterTag(bool owned) : CPXMLWriterElement(owned) {}

CPXMLWriterTag::CPXMLWriterTag(CPXMLWriterTag* parent, bool owned) : CPXMLWriterElement(parent, owned) {}

CPXMLWriterTag::~CPXMLWriterTag()
{
    ReleaseAttributes();
}

void CPXMLWriterTag::AddAttribute(CPXMLWriterAttribute* attribute)
{
    mAttributes.AddObjectIfAbsent(attribute);
}

void CPXMLWriterTag::RemoveAttribute(CPXMLWriterAttribute* attribute)
{
    mAttributes.RemoveObject(attribute);
}

UInt32 CPXMLWriterTag::AttributeCount() const
{
    return mAttributes.GetCount();
}

CPXMLWriterAttribute* CPXMLWriterTag::AttributeAt(UInt32 index) const
{
    return index >= 1 && index <= mAttributes.GetCount() ? mAttributes.GetObjectAt(index) : nullptr;
}

void CPXMLWriterTag::WriteAttributes()
{
    for (UInt32 i = 1; i <= mAttributes.GetCount(); ++i)
        mAttributes.GetObjectAt(i)->WriteElement();
}

void CPXMLWriterTag::ReleaseAttributes()
{
    while (mAttributes.GetCount() > 0) {
        CPXMLWriterAttribute* attribute = mAttributes.GetObjectAt(mAttributes.GetCount());
        mAttributes.RemoveObjectAt(mAttributes.GetCount());
        static_cast<CPXMLWriterElement*>(attribute)->mParent = nullptr;
        attribute->DeleteIfOwned();
    }
}

void CPXMLWriterTag::LeaveParent()
{
    if (auto* node = dynamic_cast<CPXMLWriterNode*>(mParent))
        node->RemoveChild(this);
    mParent = nullptr;
}

// Node -----------------------------------------------------------------------------

CPXMLWriterNode::CPXMLWriterNode(ConstStr255Param name) : CPXMLWriterTag(false), mName(name) {}

CPXMLWriterNode::CPXMLWriterNode(bool owned, ConstStr255Param name) : CPXMLWriterTag(owned), mName(name) {}

CPXMLWriterNode::CPXMLWriterNode(CPXMLWriterNode* parent, ConstStr255Param name, bool attach, bool owned)
    : CPXMLWriterTag(parent, owned), mName(name)
{
    if (attach && parent)
        parent->AddChild(this);
}

CPXMLWriterNode::~CPXMLWriterNode()
{
    LeaveParent();
    ReleaseAttributes();
    ReleaseChildren();
}

void CPXMLWriterNode::ReleaseChildren()
{
    while (mChildren.GetCount() > 0) {
        CPXMLWriterElement* child = mChildren.GetObjectAt(mChildren.GetCount());
        mChildren.RemoveObjectAt(mChildren.GetCount());
        child->mParent = nullptr;
        child->DeleteIfOwned();
    }
}

void CPXMLWriterNode::WriteElement()
{
    Build();
    BuildChildren();
    Finish();
}

void CPXMLWriterNode::AddChild(CPXMLWriterElement* child)
{
    mChildren.AddObjectIfAbsent(child);
}

void CPXMLWriterNode::RemoveChild(CPXMLWriterElement* child)
{
    mChildren.RemoveObject(child);
}

UInt32 CPXMLWriterNode::ChildCount() const
{
    return mChildren.GetCount();
}

CPXMLWriterElement* CPXMLWriterNode::ChildAt(UInt32 index) const
{
    return index >= 1 && index <= mChildren.GetCount() ? mChildren.GetObjectAt(index) : nullptr;
}

void CPXMLWriterNode::Build()
{
    mPlatformElement = CPXMLItem::NewElement(Text(mName));
    mPlatform = mPlatformElement;
    if (auto* parent = dynamic_cast<CPXMLWriterNode*>(mParent))
        parent->AttachPlatformChild(mPlatformElement);
    WriteAttributes();
}

void CPXMLWriterNode::BuildChildren()
{
    // Each step reads the count again: a child may add or remove others while it builds.
    for (UInt32 i = 1; i <= mChildren.GetCount(); ++i)
        mChildren.GetObjectAt(i)->WriteElement();
}

void CPXMLWriterNode::AttachPlatformChild(const CPXMLItemRef& element)
{
    if (mPlatformElement && element)
        mPlatformElement->children.push_back(element);
}

// Document -------------------------------------------------------------------------

CPXMLWriterDocument::CPXMLWriterDocument(CPStream& stream, ConstStr255Param rootName)
    : CPXMLWriterNode(false, rootName), mStream(stream)
{
}

CPXMLWriterDocument::~CPXMLWriterDocument() = default;

void CPXMLWriterDocument::Begin()
{
    mDocument = CPXMLItem::NewDocument();
    mPlatform = mDocument;
    mPlatformElement.reset();
    if (!mName.IsEmpty()) {
        mPlatformElement = CPXMLItem::NewElement(Text(mName));
        mDocument->children.push_back(mPlatformElement);
        WriteAttributes();
    }
}

void CPXMLWriterDocument::AttachPlatformChild(const CPXMLItemRef& element)
{
    if (!element)
        return;
    if (mPlatformElement)
        mPlatformElement->children.push_back(element);
    else if (mDocument)
        mDocument->children.push_back(element);
}

void CPXMLWriterDocument::WriteToStream()
{
    if (!mDocument)
        return;
    const std::string xml = CPXMLSerialize(*mDocument, true);
    CPStreamWriteBytes(mStream, xml.data(), UInt32(xml.size()));
    mDocument.reset();
    mPlatform.reset();
    mPlatformElement.reset();
}

// Value ----------------------------------------------------------------------------

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, ConstStr255Param text,
                                   bool attach, bool owned)
    : CPXMLWriterTag(parent, owned), mName(name), mText(text ? PString(text) : PString())
{
    Attach(attach);
}

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, Handle data, bool base64,
                                   bool attach, bool owned)
    : CPXMLWriterTag(parent, owned), mName(name), mData(data ? CPCopyHandle(data) : nullptr), mBase64(base64)
{
    Attach(attach);
}

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, SInt32 value, bool attach,
                                   bool owned)
    : CPXMLWriterTag(parent, owned), mName(name), mText(CPIntToString(value))
{
    Attach(attach);
}

CPXMLWriterValue::CPXMLWriterValue(CPXMLWriterNode* parent, ConstStr255Param name, SInt16 decimals, bool attach,
                                   bool owned, double value)
    : CPXMLWriterTag(parent, owned), mName(name), mText(CPNumberToString(decimals, false, value))
{
    Attach(attach);
}

CPXMLWriterValue::~CPXMLWriterValue()
{
    CPDisposeHandle(&mData);
    LeaveParent();
    ReleaseAttributes();
}

void CPXMLWriterValue::Attach(bool attach)
{
    if (attach)
        if (auto* node = dynamic_cast<CPXMLWriterNode*>(mParent))
            node->AddChild(this);
}

void CPXMLWriterValue::WriteElement()
{
    std::string value;
    if (mData && mBase64) {
        value = EncodeBase64ToStringWithNewlines(DataWithHandle(mData), true);
    } else if (mData) {
        CPHandleLock lock(mData);
        value = CPXMLTextFromMacRoman(std::string_view(*mData, CPGetHandleSize(mData)));
    } else {
        value = Text(mText);
    }
    mPlatformElement = CPXMLItem::NewElement(Text(mName));
    if (!value.empty())
        mPlatformElement->children.push_back(CPXMLItem::NewText(std::move(value)));
    mPlatform = mPlatformElement;
    if (auto* parent = dynamic_cast<CPXMLWriterNode*>(mParent))
        parent->AttachPlatformChild(mPlatformElement);
    WriteAttributes();
}

// Attribute ------------------------------------------------------------------------

CPXMLWriterAttribute::CPXMLWriterAttribute(CPXMLWriterTag* parent, ConstStr255Param name, ConstStr255Param value,
                                           bool attach, bool owned)
    : CPXMLWriterElement(parent, owned), mName(name), mValue(value ? PString(value) : PString())
{
    if (attach && parent)
        parent->AddAttribute(this);
}

CPXMLWriterAttribute::~CPXMLWriterAttribute()
{
    if (mParent)
        mParent->RemoveAttribute(this);
}

void CPXMLWriterAttribute::WriteElement()
{
    if (mParent && mParent->PlatformElement())
        mParent->PlatformElement()->SetAttribute(Text(mName), Text(mValue));
}
