// ZEBInternetDataDisplayView: the corner button of the bank-lines list: its menu shows
// and hides the columns (the amount whole or as its two sides), sets the module's lines
// font and size, and opens the column editor.
#pragma once

#include "ui/lists/CPListWithHeaderDisplayView.h"

class ZEBCompte;
class ZEBCompteTel;
class ZEBInternetDataListView;

class ZEBInternetDataDisplayView : public CPListWithHeaderDisplayView {
public:
    ZEBInternetDataDisplayView(ZEBCompte& account, ZEBCompteTel& module, ZEBInternetDataListView* list,
                               CPWindow* window, CPPaneContainer* container, SInt32 id);
    ~ZEBInternetDataDisplayView() override;

    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    void RunColumnsMenu();

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
};
