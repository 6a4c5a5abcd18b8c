// ZEBCompteListDeleteAction: Deletes the selected operations with their sub-operations and the records linked to
// them, and the sub-operations selected without their operation ("Effacer").
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListDeleteAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListDeleteAction(ZEBCompteList& list);
    ~ZEBCompteListDeleteAction() override;

    bool Do() override;
};
