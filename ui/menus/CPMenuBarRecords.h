// CPMenuBarRecords: the menu bar's menus and items as the platform keeps them, with no
// toolkit: one record per menu (its id, the reference handed out for it, its items and
// its sub-menus at any depth). Both platforms' menu bars derive from it; the Qt one
// mirrors every change into its QMenus through the hooks.
//
// References: 1 to 4 for the four menus that exist at start (ids 1 to 4), then one more
// for each added menu (never reused); the n-th sub-menu ever added to the menu R gets
// R * 100 + n, also as its id. Modifiers are kept as the classic word (command, shift,
// option and control bits), shortcuts in lower case.
#pragma once

#include <memory>
#include <vector>

#include "ui/CPPlatform.h"

struct CPMenuBarItem {
    PString title;
    bool separator = false;
    SInt32 command = 0;
    UInt8 shortcut = 0;
    UInt16 modifier = 0;
    bool enabled = true;
    SInt16 state = 0;
    SInt32 subMenuRef = 0;   // the sub-menu this item opens, 0 none
};

struct CPMenuBarRecord {
    SInt32 id = 0;
    SInt32 ref = 0;
    PString title;
    bool enabled = true;
    CPMenuBarRecord* parent = nullptr;   // none for the bar's own menus
    SInt32 subMenusMade = 0;
    std::vector<CPMenuBarItem> items;
    std::vector<std::unique_ptr<CPMenuBarRecord>> subMenus;
};

class CPMenuBarRecords : public CPMenuBarPeer {
public:
    CPMenuBarRecords();
    ~CPMenuBarRecords() override;

    SInt32 addMenu(ConstStr255Param title, SInt32 menuID) override;
    SInt32 insertMenu(ConstStr255Param title, SInt32 menuID, SInt32 beforeID) override;
    bool removeMenu(SInt32 ref) override;
    SInt32 getMenuID(SInt32 ref) override;
    SInt32 getMenuRef(SInt32 menuID) override;
    SInt32 numberOfMenus() override;
    SInt32 menuAtIndex(SInt32 index) override;
    bool clearMenu(SInt32 ref) override;
    bool setMenuTitle(ConstStr255Param title, SInt32 ref) override;
    void setMenuEnabled(bool enabled, SInt32 ref) override;
    SInt32 addSubMenu(SInt32 parentRef, ConstStr255Param title) override;
    SInt32 addMenuItem(ConstStr255Param title, SInt32 ref, SInt32 command, UInt8 shortcut, UInt16 modifier) override;
    void setMenuItem(SInt32 position, SInt32 ref, SInt32 command, UInt8 shortcut, UInt16 modifier) override;
    void removeMenuItem(SInt32 ref, SInt32 position) override;
    SInt32 numberOfMenuItems(SInt32 ref) override;
    SInt32 findMenuItem(SInt32 ref, SInt32 command) override;
    bool getMenuItem(SInt32 ref, SInt32 position, SInt32& command, UInt8& shortcut, UInt16& modifier) override;
    bool getMenuName(SInt32 ref, SInt32 position, PString& title) override;
    void setMenuName(SInt32 ref, SInt32 position, ConstStr255Param title) override;
    void setMenuItemEnabled(bool enabled, SInt32 ref, SInt32 position) override;
    void setMenuItemState(SInt16 state, SInt32 ref, SInt32 position) override;
    bool isMenuItemEnabled(SInt32 ref, SInt32 position) override;
    SInt16 menuItemState(SInt32 ref, SInt32 position) override;

    // The record of a reference at any depth; none when no record has it.
    CPMenuBarRecord* FindRecord(SInt32 ref);
    const std::vector<std::unique_ptr<CPMenuBarRecord>>& Menus() const { return mMenus; }
    // The classic word of a modifier (only the command, shift, option and control bits)
    // and the lower case of a shortcut.
    static UInt16 ClassicModifier(UInt16 modifier);
    static UInt8 LowerShortcut(UInt8 shortcut);

protected:
    // Mirrors of the changes (after them; MenuRemoved before the record goes).
    virtual void MenuInserted(CPMenuBarRecord&, int /*index*/) {}
    virtual void MenuRemoved(CPMenuBarRecord&, int /*index*/) {}
    virtual void MenuChanged(CPMenuBarRecord&) {}
    virtual void ItemInserted(CPMenuBarRecord&, int /*position*/) {}
    virtual void ItemRemoved(CPMenuBarRecord&, int /*position*/) {}
    virtual void ItemChanged(CPMenuBarRecord&, int /*position*/) {}

private:
    CPMenuBarItem* Item(SInt32 ref, SInt32 position, CPMenuBarRecord** record = nullptr);
    void RemoveItemAt(CPMenuBarRecord& record, int position);
    SInt32 MakeMenu(ConstStr255Param title, SInt32 menuID, int index);

    std::vector<std::unique_ptr<CPMenuBarRecord>> mMenus;
    SInt32 mMenuRef = 0;
};
