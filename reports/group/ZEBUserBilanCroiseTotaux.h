// ZEBUserBilanCroiseTotaux: the totals of the group cross report, by master category
// and master allocation of the group over a range of attribution months, for the
// accounts included in the category report (module number 5). An account's category
// (allocation) counts under the group's record of the same name; one without a
// namesake, or none, under 0. A record added, renamed or removed in either of the
// group's sets changes what the names answer to: the totals rebuild, unless held.
#pragma once

#include <unordered_map>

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

private:
    ResID Pick(ZEBGroupAccount& account, bool category, ResID id);
    void Walk(ZEBGroupAccount& account, bool quiet, bool add);

    std::unordered_map<ResID, ResID> mWalkAnswers[2];   // during one account's walk
    bool mWalking = false;
    bool mHeld = false;
};
