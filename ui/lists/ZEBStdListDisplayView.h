// ZEBStdListDisplayView: the corner button of the standard list. A click opens the
// columns menu: one entry per column (checked when shown), the fonts and sizes of the
// lines, and the saved presentations of the group and the account.
#pragma once

#include "ui/lists/CPListWithHeaderDisplayView.h"

class ZEBStdListOwner;
class ZEBStdListView;

class ZEBStdListDisplayView : public CPListWithHeaderDisplayView {
public:
    ZEBStdListDisplayView(ZEBStdListOwner* owner, ZEBStdListView* list, CPWindow* window, CPPaneContainer* container,
                          SInt32 id);
    ~ZEBStdListDisplayView() override;

    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    // Builds the menu, shows it and acts on the choice.
    void RunColumnsMenu();

private:
    ZEBStdListOwner* mOwner;
};
