// ZEBCompteSousOpsSet_T<T>: an account set of T records (automatic or predefined
// operations), in the user's order, each keeping its list of predefined sub-operations
// in a companion set (given here) under the same id and name; sousOpsID always reads
// as the record's own id. A member gives the account's reader and writer of its lists.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "core/collections/CPIdArray.h"
#include "storage/CPSortableResourceSet.h"

template <class T>
class ZEBCompteSousOpsSet_T : public ZEBCompteResourceSet_T<CPResourceSet_T<T, CPSortableResourceSet>> {
    using Inherited = ZEBCompteResourceSet_T<CPResourceSet_T<T, CPSortableResourceSet>>;

public:
    using ListReader = bool (ZEBCompte::*)(ResID, CPIdArray&);
    using ListWriter = void (ZEBCompte::*)(ResID, ConstStr255Param, const CPIdArray&);

    ZEBCompteSousOpsSet_T(ZEBCompteSetsOwner* owner, ZEBCompteSetLabels labels, CPResourceStorage* storage,
                          OSType type, CPResourceSet* sousOps, ListReader readList, ListWriter writeList)
        : Inherited(owner, labels, storage, type, Inherited::ResIndexesOf(owner), CPStoredOrderID(type)),
          mSousOps(sousOps), mReadList(readList), mWriteList(writeList)
    {
    }

    CPResourceSet* GetSousOpsSet() const { return mSousOps; }

    void InitRecord(ResID id, T& record) override { T::Init(record, id); }
    void ReadRecord(ResID id, T& record) override
    {
        Inherited::ReadRecord(id, record);
        record.sousOpsID = id;
    }
    void RecordToFormat(ResID, T& record, const CPDataEncoding& context) override { T::ToFormat(record, context); }
    void RecordFromFormat(ResID, T& record, const CPDataEncoding& context) override
    {
        T::FromFormat(record, context);
    }

protected:
    T ReadStored(ResID id)
    {
        T record;
        this->InitRecord(id, record);
        this->ReadRecord(id, record);
        return record;
    }
    // The record's list through the account; nothing without one.
    void GetSousOps(ResID listId, CPIdArray& out)
    {
        if (ZEBCompte* account = this->GetCompte())
            (account->*mReadList)(listId, out);
    }
    void SetSousOps(ResID listId, ConstStr255Param name, const CPIdArray& list)
    {
        if (ZEBCompte* account = this->GetCompte())
            (account->*mWriteList)(listId, name, list);
    }
    // The companion list follows the record's name, or goes with it.
    void RenameSousOps(const T& record, ConstStr255Param name)
    {
        if (mSousOps && mSousOps->Exists(record.sousOpsID)) {
            Str255 listName = {};
            CPCopyPString(name, listName);
            mSousOps->Rename(record.sousOpsID, listName);
        }
    }
    void RemoveSousOps(const T& record)
    {
        if (mSousOps && mSousOps->Exists(record.sousOpsID))
            mSousOps->Remove(record.sousOpsID);
    }
    // A copy under id gets a list of its own when the original has one (sousOpsID id),
    // else none (0).
    void CopySousOps(T& copy, ResID id, ConstStr255Param name)
    {
        ZEBCompte* account = this->GetCompte();
        if (account && copy.sousOpsID != 0 && mSousOps && mSousOps->Exists(copy.sousOpsID)) {
            CPIdArray list;
            (account->*mReadList)(copy.sousOpsID, list);
            (account->*mWriteList)(id, name, list);
            copy.sousOpsID = id;
        } else {
            copy.sousOpsID = 0;
        }
    }

private:
    CPResourceSet* mSousOps;
    ListReader mReadList;
    ListWriter mWriteList;
};
