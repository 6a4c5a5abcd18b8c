// CPBroadcastArray_T: an announcing array of plain items of type X. The typed
// operations go through the untyped virtual ones, so every change is announced.
#pragma once

#include <type_traits>

#include "core/CPBroadcastArray.h"

template <class X>
class CPBroadcastArray_T : public CPBroadcastArray {
    static_assert(std::is_trivially_copyable_v<X>, "array items are copied as bytes");

public:
    using TypedMatchFunction = bool (*)(const void* key, const X* item, UInt32 index, void* context);
    using TypedVisitFunction = void (*)(X* item, UInt32 index, void* context, bool* stop);
    using TypedCompareFunction = SInt32 (*)(const void* key, const X* item, UInt32 index, void* context);

    explicit CPBroadcastArray_T(UInt32 growBlock = 5) : CPBroadcastArray(sizeof(X), growBlock) {}

    virtual void SetItem(UInt32 index, const X& item) { Base().SetItem(index, &item); }
    virtual void GetItem(UInt32 index, X& item) const { Base().GetItem(index, &item); }
    X GetItem(UInt32 index) const
    {
        X item{};
        GetItem(index, item);
        return item;
    }
    virtual void AddItem(const X& item, UInt32* outIndex = nullptr) { Base().AddItem(&item, outIndex); }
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

    CPBroadcastArray& Base() { return *this; }
    const CPBroadcastArray& Base() const { return *this; }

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
