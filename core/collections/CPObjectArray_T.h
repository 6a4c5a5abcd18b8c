// CPObjectArray_T: a CPObjectArray typed on pointers to X (never owned).
#pragma once

#include "core/collections/CPObjectArray.h"

template <class X>
class CPObjectArray_T : public CPObjectArray {
public:
    using TypedMatchFunction = bool (*)(const void* key, X* object, UInt32 index, void* context);

    explicit CPObjectArray_T(UInt32 growBlock = 5) : CPObjectArray(growBlock) {}

    virtual void SetObjectAt(UInt32 index, X* object) { CPObjectArray::SetObjectAt(index, Untyped(object)); }
    virtual X* GetObjectAt(UInt32 index) const { return static_cast<X*>(CPObjectArray::GetObjectAt(index)); }
    virtual void AddObject(X* object) { CPObjectArray::AddObject(Untyped(object)); }
    virtual bool AddObjectIfAbsent(X* object) { return CPObjectArray::AddObjectIfAbsent(Untyped(object)); }
    virtual bool RemoveObject(const X* object) { return CPObjectArray::RemoveObject(object); }
    virtual void RemoveObjectAt(UInt32 index) { CPObjectArray::RemoveObjectAt(index); }
    virtual bool FindObject(const X* object, UInt32* outIndex = nullptr) const
    {
        return CPObjectArray::FindObject(object, outIndex);
    }
    // Each step reads the count and the object (through GetObjectAt) again.
    virtual bool FindObjectWith(const void* key, void* context, TypedMatchFunction match,
                                UInt32* outIndex = nullptr) const
    {
        for (UInt32 i = 1; i <= GetCount(); ++i) {
            if (match(key, GetObjectAt(i), i, context)) {
                if (outIndex)
                    *outIndex = i;
                return true;
            }
        }
        return false;
    }

private:
    static void* Untyped(X* object) { return const_cast<void*>(static_cast<const void*>(object)); }
};
