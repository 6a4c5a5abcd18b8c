// CPPageTabsView: a pane over a plain white platform view; it keeps a pointer given at
// construction for its owner.
#pragma once

#include "ui/views/CPPane.h"

class CPPageTabsView : public CPPane {
public:
    CPPageTabsView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                   SInt32 height, UInt32 autoresize, void* owner);
    ~CPPageTabsView() override;
    void* GetOwner() const { return mOwner; }

private:
    void* mOwner;
};
