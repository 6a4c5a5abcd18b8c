// ZEBCompteListPointerAction: Reconciles the selected operations that are not reconciled yet ("Pointer").
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListPointerAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListPointerAction(ZEBCompteList& list);
    ~ZEBCompteListPointerAction() override;

    bool Do() override;
};
