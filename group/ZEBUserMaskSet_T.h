// ZEBUserMaskSet_T<Base>: a group set of selection masks (filters, selections), stored
// as criteria lists (ZEBMaskResourceSet_T) naming categories, allocations and payment
// modes through the group's own sets.
#pragma once

#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserRecordSet_T.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "records/ZEBMaskResourceSet_T.h"
#include "storage/CPResourceSet_T.h"

template <class Base>
class ZEBUserMaskSet_T : public ZEBMaskResourceSet_T<ZEBUserRawSet_T<Base>> {
    using Inherited = ZEBMaskResourceSet_T<ZEBUserRawSet_T<Base>>;

public:
    // group: whose categories, allocations and modes name the criteria (may be null).
    template <class... Args>
    ZEBUserMaskSet_T(ZEBUserPreferences* group, SInt16 label, SInt16 newName, Args&&... args)
        : Inherited(group, label, newName, std::forward<Args>(args)...)
    {
    }

    using Inherited::Read;
    using Inherited::Write;

    void InitNewRecord(ResID, void* bytes) override { Mask(bytes) = ZEBSelectionMask(); }
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        if (IsMask(size))
            this->AddMask(id, name, Mask(bytes), outPosition);
        else
            this->AddStored(id, name, bytes, size, outPosition);
    }
    void Read(ResID id, void* buffer, SInt32 size) override
    {
        if (IsMask(size))
            this->ReadMask(id, Mask(buffer));
        else
            this->ReadStored(id, buffer, size);
    }
    void Write(ResID id, const void* bytes, SInt32 size) override
    {
        if (IsMask(size))
            this->WriteMask(id, Mask(bytes));
        else
            this->WriteStored(id, bytes, size);
    }
    bool SafeRead(ResID id, void* buffer, SInt32 size) override
    {
        if (!IsMask(size))
            return Inherited::SafeRead(id, buffer, size);
        return this->SafeReadMask(id, Mask(buffer));
    }
    // The criteria editor over the group.
    bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size) override
    {
        return IsMask(size) && ZEBEditUserSelectionMask(this->GetGroup(), name, Mask(bytes), GetMaskKind());
    }
    virtual SInt16 GetMaskKind() const { return kZEBMaskKindSelection; }

    // The user's edits and copies on the decoded mask, whatever size its stored
    // criteria list has.
    bool EditRecord(ResID id, StringPtr outName, SInt16* outPosition) override
    {
        return CPEditTypedRecord<ZEBSelectionMask>(*this, id, outName, outPosition);
    }
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override
    {
        return CPDuplicateTypedRecord<ZEBSelectionMask>(*this, id, name, ask, outNewId, outPosition);
    }
    void InitRecord(ResID, ZEBSelectionMask& mask) { mask = ZEBSelectionMask(); }
    void ReadRecord(ResID id, ZEBSelectionMask& mask) { this->ReadMask(id, mask); }
    void WriteRecord(ResID id, const ZEBSelectionMask& mask) { this->WriteMask(id, mask); }
    void AddRecordFor(ResID, ResID id, StringPtr name, const ZEBSelectionMask& mask, SInt16* outPosition)
    {
        this->AddMask(id, name, mask, outPosition);
    }
    bool EditRecordTyped(StringPtr name, ZEBSelectionMask& mask)
    {
        return ZEBEditUserSelectionMask(this->GetGroup(), name, mask, GetMaskKind());
    }

protected:
    using Inherited::IsMask;
    using Inherited::Mask;

    Handle EncodeMask(const ZEBSelectionMask& mask, const CPDataEncoding& format) const override
    {
        ZEBUserPreferences* group = this->GetGroup();
        if (!group)
            return mask.EncodeCriteria(format, nullptr, nullptr, nullptr);
        return mask.EncodeCriteria(format, group->GetCategories(), group->GetAffectations(), group->GetModes());
    }
    bool DecodeMask(ZEBSelectionMask& mask, Handle list, const CPDataEncoding& format) const override
    {
        ZEBUserPreferences* group = this->GetGroup();
        if (!group)
            return mask.Decode(list, format, nullptr, nullptr, nullptr);
        return mask.DecodeForGroup(list, format, *group);
    }
};
