#include "modules/list/actions/ZEBCompteListActionSupport.h"

#include <cstring>

#include "modules/list/ZEBCompteList.h"

void ZEBAddPartsAsSousOperations(ZEBCompteAction& action, UInt32 targetId, const Operation& op,
                                 ConstStr255Param separator, bool targetInAction)
{
    ZEBCompte& account = action.GetCompte();
    Operation target;
    account.GetOperation(targetId, target);
    if (ZEBDiffers(op.montant, op.montantSousOp) || ZEBDiffers(op.montantTva, op.montantTvaSousOp)) {
        SousOperation part;
        SousOperation::InitFromOperation(part, target);
        ZEBSetLabel(part.libelle, op.libelle);
        part.categorie = op.categorie;
        part.mois = op.mois;
        part.affectation = op.affectation;
        part.tiers = op.tiers;
        part.affaire = op.affaire;
        part.tva = op.tva;
        part.montant = double(op.montant) - double(op.montantSousOp);
        part.montantTva = double(op.montantTva) - double(op.montantTvaSousOp);
        UInt32 sousId = 0;
        action.AddSousOperation(targetId, part, sousId, targetInAction);
    }
    SousOperation sop;
    UInt32 sid = 0;
    std::vector<SousOperation> parts;
    for (bool more = account.FirstSousOperationOf(op, sop, sid); more; more = account.NextSousOperationOf(op, sop, sid))
        if (!sop.header.deleted)
            parts.push_back(sop);
    for (const SousOperation& from : parts) {
        SousOperation part;
        SousOperation::InitFromOperation(part, target);
        PString label(op.libelle);
        label += separator;
        label += from.libelle;
        ZEBSetLabel(part.libelle, label);
        part.categorie = from.categorie;
        part.mois = from.mois;
        part.affectation = from.affectation;
        part.tiers = from.tiers;
        part.affaire = from.affaire;
        part.tva = from.tva;
        part.montant = from.montant;
        part.montantTva = from.montantTva;
        UInt32 sousId = 0;
        action.AddSousOperation(targetId, part, sousId, targetInAction);
    }
}

ZEBOpenOperations ZEBCountOpenOperations(ZEBCompte& account, const CPArray_T<ListDataItem>& rows)
{
    ZEBOpenOperations open;
    ZEBForEachOperationRow(account, rows, [&](UInt32, const Operation& op) {
        if (op.status == kOpPointe)
            return true;
        if (open.count == 0)
            open.first = op;
        ++open.count;
        open.total += op.montant;
        return true;
    });
    return open;
}

void ZEBReconcileByListPrefs(Operation& op, const ZEBCompteListPrefs& prefs)
{
    op.datePointe = prefs.pointageDate != 0 ? CPDate{prefs.pointageDate} : op.date;
    op.status = kOpPointe;
    std::memcpy(op.releve, prefs.pointageReleve, sizeof(Releve));
}
