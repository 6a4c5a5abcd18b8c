// ZEBCompteListEchelonnementAction: splits one operation into instalments at regular
// dates, the last one absorbing the rounding ("Paiement échelonné"). Its redo splits
// the operation again from the parameters kept in the action.
#pragma once

#include <memory>

#include "modules/list/actions/ZEBCompteListAction.h"
#include "modules/list/ZEBCompteListDialogs.h"

class ZEBCompteListEchelonnementAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListEchelonnementAction(ZEBCompteList& list);
    ~ZEBCompteListEchelonnementAction() override;

    bool Do() override;
    bool Undo() override;
    bool Redo() override;

    const ZEBEcheancesParams& GetParams() const { return mParams; }

private:
    // Splits instalments 2 to n off the kept operation, journalled in mSteps.
    bool Split();

    UInt32 mOperationId = 0;
    Operation mOperation;
    ZEBEcheancesParams mParams;
    // The journal of the splits, made anew by each redo.
    std::unique_ptr<ZEBCompteAction> mSteps;
};
