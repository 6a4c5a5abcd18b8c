// ZEBUserAffectationsTotaux: the totals of the group allocations report, by master
// allocation of the group and attribution month, over the accounts included in the
// category report (module number 5). An account's allocation counts under the group's
// allocation of the same name; one without a namesake, or no allocation, under 0.
#pragma once

#include <unordered_map>
#include <vector>

#include "reports/totalizers/ZEBOperationResTimeTotalizer.h"
#include "reports/totalizers/ZEBUserOperationTotalizer_T.h"

constexpr UInt8 kZEBAffectationsTotauxModule = 5;

class ZEBUserAffectationsTotaux : public ZEBUserModuleOperationTotalizer_T<ZEBOperationResTimeTotalizer> {
public:
    // Takes the group's allocations as its source: the first rebuild.
    explicit ZEBUserAffectationsTotaux(ZEBUserPreferences* group);

    ResID GetOperationResource(ZEBGroupAccount& account, const Operation& op) override;
    ResID GetSubOperationResource(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    // The group's allocation of an account's allocation, by name; 0 when none.
    ResID GroupAllocation(ZEBGroupAccount& account, ResID allocation)
    {
        const size_t at = UInt16(allocation);
        if (mWalking && at < mWalkAnswers.size() && mWalkAnswers[at] != kUnknownAnswer) [[likely]]
            return ResID(mWalkAnswers[at]);
        return FindGroupAllocation(account, allocation);
    }
    // A group allocation gone (a merge moved the accounts' allocations onto another
    // name): every account counted again under the names they hold now.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // A whole account's operations: its allocations looked up once each.
    void AddAccountOperations(ZEBGroupAccount& account, bool quiet) override;
    void RemoveAccountOperations(ZEBGroupAccount& account, bool quiet) override;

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

private:
    // The shares of a walk adding an account's figures, worked out once while the
    // figures, the zone, the VAT choice and the conversion stay the same: each amount
    // as the walk counts it, in its order, and its place by the account's allocation and
    // month, side and status.
    struct WalkPlan {
        UInt64 figures = 0;   // the figures' stamp
        UInt64 zone = 0;
        bool whole = true;
        bool converts = false;
        double factor = 0;
        SInt16 decimals = 0;
        struct Key {
            ResID allocation;
            SInt16 month;
            SInt16 year;
        };
        std::vector<Key> keys;        // in the order they are first met
        std::vector<UInt32> places;   // key x 6 + kShareOffsets' index
        std::vector<double> amounts;
    };
    // The walk adding the figures by the account's plan; false when it keeps no stamp.
    bool CountPlanned(ZEBGroupAccount& account, const ZEBRecordFiguresList& records);
    void MakePlan(WalkPlan& plan, const ZEBRecordFiguresList& records);

    ResID LookUp(ZEBGroupAccount& account, ResID allocation);
    // During one account's walk, by the account's allocation: the group's.
    ResID FindGroupAllocation(ZEBGroupAccount& account, ResID allocation);
    static constexpr SInt32 kUnknownAnswer = -0x10000;
    std::vector<SInt32> mWalkAnswers;
    bool mWalking = false;
    std::unordered_map<const ZEBGroupAccount*, WalkPlan> mPlans;
    std::vector<double*> mPlanTargets;   // by place: the cell's amount
};
