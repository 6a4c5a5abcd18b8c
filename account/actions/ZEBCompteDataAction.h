// Action bases that carry a list of small records: ZEBCompteDataAction for one
// account, ZEBComptesDataAction for operations of several accounts. Both keep the
// default Do (false): subclasses give the work.
#pragma once

#include "account/actions/ZEBCompteAction.h"
#include "core/collections/CPArray_T.h"

class ZEBCompte;

#pragma pack(push, 2)
// What a one-account data action carries; the kind byte comes first.
struct ZEBCompteActionData {
    UInt8 kind = 0;
    UInt8 pad1 = 0;
    UInt32 id = 0;
};
// One item of a several-accounts data action.
struct ZEBComptesActionData {
    ZEBCompte* account = nullptr;   // not owned
    UInt8 kind = 0;                 // 1: an operation
    UInt8 pad = 0;
    UInt32 operationId = 0;
};
#pragma pack(pop)

constexpr UInt8 kZEBActionDataOperation = 1;

class ZEBCompteDataAction : public ZEBCompteAction {
public:
    ZEBCompteDataAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                        ZEBCompte& account);
    ~ZEBCompteDataAction() override;

    virtual void AddData(const ZEBCompteActionData& data) { mData.AddItem(data); }
    virtual UInt32 GetDataCount() const { return mData.GetCount(); }
    // 1-based; copies the record and answers its kind (0 for an index out of range).
    virtual UInt8 GetDataKind(UInt32 index, ZEBCompteActionData& out) const;

private:
    CPArray_T<ZEBCompteActionData> mData{5};
};

class ZEBComptesDataAction : public CPAction {
public:
    ZEBComptesDataAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex);
    ~ZEBComptesDataAction() override;

    virtual void AddData(const ZEBComptesActionData& data) { mData.AddItem(data); }
    virtual UInt32 GetDataCount() const { return mData.GetCount(); }
    virtual UInt8 GetDataKind(UInt32 index, ZEBComptesActionData& out) const;

private:
    CPArray_T<ZEBComptesActionData> mData{5};
};
