#include "ui/views/CPHierarchicTreePeer.h"

#include <cstring>

#include "core/CPServices.h"

CPHierarchicTreePeer::CPHierarchicTreePeer(CPHierarchicView* pane) : mHierarchicView(pane) {}

CPHierarchicTreePeer::~CPHierarchicTreePeer() = default;

// ---- tree operations ------------------------------------------------------------------------

bool CPHierarchicTreePeer::Insert(std::unique_ptr<Record> record, SInt32 index, SInt32 groupRef, SInt32& outRef)
{
    int position = mTree.InsertPosition(groupRef, index);
    if (position < 0)
        return false;
    const Record* parent = mTree.GroupRecord(groupRef);
    beginInsertRecord(parent, position);
    Record* inserted = mTree.Insert(std::move(record), groupRef, position);
    endInsertRecord();
    if (!inserted)
        return false;
    outRef = inserted->ref;
    return true;
}

namespace {
std::unique_ptr<CPHierarchicRecord> RecordOf(const CPHierarchicItem& item, CPHierarchicType type)
{
    auto r = std::make_unique<CPHierarchicRecord>();
    r->type = type;
    r->name = PString(item.name);
    r->id = SInt32(UInt32(UInt64(item.id)));
    r->icon = item.icon;
    r->selectable = item.selectable != 0;
    return r;
}
} // namespace

bool CPHierarchicTreePeer::insertItem(const CPHierarchicItem& item, SInt32 index, SInt32 groupRef, SInt32& outRef)
{
    return Insert(RecordOf(item, CPHierarchicType::kLeaf), index, groupRef, outRef);
}

bool CPHierarchicTreePeer::insertGroup(const CPHierarchicItem& item, SInt32 index, SInt32 groupRef, SInt32& outRef)
{
    return Insert(RecordOf(item, CPHierarchicType::kGroup), index, groupRef, outRef);
}

bool CPHierarchicTreePeer::insertSpace(SInt32 height, SInt32 index, SInt32 groupRef, SInt32& outRef)
{
    auto r = std::make_unique<Record>();
    r->type = CPHierarchicType::kSpace;
    r->height = height;
    r->selectable = false;
    return Insert(std::move(r), index, groupRef, outRef);
}

bool CPHierarchicTreePeer::removeItem(SInt32 ref)
{
    Record* r = mTree.ItemForRef(ref);
    if (!r)
        return false;
    beginRemoveRecord(r->parent, mTree.PositionOf(r));
    mTree.Remove(ref);
    endRemoveRecord();
    return true;
}

void CPHierarchicTreePeer::Fill(const Record& r, CPHierarchicItem& item)
{
    item.id = r.id;
    r.name.CopyTo(item.name);
    item.icon = r.icon;
    item.selectable = r.selectable ? 1 : 0;
}

bool CPHierarchicTreePeer::itemForRef(SInt32 ref, CPHierarchicItem& item)
{
    const Record* r = mTree.ItemForRef(ref);
    if (!r)
        return false;
    item.id = r->id;
    r->name.CopyTo(item.name);
    return true;
}

void CPHierarchicTreePeer::setItemName(ConstStr255Param name, SInt32 ref)
{
    Record* r = mTree.ItemForRef(ref);
    if (!r || !name)
        return;
    r->name = PString(name);
    recordChanged(r);
}

SInt32 CPHierarchicTreePeer::nbOfItems()
{
    return mTree.CountLines();
}

SInt32 CPHierarchicTreePeer::getNthItemRef(SInt32 line)
{
    const Record* r = mTree.RecordAtLine(line);
    return r ? r->ref : 0;
}

SInt32 CPHierarchicTreePeer::getNthItemID(SInt32 line)
{
    const Record* r = mTree.RecordAtLine(line);
    return r ? r->id : 0;
}

bool CPHierarchicTreePeer::getNthItem(SInt32 line, CPHierarchicItem& item, SInt32& level, bool& expanded, SInt32& ref)
{
    const Record* r = mTree.RecordAtLine(line);
    if (!r)
        return false;
    Fill(*r, item);
    expanded = r->expanded;
    level = CPHierarchicTree::LevelOf(r);
    ref = r->ref;
    return true;
}

SInt32 CPHierarchicTreePeer::nbOfChildItemsForGroup(SInt32 groupRef)
{
    const CPHierarchicTree::Children* children = mTree.GroupForRef(groupRef);
    return children ? SInt32(children->size()) : 0;
}

bool CPHierarchicTreePeer::getNthChildItemForGroup(SInt32 groupRef, SInt32 index, CPHierarchicItem& item,
                                                   bool& expanded, SInt32& ref)
{
    const CPHierarchicTree::Children* children = mTree.GroupForRef(groupRef);
    if (!children || index < 1 || size_t(index) > children->size())
        return false;
    const Record& r = *(*children)[size_t(index - 1)];
    Fill(r, item);
    expanded = r.expanded;
    ref = r.ref;
    return true;
}

// ---- groups ---------------------------------------------------------------------------------

void CPHierarchicTreePeer::ApplyExpansion(const std::vector<Record*>& changed)
{
    for (const Record* r : changed)
        expansionChanged(r, r->expanded);
    // A selected line that a closing hid is no longer selected.
    if (const Record* s = selectedRecord(); s && !mTree.IsVisible(s))
        selectRecord(nullptr);
}

bool CPHierarchicTreePeer::Expand(SInt32 ref, bool expand, bool all)
{
    Record* r = mTree.ItemForRef(ref);
    if (!r)
        return false;
    std::vector<Record*> changed;
    bool itself = mTree.SetExpanded(r, expand, all, &changed);
    ApplyExpansion(changed);
    return itself;
}

bool CPHierarchicTreePeer::expandItem(SInt32 ref)
{
    return Expand(ref, true, false);
}

bool CPHierarchicTreePeer::collapseItem(SInt32 ref)
{
    return Expand(ref, false, false);
}

bool CPHierarchicTreePeer::ExpandAll(SInt32 ref, bool expand)
{
    if (ref == 0) {
        // Every top-level item with all its descendants; the answer is false.
        std::vector<Record*> changed;
        for (const auto& r : mTree.TopLevel())
            mTree.SetExpanded(r.get(), expand, true, &changed);
        ApplyExpansion(changed);
        return false;
    }
    if (!mTree.ItemForRef(ref))
        return false;
    Expand(ref, expand, true);
    return true;
}

bool CPHierarchicTreePeer::expandAllItems(SInt32 ref)
{
    return ExpandAll(ref, true);
}

bool CPHierarchicTreePeer::collapseAllItems(SInt32 ref)
{
    return ExpandAll(ref, false);
}

bool CPHierarchicTreePeer::itemIsExpanded(SInt32 ref)
{
    const Record* r = mTree.ItemForRef(ref);
    return r && r->expanded;
}

bool CPHierarchicTreePeer::revealItem(SInt32 ref)
{
    Record* r = mTree.ItemForRef(ref);
    if (!r)
        return false;
    std::vector<Record*> changed;
    mTree.Reveal(r, &changed);
    ApplyExpansion(changed);
    return true;
}

// ---- searches and selection -----------------------------------------------------------------

bool CPHierarchicTreePeer::findByRef(SInt32 ref, SInt32& outLine)
{
    const Record* r = mTree.ItemForRef(ref);
    if (!r)
        return false;
    outLine = mTree.LineOf(r);
    return true;
}

bool CPHierarchicTreePeer::Found(const Record* r, SInt32& outRef, SInt32* outLine) const
{
    if (!r)
        return false;
    outRef = r->ref;
    if (outLine)
        *outLine = mTree.LineOf(r);
    return true;
}

bool CPHierarchicTreePeer::findByID(SInt32 id, SInt32& outRef, SInt32* outLine)
{
    return Found(mTree.FindByID(id), outRef, outLine);
}

bool CPHierarchicTreePeer::findByName(ConstStr255Param name, SInt32& outRef, SInt32* outLine)
{
    return Found(mTree.FindByName(name), outRef, outLine);
}

void CPHierarchicTreePeer::selectLine(SInt32 line, bool state)
{
    const Record* r = mTree.RecordAtLine(line);
    if (!r)
        return;
    if (state)
        selectRecord(r);
    else if (selectedRecord() == r)
        selectRecord(nullptr);
}

SInt32 CPHierarchicTreePeer::selectedLine()
{
    const Record* s = selectedRecord();
    return s ? mTree.LineOf(s) : 0;
}

void CPHierarchicTreePeer::clearSelection()
{
    selectRecord(nullptr);
}

// ---- display rules --------------------------------------------------------------------------

PString CPHierarchicTreePeer::DisplayName(const Record& record)
{
    PString name = record.name;
    if (record.IsGroup())
        CPUppercaseString(name);
    return name;
}

bool CPHierarchicTreePeer::IsBareImageName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::string CPHierarchicTreePeer::IconName(const Record& record) const
{
    if (!mIcons.icons || record.icon < 1 || record.icon > mIcons.count)
        return {};
    const CPHierarchicIcon& icon = mIcons.icons[record.icon - 1];
    std::string name(icon.name, strnlen(icon.name, sizeof icon.name));
    return IsBareImageName(name) ? name : std::string();
}

// ---- event rules ----------------------------------------------------------------------------

void CPHierarchicTreePeer::SelectionDidChange(const Record* selected)
{
    if (selected && mHierarchicView)
        mHierarchicView->SelectionChanged(selected->ref, false, 0);
}

bool CPHierarchicTreePeer::MouseDownBefore(const Record* record, Point where, UInt32 modifiers)
{
    if (!(modifiers & kCPControlKey) || !record)
        return false;
    if (mHierarchicView)
        mHierarchicView->ContextualClick(record->ref, where, modifiers);
    return true;
}

void CPHierarchicTreePeer::MouseDownDoubleClick(SInt32 ref, SInt16 clicks, UInt32 modifiers)
{
    const Record* r = mTree.ItemForRef(ref);
    if (r && r->selectable && clicks >= 2 && mHierarchicView)
        mHierarchicView->SelectionChanged(ref, true, modifiers);
}

void CPHierarchicTreePeer::MouseDownToggle(SInt32 ref, bool wasOpen)
{
    const Record* r = mTree.ItemForRef(ref);
    if (!mHierarchicView || !r || r->selectable || !r->IsGroup() || r->expanded != wasOpen)
        return;
    Expand(ref, !wasOpen, false);
}

void CPHierarchicTreePeer::RightMouseDown(SInt32 ref, Point where, UInt32 modifiers)
{
    if (mHierarchicView && mTree.ItemForRef(ref))
        mHierarchicView->ContextualClick(ref, where, modifiers);
}

bool CPHierarchicTreePeer::KeyDown(const CPKeyEvent& key)
{
    CPHierarchicView* view = mHierarchicView;
    if (!view)
        return false;
    return CPDispatchOutlineKey(key, [view](UInt16 c, UInt32 m) { return view->HandleKey(c, m); });
}

bool CPHierarchicTreePeer::ToolTip(SInt32 ref, PString& text)
{
    text = PString();
    if (!mHierarchicView || !mTree.ItemForRef(ref))
        return false;
    return mHierarchicView->GetToolTip(ref, text);
}

void CPHierarchicTreePeer::ExpansionDidChange(Record* record, bool expanded)
{
    if (!record || !record->IsGroup() || record->expanded == expanded)
        return;
    record->expanded = expanded;
    if (const Record* s = selectedRecord(); s && !mTree.IsVisible(s))
        selectRecord(nullptr);
}
