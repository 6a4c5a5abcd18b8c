#include "account/sets/ZEBCompteTauxTVASet.h"

ZEBCompteTauxTVASet::ZEBCompteTauxTVASet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

void ZEBCompteTauxTVASet::AddRecord(ResID id, StringPtr name, const TauxTVA& record, SInt16* outPosition)
{
    ZEBCompteTypedSet_T::AddRecord(id, name, record, outPosition);
    AnnounceAdded(kAddedMessage);
}
