// ZEBUserBilanCroiseTotaux: the totals of the group cross report, by master category
// and master allocation of the group over a range of attribution months, for the
// accounts included in the category report (module number 5). An account's category
// (allocation) counts under the group's record of the same name; one without a
// namesake, or none, under 0. A record added, renamed or removed in either of the
// group's sets changes what the names answer to: the totals rebuild, unless held.
#pragma once

#include <vector>

#include "reports/totalizers/ZEBOperation2ResTotalizer.h"
#include "reports/totalizers/ZEBUserOperationTotalizer_T.h"

constexpr UInt8 kZEBBilanCroiseTotauxModule = 5;

class ZEBUserBilanCroiseTotaux : public ZEBUserModuleOperationTotalizer_T<ZEBOperation2ResTotalizer> {
public:
    // Takes the group's categories and allocations as its sources: the first rebuild.
    explicit ZEBUserBilanCroiseTotaux(ZEBUserPreferences* group);

    ResID GetOperationFirst(ZEBGroupAccount& account, const Operation& op) override;
    ResID GetOperationSecond(ZEBGroupAccount& account, const Operation& op) override;
    ResID GetSubOperationFirst(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    ResID GetSubOperationSecond(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    // A whole account's operations: its records looked up once each.
    void AddAccountOperations(ZEBGroupAccount& account, bool quiet) override;
    void RemoveAccountOperations(ZEBGroupAccount& account, bool quiet) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // While held, name changes in the group's sets wait for the holder's own rebuild.
    void Hold(bool on) { mHeld = on; }
    // Each totalizer set to its keys (start month and year, end month and year); those
    // whose keys change rebuilt, by one walk of each account when they are all of this
    // class and of one group, each then sending its 'TOTO' 2 in turn.
    static void SetKeysTogether(ZEBUserBilanCroiseTotaux* const* totals, const SInt16 (*keys)[4], size_t count);

protected:
    // Its shares read the records' figures alone.
    ZEBStoredFields StoredFields() const override { return ZEBStoredFields::kFigures; }
    // This class's walks count their records straight into the items (not a subclass's,
    // which may change the chain).
    bool CountsWalkedRecords() const override;
    void CountWalked(ZEBGroupAccount& account, const Operation& op, const std::vector<SousOperation>& subs,
                     bool add) override;
    bool CountsWalkedFigures() const override { return true; }
    void CountWalkedFigures(ZEBGroupAccount& account, const ZEBRecordFiguresList& records, bool add) override;
    // The shared rebuild: the others counted by this one's walk listen to the same accounts.
    void RebuildAccount(ZEBGroupAccount& account, bool included) override;
    // The walk's cells, of the others counted too.
    void WalkStarts() override;
    void WalkEnds() override;

private:
    ResID Pick(ZEBGroupAccount& account, bool category, ResID id);
    ResID LookUp(ZEBGroupAccount& account, bool category, ResID id);
    void Walk(ZEBGroupAccount& account, bool quiet, bool add);

    // During one account's walk, by the account's category (0) or allocation (1): the
    // group's record.
    std::vector<SInt32> mWalkAnswers[2];
    // Counted by this one's walks during a shared rebuild.
    std::vector<ZEBUserBilanCroiseTotaux*> mCompanions;
    bool mWalking = false;
    bool mHeld = false;
};
