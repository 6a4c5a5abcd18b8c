#include "core/formats/CPXMLDocument.h"

#include "core/CPHandle.h"

namespace {

bool SameName(const CPXMLItem& item, const unsigned char* name)
{
    return CPEqualStrings(CPXMLToPString(item.name), name, false);
}

// A new handle with an item's value, or null.
Handle ValueHandle(const CPXMLItem* item, bool base64)
{
    if (!item)
        return nullptr;
    const std::string value = item->StringValue();
    if (base64) {
        std::optional<CPData> data = DecodeBase64ToDataWithNewlines(value, true);
        return data ? DataToHandle(*data) : nullptr;
    }
    const std::string mac = CPXMLTextToMacRoman(value);
    return CPNewHandleFromBytes(mac.data(), UInt32(mac.size()));
}

} // namespace

PString CPXMLToPString(std::string_view utf8)
{
    PString out;
    CPSetPString(out.Data(), CPXMLTextToMacRoman(utf8));
    return out;
}

OSType CPXMLKindOf(const CPXMLItem& item)
{
    switch (item.kind) {
    case CPXMLItemKind::Document:
        return kCPXMLDocumentKind;
    case CPXMLItemKind::Element:
        return kCPXMLElementKind;
    default:
        return kCPXMLOtherKind;
    }
}

// Tree -----------------------------------------------------------------------------

CPXMLTree::~CPXMLTree() = default;

const CPXMLItem* CPXMLTree::Child(UInt32 index) const
{
    if (!mNode || index < 1 || index > mNode->children.size())
        return nullptr;
    return mNode->children[index - 1].get();
}

const CPXMLItemRef* CPXMLTree::Find(const unsigned char* name, bool byKind, OSType kind, UInt32 n) const
{
    if (!mNode || n < 1)
        return nullptr;
    for (const CPXMLItemRef& child : mNode->children) {
        if (byKind && CPXMLKindOf(*child) != kind)
            continue;
        if (name && !SameName(*child, name))
            continue;
        if (--n == 0)
            return &child;
    }
    return nullptr;
}

UInt32 CPXMLTree::Count(const unsigned char* name, bool byKind, OSType kind) const
{
    if (!mNode)
        return 0;
    UInt32 count = 0;
    for (const CPXMLItemRef& child : mNode->children)
        if ((!byKind || CPXMLKindOf(*child) == kind) && (!name || SameName(*child, name)))
            ++count;
    return count;
}

UInt32 CPXMLTree::ChildCount() const
{
    return mNode ? UInt32(mNode->children.size()) : 0;
}

bool CPXMLTree::ChildAt(UInt32 index, std::unique_ptr<CPXMLNode>& node) const
{
    if (!Child(index))
        return false;
    node = std::make_unique<CPXMLNode>(mNode->children[index - 1]);
    return true;
}

bool CPXMLTree::ChildTextAt(UInt32 index, PString& name, PString& text) const
{
    const CPXMLItem* child = Child(index);
    if (!child)
        return false;
    name = CPXMLToPString(child->name);
    text = CPXMLToPString(child->StringValue());
    return true;
}

bool CPXMLTree::ChildIntAt(UInt32 index, PString& name, SInt32& value) const
{
    PString text;
    if (!ChildTextAt(index, name, text))
        return false;
    value = CPStringToInt(text);
    return true;
}

Handle CPXMLTree::ChildHandleAt(UInt32 index, PString& name, bool base64) const
{
    const CPXMLItem* child = Child(index);
    if (!child)
        return nullptr;
    name = CPXMLToPString(child->name);
    return ValueHandle(child, base64);
}

UInt32 CPXMLTree::CountChildrenNamed(ConstStr255Param name) const
{
    return Count(name, false, 0);
}

bool CPXMLTree::ChildNamedAt(ConstStr255Param name, UInt32 n, std::unique_ptr<CPXMLNode>& node) const
{
    const CPXMLItemRef* child = Find(name, false, 0, n);
    if (!child)
        return false;
    node = std::make_unique<CPXMLNode>(*child);
    return true;
}

bool CPXMLTree::FindChild(ConstStr255Param name, std::unique_ptr<CPXMLNode>& node) const
{
    return ChildNamedAt(name, 1, node);
}

bool CPXMLTree::ChildKind(ConstStr255Param name, OSType& kind) const
{
    const CPXMLItemRef* child = Find(name, false, 0, 1);
    if (!child)
        return false;
    kind = CPXMLKindOf(**child);
    return true;
}

bool CPXMLTree::ChildText(ConstStr255Param name, PString& text) const
{
    const CPXMLItemRef* child = Find(name, false, 0, 1);
    if (!child)
        return false;
    text = CPXMLToPString((*child)->StringValue());
    return true;
}

bool CPXMLTree::ChildInt(ConstStr255Param name, SInt32& value) const
{
    PString text;
    if (!ChildText(name, text))
        return false;
    value = CPStringToInt(text);
    return true;
}

Handle CPXMLTree::ChildHandle(ConstStr255Param name, bool base64) const
{
    const CPXMLItemRef* child = Find(name, false, 0, 1);
    return child ? ValueHandle(child->get(), base64) : nullptr;
}

UInt32 CPXMLTree::CountChildrenOfKind(OSType kind) const
{
    return Count(nullptr, true, kind);
}

bool CPXMLTree::ChildOfKindAt(OSType kind, UInt32 n, std::unique_ptr<CPXMLNode>& node) const
{
    const CPXMLItemRef* child = Find(nullptr, true, kind, n);
    if (!child)
        return false;
    node = std::make_unique<CPXMLNode>(*child);
    return true;
}

UInt32 CPXMLTree::CountChildrenNamedOfKind(OSType kind, ConstStr255Param name) const
{
    return Count(name, true, kind);
}

bool CPXMLTree::ChildNamedOfKindAt(OSType kind, ConstStr255Param name, UInt32 n,
                                   std::unique_ptr<CPXMLNode>& node) const
{
    const CPXMLItemRef* child = Find(name, true, kind, n);
    if (!child)
        return false;
    node = std::make_unique<CPXMLNode>(*child);
    return true;
}

bool CPXMLTree::ChildAsDocument(std::unique_ptr<CPXMLDocument>& document) const
{
    if (!mNode || !mNode->IsElement())
        return false;
    document = std::make_unique<CPXMLDocument>(mNode->Copy());
    return true;
}

// Document -------------------------------------------------------------------------

CPXMLDocument::CPXMLDocument(Handle h)
{
    if (!h || !*h) {
        mError = "XML incorrect : aucun texte";
        return;
    }
    CPHandleLock lock(h);
    Parse(std::string_view(*h, CPGetHandleSize(h)), false);
}

CPXMLDocument::CPXMLDocument(const CPData& data, bool tidy)
{
    Parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), tidy);
}

CPXMLDocument::CPXMLDocument(std::string_view bytes, bool tidy)
{
    Parse(bytes, tidy);
}

CPXMLDocument::CPXMLDocument(CPXMLItemRef rootElement)
{
    mNode = CPXMLItem::NewDocument();
    if (rootElement)
        mNode->children.push_back(std::move(rootElement));
}

CPXMLDocument::~CPXMLDocument() = default;

void CPXMLDocument::Parse(std::string_view bytes, bool tidy)
{
    CPXMLParseResult result = CPXMLParse(bytes, tidy);
    mNode = std::move(result.document);
    mError = std::move(result.error);
}

// Node -----------------------------------------------------------------------------

CPXMLNode::~CPXMLNode() = default;

OSType CPXMLNode::NodeKind() const
{
    return mNode ? CPXMLKindOf(*mNode) : kCPXMLOtherKind;
}

void CPXMLNode::NodeName(PString& name) const
{
    name = (mNode && mNode->IsElement()) ? CPXMLToPString(mNode->name) : PString();
}

bool CPXMLNode::StringValue(PString& text) const
{
    if (!mNode)
        return false;
    text = CPXMLToPString(mNode->StringValue());
    return true;
}

bool CPXMLNode::IntValue(SInt32& value) const
{
    PString text;
    if (!StringValue(text))
        return false;
    value = CPStringToInt(text);
    return true;
}

Handle CPXMLNode::ValueToHandle(bool base64) const
{
    return ValueHandle(mNode.get(), base64);
}

UInt32 CPXMLNode::AttributeCount() const
{
    return (mNode && mNode->IsElement()) ? UInt32(mNode->attributes.size()) : 0;
}

bool CPXMLNode::AttributeAt(UInt32 index, PString& name, PString& value) const
{
    if (index < 1 || index > AttributeCount())
        return false;
    const auto& a = mNode->attributes[index - 1];
    name = CPXMLToPString(a.first);
    value = CPXMLToPString(a.second);
    return true;
}

bool CPXMLNode::AttributeNamed(ConstStr255Param name, PString& value) const
{
    if (!mNode || !mNode->IsElement())
        return false;
    for (const auto& a : mNode->attributes) {
        if (CPEqualStrings(CPXMLToPString(a.first), name, false)) {
            value = CPXMLToPString(a.second);
            return true;
        }
    }
    return false;
}
