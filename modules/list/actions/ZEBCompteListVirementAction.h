// ZEBCompteListVirementAction: Gives the selected operations a transfer destination and lets the account make or
// update their counterparts ("Virement").
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListVirementAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListVirementAction(ZEBCompteList& list);
    ~ZEBCompteListVirementAction() override;

    bool Do() override;
};
