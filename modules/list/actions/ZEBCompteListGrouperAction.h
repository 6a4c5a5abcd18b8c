// ZEBCompteListGrouperAction: Several operations become one operation whose sub-operations carry them ("Grouper
// en sous-opérations").
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListGrouperAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListGrouperAction(ZEBCompteList& list);
    ~ZEBCompteListGrouperAction() override;

    bool Do() override;
};
