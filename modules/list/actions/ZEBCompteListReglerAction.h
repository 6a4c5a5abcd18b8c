// ZEBCompteListReglerAction: Settles the selected operations: committed, with the chosen payment mode, cheque
// number and estimated reconciliation date ("Régler").
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListReglerAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListReglerAction(ZEBCompteList& list);
    ~ZEBCompteListReglerAction() override;

    bool Do() override;
};
