// ZEBCompteListFindOriginalMontantAction: Finds back the round amount in a chosen currency that converts into the amount
// recorded, for each selected operation and sub-operation.
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteGroup;

// The roundest amount in the original currency that converts back exactly into the
// amount of the account's currency, searched by steps of 0.01 around the conversion.
bool ZEBFindOriginalAmount(ZEBCompteGroup& group, double amount, DeviseCode original, DeviseCode currency,
                           double& out);

class ZEBCompteListFindOriginalMontantAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListFindOriginalMontantAction(ZEBCompteList& list);
    ~ZEBCompteListFindOriginalMontantAction() override;

    bool Do() override;
};
