// ZEBCarbonUserPreferences: the group's resource storage, over the group file's
// resources (set on them by Open). File references to account files are kept there as
// alias records (version 1).
#pragma once

#include <memory>

#include "group/ZEBMacUserPreferences.h"
#include "storage/MacResourceStorage.h"

class ZEBCarbonUserPreferences : public ZEBMacUserPreferences {
public:
    ZEBCarbonUserPreferences(ZEBGroupContainer* container, const CPFileSpec& file, void* owner);
    ~ZEBCarbonUserPreferences() override;

    CPResourceStorage* GetResourceStorage() const override { return mStorage.get(); }
    CPResourceStorage* GetFileReferenceStorage() const override { return mStorage.get(); }
    CPResourceStorage* GetDocumentStorage() const override { return mStorage.get(); }
    SInt32 GetFileReferenceVersion() const override { return 1; }

protected:
    std::unique_ptr<MacResourceStorage> mStorage;
};
