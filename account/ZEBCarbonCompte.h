// ZEBCarbonCompte: the account's two resource storages, over the resource fork (its
// ".rsrc" side file) and over the optional ".alias.rsrc" file of file references.
#pragma once

#include "account/ZEBMacCompte.h"
#include "storage/MacResourceStorage.h"

class ZEBCarbonCompte : public ZEBMacCompte {
public:
    ~ZEBCarbonCompte() override;

    CPResourceStorage* GetResourceStorage() const override { return &mMainStorage; }
    // The side file's storage when it is open, else the main one.
    CPResourceStorage* GetFileReferenceStorage() const override;
    // Removes the resource 'vers' 2 from the resource fork when present.
    void WritePrefRecords() override;

protected:
    ZEBCarbonCompte(ZEBContainer* container, void* owner, const CPFileSpec& spec);

    mutable MacResourceStorage mMainStorage;
    mutable MacResourceStorage mReferenceStorage;
};
