// CPTabView: a pane over the platform's tab view. Tabs are known by ids chosen by the
// caller; a pane added under an id gets a tab of its own with that id and lives in that
// tab's content view. Positions count from 1; unknown ids answer 0 and change nothing.
#pragma once

#include "ui/views/CPPane.h"

class CPTabPeer;

class CPTabView : public CPPane {
public:
    CPTabView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
              SInt32 height, UInt32 autoresize);
    ~CPTabView() override;

    // The content rectangle every tab shows.
    Rect GetContainerRect() override;
    // The view of the first tab with that id, none when no tab has it.
    CPNativeView* GetContentView(SInt32 id) override;
    using CPPane::GetContentView;
    // A new tab (no label) under id, then the pane placed in it.
    void AddPane(CPPane* pane, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                 UInt32 autoresize) override;

    virtual void AddTab(SInt32 id, ConstStr255Param label);
    // Before the tab whose id is before; nothing when no tab has it.
    virtual void InsertTab(SInt32 id, SInt32 before, ConstStr255Param label);
    virtual void RemoveTab(SInt32 id);
    virtual void SetTabTitle(SInt32 id, ConstStr255Param label);
    virtual SInt32 CountTabs();
    virtual SInt32 GetTabIdAt(SInt32 n);
    virtual SInt32 GetTabIndex(SInt32 id);
    virtual void SelectTab(SInt32 id);
    virtual SInt32 GetSelectedTabId();
    // Called by the platform after a tab was selected (by the user or the program).
    virtual void TabSelected();

private:
    CPTabPeer* mTabPeer = nullptr;
};
