#include "reports/account/ZEBCompteBilanCroiseTotaux.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "group/ZEBGroupAccount.h"
#include "records/ZEBCompteOperationMessage.h"
#include "storage/CPResourceSet.h"

// The account's live operations with their live sub-operations, as the base walks them.
class ZEBCompteBilanCroiseTotaux::Walked : public ZEBGroupAccount {
public:
    explicit Walked(ZEBCompte& account) : mAccount(account) {}
    bool IsOpened() const override { return true; }
    bool IsClosing() const override { return false; }
    bool IsFile(const CPFileSpec&) const override { return false; }
    void GetFileSpec(CPFileSpec&) const override {}
    CPBroadcaster* GetAccountBroadcaster() override { return &mAccount; }
    void ForEachOperation(const ZEBTotauxOperationVisitor& visit) override
    {
        Operation op;
        UInt32 id = 0;
        std::vector<SousOperation> subs;
        for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            subs.clear();
            if (op.sousOpsNbr > 0) {
                SousOperation sop;
                UInt32 sopId = 0;
                for (bool sub = mAccount.FirstSousOperationOf(op, sop, sopId); sub;
                     sub = mAccount.NextSousOperationOf(op, sop, sopId))
                    if (!sop.header.deleted)
                        subs.push_back(sop);
            }
            visit(op, subs);
        }
    }

private:
    ZEBCompte& mAccount;
};

ZEBCompteBilanCroiseTotaux::ZEBCompteBilanCroiseTotaux(ZEBCompte& account, bool started)
    : mAccount(account), mWalked(std::make_unique<Walked>(account)), mStarted(started)
{
    mAccount.AttachListener(this);
    SetSources(account.GetCategories(), account.GetAffectations());   // walks the account
}

ZEBCompteBilanCroiseTotaux::~ZEBCompteBilanCroiseTotaux() = default;

ResID ZEBCompteBilanCroiseTotaux::Known(bool category, ResID id) const
{
    CPResourceSet* set = category ? static_cast<CPResourceSet*>(mAccount.GetCategories())
                                  : static_cast<CPResourceSet*>(mAccount.GetAffectations());
    return id != 0 && set && set->Exists(id) ? id : 0;
}

ResID ZEBCompteBilanCroiseTotaux::GetOperationFirst(ZEBGroupAccount&, const Operation& op)
{
    return Known(true, op.categorie);
}

ResID ZEBCompteBilanCroiseTotaux::GetOperationSecond(ZEBGroupAccount&, const Operation& op)
{
    return Known(false, op.affectation);
}

ResID ZEBCompteBilanCroiseTotaux::GetSubOperationFirst(ZEBGroupAccount&, const Operation&, const SousOperation& sop)
{
    return Known(true, sop.categorie);
}

ResID ZEBCompteBilanCroiseTotaux::GetSubOperationSecond(ZEBGroupAccount&, const Operation&, const SousOperation& sop)
{
    return Known(false, sop.affectation);
}

void ZEBCompteBilanCroiseTotaux::Start()
{
    if (mStarted)
        return;
    mStarted = true;
    ResetAndNotify();
}

void ZEBCompteBilanCroiseTotaux::BroadcastChanged()
{
    if (mWalked && mStarted)
        AddAllOperations(*mWalked, true);
    ZEBOperation2ResTotalizer::BroadcastChanged();
}

void ZEBCompteBilanCroiseTotaux::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBCompteMessage && broadcaster == static_cast<CPBroadcaster*>(&mAccount)) {
        if (!param || !mWalked || !mStarted)
            return;
        ZEBGroupAccount& walked = *mWalked;
        switch (code) {
        case kCompteOperationAdded:
            AddOperation(walked, static_cast<ZEBCompteOperationMessage*>(param)->operation, false);
            break;
        case kCompteOperationModified: {
            auto* m = static_cast<ZEBCompteOperationChangeMessage*>(param);
            ModifyOperation(walked, m->before, m->after);
            break;
        }
        case kCompteOperationDeleted:
            RemoveOperation(walked, static_cast<ZEBCompteOperationMessage*>(param)->operation, false);
            break;
        case kCompteSousOperationAdded: {
            auto* m = static_cast<ZEBCompteSousOperationMessage*>(param);
            AddSubOperation(walked, m->operation, m->sousOperation, false);
            break;
        }
        case kCompteSousOperationModified: {
            auto* m = static_cast<ZEBCompteSousOperationChangeMessage*>(param);
            ModifySubOperation(walked, m->operation, m->before, m->after);
            break;
        }
        case kCompteSousOperationDeleted: {
            auto* m = static_cast<ZEBCompteSousOperationMessage*>(param);
            RemoveSubOperation(walked, m->operation, m->sousOperation, false);
            break;
        }
        default: break;
        }
        return;
    }
    if (kind == kCPResourceSetMessage && broadcaster &&
        (broadcaster == static_cast<CPBroadcaster*>(mAccount.GetCategories()) ||
         broadcaster == static_cast<CPBroadcaster*>(mAccount.GetAffectations()))) {
        // An operation of a removed record now counts under 0, and one of an id that
        // comes back under it again.
        if (!mHeld && (code == kCPResourceSetAdded || code == kCPResourceSetRemoved))
            ResetAndNotify();
        return;
    }
    ZEBOperation2ResTotalizer::ReceiveMessage(broadcaster, kind, code, param);
}
