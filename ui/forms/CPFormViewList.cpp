#include "ui/forms/CPFormViewList.h"

#include <cstring>

#include "core/CPException.h"

namespace {
CPFormViewPlace Place(CPFormViewItemsArranger* parent, SInt16 x, SInt16 y, SInt16 width, SInt16 height)
{
    return CPResolveFormPlace(*parent, CPFormPlacementKind(kCPFormListKind), x, y, width, height);
}

CPFormViewSimpleTextListItem LineOf(ConstStr255Param text)
{
    CPFormViewSimpleTextListItem item{};
    UInt8 length = text ? text[0] : 0;
    std::memcpy(item.text, text ? text : item.text, size_t(length) + 1);
    item.text[0] = length;
    return item;
}

SInt32 CompareLines(const void* key, const CPFormViewSimpleTextListItem* item, UInt32, void*)
{
    return CPCompareStrings(static_cast<const CPFormViewSimpleTextListItem*>(key)->text, item->text);
}
} // namespace

// ---- list

CPFormViewList::CPFormViewList(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y,
                               SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewList(form, parent, id, Place(parent, x, y, width, height), autoresize)
{
}

CPFormViewList::CPFormViewList(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id,
                               const CPFormViewPlace& p, UInt32 autoresize)
    : CPListHeader(),
      CPListWithHeaderView(form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width, p.height,
                           autoresize, this),
      CPFormViewItem(form, parent, id, kCPFormListKind)
{
    Placed(this, nullptr);
}

bool CPFormViewList::GetNextSelectedLine(SInt32& line)
{
    SInt32 next = line + 1;
    if (!GetNextSelected(next))
        return false;
    line = next;
    return true;
}

void CPFormViewList::SelectionChanged()
{
    CPListWithHeaderView::SelectionChanged();
    if (GetForm()->IsInitialized())
        GetForm()->DataChanged(GetForm(), this, kCPFormSelectionChanged);
}

CPFormViewSimpleList::CPFormViewSimpleList(CPFormView* form, CPFormViewItemsArranger* parent,
                                           ConstStr255Param columnTitle, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                           SInt16 height, UInt32 autoresize)
    : CPFormViewList(form, parent, id, x, y, width, height, autoresize)
{
    Rect frame;
    GetFrame(frame);
    CPListHeader::AddColumn(1, true, UInt16(CPRectWidth(frame)), 10, 16000, columnTitle, 256);
    SetAlternatingRows(true);
}

// ---- text lines

CPFormViewSimpleTextList::CPFormViewSimpleTextList(CPFormView* form, CPFormViewItemsArranger* parent,
                                                   ConstStr255Param columnTitle, UInt32 id, SInt16 x, SInt16 y,
                                                   SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewSimpleList(form, parent, columnTitle, id, x, y, width, height, autoresize)
{
    SetCollection(&mLines);
}

// The array goes first (its broadcaster, then its storage), then the list part.
CPFormViewSimpleTextList::~CPFormViewSimpleTextList() = default;

void CPFormViewSimpleTextList::RemoveAllLines() { mLines.RemoveAll(); }

SInt32 CPFormViewSimpleTextList::AddLine(ConstStr255Param text, bool sorted)
{
    CPFormViewSimpleTextListItem line = LineOf(text);
    UInt32 index = 0;
    if (sorted)
        mLines.InsertSorted(line, nullptr, &CompareLines, &index);
    else
        mLines.AddItem(line, &index);
    return SInt32(index);
}

SInt32 CPFormViewSimpleTextList::InsertLine(ConstStr255Param text, SInt32 position)
{
    if (position < 0)
        throw CPException(kCPBadIndexError);
    mLines.InsertItemAt(UInt32(position) + 1, LineOf(text));
    return position;
}

void CPFormViewSimpleTextList::SetLine(SInt32 position, ConstStr255Param text)
{
    if (position < 0)
        throw CPException(kCPBadIndexError);
    mLines.SetItem(UInt32(position) + 1, LineOf(text));
}

StringPtr CPFormViewSimpleTextList::GetLine(SInt32 position, StringPtr text)
{
    if (position < 0)
        throw CPException(kCPBadIndexError);
    CPFormViewSimpleTextListItem line;
    mLines.GetItem(UInt32(position) + 1, line);
    std::memcpy(text, line.text, size_t(line.text[0]) + 1);
    return text;
}

bool CPFormViewSimpleTextList::FindLine(ConstStr255Param text, SInt32& position, bool exact)
{
    CPFormViewSimpleTextListItem key = LineOf(text);
    UInt32 index = 0;
    bool found = false;
    if (!mLines.BinarySearch(&key, nullptr, &CompareLines, index, found))
        return false;
    if (exact && !found)
        return false;
    position = SInt32(index) - 1;
    return true;
}

void CPFormViewSimpleTextList::GetCellText(SInt32 line, CPListHeaderColumnID, PString& text)
{
    try {
        unsigned char buffer[256];
        GetLine(line - 1, buffer);
        text = PString(buffer);
    } catch (...) {
        text = PString();
    }
}

void CPFormViewSimpleTextList::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPArrayMessage && code == kCPArrayRemovedAll &&
        broadcaster == static_cast<CPBroadcaster*>(&mLines)) {
        // The pane's own removal: the item's Clear would empty the array again.
        CPListWithHeaderView::SetLineCount(0);
        return;
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}
