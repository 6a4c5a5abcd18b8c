// CPObjectArray: an array of object pointers. It never owns the objects: emptying
// or destroying it leaves them alive, and copying it copies the pointers only.
#pragma once

#include "core/collections/CPArray.h"

class CPObjectArray : public CPArray {
public:
    using ObjectMatchFunction = bool (*)(const void* key, void* object, UInt32 index, void* context);
    using ObjectVisitFunction = void (*)(void* object, UInt32 index, void* context, bool* stop);

    explicit CPObjectArray(UInt32 growBlock = 5) : CPArray(sizeof(void*), growBlock) {}

    // New places are null.
    UInt32 SetCount(UInt32 count) override;

    void SetObjectAt(UInt32 index, void* object);
    void* GetObjectAt(UInt32 index) const;
    void AddObject(void* object);            // null is ignored
    bool AddObjectIfAbsent(void* object);    // false for null or when present
    bool FindObject(const void* object, UInt32* outIndex = nullptr) const;
    bool RemoveObject(const void* object);   // the first place only
    void RemoveObjectAt(UInt32 index);
    // Each step reads the count and the object again, so the callbacks may change
    // the array.
    bool FindObjectWith(const void* key, void* context, ObjectMatchFunction match,
                        UInt32* outIndex = nullptr) const;
    bool ForEachObject(void* context, ObjectVisitFunction visit);
};
