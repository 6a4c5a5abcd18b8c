// ZEBCompteModuleCreatorObject: the object-model node through which an account's element
// of class 'Modu' resolves, by kind code, to one of the account's open modules.
#pragma once

#include "storage/CPModelObject.h"

class ZEBCompte;

class ZEBCompteModuleCreatorObject : public CPCustomModelObject {
public:
    // Under the account's model object (none without an account).
    explicit ZEBCompteModuleCreatorObject(ZEBCompte* account, OSType kind = 0);

    OSType GetModuleKind() const { return mKind; }
    void SetModuleKind(OSType kind) { mKind = kind; }

    // The open module of the kind ('eLis', 'eBil', 'eBiD', 'eBiR', 'eBiE', 'eFil',
    // 'eNot', 'ePor', 'eTel', 'eTre') as its model object; null when it is not open or
    // the kind is another.
    CPModelObject* GetObject() override;
    bool SetProperty(OSType, const CPModelValue&) override { return false; }

private:
    ZEBCompte* mAccount;
    OSType mKind;
};
