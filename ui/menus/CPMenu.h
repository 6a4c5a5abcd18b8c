// CPMenu: the framework's menu (contextual menus, the menus of pop-up and pull-down
// buttons, sub-menus), shown by a platform menu through its peer (CocoaMenuController).
// Item n is the platform item at position offset + n (a pull-down's title comes first);
// the insertions and RemoveItem take platform positions. Fixed items belong to the menu
// itself; RemoveNonFixedItems removes what an owner appended after them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/text/PString.h"
#include "ui/menus/CPMenuDescription.h"

class CPMenuPeer;
class CPPane;
class CPResourceSet;

class CPMenu {
public:
    // No peer yet: pop-up and pull-down buttons bind their own menu (SetNSMenu).
    struct NoController {};

    // An empty menu with its own platform menu.
    explicit CPMenu(UInt8 itemOffset = 0);
    // Filled from the menu table (no item for an id the table does not holds).
    CPMenu(SInt16 menuID, UInt8 itemOffset);
    // Over an existing platform menu.
    CPMenu(std::unique_ptr<CPMenuPeer> peer, UInt8 itemOffset);
    CPMenu(NoController, UInt8 itemOffset, SInt16 menuID = 0);
    virtual ~CPMenu();
    CPMenu(const CPMenu&) = delete;
    CPMenu& operator=(const CPMenu&) = delete;

    virtual SInt16 GetMenuId();
    virtual SInt16 CountItems();
    virtual SInt16 AppendItem(ConstStr255Param text, bool enabled, bool checked, bool fixed);
    virtual SInt16 AppendItemEx(ConstStr255Param text, bool enabled, bool checked, bool bold, bool italic,
                                bool underline, bool fixed);
    virtual void AppendSeparator(bool fixed);
    virtual SInt16 AppendItemsFromList(CPResourceSet& set, bool fixed);
    virtual SInt16 InsertItem(SInt16 position, ConstStr255Param text, bool enabled, bool checked, bool bold,
                              bool italic, bool underline);
    virtual SInt16 InsertItemsFromList(SInt16 position, CPResourceSet& set);
    virtual void InsertSeparator(SInt16 position);
    virtual void RemoveNonFixedItems();
    virtual void RemoveItem(SInt16 position);
    virtual SInt16 CheckItem(SInt16 item);
    virtual SInt16 UncheckItem(SInt16 item);
    virtual void UncheckAllItems();
    virtual void EnableItem(SInt16 item, bool enabled);
    virtual void GetItemText(SInt16 item, PString& text);
    virtual void SetItemText(SInt16 item, ConstStr255Param text);
    virtual SInt16 AppendSubMenu(ConstStr255Param title, bool enabled, CPMenu& subMenu);
    virtual void InsertSubMenu(SInt16 position, ConstStr255Param title, bool enabled, CPMenu& subMenu);
    // Contextual menu over the pane's view: the chosen platform position, 0 for none;
    // for an item of a sub-menu, the position of its holder with the sub-menu's tag and
    // the item's position in it. Absent outputs are skipped.
    virtual SInt16 PopUp(CPPane* pane, SInt16* subMenuTag, SInt16* subMenuItem);
    // Asked by the platform for every item (1-based platform position) before the menu
    // opens; the item is enabled when handled and enabled. False in the base.
    virtual bool ValidateItem(SInt16 item, bool& enabled, bool& checked);
    // The user chose the item (1-based platform position). Nothing in the base.
    virtual bool HandleItem(SInt16 item);

    bool FindItemByText(ConstStr255Param text, SInt16& item);
    // The platform menu now shown through peer (the former one's items are no longer
    // this menu's).
    void SetNSMenu(std::unique_ptr<CPMenuPeer> peer);
    CPMenuPeer* GetNSMenu() const { return mPeer.get(); }
    UInt8 GetItemOffset() const { return mOffset; }
    SInt16 CountFixedItems() const { return mFixed; }
    const std::optional<CPMenuDescription>& GetDescription() const { return mDescription; }
    // The sub-menus appended while the menu had no platform menu (not owned).
    const std::vector<CPMenu*>& GetSubMenus() const { return mSubMenus; }

protected:
    void FillFromDescription();
    // The platform position of an item, 0 when it is not in the menu.
    SInt32 PositionOf(SInt16 item);

private:
    SInt16 mMenuId = 0;
    std::vector<CPMenu*> mSubMenus;
    SInt16 mFixed = 0;
    std::unique_ptr<CPMenuPeer> mPeer;
    UInt8 mOffset;
    std::optional<CPMenuDescription> mDescription;
};

class CPSubMenu : public CPMenu {
public:
    CPSubMenu();
    explicit CPSubMenu(SInt16 menuID);
};

// The font families of the system (menu 250).
class CPTextFontsMenu : public CPMenu {
public:
    CPTextFontsMenu();
    // Checks the item of the family, unchecking the others.
    void CheckFont(ConstStr255Param family);
    void GetItemFont(SInt16 item, PString& family);
};

// The text sizes 6, 9 to 18 and 24, each once (menu 251 and the sizes it lacks).
class CPTextSizesMenu : public CPMenu {
public:
    CPTextSizesMenu();
    void CheckSize(SInt16 size);
    // The size the item shows; 12 for an empty title.
    SInt16 GetItemSize(SInt16 item);
};

// Normal, bold, italic... (menu 252, commands 401 to 408).
class CPTextStylesMenu : public CPMenu {
public:
    CPTextStylesMenu();
};
