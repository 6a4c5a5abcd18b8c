// ZEBCompteListAcompteAction: Splits one operation into a down payment and its balance.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListAcompteAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListAcompteAction(ZEBCompteList& list);
    ~ZEBCompteListAcompteAction() override;

    bool Do() override;
};
