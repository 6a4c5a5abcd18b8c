// ZEBCompteListRemiserAction: Turns the selected cheques into a remittance: a new remittance number, committed
// statuses, optional cheque-number and label changes, an optional single remittance
// operation in their place, an optional document filled from a template.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListRemiserAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListRemiserAction(ZEBCompteList& list);
    ~ZEBCompteListRemiserAction() override;

    bool Do() override;
};
