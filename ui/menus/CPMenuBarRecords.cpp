#include "ui/menus/CPMenuBarRecords.h"

#include <algorithm>

namespace {
CPMenuBarRecord* FindIn(std::vector<std::unique_ptr<CPMenuBarRecord>>& records, SInt32 ref)
{
    for (auto& r : records) {
        if (CPMenuBarRecord* found = FindIn(r->subMenus, ref))
            return found;
        if (r->ref == ref)
            return r.get();
    }
    return nullptr;
}
} // namespace

CPMenuBarRecords::CPMenuBarRecords()
{
    for (SInt32 i = 1; i <= 4; ++i) {
        auto r = std::make_unique<CPMenuBarRecord>();
        r->id = i;
        r->ref = i;
        mMenus.push_back(std::move(r));
    }
    mMenuRef = 4;
}

CPMenuBarRecords::~CPMenuBarRecords() = default;

UInt16 CPMenuBarRecords::ClassicModifier(UInt16 modifier)
{
    return modifier & (0x0100 | 0x0200 | 0x0800 | 0x1000);
}

UInt8 CPMenuBarRecords::LowerShortcut(UInt8 shortcut)
{
    return shortcut >= 'A' && shortcut <= 'Z' ? UInt8(shortcut - 'A' + 'a') : shortcut;
}

CPMenuBarRecord* CPMenuBarRecords::FindRecord(SInt32 ref)
{
    if (ref <= 0)
        return nullptr;
    return FindIn(mMenus, ref);
}

SInt32 CPMenuBarRecords::MakeMenu(ConstStr255Param title, SInt32 menuID, int index)
{
    auto r = std::make_unique<CPMenuBarRecord>();
    r->id = menuID;
    r->ref = ++mMenuRef;
    r->title = PString(title ? title : PString().Data());
    CPMenuBarRecord& record = *r;
    mMenus.insert(mMenus.begin() + index, std::move(r));
    MenuInserted(record, index);
    return record.ref;
}

SInt32 CPMenuBarRecords::addMenu(ConstStr255Param title, SInt32 menuID)
{
    return MakeMenu(title, menuID, int(mMenus.size()));
}

SInt32 CPMenuBarRecords::insertMenu(ConstStr255Param title, SInt32 menuID, SInt32 beforeID)
{
    auto it = std::find_if(mMenus.begin(), mMenus.end(), [beforeID](auto& r) { return r->id == beforeID; });
    if (it == mMenus.end())
        return 0;
    return MakeMenu(title, menuID, int(it - mMenus.begin()));
}

bool CPMenuBarRecords::removeMenu(SInt32 ref)
{
    auto it = std::find_if(mMenus.begin(), mMenus.end(), [ref](auto& r) { return r->ref == ref; });
    if (it == mMenus.end())
        return false;
    MenuRemoved(**it, int(it - mMenus.begin()));
    mMenus.erase(it);
    return true;
}

SInt32 CPMenuBarRecords::getMenuID(SInt32 ref)
{
    for (auto& r : mMenus)
        if (r->ref == ref)
            return r->id;
    return 0;
}

SInt32 CPMenuBarRecords::getMenuRef(SInt32 menuID)
{
    for (auto& r : mMenus)
        if (r->id == menuID)
            return r->ref;
    return 0;
}

SInt32 CPMenuBarRecords::numberOfMenus()
{
    return SInt32(mMenus.size());
}

SInt32 CPMenuBarRecords::menuAtIndex(SInt32 index)
{
    return index >= 0 && index < SInt32(mMenus.size()) ? mMenus[size_t(index)]->ref : 0;
}

void CPMenuBarRecords::RemoveItemAt(CPMenuBarRecord& record, int position)
{
    SInt32 sub = record.items[size_t(position)].subMenuRef;
    record.items.erase(record.items.begin() + position);
    if (sub) {
        auto& subs = record.subMenus;
        subs.erase(std::remove_if(subs.begin(), subs.end(), [sub](auto& s) { return s->ref == sub; }), subs.end());
    }
    ItemRemoved(record, position);
}

bool CPMenuBarRecords::clearMenu(SInt32 ref)
{
    CPMenuBarRecord* r = nullptr;
    for (auto& m : mMenus)
        if (m->ref == ref)
            r = m.get();
    if (!r)
        return false;
    while (!r->items.empty())
        RemoveItemAt(*r, 0);
    return true;
}

bool CPMenuBarRecords::setMenuTitle(ConstStr255Param title, SInt32 ref)
{
    for (auto& m : mMenus)
        if (m->ref == ref) {
            // The mirror follows a change only: pages give Fichier and Édition the title
            // they have.
            if (!(m->title == PString(title))) {
                m->title = PString(title);
                MenuChanged(*m);
            }
            return true;
        }
    return false;
}

void CPMenuBarRecords::setMenuEnabled(bool enabled, SInt32 ref)
{
    // Only the menus added to the bar have an item of the bar to enable.
    for (auto& m : mMenus)
        if (m->ref == ref && m->ref > 4 && m->enabled != enabled) {
            m->enabled = enabled;
            MenuChanged(*m);
        }
}

SInt32 CPMenuBarRecords::addSubMenu(SInt32 parentRef, ConstStr255Param title)
{
    CPMenuBarRecord* parent = FindRecord(parentRef);
    if (!parent)
        return 0;
    auto r = std::make_unique<CPMenuBarRecord>();
    r->ref = parent->ref * 100 + ++parent->subMenusMade;
    r->id = r->ref;
    r->title = PString(title);
    r->parent = parent;
    CPMenuBarItem item;
    item.title = r->title;
    item.subMenuRef = r->ref;
    SInt32 ref = r->ref;
    parent->subMenus.push_back(std::move(r));
    parent->items.push_back(item);
    ItemInserted(*parent, int(parent->items.size()) - 1);
    return ref;
}

SInt32 CPMenuBarRecords::addMenuItem(ConstStr255Param title, SInt32 ref, SInt32 command, UInt8 shortcut,
                                     UInt16 modifier)
{
    CPMenuBarRecord* r = FindRecord(ref);
    if (!r)
        return -1;
    CPMenuBarItem item;
    if (CPLength(title) == 0) {
        item.separator = true;
    } else {
        item.title = PString(title);
        item.command = command;
        item.shortcut = LowerShortcut(shortcut);
        item.modifier = item.shortcut ? ClassicModifier(modifier) : 0;
    }
    r->items.push_back(item);
    ItemInserted(*r, int(r->items.size()) - 1);
    return SInt32(r->items.size()) - 1;
}

CPMenuBarItem* CPMenuBarRecords::Item(SInt32 ref, SInt32 position, CPMenuBarRecord** record)
{
    CPMenuBarRecord* r = FindRecord(ref);
    if (!r || position < 0 || position >= SInt32(r->items.size()))
        return nullptr;
    if (record)
        *record = r;
    return &r->items[size_t(position)];
}

void CPMenuBarRecords::setMenuItem(SInt32 position, SInt32 ref, SInt32 command, UInt8 shortcut, UInt16 modifier)
{
    CPMenuBarRecord* r = nullptr;
    if (CPMenuBarItem* item = Item(ref, position, &r)) {
        item->command = command;
        item->shortcut = LowerShortcut(shortcut);
        item->modifier = ClassicModifier(modifier);
        ItemChanged(*r, position);
    }
}

void CPMenuBarRecords::removeMenuItem(SInt32 ref, SInt32 position)
{
    CPMenuBarRecord* r = nullptr;
    if (Item(ref, position, &r))
        RemoveItemAt(*r, position);
}

SInt32 CPMenuBarRecords::numberOfMenuItems(SInt32 ref)
{
    CPMenuBarRecord* r = FindRecord(ref);
    return r ? SInt32(r->items.size()) : -1;
}

SInt32 CPMenuBarRecords::findMenuItem(SInt32 ref, SInt32 command)
{
    CPMenuBarRecord* r = FindRecord(ref);
    if (!r)
        return -1;
    for (size_t i = 0; i < r->items.size(); ++i)
        if (!r->items[i].separator && !r->items[i].subMenuRef && r->items[i].command == command)
            return SInt32(i);
    return -1;
}

bool CPMenuBarRecords::getMenuItem(SInt32 ref, SInt32 position, SInt32& command, UInt8& shortcut, UInt16& modifier)
{
    CPMenuBarItem* item = Item(ref, position);
    if (!item)
        return false;
    command = item->command;
    shortcut = item->shortcut;
    modifier = item->modifier;
    return true;
}

bool CPMenuBarRecords::getMenuName(SInt32 ref, SInt32 position, PString& title)
{
    CPMenuBarItem* item = Item(ref, position);
    if (!item)
        return false;
    title = item->title;
    return true;
}

void CPMenuBarRecords::setMenuName(SInt32 ref, SInt32 position, ConstStr255Param title)
{
    CPMenuBarRecord* r = nullptr;
    if (CPMenuBarItem* item = Item(ref, position, &r); item && !item->separator) {
        item->title = PString(title);
        ItemChanged(*r, position);
    }
}

void CPMenuBarRecords::setMenuItemEnabled(bool enabled, SInt32 ref, SInt32 position)
{
    CPMenuBarRecord* r = nullptr;
    if (CPMenuBarItem* item = Item(ref, position, &r); item && item->enabled != enabled) {
        item->enabled = enabled;
        ItemChanged(*r, position);
    }
}

void CPMenuBarRecords::setMenuItemState(SInt16 state, SInt32 ref, SInt32 position)
{
    CPMenuBarRecord* r = nullptr;
    if (CPMenuBarItem* item = Item(ref, position, &r); item && item->state != state) {
        item->state = state;
        ItemChanged(*r, position);
    }
}

bool CPMenuBarRecords::isMenuItemEnabled(SInt32 ref, SInt32 position)
{
    CPMenuBarItem* item = Item(ref, position);
    return item && item->enabled;
}

SInt16 CPMenuBarRecords::menuItemState(SInt32 ref, SInt32 position)
{
    CPMenuBarItem* item = Item(ref, position);
    return item ? item->state : 0;
}
