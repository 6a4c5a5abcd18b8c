// ZEBInternetOpDisplayView: the corner button of the statement page's operations list,
// the standard list's columns, fonts, sizes and saved column sets menu.
#pragma once

#include "ui/lists/ZEBStdListDisplayView.h"

class ZEBCompte;
class ZEBCompteTel;
class ZEBInternetOpListView;

class ZEBInternetOpDisplayView : public ZEBStdListDisplayView {
public:
    ZEBInternetOpDisplayView(ZEBCompte& account, ZEBCompteTel& module, ZEBInternetOpListView* list, CPWindow* window,
                             CPPaneContainer* container, SInt32 id);
    ~ZEBInternetOpDisplayView() override;

    ZEBCompte& GetCompte() const { return mAccount; }

private:
    ZEBCompte& mAccount;
};
