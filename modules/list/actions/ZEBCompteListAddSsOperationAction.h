// ZEBCompteListAddSsOperationAction: new sub-operations of the selected line's
// operation, entered one after the other until the dialog is cancelled ("Nouvelles
// sous-opérations"); the first may start from a predefined sub-operation.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListAddSsOperationAction : public ZEBCompteListAction {
public:
    ZEBCompteListAddSsOperationAction(ZEBCompteList& list, CPResID predefinedId);
    ~ZEBCompteListAddSsOperationAction() override;

    bool Do() override;

private:
    CPResID mPredefinedId;
};
