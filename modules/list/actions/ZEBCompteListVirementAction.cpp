#include "modules/list/actions/ZEBCompteListVirementAction.h"

#include <vector>

#include "account/ZEBCompteDialogs.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPServices.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBCompteListDialogs.h"

namespace {

// The destination the user picks (the installed chooser, else a plain list of the
// account's); 0 when cancelled or none.
ResID ChooseDestination(ZEBCompte& account)
{
    if (const auto& chooser = ZEBGetCompteDialogs().chooseDestination) {
        ResID id = 0;
        return chooser(&account, false, id) ? id : 0;
    }
    ZEBCompteTargetsSet* targets = account.GetTargets();
    if (!targets)
        return 0;
    std::vector<ResID> ids;
    std::vector<PString> names;
    for (SInt16 i = 1; i <= targets->Count(); ++i) {
        const ResID id = targets->IdAt(i);
        Str255 name = {};
        targets->GetName(id, name);
        ids.push_back(id);
        names.emplace_back(name);
    }
    int choice = 0;
    if (ids.empty() || !CPGetServices().ChooseItem(PString(), names, choice) || choice < 1 ||
        size_t(choice) > ids.size())
        return 0;
    return ids[size_t(choice) - 1];
}

}  // namespace

ZEBCompteListVirementAction::ZEBCompteListVirementAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 5, 409, 4, list)
{
}

ZEBCompteListVirementAction::~ZEBCompteListVirementAction() = default;

bool ZEBCompteListVirementAction::Do()
{
    bool keepAmounts = CPOptionKeyDown();
    bool settle = true;
    if (!ZEBEditVirement(keepAmounts, settle))
        return false;
    const ResID destination = ChooseDestination(mAccount);
    if (destination == 0)
        return false;
    return ZEBDoJournalled(*this, [&] {
        ZEBCompteChangesGuard bracket(mAccount);
        bool modified = false;
        ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, Operation op) {
            op.virementId = destination;
            op.virementKey = 0;
            if (PropagateTransfer(id, op, true, !keepAmounts, true, true) &&
                settle) {
                ModifyOperation(id, op, false);
                modified = true;
            }
            return true;
        });
        return modified;
    });
}
