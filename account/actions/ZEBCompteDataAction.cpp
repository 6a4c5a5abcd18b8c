#include "account/actions/ZEBCompteDataAction.h"

ZEBCompteDataAction::ZEBCompteDataAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID,
                                         SInt16 redoIndex, ZEBCompte& account)
    : ZEBCompteAction(undoListID, undoIndex, redoListID, redoIndex, account)
{
}

ZEBCompteDataAction::~ZEBCompteDataAction() = default;

UInt8 ZEBCompteDataAction::GetDataKind(UInt32 index, ZEBCompteActionData& out) const
{
    if (index < 1 || index > mData.GetCount())
        return 0;
    out = mData.GetItem(index);
    return out.kind;
}

ZEBComptesDataAction::ZEBComptesDataAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID,
                                           SInt16 redoIndex)
    : CPAction(undoListID, undoIndex, redoListID, redoIndex)
{
}

ZEBComptesDataAction::~ZEBComptesDataAction() = default;

UInt8 ZEBComptesDataAction::GetDataKind(UInt32 index, ZEBComptesActionData& out) const
{
    if (index < 1 || index > mData.GetCount())
        return 0;
    out = mData.GetItem(index);
    return out.kind;
}
