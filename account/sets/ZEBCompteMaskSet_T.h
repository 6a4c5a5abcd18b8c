// ZEBCompteMaskSet_T<Order>: an account set of selection masks (filters, selections).
// In memory a record is a ZEBSelectionMask (564 bytes, with its id lists); in the
// storage it is the criteria list the mask encodes to, in the storage's format, with
// categories, allocations and payment modes by name in the account's sets. Every read
// decodes and every write encodes, the untyped entry points included: their bytes are
// a ZEBSelectionMask (a size below 564 moves the stored list's bytes as they are).
// Handle reads and writes, copies into other sets and the stream form carry the stored
// lists unchanged (the names are translated where they are read).
//
// A mask that cannot be encoded is not stored and the failure is thrown (memory, a
// set's error), so that the user's edit is not lost without a word; the safe reads
// and WriteOrAdd still answer false instead.
#pragma once

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "core/CPException.h"
#include "core/CPHandle.h"
#include "core/streams/CPStream.h"
#include "records/ZEBMaskResourceSet_T.h"
#include "records/ZEBSelectionCriteria.h"

template <class Order>
class ZEBCompteMaskSet_T : public ZEBMaskResourceSet_T<ZEBCompteResourceSet_T<Order>> {
    using Inherited = ZEBMaskResourceSet_T<ZEBCompteResourceSet_T<Order>>;

public:
    // account: the sets the names are translated with (may be null: no names); kind:
    // what the dialog edits. The order's arguments follow.
    template <class... Args>
    ZEBCompteMaskSet_T(ZEBCompteSetsOwner* owner, ZEBCompteSetLabels labels, ZEBSelectionSource* account,
                       SInt16 kind, Args&&... orderArgs)
        : Inherited(owner, labels, std::forward<Args>(orderArgs)...), mAccount(account), mKind(kind)
    {
    }

    using Inherited::Read;
    using Inherited::Write;

    ZEBSelectionSource* GetSelectionSource() const { return mAccount; }

    // --- Typed operations ---------------------------------------------------------------
    // A fresh mask's defaults.
    virtual void InitRecord(ResID, ZEBSelectionMask& mask) { mask = ZEBSelectionMask(); }
    // The stored list decoded; a list that does not validate leaves the mask as it was.
    virtual void ReadRecord(ResID id, ZEBSelectionMask& mask) { this->ReadMask(id, mask); }
    virtual void WriteRecord(ResID id, const ZEBSelectionMask& mask) { this->WriteMask(id, mask); }
    virtual void AddRecord(ResID id, StringPtr name, const ZEBSelectionMask& mask, SInt16* outPosition)
    {
        this->AddMask(id, name, mask, outPosition);
    }
    // A copy is a new mask: the copied id plays no part.
    virtual void AddRecordFor(ResID, ResID id, StringPtr name, const ZEBSelectionMask& mask, SInt16* outPosition)
    {
        AddRecord(id, name, mask, outPosition);
    }
    virtual bool SafeReadRecord(ResID id, ZEBSelectionMask& mask) { return this->SafeReadMask(id, mask); }
    virtual bool SafeReadNamedRecord(ConstStr255Param name, ResID* outId, ZEBSelectionMask& mask)
    {
        if (CPLength(name) == 0)
            return false;
        try {
            if (!this->ExistsNamed(name))
                return false;
            const ResID id = this->IdByName(name);
            if (outId)
                *outId = id;
            ReadRecord(id, mask);
            return true;
        } catch (...) {
            return false;
        }
    }
    virtual bool WriteOrAddRecord(ResID id, ConstStr255Param name, const ZEBSelectionMask& mask)
    {
        try {
            Str255 wanted;
            CPCopyPString(name, wanted);
            if (this->Exists(id)) {
                WriteRecord(id, mask);
                Str255 current = {};
                this->GetName(id, current);
                if (!CPEqualStringsOptions(current, wanted, false, false))
                    this->Rename(id, wanted);
            } else {
                AddRecord(id, wanted, mask, nullptr);
            }
            return true;
        } catch (...) {
            return false;
        }
    }
    // The criteria dialog with the owning account and the kind of mask.
    virtual bool EditRecordTyped(StringPtr name, ZEBSelectionMask& mask)
    {
        return ZEBEditCompteSelectionMask(this->GetCompte(), name, mask, mKind);
    }

    // --- The untyped entry points, on masks ------------------------------------------------
    void InitNewRecord(ResID id, void* bytes) override { InitRecord(id, Mask(bytes)); }
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        if (IsMask(size))
            AddRecord(id, name, Mask(bytes), outPosition);
        else
            AddStored(id, name, bytes, size, outPosition);
    }
    void AddFor(ResID, ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        Add(id, name, bytes, size, outPosition);
    }
    void Read(ResID id, void* buffer, SInt32 size) override
    {
        if (IsMask(size)) {
            ReadRecord(id, Mask(buffer));
            return;
        }
        this->ReadStored(id, buffer, size);
    }
    void Write(ResID id, const void* bytes, SInt32 size) override
    {
        if (IsMask(size)) {
            WriteRecord(id, Mask(bytes));
            return;
        }
        WriteStored(id, bytes, size);
    }
    bool SafeRead(ResID id, void* buffer, SInt32 size) override
    {
        if (IsMask(size))
            return SafeReadRecord(id, Mask(buffer));
        return Inherited::SafeRead(id, buffer, size);
    }
    bool SafeReadNamed(ConstStr255Param name, ResID* outId, void* buffer, SInt32 size) override
    {
        if (IsMask(size))
            return SafeReadNamedRecord(name, outId, Mask(buffer));
        return Inherited::SafeReadNamed(name, outId, buffer, size);
    }
    bool WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size) override
    {
        if (IsMask(size))
            return WriteOrAddRecord(id, name, Mask(bytes));
        return Inherited::WriteOrAdd(id, name, bytes, size);
    }
    bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size) override
    {
        return IsMask(size) && EditRecordTyped(name, Mask(bytes));
    }
    // The stored list itself.
    bool ReadHandle(ResID id, Handle* h) override
    {
        try {
            if (!h || !this->Exists(id))
                return false;
            ZEBStackResourceSize scope(*this);
            const UInt32 size = this->GetSize(id);
            // Read first: nothing is made or resized for a read that fails.
            std::vector<unsigned char> bytes(std::max<UInt32>(size, 1), 0);
            CPDataEncoding context;
            this->ReadRaw(id, context, bytes.data(), SInt32(size));
            if (*h)
                CPSetHandleSize(*h, size);
            else
                *h = CPNewHandle(size);
            CPHandleLock lock(*h);
            std::memcpy(lock.Ptr(), bytes.data(), size);
            return true;
        } catch (...) {
            return false;
        }
    }
    bool WriteHandle(ResID id, ConstStr255Param name, Handle h) override
    {
        if (!h)
            return false;
        try {
            CPHandleLock lock(h);
            Str255 wanted;
            CPCopyPString(name, wanted);
            if (this->Exists(id)) {
                WriteStored(id, lock.Ptr(), SInt32(GetHandleSize(h)));
                Str255 current = {};
                this->GetName(id, current);
                if (!CPEqualStringsOptions(current, wanted, false, false))
                    this->Rename(id, wanted);
            } else {
                AddStored(id, wanted, lock.Ptr(), SInt32(GetHandleSize(h)), nullptr);
            }
            return true;
        } catch (...) {
            return false;
        }
    }
    // Masks hold no arrays.
    bool WriteArray(ResID, ConstStr255Param, const CPArray&) override { return false; }

    // Names only: the masks are not read.
    bool IsSorted() override
    {
        const SInt16 count = this->Count();
        Str255 previous = {}, name = {};
        for (SInt16 p = 1; p <= count; ++p) {
            this->GetName(this->IdAt(p, true), name);
            if (p > 1 && this->CompareRecords(previous, nullptr, 0, name, nullptr, 0) > 0)
                return false;
            CPCopyPString(name, previous);
        }
        return true;
    }
    // The stored lists themselves, so that the names are translated where they are read.
    void CopyRecordTo(ResID id, CPResourceSet& other) override
    {
        Handle list = nullptr;
        if (!ReadHandle(id, &list))
            return;
        CPStackHandle owner(list);
        Str255 name = {};
        this->GetName(id, name);
        other.WriteHandle(id, name, list);
    }
    void MergeInto(CPResourceSet& other, bool duplicate, bool replace) override
    {
        const SInt16 count = this->Count();
        for (SInt16 p = 1; p <= count; ++p) {
            const ResID id = this->IdAt(p, true);
            Handle list = nullptr;
            if (!ReadHandle(id, &list))
                continue;
            CPStackHandle owner(list);
            Str255 name = {};
            this->GetName(id, name);
            if (!other.ExistsNamed(name)) {
                other.WriteHandle(other.UniqueID(), name, list);
            } else if (duplicate) {
                other.MakeUniqueName(name);
                other.WriteHandle(other.UniqueID(), name, list);
            } else if (replace) {
                other.WriteHandle(other.IdByName(name), name, list);
            }
        }
    }
    // The stream form: the stored lists as they are.
    void WriteRecordTo(CPStream& stream, ResID id, const CPDataEncoding&) override
    {
        Handle list = nullptr;
        if (!ReadHandle(id, &list))
            throw CPException(eofErr);
        CPStackHandle owner(list);
        CPHandleLock lock(list);
        CPStreamWriteBytes(stream, lock.Ptr(), GetHandleSize(list));
    }
    void ReadRecordFrom(CPStream& stream, ResID id, StringPtr name, UInt32 size, const CPDataEncoding&) override
    {
        const UInt32 left = stream.GetLength() - std::min(stream.GetLength(), stream.GetPosition());
        if (size > left)
            throw CPException(eofErr);
        std::vector<unsigned char> bytes(std::max<UInt32>(size, 1), 0);
        if (CPStreamReadBytes(stream, bytes.data(), size) != size)
            throw CPException(eofErr);
        if (id == 0)
            return;
        if (this->Exists(id)) {
            this->Rename(id, name);
            WriteStored(id, bytes.data(), SInt32(size));
        } else {
            AddStored(id, name, bytes.data(), SInt32(size), nullptr);
        }
    }

    // --- The user's flows, on masks -------------------------------------------------------
    bool NewRecord(ResID* outId, StringPtr name, SInt16* outPosition) override
    {
        return CPNewTypedRecord<ZEBSelectionMask>(*this, outId, name, outPosition);
    }
    bool EditRecord(ResID id, StringPtr outName, SInt16* outPosition) override
    {
        return CPEditTypedRecord<ZEBSelectionMask>(*this, id, outName, outPosition);
    }
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override
    {
        return CPDuplicateTypedRecord<ZEBSelectionMask>(*this, id, name, ask, outNewId, outPosition);
    }

protected:
    using Inherited::AddStored;
    using Inherited::IsMask;
    using Inherited::Mask;
    using Inherited::WriteStored;

    Handle EncodeMask(const ZEBSelectionMask& mask, const CPDataEncoding& format) const override
    {
        if (!mAccount)
            return mask.EncodeCriteria(format, nullptr, nullptr, nullptr);
        return mask.EncodeCriteria(format, mAccount->GetCategories(), mAccount->GetAffectations(),
                                   mAccount->GetModes());
    }
    bool DecodeMask(ZEBSelectionMask& mask, Handle list, const CPDataEncoding& format) const override
    {
        if (!mAccount)
            return mask.Decode(list, format, nullptr, nullptr, nullptr);
        return mask.DecodeForAccount(list, format, *mAccount);
    }

private:
    ZEBSelectionSource* mAccount;
    SInt16 mKind;
};
