#include "group/ZEBUserMonnaiesSet.h"

#include "records/Devise.h"

ZEBUserMonnaiesSet::ZEBUserMonnaiesSet(CPResourceSet* devises) : CPSubResourceSet(devises) {}

bool ZEBUserMonnaiesSet::Matches(ConstStr255Param, const void*, SInt32) { return true; }

StringPtr ZEBUserMonnaiesSet::GetName(ResID id, StringPtr outName)
{
    outName[0] = 0;
    Devise devise;
    if (GetBaseSet()->SafeRead(id, &devise, SInt32(sizeof devise)))
        CPCopyPString(PString(devise.monnaie, 31), outName);
    return outName;
}

void ZEBUserMonnaiesSet::NameAt(SInt16 position, StringPtr outName) { GetName(IdAt(position), outName); }
