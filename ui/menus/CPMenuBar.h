// CPMenuBar: the application's one menu bar. It holds nothing itself: menus and items
// live in the platform's menu bar (CPPlatform::sharedMenuBar), reached by reference.
// Items are numbered from 1, separators included. It answers the command handlers'
// menu texts (core/CPCommandMenuBar.h) and installs itself for them while it lives.
#pragma once

#include <vector>

#include "core/CPCommandHandler.h"
#include "core/CPCommandMenuBar.h"
#include "core/text/PString.h"

class CPMenuBarPeer;

// Menus of the system have ids below 128, the application's 128 and above.
constexpr SInt16 kCPFirstApplicationMenuID = 128;

class CPMenuBar : public CPCommandMenuBar {
public:
    CPMenuBar();
    ~CPMenuBar() override;
    CPMenuBar(const CPMenuBar&) = delete;
    CPMenuBar& operator=(const CPMenuBar&) = delete;

    // The one menu bar, none before the application built it.
    static CPMenuBar* Get();

    // One run of changes held open while it lives (runs nest): the platform may show the
    // changes of the calls made meanwhile at the end of the outermost run, as one.
    class Changes {
    public:
        explicit Changes(CPMenuBar* bar);   // none: nothing held
        ~Changes();
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;
        // Ends the run before the object goes (once).
        void End();

    private:
        CPMenuBar* mBar;
        CPMenuBarPeer* mPeer;
    };

    void RemoveApplicationMenus();
    SInt32 CountMenus();
    bool GetMenuRefAt(SInt32 position, SInt32& ref);
    SInt32 GetMenuIdOf(SInt32 ref);
    bool GetMenu(SInt32 menuID, SInt32& ref);
    SInt32 AddMenu(ConstStr255Param title, SInt32 menuID);
    SInt32 InsertMenuTitled(ConstStr255Param title, SInt32 menuID, SInt32 beforeID);
    SInt32 InsertMenu(SInt16 descriptionID, SInt32 menuID, SInt32 beforeID);
    // A menu made from a description, with its items, added last or placed before the
    // menu at a position (added last when there is none); 0 when it cannot be made.
    SInt32 AddMenuFromDescription(SInt16 descriptionID);
    SInt32 InsertMenuFromDescriptionAt(SInt16 descriptionID, SInt32 position);
    void RemoveMenu(SInt32 ref);
    void EnableMenu(SInt32 ref, bool enabled);
    void SetMenuTitle(SInt32 ref, ConstStr255Param title);
    void GetDescriptionTitle(SInt16 descriptionID, PString& title);
    void AddItemsFromDescription(SInt16 descriptionID, SInt32 ref);
    SInt32 AddSubMenu(SInt32 ref, ConstStr255Param title);
    SInt32 AddSubMenuFromDescription(SInt32 ref, ConstStr255Param title, SInt16 descriptionID);
    void AddMenuItem(SInt32 ref, ConstStr255Param title, CPCommand command, UInt8 shortcut, UInt16 modifier);
    void RemoveMenuItem(SInt32 ref, SInt32 item);
    void ClearMenu(SInt32 ref);
    void ResetMenu(SInt32 ref, SInt16 descriptionID);
    // The menu at a 1-based position of the bar takes the description's title and items
    // (the application fills menus 1 and 2 from 129 and 130 at start). Within a run it is
    // filled at the run's end, or before its menu is next read or changed: filled twice in
    // one run (Édition from one page to the next), it goes straight to its last items.
    void FillMenuAt(SInt32 position, SInt16 descriptionID);
    SInt32 CountMenuItems(SInt32 ref);
    bool FindCommand(CPCommand command, SInt32& ref, SInt32& item);
    bool FindCommandInMenu(SInt32 ref, CPCommand command, SInt32& item);
    // False when the item does not exist (outputs untouched).
    bool GetMenuItemInfo(SInt32 ref, SInt32 item, CPCommand& command, UInt8& shortcut, UInt16& modifier);
    void SetMenuItem(SInt32 ref, SInt32 item, CPCommand command, UInt8 shortcut, UInt16 modifier);
    bool GetItemText(SInt32 ref, SInt32 item, PString& text);
    void SetItemText(SInt32 ref, SInt32 item, ConstStr255Param text);
    // state: 0 no mark, 1 checked.
    void SetItemEnabledAndState(SInt32 ref, SInt32 item, bool enabled, SInt16 state);
    // Every item of every menu from the handler; a menu with an item enabled by this pass
    // is enabled (none is disabled).
    void UpdateMenus(CPCommandHandler& handler);

    bool GetCommandItemText(CPCommand command, PString& text) override;
    void SetCommandItemText(CPCommand command, ConstStr255Param text) override;

private:
    struct PendingFill {
        SInt32 ref;
        SInt16 descriptionID;
    };
    void FillMenuNow(SInt32 ref, SInt16 descriptionID);
    // The fill still pending of a menu, or of all, made now.
    void Settle(SInt32 ref);
    void SettleAll();

    CPMenuBarPeer& mPeer;
    int mRuns = 0;
    std::vector<PendingFill> mPendingFills;
};
