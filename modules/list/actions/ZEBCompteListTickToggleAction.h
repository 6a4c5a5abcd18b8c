// ZEBCompteListTickToggleAction: the click of the ticking mode: the selected operation
// that is not reconciled is reconciled with the list's reconciliation date and
// statement, without a dialog; a reconciled one goes back to committed, off its
// statement. Undone as any list action.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListTickToggleAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListTickToggleAction(ZEBCompteList& list);
    ~ZEBCompteListTickToggleAction() override;

    bool Do() override;
};
