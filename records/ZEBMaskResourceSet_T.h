// ZEBMaskResourceSet_T<Base>: what the account's and the group's sets of selection
// masks share. In memory a record is a ZEBSelectionMask; in the storage it is the
// criteria list the mask encodes to, in the storage's format (EncodeMask and DecodeMask
// name the categories, allocations and modes through the owner's sets). A size below
// a mask's moves the stored list's bytes as they are. The record size is restored on
// every path; an encoding failure is thrown before anything is stored.
#pragma once

#include "core/CPHandle.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBStackResourceSize.h"

template <class Base>
class ZEBMaskResourceSet_T : public Base {
public:
    static constexpr SInt32 kMaskSize = SInt32(sizeof(ZEBSelectionMask));

    using Base::Base;
    using Base::Read;
    using Base::Write;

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
        DecodeMask(mask, list.GetHandle(), context);
    }
    void WriteMask(ResID id, const ZEBSelectionMask& mask)
    {
        CPDataEncoding format;
        this->GetStorageFormat(format);
        CPStackHandle list(EncodeMask(mask, format));
        ZEBStackResourceSize scope(*this);
        CPHandleLock lock(list.GetHandle());
        this->WriteRaw(id, format, lock.Ptr(), SInt32(CPGetHandleSize(list.GetHandle())));
    }
    void AddMask(ResID id, StringPtr name, const ZEBSelectionMask& mask, SInt16* outPosition)
    {
        CPDataEncoding format;
        this->GetStorageFormat(format);
        CPStackHandle list(EncodeMask(mask, format));
        ZEBStackResourceSize scope(*this);
        CPHandleLock lock(list.GetHandle());
        this->AddRaw(id, format, name, lock.Ptr(), SInt32(CPGetHandleSize(list.GetHandle())), outPosition);
    }
    // False for id 0, a missing record or any failure.
    bool SafeReadMask(ResID id, ZEBSelectionMask& mask)
    {
        if (id == 0)
            return false;
        try {
            if (!this->Exists(id))
                return false;
            ReadMask(id, mask);
            return true;
        } catch (...) {
            return false;
        }
    }

    SInt32 GetRecordSize() override { return kMaskSize; }

protected:
    static bool IsMask(SInt32 size) { return size == -1 || size >= kMaskSize; }
    static ZEBSelectionMask& Mask(void* bytes) { return *static_cast<ZEBSelectionMask*>(bytes); }
    static const ZEBSelectionMask& Mask(const void* bytes) { return *static_cast<const ZEBSelectionMask*>(bytes); }

    // The list of a mask in the format; failures are thrown.
    virtual Handle EncodeMask(const ZEBSelectionMask& mask, const CPDataEncoding& format) const = 0;
    virtual bool DecodeMask(ZEBSelectionMask& mask, Handle list, const CPDataEncoding& format) const = 0;

    // Bytes of a stored list, as they are.
    void AddStored(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition)
    {
        CPDataEncoding format;
        this->GetStorageFormat(format);
        ZEBStackResourceSize scope(*this);
        this->AddRaw(id, format, name, bytes, size, outPosition);
    }
    void WriteStored(ResID id, const void* bytes, SInt32 size)
    {
        CPDataEncoding format;
        this->GetStorageFormat(format);
        ZEBStackResourceSize scope(*this);
        this->WriteRaw(id, format, bytes, size);
    }
    void ReadStored(ResID id, void* buffer, SInt32 size)
    {
        ZEBStackResourceSize scope(*this);
        CPDataEncoding context;
        this->ReadRaw(id, context, buffer, size);
    }
};
