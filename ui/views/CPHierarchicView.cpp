#include "ui/views/CPHierarchicView.h"

#include <cstring>

#include "core/text/CPDataEncoding.h"
#include "ui/CPPlatform.h"

// ---- items ----------------------------------------------------------------------------------

void CPHierarchicItem::Clear(CPHierarchicItem& item)
{
    std::memset(&item, 0, sizeof item);
    item.selectable = 1;
}

void CPHierarchicItem::Set(CPHierarchicItem& item, SInt64 id, ConstStr255Param name, SInt32 icon, bool selectable)
{
    Clear(item);
    item.id = id;
    CPCopyPString(name ? name : PString().Data(), item.name);
    item.icon = icon;
    item.selectable = selectable ? 1 : 0;
}

void CPHierViewItemState::Clear(CPHierViewItemState& state)
{
    std::memset(&state, 0, sizeof state);
}

bool CPHierViewItemState::ToFormat(CPHierViewItemState& state, const CPDataEncoding& context)
{
    if (!context.NeedsSwap())
        return false;
    state.id = SInt64(SInt32(CPSwap32(UInt32(UInt64(state.id)))));
    return true;
}

bool CPHierViewItemState::FromFormat(CPHierViewItemState& state, const CPDataEncoding& context)
{
    return ToFormat(state, context);
}

// ---- the pane -------------------------------------------------------------------------------

CPHierarchicView::CPHierarchicView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                   SInt32 width, SInt32 height, UInt32 autoresize)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPHierarchicView(*this, CPRectFromFrame(left, top, width, height)),
                        mPeer, window, container, id, left, top, width, height, autoresize);
}

CPHierarchicView::~CPHierarchicView()
{
    mPeer = nullptr;
    ReleasePeer();
}

void CPHierarchicView::SetBackgroundColor(const CPRGBColor& color)
{
    if (mPeer)
        mPeer->setBackgroundColor(CPColorFraction(color.red), CPColorFraction(color.green),
                                  CPColorFraction(color.blue), 1.0);
}

void CPHierarchicView::SetTransparentBackground()
{
    if (mPeer)
        mPeer->setTransparentBackground();
}

void CPHierarchicView::SetLineHeight(SInt32 height)
{
    if (mPeer)
        mPeer->setLineHeight(height);
}

void CPHierarchicView::SetIconHeight(SInt32 height)
{
    if (mPeer)
        mPeer->setIconHeight(height);
}

void CPHierarchicView::SetTitle(ConstStr255Param title, SInt32 alignment)
{
    if (mPeer)
        mPeer->setTitle(title ? title : PString().Data(), alignment);
}

void CPHierarchicView::SetIconList(const CPHierarchicIconList& list)
{
    if (mPeer)
        mPeer->setIconList(list);
}

bool CPHierarchicView::AddGroup(SInt32 parentRef, const CPHierarchicItem& item, SInt32& outRef)
{
    return InsertGroup(parentRef, 0, item, outRef);
}

bool CPHierarchicView::InsertGroup(SInt32 parentRef, SInt32 index, const CPHierarchicItem& item, SInt32& outRef)
{
    return mPeer && mPeer->insertGroup(item, index, parentRef, outRef);
}

bool CPHierarchicView::AddItem(SInt32 parentRef, const CPHierarchicItem& item, SInt32& outRef)
{
    return InsertItem(parentRef, 0, item, outRef);
}

bool CPHierarchicView::InsertItem(SInt32 parentRef, SInt32 index, const CPHierarchicItem& item, SInt32& outRef)
{
    return mPeer && mPeer->insertItem(item, index, parentRef, outRef);
}

bool CPHierarchicView::AddSpace(SInt32 parentRef, SInt32 height, SInt32& outRef)
{
    return InsertSpace(parentRef, 0, height, outRef);
}

bool CPHierarchicView::InsertSpace(SInt32 parentRef, SInt32 index, SInt32 height, SInt32& outRef)
{
    return mPeer && mPeer->insertSpace(height, index, parentRef, outRef);
}

bool CPHierarchicView::RemoveItem(SInt32 ref)
{
    return mPeer && mPeer->removeItem(ref);
}

SInt32 CPHierarchicView::CountItems()
{
    return mPeer ? mPeer->nbOfItems() : 0;
}

bool CPHierarchicView::GetNthItem(SInt32 line, CPHierarchicItem& item, SInt32& level, bool& expanded, SInt32& ref)
{
    return mPeer && mPeer->getNthItem(line, item, level, expanded, ref);
}

SInt32 CPHierarchicView::CountChildren(SInt32 groupRef)
{
    return mPeer ? mPeer->nbOfChildItemsForGroup(groupRef) : 0;
}

bool CPHierarchicView::GetNthChild(SInt32 groupRef, SInt32 index, CPHierarchicItem& item, bool& expanded, SInt32& ref)
{
    return mPeer && mPeer->getNthChildItemForGroup(groupRef, index, item, expanded, ref);
}

bool CPHierarchicView::FindChildByRef(SInt32 groupRef, SInt32 ref, SInt32& outIndex, CPHierarchicItem* outItem,
                                      bool* outExpanded)
{
    CPHierarchicItem item;
    CPHierarchicItem::Clear(item);
    bool expanded = false;
    SInt32 childRef = 0;
    for (SInt32 index = 1; GetNthChild(groupRef, index, item, expanded, childRef); ++index) {
        if (childRef != ref)
            continue;
        if (outItem)
            *outItem = item;
        if (outExpanded)
            *outExpanded = expanded;
        outIndex = index;
        return true;
    }
    return false;
}

bool CPHierarchicView::FindChildByID(SInt32 groupRef, SInt64 id, SInt32& outIndex, CPHierarchicItem* outItem,
                                     bool* outExpanded, SInt32* outRef)
{
    CPHierarchicItem item;
    CPHierarchicItem::Clear(item);
    bool expanded = false;
    SInt32 childRef = 0;
    for (SInt32 index = 1; GetNthChild(groupRef, index, item, expanded, childRef); ++index) {
        if (item.id != id)
            continue;
        if (outItem)
            *outItem = item;
        if (outExpanded)
            *outExpanded = expanded;
        if (outRef)
            *outRef = childRef;
        outIndex = index;
        return true;
    }
    return false;
}

void CPHierarchicView::SetItemName(SInt32 ref, const CPHierarchicItem& item)
{
    if (mPeer)
        mPeer->setItemName(item.name, ref);
}

bool CPHierarchicView::GetItem(SInt32 ref, CPHierarchicItem& item)
{
    return mPeer && mPeer->itemForRef(ref, item);
}

bool CPHierarchicView::ExpandItem(SInt32 ref, bool expand)
{
    if (!mPeer)
        return false;
    return expand ? mPeer->expandItem(ref) : mPeer->collapseItem(ref);
}

bool CPHierarchicView::ExpandAll(SInt32 ref, bool expand)
{
    if (!mPeer)
        return false;
    return expand ? mPeer->expandAllItems(ref) : mPeer->collapseAllItems(ref);
}

bool CPHierarchicView::IsExpanded(SInt32 ref)
{
    return mPeer && mPeer->itemIsExpanded(ref);
}

bool CPHierarchicView::FindByRef(SInt32 ref, SInt32& outNumber)
{
    SInt32 line = 0;
    if (!mPeer || !mPeer->findByRef(ref, line))
        return false;
    outNumber = line + 1;
    return true;
}

bool CPHierarchicView::FindByID(SInt64 id, SInt32& outRef, SInt32* outLine)
{
    return mPeer && mPeer->findByID(SInt32(UInt32(UInt64(id))), outRef, outLine);
}

bool CPHierarchicView::FindByName(ConstStr255Param name, SInt32& outRef, SInt32* outLine)
{
    return mPeer && name && mPeer->findByName(name, outRef, outLine);
}

bool CPHierarchicView::SelectByRef(SInt32 ref)
{
    SInt32 number = 0;
    if (!FindByRef(ref, number))
        return false;
    // An item inside closed groups has no line: its groups open first.
    if (number == 1) {
        mPeer->revealItem(ref);
        if (!FindByRef(ref, number) || number < 2)
            return true;
    }
    mPeer->selectLine(number - 1, true);
    return true;
}

bool CPHierarchicView::SelectByID(SInt64 id)
{
    SInt32 ref = 0;
    if (!FindByID(id, ref, nullptr))
        return false;
    return SelectByRef(ref);
}

bool CPHierarchicView::SelectLine(SInt32 line)
{
    if (mPeer)
        mPeer->selectLine(line, true);
    return true;
}

SInt32 CPHierarchicView::SelectedLine(SInt32* outLine)
{
    SInt32 line = mPeer ? mPeer->selectedLine() : 0;
    if (outLine)
        *outLine = line;
    return line;
}

bool CPHierarchicView::GetSelectedRef(SInt32& outRef, SInt32* outLine)
{
    SInt32 line = SelectedLine(outLine);
    if (line < 1)
        return false;
    outRef = mPeer->getNthItemRef(line);
    return true;
}

bool CPHierarchicView::GetSelectedID(SInt64& outID, SInt32* outLine)
{
    SInt32 line = SelectedLine(outLine);
    if (line < 1)
        return false;
    outID = mPeer->getNthItemID(line);
    return true;
}

void CPHierarchicView::ClearSelection()
{
    if (mPeer)
        mPeer->clearSelection();
}

void CPHierarchicView::ShowSelection()
{
    if (mPeer)
        mPeer->showSelection();
}

void CPHierarchicView::SelectionChanged(SInt32, bool, UInt32) {}

void CPHierarchicView::ContextualClick(SInt32, Point, UInt32) {}

bool CPHierarchicView::GetToolTip(SInt32, PString&)
{
    return false;
}

void CPHierarchicView::SetFontSize(SInt32 size)
{
    if (mPeer)
        mPeer->setFontSize(size);
}

void CPHierarchicView::SaveExpansionState(CPHierViewStateArray& states)
{
    states.RemoveAll();
    SaveGroupExpansionState(0, states);
}

void CPHierarchicView::SaveGroupExpansionState(SInt32 groupRef, CPHierViewStateArray& states)
{
    for (SInt32 index = 1; index <= CountChildren(groupRef); ++index) {
        CPHierarchicItem item;
        CPHierarchicItem::Clear(item);
        bool expanded = false;
        SInt32 ref = 0;
        if (!GetNthChild(groupRef, index, item, expanded, ref) || item.id == 0 || !expanded)
            continue;
        CPHierViewItemState state;
        CPHierViewItemState::Clear(state);
        state.id = item.id;
        state.expanded = 1;
        states.AddItem(state);
        SaveGroupExpansionState(ref, states);
    }
}

void CPHierarchicView::RestoreExpansionState(const CPHierViewStateArray& states)
{
    ExpandAll(0, false);
    for (UInt32 index = 1; index <= states.GetCount(); ++index) {
        CPHierViewItemState state;
        states.GetItem(index, state);
        SInt32 ref = 0;
        if (state.id != 0 && FindByID(state.id, ref, nullptr))
            ExpandItem(ref, state.expanded != 0);
    }
}
