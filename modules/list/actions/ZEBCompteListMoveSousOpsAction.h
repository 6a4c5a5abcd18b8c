// ZEBCompteListMoveSousOpsAction: sub-operation rows moved onto another operation
// ("Déplacer"), as the list view posts it when lines are dragged.
#pragma once

#include <vector>

#include "modules/list/actions/ZEBCompteListAction.h"

class ZEBCompteListMoveSousOpsAction : public ZEBCompteListAction {
public:
    ZEBCompteListMoveSousOpsAction(ZEBCompteList& list, const std::vector<ListDataItem>& rows, UInt32 targetId);
    ~ZEBCompteListMoveSousOpsAction() override;

    bool Do() override;

private:
    std::vector<ListDataItem> mMoved;
    UInt32 mTargetId;
};
