#include "reports/details/ZEBUserSelectionDetailFilter.h"

#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/ZEBSelectionCriteria.h"

namespace {

constexpr CPDataEncoding kFormat = CPDataEncoding::Native();

// The account's document, but for the sub-operations of the operation matched: those
// its walk read.
class WalkedSource : public ZEBSelectionSource {
public:
    WalkedSource(ZEBSelectionSource& account, const std::vector<SousOperation>& sops) : mAccount(account), mSops(sops)
    {
    }
    CPResourceSet* GetCategories() const override { return mAccount.GetCategories(); }
    CPResourceSet* GetAffectations() const override { return mAccount.GetAffectations(); }
    CPResourceSet* GetModes() const override { return mAccount.GetModes(); }
    CPResourceSet* GetTauxTVA() const override { return mAccount.GetTauxTVA(); }
    bool FirstSousOperationOf(const Operation&, SousOperation& out, UInt32& id) override
    {
        id = 0;
        return Next(out, id);
    }
    bool NextSousOperationOf(const Operation&, SousOperation& out, UInt32& id) override { return Next(out, id); }
    SInt16 GetDecimals() override { return mAccount.GetDecimals(); }
    bool GetRecordName(CPResourceSet* set, ResID id, StringPtr out) override
    {
        return mAccount.GetRecordName(set, id, out);
    }

private:
    bool Next(SousOperation& out, UInt32& id)
    {
        if (id >= mSops.size())
            return false;
        out = mSops[id++];
        return true;
    }

    ZEBSelectionSource& mAccount;
    const std::vector<SousOperation>& mSops;
};

} // namespace

ZEBUserSelectionDetailFilter::ZEBUserSelectionDetailFilter(ZEBUserPreferences* group,
                                                           const ZEBDetailFilterValues& values,
                                                           const ZEBSelectionMask* mask)
    : ZEBUserModuleDetailFilter(group, 2, values.option, values.runningTotal, kUserDetailAllStatuses,
                                kUserDetailBothSides, values.sortColumn)
{
    SetShowRunningTotal(values.runningTotal != 0);
    SetSortColumn(values.sortColumn);
    if (!mask || !group)
        return;
    try {
        if (!mask->EncodeForGroup(mCriteria, kFormat, *group))
            mCriteria = nullptr;
    } catch (...) {
        mCriteria = nullptr;
    }
    if (mCriteria)
        mMatcher = ZEBSelectionMatcher(mCriteria, kFormat);
}

ZEBUserSelectionDetailFilter::~ZEBUserSelectionDetailFilter() { DisposeHandle(mCriteria); }

void ZEBUserSelectionDetailFilter::GetDescription(PString& out) { out = PString(376, 15); }

bool ZEBUserSelectionDetailFilter::Accepts(ZEBGroupAccount& account, const Operation& op, const SousOperation* sop,
                                           double amount)
{
    if (!mCriteria || sop || op.status > kOpPointe || !(GetStatusMask() & (1u << op.status)))
        return false;
    (void)amount;
    // The account document answers for its records' names and its sub-operations.
    ZEBSelectionSource* source = SourceOf(account);
    return source && mMatcher.MatchOperation(*source, op);
}

bool ZEBUserSelectionDetailFilter::AcceptsWhole(ZEBGroupAccount& account, const Operation& op,
                                                const std::vector<SousOperation>* sops, double amount)
{
    if (!sops)
        return Accepts(account, op, nullptr, amount);
    if (!mCriteria || op.status > kOpPointe || !(GetStatusMask() & (1u << op.status)))
        return false;
    ZEBSelectionSource* source = SourceOf(account);
    if (!source)
        return false;
    WalkedSource walked(*source, *sops);
    return mMatcher.MatchOperation(walked, op);
}

ZEBSelectionSource* ZEBUserSelectionDetailFilter::SourceOf(ZEBGroupAccount& account)
{
    if (&account != mLastAccount) {
        mLastAccount = &account;
        mLastSource = dynamic_cast<ZEBSelectionSource*>(&account);
    }
    return mLastSource;
}
