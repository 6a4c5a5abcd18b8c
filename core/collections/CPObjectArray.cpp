#include "core/collections/CPObjectArray.h"

#include <cstring>

UInt32 CPObjectArray::SetCount(UInt32 count)
{
    UInt32 previous = CPArray::SetCount(count);
    for (UInt32 i = previous + 1; i <= count; ++i)
        std::memset(ItemAt(i), 0, sizeof(void*));
    return previous;
}

void CPObjectArray::SetObjectAt(UInt32 index, void* object) { SetItem(index, &object); }

void* CPObjectArray::GetObjectAt(UInt32 index) const
{
    void* object = nullptr;
    GetItem(index, &object);
    return object;
}

void CPObjectArray::AddObject(void* object)
{
    if (object)
        AddItem(&object);
}

bool CPObjectArray::AddObjectIfAbsent(void* object)
{
    if (!object || FindObject(object))
        return false;
    AddItem(&object);
    return true;
}

bool CPObjectArray::FindObject(const void* object, UInt32* outIndex) const
{
    UInt32 count = GetCount();
    for (UInt32 i = 1; i <= count; ++i) {
        if (GetObjectAt(i) == object) {
            if (outIndex)
                *outIndex = i;
            return true;
        }
    }
    return false;
}

bool CPObjectArray::RemoveObject(const void* object)
{
    UInt32 index = 0;
    if (!object || !FindObject(object, &index))
        return false;
    RemoveItemAt(index);
    return true;
}

void CPObjectArray::RemoveObjectAt(UInt32 index) { RemoveItemAt(index); }

bool CPObjectArray::FindObjectWith(const void* key, void* context, ObjectMatchFunction match,
                                   UInt32* outIndex) const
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

bool CPObjectArray::ForEachObject(void* context, ObjectVisitFunction visit)
{
    bool stop = false;
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        visit(GetObjectAt(i), i, context, &stop);
        if (stop)
            return false;
    }
    return true;
}
