#include "modules/list/actions/ZEBCompteListAddSsOperationAction.h"

#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListAddSsOperationAction::ZEBCompteListAddSsOperationAction(ZEBCompteList& list, CPResID predefinedId)
    : ZEBCompteListAction(408, 4, 408, 3, list), mPredefinedId(predefinedId)
{
}

ZEBCompteListAddSsOperationAction::~ZEBCompteListAddSsOperationAction() = default;

bool ZEBCompteListAddSsOperationAction::Do()
{
    if (mRows.GetCount() == 0)
        return false;
    const UInt32 id = ZEBRowOperationId(mRows.GetItem(1));
    if (id == 0)
        return false;
    return ZEBDoJournalled(*this, [&] { return ZEBEnterSousOperations(*this, id, false, mPredefinedId); });
}
