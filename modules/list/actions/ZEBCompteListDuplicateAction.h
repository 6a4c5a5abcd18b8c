// ZEBCompteListDuplicateAction: Copies of the selected operations and sub-operations, each entered in its dialog.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListDuplicateAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListDuplicateAction(ZEBCompteList& list);
    ~ZEBCompteListDuplicateAction() override;

    bool Do() override;
};
