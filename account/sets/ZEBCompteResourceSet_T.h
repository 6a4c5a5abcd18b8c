// The family of the account's resource sets.
//
// ZEBCompteResourceSet_T<Base>: a set of the account over one of the storage's set
// classes (CPResourceSet, an ordered set, or a typed set over one of them). It keeps
// its owning account and gives the set's labels: the plural name of its records and
// the name of a new record, entries of string list 359 (0: the storage's defaults,
// 272/3 "Ressources" and 272/1 "Sans-nom").
//
// ZEBCompteTypedSet_T<T, Order>: the typed member over a record structure T with its
// defaults and conversions (T::Init, T::ToFormat, T::FromFormat), in the order of
// Order (CPResourceSet: the storage's; CPSortableResourceSet: the user's, kept in the
// account's 'HIER' set; CPSortedResourceSet: by name).
//
// Ordered members are attached to their ordering once built (CPMakeOrderedSet) and
// write a stored order back when they go.
#pragma once

#include <utility>

#include "account/sets/ZEBCompteSetsOwner.h"
#include "core/CPRect.h"
#include "core/text/PString.h"
#include "storage/CPResourceSet_T.h"
#include "storage/CPSortableResourceSet.h"
#include "storage/CPSortedResourceSet.h"

// Indexes in string list 359 of a set's labels.
struct ZEBCompteSetLabels {
    SInt16 items = 0;     // the plural name of the records
    SInt16 newItem = 0;   // the name proposed for a new record
};

constexpr SInt16 kZEBSetLabelsList = 359;

template <class Base>
class ZEBCompteResourceSet_T : public Base {
public:
    // The base is built on the remaining arguments.
    template <class... Args>
    ZEBCompteResourceSet_T(ZEBCompteSetsOwner* owner, ZEBCompteSetLabels labels, Args&&... baseArgs)
        : Base(std::forward<Args>(baseArgs)...), mOwner(owner), mLabels(labels)
    {
    }

    ZEBCompte* GetCompte() const { return mOwner ? mOwner->GetCompte() : nullptr; }
    ZEBCompteSetsOwner* GetOwner() const { return mOwner; }

    void GetPluralName(StringPtr out) override
    {
        if (mLabels.items > 0)
            CPGetIndString(kZEBSetLabelsList, mLabels.items, out);
        else
            Base::GetPluralName(out);
    }
    void GetDefaultName(StringPtr out) override
    {
        if (mLabels.newItem > 0)
            CPGetIndString(kZEBSetLabelsList, mLabels.newItem, out);
        else
            Base::GetDefaultName(out);
    }

protected:
    // 'CPTE' code from the account, with the account as parameter.
    void AnnounceAdded(SInt32 code)
    {
        if (mOwner)
            mOwner->AnnounceRecordAdded(code);
    }
    ZEBRecordDialogSettings DialogSettings() const
    {
        return mOwner ? mOwner->GetRecordDialogSettings() : ZEBRecordDialogSettings{};
    }
    // Whether something of the account names the record, and the clearing of every
    // such reference (the reference sets' deletions).
    bool RecordUsed(ResID id) { return mOwner && mOwner->IsRecordUsed(this->GetType(), id); }
    void ForgetReferences(ResID id)
    {
        if (mOwner)
            mOwner->ForgetRecord(this->GetType(), id);
    }
    // The account's 'HIER' set (for the constructors of user-ordered members).
    static CPResourceSet* ResIndexesOf(ZEBCompteSetsOwner* owner) { return owner ? owner->GetResIndexes() : nullptr; }

private:
    ZEBCompteSetsOwner* mOwner;
    ZEBCompteSetLabels mLabels;
};

template <class T, class Order = CPResourceSet>
class ZEBCompteTypedSet_T : public ZEBCompteResourceSet_T<CPResourceSet_T<T, Order>> {
    using Inherited = ZEBCompteResourceSet_T<CPResourceSet_T<T, Order>>;

public:
    using Inherited::Inherited;

    void InitRecord(ResID, T& record) override { T::Init(record); }
    void RecordToFormat(ResID, T& record, const CPDataEncoding& context) override { T::ToFormat(record, context); }
    void RecordFromFormat(ResID, T& record, const CPDataEncoding& context) override
    {
        T::FromFormat(record, context);
    }

protected:
    // The list colour of a record with a colour id: none for a missing record or colour
    // id 0; otherwise true, the group filling the colour for the ids it knows (the
    // caller's colour stays for the others).
    bool RecordColor(ResID id, CPRGBColor& outColor)
    {
        T record;
        InitRecord(id, record);
        if (!this->SafeReadRecord(id, record) || record.colorID <= 0)
            return false;
        if (ZEBCompteSetsOwner* owner = this->GetOwner())
            owner->GetGroupColor(record.colorID, outColor);
        return true;
    }
};
