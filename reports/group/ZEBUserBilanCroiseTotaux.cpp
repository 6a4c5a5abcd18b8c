#include "reports/group/ZEBUserBilanCroiseTotaux.h"

#include <algorithm>
#include <typeinfo>

#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "storage/CPResourceSet.h"

ZEBUserBilanCroiseTotaux::ZEBUserBilanCroiseTotaux(ZEBUserPreferences* group)
    : ZEBUserModuleOperationTotalizer_T(group, kZEBBilanCroiseTotauxModule)
{
    SetSources(group ? group->GetCategories() : nullptr, group ? group->GetAffectations() : nullptr);
}

ResID ZEBUserBilanCroiseTotaux::Pick(ZEBGroupAccount& account, bool category, ResID id)
{
    if (id == 0)
        return 0;
    if (!mWalking)
        return LookUp(account, category, id);
    constexpr SInt32 kUnknown = -0x10000;
    auto& answers = mWalkAnswers[category ? 0 : 1];
    const size_t at = UInt16(id);
    if (at >= answers.size())
        answers.resize(at + 1, kUnknown);
    if (answers[at] == kUnknown)
        answers[at] = LookUp(account, category, id);
    return ResID(answers[at]);
}

void ZEBUserBilanCroiseTotaux::CountWalkedFigures(ZEBGroupAccount& account, const ZEBRecordFiguresList& records, bool add)
{
    // As CountWalked counts the same records.
    const double sign = add ? 1 : -1;
    WalkFigureShares(records, add, [&](double amount) { return ConvertedAmount(amount); }, [&](ResID category, ResID allocation, auto status, SInt16 month, SInt16 year, double amount) {
        const ResID first = Pick(account, true, category), second = Pick(account, false, allocation);
        CountQuietly(first, second, month, year, status, amount, sign);
        for (ZEBUserBilanCroiseTotaux* other : mCompanions)
            other->CountQuietly(first, second, month, year, status, amount, sign);
    });
}

ResID ZEBUserBilanCroiseTotaux::LookUp(ZEBGroupAccount& account, bool category, ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    CPResourceSet* own = category ? account.GetCategorySet() : account.GetAllocationSet();
    CPResourceSet* master = !group ? nullptr : category ? static_cast<CPResourceSet*>(group->GetCategories())
                                                        : static_cast<CPResourceSet*>(group->GetAffectations());
    ResID answer = 0;
    if (own && master && own->Exists(id)) {
        Str255 name = {};
        own->GetName(id, name);
        if (name[0] == 0 || !ZEBFindNamedRecord(master, name, answer))
            answer = 0;
    }
    return answer;
}

bool ZEBUserBilanCroiseTotaux::CountsWalkedRecords() const { return typeid(*this) == typeid(ZEBUserBilanCroiseTotaux); }

void ZEBUserBilanCroiseTotaux::CountWalked(ZEBGroupAccount& account, const Operation& op,
                                           const std::vector<SousOperation>& subs, bool add)
{
    // As the chain counts the copies: each amount converted on its own.
    const double sign = add ? 1 : -1;
    WalkShares(op, subs, add, [&](double amount) { return ConvertedAmount(amount); }, [&](ResID category, ResID allocation, auto status, SInt16 month, SInt16 year, double amount) {
        const ResID first = Pick(account, true, category), second = Pick(account, false, allocation);
        CountQuietly(first, second, month, year, status, amount, sign);
        for (ZEBUserBilanCroiseTotaux* other : mCompanions)
            other->CountQuietly(first, second, month, year, status, amount, sign);
    });
}

ResID ZEBUserBilanCroiseTotaux::GetOperationFirst(ZEBGroupAccount& account, const Operation& op)
{
    return Pick(account, true, op.categorie);
}

ResID ZEBUserBilanCroiseTotaux::GetOperationSecond(ZEBGroupAccount& account, const Operation& op)
{
    return Pick(account, false, op.affectation);
}

ResID ZEBUserBilanCroiseTotaux::GetSubOperationFirst(ZEBGroupAccount& account, const Operation&,
                                                     const SousOperation& sop)
{
    return Pick(account, true, sop.categorie);
}

ResID ZEBUserBilanCroiseTotaux::GetSubOperationSecond(ZEBGroupAccount& account, const Operation&,
                                                      const SousOperation& sop)
{
    return Pick(account, false, sop.affectation);
}

void ZEBUserBilanCroiseTotaux::Walk(ZEBGroupAccount& account, bool quiet, bool add)
{
    for (auto& answers : mWalkAnswers)
        answers.clear();
    mWalking = true;
    try {
        if (add)
            ZEBUserModuleOperationTotalizer_T::AddAccountOperations(account, quiet);
        else
            ZEBUserModuleOperationTotalizer_T::RemoveAccountOperations(account, quiet);
    } catch (...) {
        mWalking = false;
        throw;
    }
    mWalking = false;
}

void ZEBUserBilanCroiseTotaux::AddAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    Walk(account, quiet, true);
}

void ZEBUserBilanCroiseTotaux::RemoveAccountOperations(ZEBGroupAccount& account, bool quiet)
{
    Walk(account, quiet, false);
}

void ZEBUserBilanCroiseTotaux::RebuildAccount(ZEBGroupAccount& account, bool included)
{
    ZEBUserModuleOperationTotalizer_T::RebuildAccount(account, included);
    for (ZEBUserBilanCroiseTotaux* other : mCompanions) {
        if (included)
            other->Listen(account);
        else
            other->StopListening(account);
    }
}

void ZEBUserBilanCroiseTotaux::WalkStarts()
{
    ZEBOperation2ResTotalizer::WalkStarts();
    for (ZEBUserBilanCroiseTotaux* other : mCompanions)
        other->ZEBOperation2ResTotalizer::WalkStarts();
}

void ZEBUserBilanCroiseTotaux::WalkEnds()
{
    ZEBOperation2ResTotalizer::WalkEnds();
    for (ZEBUserBilanCroiseTotaux* other : mCompanions)
        other->ZEBOperation2ResTotalizer::WalkEnds();
}

void ZEBUserBilanCroiseTotaux::SetKeysTogether(ZEBUserBilanCroiseTotaux* const* totals, const SInt16 (*keys)[4],
                                               size_t count)
{
    std::vector<ZEBUserBilanCroiseTotaux*> changed;
    for (size_t n = 0; n < count; ++n)
        if (totals[n] && totals[n]->StoreKeys(keys[n][0], keys[n][1], keys[n][2], keys[n][3]))
            changed.push_back(totals[n]);
    const bool shared =
        changed.size() > 1 && std::all_of(changed.begin(), changed.end(), [&](ZEBUserBilanCroiseTotaux* t) {
            return typeid(*t) == typeid(ZEBUserBilanCroiseTotaux) && t->GetGroup() == changed.front()->GetGroup() &&
                   t->mCompanions.empty();
        });
    if (!shared) {
        for (ZEBUserBilanCroiseTotaux* t : changed)
            t->BroadcastChanged();
        return;
    }
    // The first one's rebuild counts the others too; they announce theirs after it.
    ZEBUserBilanCroiseTotaux& first = *changed.front();
    first.mCompanions.assign(changed.begin() + 1, changed.end());
    try {
        first.BroadcastChanged();
    } catch (...) {
        for (ZEBUserBilanCroiseTotaux* other : first.mCompanions)
            other->Reset();
        first.mCompanions.clear();
        throw;
    }
    const std::vector<ZEBUserBilanCroiseTotaux*> others = std::move(first.mCompanions);
    first.mCompanions.clear();
    for (ZEBUserBilanCroiseTotaux* other : others)
        other->ZEBOperation2ResTotalizer::BroadcastChanged();
}

void ZEBUserBilanCroiseTotaux::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBUserPreferences* group = GetGroup();
    if (kind == kCPResourceSetMessage && group && broadcaster &&
        (broadcaster == static_cast<CPBroadcaster*>(group->GetCategories()) ||
         broadcaster == static_cast<CPBroadcaster*>(group->GetAffectations()))) {
        if (!mHeld && (code == kCPResourceSetAdded || code == kCPResourceSetRenamed || code == kCPResourceSetRemoved))
            ResetAndNotify();
        return;
    }
    ZEBUserModuleOperationTotalizer_T::ReceiveMessage(broadcaster, kind, code, param);
}
