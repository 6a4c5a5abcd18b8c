// ZEBOperationTotalizer: the base of the operation totalizers, which total the
// operations handed to them by resource and attribution month in items of their own.
// An operation without sub-operations counts whole under its own resources; a split one
// counts its remainder (its amount less its sub-operations') under its own resources
// and each sub-operation under its own. Amounts count with their VAT (whole) or without.
//
// A sub-operation's message holds its operation after an addition or a removal and
// before a change, as the account sends them: the operation's own part moves by the
// sub-operation's amount.
//
// 'TOTO' messages: 2 rebuilt (BroadcastChanged), 20 all the operations of an account
// added or removed, 21 one item's amounts changed (with the item's key) unless quiet.
#pragma once

#include <string>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPListener.h"
#include "records/ZEBTotaux.h"
#include "records/Montant.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class ZEBGroupAccount;

constexpr OSType kZEBTotalizerMessage = 'TOTO';
enum : SInt32 {
    kTotalizerChanged = 2,
    kTotalizerAccountDone = 20,
    kTotalizerItemChanged = 21,
};

// The part of an operation or of a sub-operation that one item receives.
struct ZEBTotalizerShare {
    ResID resource;    // the first resource (the only one for the resource x month totals)
    ResID second;      // the second resource (resource x resource totals)
    SInt16 month;      // attribution month and year
    SInt16 year;
    UInt8 status;
    double amount;
};

class ZEBOperationTotalizer : public CPListener, public CPBroadcaster {
public:
    ZEBOperationTotalizer();
    ~ZEBOperationTotalizer() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    virtual void Reset() {}
    virtual void BroadcastChanged();
    // With VAT (the default) or without; a change resets and rebuilds.
    virtual void SetWholeOperations(bool whole);
    virtual bool GetWholeOperations() const { return mWhole; }
    virtual bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op);
    virtual void AddOperation(ZEBGroupAccount& account, const Operation& op, bool quiet);
    virtual void ModifyOperation(ZEBGroupAccount& account, const Operation& before, const Operation& after);
    virtual void RemoveOperation(ZEBGroupAccount& account, const Operation& op, bool quiet);
    virtual bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop);
    virtual void AddSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop, bool quiet);
    virtual void ModifySubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& before,
                                    const SousOperation& after);
    virtual void RemoveSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                                    bool quiet);
    virtual bool AcceptsAccount(ZEBGroupAccount& account);

    // Every live operation of the account, then its sub-operations, quietly; 'TOTO' 20
    // after unless quiet.
    virtual void AddAllOperations(ZEBGroupAccount& account, bool quiet);
    virtual void RemoveAllOperations(ZEBGroupAccount& account, bool quiet);
    void ResetAndNotify();

    // The amount an operation counts for itself (its remainder when it is split), and a
    // sub-operation's.
    double OperationAmount(const Operation& op) const;
    double SubOperationAmount(const SousOperation& sop) const;
    // The attribution month and year of an operation, or of one of its sub-operations
    // (sop): its own month, else its operation's, else its date's.
    static void AttributionMonth(const Operation& op, const SousOperation* sop, SInt16& month, SInt16& year);

protected:
    // What the walks of whole accounts read of the records (the shares' virtual
    // functions see no other field): the whole records here.
    virtual ZEBStoredFields StoredFields() const { return ZEBStoredFields::kWhole; }
    // AttributionMonth, the months and years of the dates kept during a walk.
    void ShareMonth(const Operation& op, const SousOperation* sop, SInt16& month, SInt16& year);
    bool IsWalking() const { return mWalking; }
    // The item of a share changed by sign x its amount; true when the item's amounts
    // changed (then, unless quiet, 'TOTO' 21 with its key).
    virtual bool Count(const ZEBTotalizerShare& share, double sign, bool quiet) = 0;
    // The shares of an operation's own part, and of a sub-operation; none when they are
    // not counted.
    virtual bool OperationShare(ZEBGroupAccount& account, const Operation& op, ZEBTotalizerShare& out) = 0;
    virtual bool SubOperationShare(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                                   ZEBTotalizerShare& out) = 0;
    // A change of one share into another: one item change when they fall on one item.
    virtual void Move(const ZEBTotalizerShare* before, const ZEBTotalizerShare* after) = 0;

private:
    // A sub-operation's message: the operation's own part changes by sign x amount
    // (nothing while whole accounts are walked).
    void AdjustRemainder(ZEBGroupAccount& account, const Operation& op, double amount, double sign, bool quiet);

    // The walk of a whole account's records.
    void Walk(ZEBGroupAccount& account, bool add);

    bool mWhole = true;
    bool mWalking = false;
    // The month and year of the dates met during a walk, by day.
    struct WalkDay {
        CPDate date;
        SInt16 month;
        SInt16 year;
    };
    std::vector<WalkDay> mWalkDays;
    std::string mWalkDaysZone;   // the TZ they were worked out in
    bool mWalkDaysZoneSet = false;
};

// Adds the share's amount to its status and side (the side of its sign).
void ZEBAddShare(ExtMontantSet& amounts, UInt8 status, double amount);
// Whether every amount is below 1e-4.
bool ZEBIsNegligible(const ExtMontantSet& amounts);
