#include "modules/list/actions/ZEBCompteListApplyAction.h"

#include <cmath>
#include <cstring>

#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBCompteListDialogs.h"

namespace {

double Signed(double value, UInt8 kind)
{
    const double size = std::fabs(value);
    return kind == 0 ? -size : kind == 1 ? size : 0;
}

// The fields an operation and a sub-operation share, as the dialog offers them.
struct SharedFields {
    PString label;
    UInt8 kind = 0;   // 1 income, 0 expense
    CPResID categorie = 0, affectation = 0;
    UInt16 mois = 0;
};

template <class Record>
SharedFields ReadShared(const Record& record)
{
    SharedFields fields;
    fields.label = record.libelle;
    fields.kind = record.montant >= 0 ? 1 : 0;
    fields.categorie = record.categorie;
    fields.affectation = record.affectation;
    fields.mois = record.mois;
    return fields;
}

// What applies alike to an operation and a sub-operation.
template <class Record>
void ApplyShared(Record& record, const ZEBApplyToInfos& infos)
{
    if (infos.applyKind) {
        record.montant = Signed(record.montant, infos.kind);
        record.montantTva = Signed(record.montantTva, infos.kind);
        record.montantOrigine = Signed(record.montantOrigine, infos.kind);
    }
    if (infos.applyLabel)
        ZEBSetLabel(record.libelle, infos.label);
    if (infos.applyCategorie)
        record.categorie = infos.categorie;
    if (infos.applyAffectation)
        record.affectation = infos.affectation;
    if (infos.applyMois)
        record.mois = infos.mois;
}

}  // namespace

ZEBCompteListApplyAction::ZEBCompteListApplyAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 3, 409, 2, list)
{
}

ZEBCompteListApplyAction::~ZEBCompteListApplyAction() = default;

bool ZEBCompteListApplyAction::Apply(const ZEBApplyToInfos& infos)
{
    return ZEBDoJournalled(*this, [&] {
        ZEBCompteChangesGuard bracket(mAccount);
        bool modified = false;
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            const ListDataItem row = mRows.GetItem(i);
            if (row.type == kListDataOperation) {
                const UInt32 id = row.data.op.op;
                Operation old;
                mAccount.GetOperation(id, old);
                Operation op = old;
                ApplyShared(op, infos);
                if (infos.applyStatus)
                    op.status = infos.status;
                if (infos.applyMode)
                    op.mode = infos.mode;
                if (infos.applyDate)
                    op.date = infos.date;
                if (infos.applyDatePointe)
                    op.datePointe = infos.datePointe;
                if (infos.applyReleve)
                    std::memcpy(op.releve, infos.releve, sizeof(Releve));
                if (infos.applyVirement)
                    op.virementId = infos.virementId;
                if (!CheckCanModify(old, op, true))
                    continue;
                ModifyOperation(id, op, false);
                if (PropagateTransfer(id, op, true, true, true, true))
                    ModifyOperation(id, op, false);
                modified = true;
            } else if (row.type == kListDataSousOperation) {
                SousOperation sop;
                mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
                ApplyShared(sop, infos);
                ModifySousOperation(row.data.sousOp.op, sop, row.data.sousOp.sousOp, false);
                modified = true;
            }
        }
        return modified;
    });
}

bool ZEBCompteListApplyAction::CollectInfos(ZEBApplyToInfos& infos)
{
    infos.Clear();
    bool first = true;     // the first row of any kind
    bool firstOp = true;   // the first operation row
    // The fields are packed: they go in and out by value.
    auto share = [](bool isFirst, Boolean& flag, auto field, auto value) -> decltype(field) {
        if (isFirst) {
            flag = 1;
            return value;
        }
        if (flag && field != value)
            flag = 0;
        return field;
    };
    bool any = false;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem row = mRows.GetItem(i);
        if (row.type != kListDataOperation && row.type != kListDataSousOperation)
            continue;
        any = true;
        SharedFields fields;
        if (row.type == kListDataOperation) {
            Operation op;
            mAccount.GetOperation(row.data.op.op, op);
            fields = ReadShared(op);
            infos.status = share(firstOp, infos.applyStatus, infos.status, op.status);
            infos.mode = share(firstOp, infos.applyMode, infos.mode, op.mode);
            infos.date = share(firstOp, infos.applyDate, infos.date, op.date);
            infos.datePointe = share(firstOp, infos.applyDatePointe, infos.datePointe, op.datePointe);
            infos.virementId = share(firstOp, infos.applyVirement, infos.virementId, op.virementId);
            if (firstOp) {
                std::memcpy(infos.releve, op.releve, sizeof(Releve));
                infos.applyReleve = 1;
            } else if (infos.applyReleve && std::memcmp(infos.releve, op.releve, sizeof(Releve)) != 0) {
                infos.applyReleve = 0;
            }
            firstOp = false;
        } else {
            SousOperation sop;
            mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
            fields = ReadShared(sop);
        }
        infos.kind = share(first, infos.applyKind, infos.kind, fields.kind);
        infos.categorie = share(first, infos.applyCategorie, infos.categorie, fields.categorie);
        infos.affectation = share(first, infos.applyAffectation, infos.affectation, fields.affectation);
        infos.mois = share(first, infos.applyMois, infos.mois, fields.mois);
        if (first) {
            infos.applyLabel = 1;
            fields.label.CopyTo(infos.label);
        } else if (infos.applyLabel && PString(infos.label) != fields.label) {
            infos.applyLabel = 0;
        }
        first = false;
    }
    return any;
}

ZEBCompteListApplyDialogAction::ZEBCompteListApplyDialogAction(ZEBCompteList& list)
    : ZEBCompteListApplyAction(list)
{
}

ZEBCompteListApplyDialogAction::~ZEBCompteListApplyDialogAction() = default;

bool ZEBCompteListApplyDialogAction::Do()
{
    ZEBApplyToInfos infos;
    if (!CollectInfos(infos))
        return false;
    if (!ZEBApplyToDialog(mAccount, infos))
        return false;
    return Apply(infos);
}

ZEBCompteListApplyRecordAction::ZEBCompteListApplyRecordAction(ZEBCompteList& list, const ZEBApplyToInfos& infos)
    : ZEBCompteListApplyAction(list), mInfos(infos)
{
}

ZEBCompteListApplyRecordAction::~ZEBCompteListApplyRecordAction() = default;

bool ZEBCompteListApplyRecordAction::Do() { return Apply(mInfos); }
