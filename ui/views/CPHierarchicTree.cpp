#include "ui/views/CPHierarchicTree.h"

#include <algorithm>
#include <functional>

namespace {
using Record = CPHierarchicRecord;
using Children = CPHierarchicTree::Children;

// Depth first: each record, then (for a group) its children; the first match wins.
Record* FindIn(const Children& children, const std::function<bool(const Record&)>& match)
{
    for (const auto& r : children) {
        if (match(*r))
            return r.get();
        if (r->IsGroup())
            if (Record* found = FindIn(r->children, match))
                return found;
    }
    return nullptr;
}

// Walks the visible lines in order; stops when visit answers true.
bool VisitLines(const Children& children, const std::function<bool(Record*)>& visit)
{
    for (const auto& r : children) {
        if (visit(r.get()))
            return true;
        if (r->IsGroup() && r->expanded && VisitLines(r->children, visit))
            return true;
    }
    return false;
}

void CollectGroups(Record* record, bool expanded, std::vector<Record*>* changed)
{
    for (const auto& c : record->children) {
        if (!c->IsGroup())
            continue;
        if (c->expanded != expanded) {
            c->expanded = expanded;
            if (changed)
                changed->push_back(c.get());
        }
        CollectGroups(c.get(), expanded, changed);
    }
}
} // namespace

Record* CPHierarchicTree::GroupRecord(SInt32 ref) const
{
    if (ref == 0)
        return nullptr;
    return FindIn(mTop, [ref](const Record& r) { return r.IsGroup() && r.ref == ref; });
}

const Children* CPHierarchicTree::GroupForRef(SInt32 ref) const
{
    if (ref == 0)
        return &mTop;
    Record* group = GroupRecord(ref);
    return group ? &group->children : nullptr;
}

int CPHierarchicTree::InsertPosition(SInt32 parentRef, SInt32 index) const
{
    const Children* children = GroupForRef(parentRef);
    if (!children || index < 0 || size_t(index) > children->size() + 1)
        return -1;
    return index == 0 ? int(children->size()) : index - 1;
}

Record* CPHierarchicTree::Insert(std::unique_ptr<Record> record, SInt32 parentRef, int position)
{
    Record* parent = GroupRecord(parentRef);
    if (!record || (parentRef != 0 && !parent))
        return nullptr;
    Children& children = ChildrenOf(parent);
    if (position < 0 || size_t(position) > children.size())
        return nullptr;
    record->ref = ++mLastRef;
    record->parent = parent;
    record->children.clear();
    record->expanded = false;
    Record* inserted = record.get();
    children.insert(children.begin() + position, std::move(record));
    return inserted;
}

bool CPHierarchicTree::Remove(SInt32 ref)
{
    Record* r = ItemForRef(ref);
    if (!r)
        return false;
    Children& siblings = ChildrenOf(r->parent);
    siblings.erase(siblings.begin() + PositionOf(r));
    return true;
}

Record* CPHierarchicTree::ItemForRef(SInt32 ref) const
{
    if (ref == 0)
        return nullptr;
    return FindIn(mTop, [ref](const Record& r) { return r.ref == ref; });
}

Record* CPHierarchicTree::FindByID(SInt32 id) const
{
    return FindIn(mTop, [id](const Record& r) { return r.id == id; });
}

Record* CPHierarchicTree::FindByName(ConstStr255Param name) const
{
    if (!name)
        return nullptr;
    PString wanted(name);
    return FindIn(mTop, [&wanted](const Record& r) { return r.name == wanted; });
}

int CPHierarchicTree::PositionOf(const Record* record) const
{
    const Children& siblings = ChildrenOf(record->parent);
    auto it = std::find_if(siblings.begin(), siblings.end(), [record](const auto& r) { return r.get() == record; });
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

SInt32 CPHierarchicTree::CountLines() const
{
    SInt32 n = 0;
    VisitLines(mTop, [&n](Record*) {
        ++n;
        return false;
    });
    return n;
}

Record* CPHierarchicTree::RecordAtLine(SInt32 line) const
{
    if (line < 1)
        return nullptr;
    Record* found = nullptr;
    SInt32 n = 0;
    VisitLines(mTop, [&](Record* r) {
        if (++n == line)
            found = r;
        return found != nullptr;
    });
    return found;
}

bool CPHierarchicTree::IsVisible(const Record* record) const
{
    if (!record)
        return false;
    for (const Record* p = record->parent; p; p = p->parent)
        if (!p->expanded)
            return false;
    return true;
}

SInt32 CPHierarchicTree::LineOf(const Record* record) const
{
    if (!IsVisible(record))
        return 0;
    SInt32 n = 0;
    bool found = VisitLines(mTop, [&](Record* r) {
        ++n;
        return r == record;
    });
    return found ? n : 0;
}

SInt32 CPHierarchicTree::LevelOf(const Record* record)
{
    SInt32 level = 0;
    for (const Record* p = record ? record->parent : nullptr; p; p = p->parent)
        ++level;
    return level;
}

bool CPHierarchicTree::SetExpanded(Record* record, bool expanded, bool all, std::vector<Record*>* changed)
{
    if (!record || !record->IsGroup())
        return false;
    bool itself = record->expanded != expanded;
    if (itself) {
        record->expanded = expanded;
        if (changed)
            changed->push_back(record);
    }
    if (all)
        CollectGroups(record, expanded, changed);
    return itself;
}

void CPHierarchicTree::Reveal(Record* record, std::vector<Record*>* changed)
{
    std::vector<Record*> above;
    for (Record* p = record ? record->parent : nullptr; p; p = p->parent)
        above.push_back(p);
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        SetExpanded(*it, true, false, changed);
}
