// ZEBUserMaskSet_T<Base>: a group set of selection masks (filters, selections). In
// memory a record is one whole ZEBSelectionMask; in the storage it is the criteria list
// the mask encodes to, in the storage's format, naming categories, allocations and
// payment modes through the group's own sets. A size below a mask's moves the stored
// list's bytes as they are (copies of sets, streams).
//
// A mask that cannot be encoded is neither added nor written, and the failure is
// thrown; the record size is restored on every path.
#pragma once

#include "core/CPHandle.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserRecordSet_T.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBStackResourceSize.h"

template <class Base>
class ZEBUserMaskSet_T : public ZEBUserRawSet_T<Base> {
    using Inherited = ZEBUserRawSet_T<Base>;

public:
    static constexpr SInt32 kMaskSize = SInt32(sizeof(ZEBSelectionMask));

    // group: whose categories, allocations and modes name the criteria (may be null).
    template <class... Args>
    ZEBUserMaskSet_T(ZEBUserPreferences* group, SInt16 label, SInt16 newName, Args&&... args)
        : Inherited(group, label, newName, std::forward<Args>(args)...)
    {
    }

    using Inherited::Read;
    using Inherited::Write;

    // The stored list decoded; a list that does not decode leaves the mask as it was.
    void ReadMask(ResID id, ZEBSelectionMask& mask)
    {
        ZEBStackResourceSize scope(*this);
        const UInt32 size = this->GetSize(id);
        CPStackHandle list(CPNewHandle(size));
        CPDataEncoding context;
        {
            CPHandleLock lock(list.GetHandle());
            this->ReadRaw(id, context, lock.Ptr(), SInt32(size));
        }
        Decode(mask, list.GetHandle(), context);
    }
    void WriteMask(ResID id, const ZEBSelectionMask& mask)
    {
        CPDataEncoding format;
        this->GetStorageFormat(format);
        CPStackHandle list(Encode(mask, format));
        ZEBStackResourceSize scope(*this);
        CPHandleLock lock(list.GetHandle());
        this->WriteRaw(id, format, lock.Ptr(), SInt32(CPGetHandleSize(list.GetHandle())));
    }
    void AddMask(ResID id, StringPtr name, const ZEBSelectionMask& mask, SInt16* outPosition)
    {
        CPDataEncoding format;
        this->GetStorageFormat(format);
        CPStackHandle list(Encode(mask, format));
        ZEBStackResourceSize scope(*this);
        CPHandleLock lock(list.GetHandle());
        this->AddRaw(id, format, name, lock.Ptr(), SInt32(CPGetHandleSize(list.GetHandle())), outPosition);
    }

    SInt32 GetRecordSize() override { return kMaskSize; }
    void InitNewRecord(ResID, void* bytes) override { Mask(bytes) = ZEBSelectionMask(); }
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        if (IsMask(size)) {
            AddMask(id, name, Mask(bytes), outPosition);
            return;
        }
        CPDataEncoding format;
        this->GetStorageFormat(format);
        ZEBStackResourceSize scope(*this);
        this->AddRaw(id, format, name, bytes, size, outPosition);
    }
    void Read(ResID id, void* buffer, SInt32 size) override
    {
        if (IsMask(size)) {
            ReadMask(id, Mask(buffer));
            return;
        }
        ZEBStackResourceSize scope(*this);
        CPDataEncoding context;
        this->ReadRaw(id, context, buffer, size);
    }
    void Write(ResID id, const void* bytes, SInt32 size) override
    {
        if (IsMask(size)) {
            WriteMask(id, Mask(bytes));
            return;
        }
        CPDataEncoding format;
        this->GetStorageFormat(format);
        ZEBStackResourceSize scope(*this);
        this->WriteRaw(id, format, bytes, size);
    }
    bool SafeRead(ResID id, void* buffer, SInt32 size) override
    {
        if (!IsMask(size))
            return Inherited::SafeRead(id, buffer, size);
        try {
            if (id == 0 || !this->Exists(id))
                return false;
            ReadMask(id, Mask(buffer));
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    static bool IsMask(SInt32 size) { return size == -1 || size >= kMaskSize; }
    static ZEBSelectionMask& Mask(void* bytes) { return *static_cast<ZEBSelectionMask*>(bytes); }
    static const ZEBSelectionMask& Mask(const void* bytes) { return *static_cast<const ZEBSelectionMask*>(bytes); }

    Handle Encode(const ZEBSelectionMask& mask, const CPDataEncoding& format) const
    {
        ZEBUserPreferences* group = this->GetGroup();
        if (!group)
            return mask.EncodeCriteria(format, nullptr, nullptr, nullptr);
        return mask.EncodeCriteria(format, group->GetCategories(), group->GetAffectations(), group->GetModes());
    }
    bool Decode(ZEBSelectionMask& mask, Handle list, const CPDataEncoding& format) const
    {
        ZEBUserPreferences* group = this->GetGroup();
        if (!group)
            return mask.Decode(list, format, nullptr, nullptr, nullptr);
        return mask.DecodeForGroup(list, format, *group);
    }
};
