// ZEBCompteListAjustTotalAction: Each selected operation's amount becomes the sum of its sub-operations.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListAjustTotalAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListAjustTotalAction(ZEBCompteList& list);
    ~ZEBCompteListAjustTotalAction() override;

    bool Do() override;
};
