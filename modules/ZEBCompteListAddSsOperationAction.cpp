#include "modules/ZEBCompteListAddSsOperationAction.h"

#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "core/CPNumberText.h"
#include "modules/ZEBCompteListActionSupport.h"

namespace {

// The predefined sub-operation's values on a new sub-operation.
void ApplyPredefined(ZEBCompte& account, CPResID id, SousOperation& sop)
{
    ZEBCompteSsOpPredsSet* set = account.GetSsOpPreds();
    SousOpPredefinie record;
    if (!set || id == 0 || !set->Exists(id) || !set->SafeReadRecord(id, record))
        return;
    ZEBSetLabel(sop.libelle, record.libelle);
    double amount = 0;
    if (CPStringToNumber(record.montant, amount))
        sop.montant = record.debCred ? std::fabs(amount) : -std::fabs(amount);
    sop.tva = record.tva;
    sop.categorie = record.categorie;
    if (record.mois >= 1 && record.mois <= 12)
        sop.mois = record.mois;
    sop.tiers = record.tiers;
    sop.affaire = record.affaire;
    sop.affectation = record.affectation;
}

}  // namespace

ZEBCompteListAddSsOperationAction::ZEBCompteListAddSsOperationAction(ZEBCompteList& list, CPResID predefinedId)
    : ZEBCompteListAction(408, 4, 408, 3, list), mPredefinedId(predefinedId)
{
}

ZEBCompteListAddSsOperationAction::~ZEBCompteListAddSsOperationAction() = default;

bool ZEBCompteListAddSsOperationAction::Do()
{
    if (mRows.GetCount() == 0)
        return false;
    const UInt32 id = ZEBRowOperationId(mRows.GetItem(1));
    if (id == 0)
        return false;
    const CPResID predefined = mPredefinedId;
    return ZEBDoJournalled(*this, [&] {
        return ZEBEnterSousOperations(*this, id, false, [this, predefined](int run, SousOperation& sop) {
            if (run == 1)
                ApplyPredefined(mAccount, predefined, sop);
        });
    });
}
