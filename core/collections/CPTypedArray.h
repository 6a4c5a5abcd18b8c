// CPTypedArray: the typed item operations and callbacks shared by the typed arrays,
// over any array class derived from CPArray. The typed operations go through the
// untyped virtual ones, so an override of those in a subclass still runs.
#pragma once

#include <type_traits>
#include <utility>

#include "core/collections/CPArray.h"

template <class X, class ArrayBase>
class CPTypedArray : public ArrayBase {
    static_assert(std::is_trivially_copyable_v<X>, "array items are copied as bytes");
    static_assert(std::is_base_of_v<CPArray, ArrayBase>, "typed arrays are arrays");

public:
    using TypedMatchFunction = bool (*)(const void* key, const X* item, UInt32 index, void* context);
    using TypedVisitFunction = void (*)(X* item, UInt32 index, void* context, bool* stop);
    using TypedCompareFunction = SInt32 (*)(const void* key, const X* item, UInt32 index, void* context);

    explicit CPTypedArray(UInt32 growBlock = 5) : ArrayBase(sizeof(X), growBlock) {}

    virtual void SetItem(UInt32 index, const X& item) { Base().SetItem(index, &item); }
    virtual void GetItem(UInt32 index, X& item) const { Base().GetItem(index, &item); }
    X GetItem(UInt32 index) const
    {
        X item{};
        GetItem(index, item);
        return item;
    }
    virtual void AddItem(const X& item, UInt32* outIndex = nullptr) { Base().AddItem(&item, outIndex); }
    // The items where they lie, until the array next changes; null when empty.
    const X* Items() const { return static_cast<const X*>(Base().ItemsInPlace()); }
    virtual void InsertItemAt(UInt32 index, const X& item) { Base().InsertItemAt(index, &item); }

    virtual bool FindItem(const void* key, void* context, TypedMatchFunction match,
                          UInt32* outIndex = nullptr) const
    {
        Callback<TypedMatchFunction> c{match, context};
        return Base().FindItem(key, &c, &MatchTrampoline, outIndex);
    }
    virtual bool Sort(void* context, TypedCompareFunction compare)
    {
        Callback<TypedCompareFunction> c{compare, context};
        return Base().Sort(&c, &CompareTrampoline);
    }
    virtual void InsertSorted(const X& item, void* context, TypedCompareFunction compare,
                              UInt32* outIndex = nullptr)
    {
        Callback<TypedCompareFunction> c{compare, context};
        Base().InsertSorted(&item, &c, &CompareTrampoline, outIndex);
    }
    virtual bool BinarySearch(const void* key, void* context, TypedCompareFunction compare, UInt32& outIndex,
                              bool& outFound) const
    {
        Callback<TypedCompareFunction> c{compare, context};
        return Base().BinarySearch(key, &c, &CompareTrampoline, outIndex, outFound);
    }
    virtual bool ForEach(void* context, TypedVisitFunction visit)
    {
        Callback<TypedVisitFunction> c{visit, context};
        return Base().ForEach(&c, &VisitTrampoline);
    }
    virtual bool ForEachInRange(void* context, UInt32 from, UInt32 to, TypedVisitFunction visit)
    {
        Callback<TypedVisitFunction> c{visit, context};
        return Base().ForEachInRange(&c, from, to, &VisitTrampoline);
    }

private:
    template <class F>
    struct Callback {
        F function;
        void* context;
    };

    ArrayBase& Base() { return *this; }
    const ArrayBase& Base() const { return *this; }

    static bool MatchTrampoline(const void* key, const void* item, UInt32 index, void* context)
    {
        auto* c = static_cast<Callback<TypedMatchFunction>*>(context);
        return c->function(key, static_cast<const X*>(item), index, c->context);
    }
    static SInt32 CompareTrampoline(const void* key, const void* item, UInt32 index, void* context)
    {
        auto* c = static_cast<Callback<TypedCompareFunction>*>(context);
        return c->function(key, static_cast<const X*>(item), index, c->context);
    }
    static void VisitTrampoline(void* item, UInt32 index, void* context, bool* stop)
    {
        auto* c = static_cast<Callback<TypedVisitFunction>*>(context);
        c->function(static_cast<X*>(item), index, c->context, stop);
    }
};
