// ZEBCompteIndex: the account's live operations sorted by day and then id, so a date
// range can be walked without scanning every slot. Kept current from 'CPTE' 6, 7 and 8.
// Streamed as version 1, count, item size 16, then the raw items.
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/CPDate.h"
#include "core/CPListener.h"
#include "core/CPPersistent.h"
#include "records/Operation.h"

class ZEBCompte;

#pragma pack(push, 2)
struct CompteIndexItem {
    CPDate date;
    UInt32 id;
    UInt8 reserved[8];
};
#pragma pack(pop)
static_assert(sizeof(CompteIndexItem) == 16);

class ZEBCompteIndex : public CPListener, public CPPersistent {
public:
    // Listens to the account (not owned) from now on.
    explicit ZEBCompteIndex(ZEBCompte& account);
    ~ZEBCompteIndex() override;
    ZEBCompteIndex(const ZEBCompteIndex&) = delete;
    ZEBCompteIndex& operator=(const ZEBCompteIndex&) = delete;

    // Inserts every live operation, in file order (clear first when needed).
    void Rebuild();
    void Clear() { mItems.RemoveAll(); }
    UInt32 GetCount() const { return mItems.GetCount(); }
    CompteIndexItem GetItem(UInt32 index) const { return mItems.GetItem(index); }

    void InsertOperation(UInt32 id, const Operation& op);
    void MoveOperation(UInt32 id, const Operation& before, const Operation& after);
    void RemoveOperation(UInt32 id, const Operation& op);

    // The first operation in [from, to] at or after op.date (the caller puts the start
    // of the range there); false when none.
    bool FirstInRange(CPDate from, CPDate to, Operation& op, UInt32& outId, UInt32& outPosition);
    // The operation after position, when it lies in [from, to].
    bool NextInRange(CPDate from, CPDate to, Operation& op, UInt32& outId, UInt32& position);

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Version 2 or more throws the bare code 6, the items unchanged.
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void Write(CPStream& stream, const CPDataEncoding& context) override;

private:
    void Insert(CPDate date, UInt32 id);
    void Remove(CPDate date, UInt32 id);

    ZEBCompte& mAccount;
    CPArray_T<CompteIndexItem> mItems{5};
};
