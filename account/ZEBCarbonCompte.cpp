#include "account/ZEBCarbonCompte.h"

#include "core/CPMemory.h"
#include "core/files/CPResourceManager.h"

ZEBCarbonCompte::ZEBCarbonCompte(ZEBContainer* container, void* owner, const CPFileSpec& spec)
    : ZEBMacCompte(container, owner, spec)
{
}

ZEBCarbonCompte::~ZEBCarbonCompte() = default;

CPResourceStorage* ZEBCarbonCompte::GetFileReferenceStorage() const
{
    if (mReferenceStorage.GetRefNum() != kResFileNotOpened)
        return &mReferenceStorage;
    return &mMainStorage;
}

void ZEBCarbonCompte::WritePrefRecords()
{
    const SInt32 file = mMainStorage.GetRefNum();
    if (file == kResFileNotOpened)
        return;
    Handle h = CPGetResourceFromFile(file, 'vers', 2);
    if (h == nullptr)
        return;
    if (CPRemoveResource(file, h) == noErr) {
        DisposeHandle(h);
        UpdateResFile(ResFileRefNum(file));
    }
}
