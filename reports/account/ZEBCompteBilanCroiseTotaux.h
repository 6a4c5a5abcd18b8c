// ZEBCompteBilanCroiseTotaux: the totals of one account's cross report, by the account's
// category and allocation over a range of attribution months, in the account's
// currency. An operation whose category (allocation) is none, or no longer one of the
// account's, counts under 0. It follows the account's operation messages; a record
// added or removed in either set rebuilds it, unless held.
#pragma once

#include <memory>

#include "reports/totalizers/ZEBOperation2ResTotalizer.h"

class ZEBCompte;

class ZEBCompteBilanCroiseTotaux : public ZEBOperation2ResTotalizer {
public:
    // Takes the account's categories and allocations as its sources: the first rebuild,
    // unless not started (then nothing is counted before Start, so that the months can
    // be set first).
    explicit ZEBCompteBilanCroiseTotaux(ZEBCompte& account, bool started = true);
    ~ZEBCompteBilanCroiseTotaux() override;

    ResID GetOperationFirst(ZEBGroupAccount& account, const Operation& op) override;
    ResID GetOperationSecond(ZEBGroupAccount& account, const Operation& op) override;
    ResID GetSubOperationFirst(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    ResID GetSubOperationSecond(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    // The account's live operations walked, then 'TOTO' 2.
    void BroadcastChanged() override;
    // 'CPTE' 6 to 11 of the account; the sets' additions and removals.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    void Hold(bool on) { mHeld = on; }
    // The first rebuild of a totalizer made not started; nothing once started.
    void Start();

private:
    class Walked;
    ResID Known(bool category, ResID id) const;

    ZEBCompte& mAccount;
    std::unique_ptr<Walked> mWalked;   // the account as the base walks it
    bool mHeld = false;
    bool mStarted;
};
