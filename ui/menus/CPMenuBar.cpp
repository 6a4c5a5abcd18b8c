#include "ui/menus/CPMenuBar.h"

#include <algorithm>
#include <utility>

#include "ui/menus/CPMenuBarRecords.h"
#include "ui/menus/CPMenuDescription.h"
#include "ui/CPPlatform.h"

namespace {
CPMenuBar* gMenuBar = nullptr;
}  // namespace

CPMenuBar::Changes::Changes(CPMenuBar* bar) : mBar(bar), mPeer(bar ? &bar->mPeer : nullptr)
{
    if (mPeer) {
        ++mBar->mRuns;
        mPeer->beginChanges();
    }
}

CPMenuBar::Changes::~Changes()
{
    try {
        End();
    } catch (...) {
        // A fill that fails as the run unwinds leaves its menu as it stood.
    }
}

void CPMenuBar::Changes::End()
{
    CPMenuBarPeer* peer = std::exchange(mPeer, nullptr);
    if (!peer)
        return;
    struct Close {
        CPMenuBar* bar;
        CPMenuBarPeer* peer;
        ~Close()
        {
            --bar->mRuns;
            peer->endChanges();
        }
    } close{mBar, peer};
    if (mBar->mRuns == 1)
        mBar->SettleAll();
}

void CPMenuBar::Settle(SInt32 ref)
{
    auto it = std::find_if(mPendingFills.begin(), mPendingFills.end(),
                           [ref](const PendingFill& fill) { return fill.ref == ref; });
    if (it == mPendingFills.end())
        return;
    const PendingFill fill = *it;
    mPendingFills.erase(it);
    FillMenuNow(fill.ref, fill.descriptionID);
}

void CPMenuBar::SettleAll()
{
    while (!mPendingFills.empty())
        Settle(mPendingFills.front().ref);
}

CPMenuBar::CPMenuBar() : mPeer(CPGetPlatform().sharedMenuBar())
{
    gMenuBar = this;
    CPSetCommandMenuBar(this);
}

CPMenuBar::~CPMenuBar()
{
    if (CPGetCommandMenuBar() == this)
        CPSetCommandMenuBar(nullptr);
    if (gMenuBar == this)
        gMenuBar = nullptr;
}

CPMenuBar* CPMenuBar::Get()
{
    return gMenuBar;
}

void CPMenuBar::RemoveApplicationMenus()
{
    const Changes changes(this);
    SInt32 position = 1;
    while (position <= CountMenus()) {
        SInt32 ref = mPeer.menuAtIndex(position - 1);
        if (ref == -1 || GetMenuIdOf(ref) >= kCPFirstApplicationMenuID)
            RemoveMenu(ref);
        else
            ++position;
    }
}

SInt32 CPMenuBar::CountMenus()
{
    return mPeer.numberOfMenus();
}

bool CPMenuBar::GetMenuRefAt(SInt32 position, SInt32& ref)
{
    ref = mPeer.menuAtIndex(position - 1);
    return ref != -1 && ref != 0;
}

SInt32 CPMenuBar::GetMenuIdOf(SInt32 ref)
{
    return mPeer.getMenuID(ref);
}

bool CPMenuBar::GetMenu(SInt32 menuID, SInt32& ref)
{
    ref = mPeer.getMenuRef(menuID);
    return ref != 0;
}

SInt32 CPMenuBar::AddMenu(ConstStr255Param title, SInt32 menuID)
{
    return mPeer.addMenu(title, menuID);
}

SInt32 CPMenuBar::InsertMenuTitled(ConstStr255Param title, SInt32 menuID, SInt32 beforeID)
{
    return mPeer.insertMenu(title, menuID, beforeID);
}

SInt32 CPMenuBar::InsertMenu(SInt16 descriptionID, SInt32 menuID, SInt32 beforeID)
{
    const Changes changes(this);
    PString title;
    GetDescriptionTitle(descriptionID, title);
    SInt32 ref = InsertMenuTitled(title, menuID, beforeID);
    if (ref)
        AddItemsFromDescription(descriptionID, ref);
    return ref;
}

SInt32 CPMenuBar::AddMenuFromDescription(SInt16 descriptionID)
{
    const Changes changes(this);
    PString title;
    GetDescriptionTitle(descriptionID, title);
    SInt32 ref = AddMenu(title, descriptionID);
    if (ref)
        AddItemsFromDescription(descriptionID, ref);
    return ref;
}

SInt32 CPMenuBar::InsertMenuFromDescriptionAt(SInt16 descriptionID, SInt32 position)
{
    SInt32 before = 0;
    if (GetMenuRefAt(position, before))
        return InsertMenu(descriptionID, descriptionID, GetMenuIdOf(before));
    return AddMenuFromDescription(descriptionID);
}

void CPMenuBar::RemoveMenu(SInt32 ref)
{
    Settle(ref);
    mPeer.removeMenu(ref);
}

void CPMenuBar::EnableMenu(SInt32 ref, bool enabled)
{
    Settle(ref);
    mPeer.setMenuEnabled(enabled, ref);
}

void CPMenuBar::SetMenuTitle(SInt32 ref, ConstStr255Param title)
{
    Settle(ref);
    mPeer.setMenuTitle(title, ref);
}

void CPMenuBar::GetDescriptionTitle(SInt16 descriptionID, PString& title)
{
    const CPMenuDescription* d = CPFindMenuDescription(descriptionID);
    title = d ? d->title : PString();
}

void CPMenuBar::AddItemsFromDescription(SInt16 descriptionID, SInt32 ref)
{
    Settle(ref);
    const CPMenuDescription* d = CPFindMenuDescription(descriptionID);
    if (!d)
        return;
    const Changes changes(this);
    for (const CPMenuItemDescription& item : d->items) {
        switch (item.type) {
        case CPMenuItemType::kLine:
            AddMenuItem(ref, item.title, item.command, item.shortcut, item.modifier);
            break;
        case CPMenuItemType::kSubMenu:
            AddSubMenuFromDescription(ref, item.title, item.menu);
            break;
        case CPMenuItemType::kSeparator:
            AddMenuItem(ref, PString(), 0, 0, 0);
            break;
        case CPMenuItemType::kOther:
            break;
        }
    }
}

SInt32 CPMenuBar::AddSubMenu(SInt32 ref, ConstStr255Param title)
{
    Settle(ref);
    return mPeer.addSubMenu(ref, title);
}

SInt32 CPMenuBar::AddSubMenuFromDescription(SInt32 ref, ConstStr255Param title, SInt16 descriptionID)
{
    SInt32 sub = AddSubMenu(ref, title);
    if (sub)
        AddItemsFromDescription(descriptionID, sub);
    return sub;
}

void CPMenuBar::AddMenuItem(SInt32 ref, ConstStr255Param title, CPCommand command, UInt8 shortcut, UInt16 modifier)
{
    Settle(ref);
    mPeer.addMenuItem(title, ref, command, shortcut, modifier);
}

void CPMenuBar::RemoveMenuItem(SInt32 ref, SInt32 item)
{
    Settle(ref);
    mPeer.removeMenuItem(ref, item - 1);
}

void CPMenuBar::ClearMenu(SInt32 ref)
{
    Settle(ref);
    const Changes changes(this);
    mPeer.clearMenu(ref);
}

void CPMenuBar::ResetMenu(SInt32 ref, SInt16 descriptionID)
{
    const Changes changes(this);
    ClearMenu(ref);
    AddItemsFromDescription(descriptionID, ref);
}

namespace {

// Whether the item at a 0-based position stands as a fresh one made from the line of a
// description would: same text, command and keys, enabled and unmarked. A line that
// opens a sub-menu, or a text without command, is never taken as standing.
bool StandsAsDescribed(CPMenuBarPeer& peer, SInt32 ref, SInt32 position, const CPMenuItemDescription& line)
{
    const bool separator = line.type == CPMenuItemType::kSeparator ||
                           (line.type == CPMenuItemType::kLine && CPLength(line.title) == 0);
    if (!separator && (line.type != CPMenuItemType::kLine || line.command == 0))
        return false;
    SInt32 command = 0;
    UInt8 shortcut = 0;
    UInt16 modifier = 0;
    PString text;
    if (!peer.getMenuItem(ref, position, command, shortcut, modifier) || !peer.getMenuName(ref, position, text))
        return false;
    if (separator)
        return command == 0 && CPLength(text) == 0;
    const UInt8 key = CPMenuBarRecords::LowerShortcut(line.shortcut);
    return command == SInt32(line.command) && shortcut == key &&
           modifier == (key ? CPMenuBarRecords::ClassicModifier(line.modifier) : 0) && text == line.title &&
           peer.menuItemState(ref, position) == 0;
}

}  // namespace

void CPMenuBar::FillMenuAt(SInt32 position, SInt16 descriptionID)
{
    SInt32 ref = 0;
    if (!GetMenuRefAt(position, ref))
        return;
    if (mRuns > 0) {
        auto it = std::find_if(mPendingFills.begin(), mPendingFills.end(),
                               [ref](const PendingFill& fill) { return fill.ref == ref; });
        if (it != mPendingFills.end())
            it->descriptionID = descriptionID;
        else
            mPendingFills.push_back(PendingFill{ref, descriptionID});
        return;
    }
    FillMenuNow(ref, descriptionID);
}

void CPMenuBar::FillMenuNow(SInt32 ref, SInt16 descriptionID)
{
    const Changes changes(this);
    const CPMenuDescription* d = CPFindMenuDescription(descriptionID);
    if (!d) {
        SetMenuTitle(ref, PString());
        ClearMenu(ref);
        return;
    }
    // Pages fill the same menus again and again (Édition from one page to the next): the
    // items that already stand as described are kept, the rest made again after them.
    SetMenuTitle(ref, d->title);
    std::vector<const CPMenuItemDescription*> lines;
    lines.reserve(d->items.size());
    for (const CPMenuItemDescription& line : d->items)
        if (line.type != CPMenuItemType::kOther)
            lines.push_back(&line);
    const SInt32 count = CountMenuItems(ref);
    SInt32 kept = 0;
    while (kept < count && kept < SInt32(lines.size()) && StandsAsDescribed(mPeer, ref, kept, *lines[size_t(kept)]))
        ++kept;
    for (SInt32 item = count; item > kept; --item)
        RemoveMenuItem(ref, item);
    for (SInt32 item = 0; item < kept; ++item)
        mPeer.setMenuItemEnabled(true, ref, item);
    for (size_t i = size_t(kept); i < lines.size(); ++i) {
        const CPMenuItemDescription& line = *lines[i];
        if (line.type == CPMenuItemType::kSubMenu)
            AddSubMenuFromDescription(ref, line.title, line.menu);
        else if (line.type == CPMenuItemType::kSeparator)
            AddMenuItem(ref, PString(), 0, 0, 0);
        else
            AddMenuItem(ref, line.title, line.command, line.shortcut, line.modifier);
    }
}

SInt32 CPMenuBar::CountMenuItems(SInt32 ref)
{
    Settle(ref);
    return std::max<SInt32>(0, mPeer.numberOfMenuItems(ref));
}

bool CPMenuBar::FindCommand(CPCommand command, SInt32& ref, SInt32& item)
{
    SettleAll();
    for (SInt32 p = 0; p < CountMenus(); ++p) {
        SInt32 r = mPeer.menuAtIndex(p);
        if (r == -1 || r == 0)
            continue;
        SInt32 position = mPeer.findMenuItem(r, command);
        if (position >= 0) {
            ref = r;
            item = position + 1;
            return true;
        }
    }
    return false;
}

bool CPMenuBar::FindCommandInMenu(SInt32 ref, CPCommand command, SInt32& item)
{
    Settle(ref);
    SInt32 position = mPeer.findMenuItem(ref, command);
    if (position < 0)
        return false;
    item = position + 1;
    return true;
}

bool CPMenuBar::GetMenuItemInfo(SInt32 ref, SInt32 item, CPCommand& command, UInt8& shortcut, UInt16& modifier)
{
    Settle(ref);
    return mPeer.getMenuItem(ref, item - 1, command, shortcut, modifier);
}

void CPMenuBar::SetMenuItem(SInt32 ref, SInt32 item, CPCommand command, UInt8 shortcut, UInt16 modifier)
{
    Settle(ref);
    mPeer.setMenuItem(item - 1, ref, command, shortcut, modifier);
}

bool CPMenuBar::GetItemText(SInt32 ref, SInt32 item, PString& text)
{
    Settle(ref);
    if (item < 1)
        return false;
    return mPeer.getMenuName(ref, item - 1, text);
}

void CPMenuBar::SetItemText(SInt32 ref, SInt32 item, ConstStr255Param text)
{
    Settle(ref);
    if (item >= 1)
        mPeer.setMenuName(ref, item - 1, text);
}

void CPMenuBar::SetItemEnabledAndState(SInt32 ref, SInt32 item, bool enabled, SInt16 state)
{
    Settle(ref);
    if (item < 1)
        return;
    mPeer.setMenuItemEnabled(enabled, ref, item - 1);
    mPeer.setMenuItemState(state ? 1 : 0, ref, item - 1);
}

void CPMenuBar::UpdateMenus(CPCommandHandler& handler)
{
    SettleAll();
    for (SInt32 p = 0; p < CountMenus(); ++p) {
        SInt32 ref = mPeer.menuAtIndex(p);
        if (ref == 0 || ref == -1)
            continue;
        bool anyEnabled = false;
        SInt32 count = CountMenuItems(ref);
        for (SInt32 item = 1; item <= count; ++item) {
            CPCommand command = 0;
            UInt8 shortcut = 0;
            UInt16 modifier = 0;
            if (!GetMenuItemInfo(ref, item, command, shortcut, modifier) || command == 0)
                continue;
            bool enabled = false, marked = false;
            if (handler.GetCommandState(command, enabled, marked)) {
                SetItemEnabledAndState(ref, item, enabled, marked ? 1 : 0);
                anyEnabled = anyEnabled || enabled;
            }
        }
        if (anyEnabled)
            EnableMenu(ref, true);
    }
}

bool CPMenuBar::GetCommandItemText(CPCommand command, PString& text)
{
    SInt32 ref = 0, item = 0;
    return FindCommand(command, ref, item) && GetItemText(ref, item, text);
}

void CPMenuBar::SetCommandItemText(CPCommand command, ConstStr255Param text)
{
    SInt32 ref = 0, item = 0;
    if (FindCommand(command, ref, item))
        SetItemText(ref, item, text);
}
