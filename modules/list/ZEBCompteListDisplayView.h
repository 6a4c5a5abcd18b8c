// ZEBCompteListDisplayView: the button in the top right corner of an account's
// operations list. A click opens the columns menu: one entry per column (checked when
// shown), the list's font and size, and the saved presentations.
#pragma once

#include "ui/lists/CPListWithHeaderDisplayView.h"

class ZEBCompte;
class ZEBCompteList;
class ZEBCompteListView;

class ZEBCompteListDisplayView : public CPListWithHeaderDisplayView {
public:
    ZEBCompteListDisplayView(ZEBCompte& account, ZEBCompteList& list, ZEBCompteListView* view, CPWindow* window,
                             CPPaneContainer* container, SInt32 id);
    ~ZEBCompteListDisplayView() override;

    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    void RunColumnsMenu();

private:
    ZEBCompte& mAccount;
    ZEBCompteList& mList;
};
