#include "group/ZEBGroupAccount.h"

#include "core/CPBroadcaster.h"
#include "core/files/CPFileOperations.h"
#include "storage/CPResourceSet.h"

ZEBGroupAccount::~ZEBGroupAccount() = default;

CPBroadcaster* ZEBGroupAccount::GetAccountBroadcaster() { return dynamic_cast<CPBroadcaster*>(this); }

void ZEBGroupAccount::GetName(StringPtr out) const
{
    CPFileSpec file;
    GetFileSpec(file);
    CPGetFileName(file, out, false);
}

bool ZEBGroupAccount::SaveCopyAs(const CPFileSpec& file)
{
    CPFileSpec own, folder;
    GetFileSpec(own);
    if (!CPGetParentFolder(file, folder))
        return false;
    Str255 name = {};
    CPGetFileName(file, name, true);
    return CPCopyFile(own, folder, name);
}

void ZEBGroupAccount::GetOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations)
{
    out.clear();
    const auto add = [&](const Operation& op) {
        out.push_back({op.date, Operation::EffectiveDate(op), double(op.montant), double(op.montantSousOp),
                       op.categorie, op.sousOpsNbr, UInt8(op.status), false, UInt8(op.mois)});
    };
    if (!withSubOperations) {
        ForEachOperationAlone(add);
        return;
    }
    ForEachOperation([&](const Operation& op, const std::vector<SousOperation>& sops) {
        if (op.header.deleted)
            return;
        add(op);
        for (const SousOperation& sop : sops)
            if (!sop.header.deleted)
                out.push_back({op.date, Operation::EffectiveDate(op), double(sop.montant), 0.0, sop.categorie, 0,
                           UInt8(op.status), true, UInt8(op.mois)});
    });
}

bool ZEBGroupAccount::GetCategoryName(ResID id, StringPtr out)
{
    out[0] = 0;
    CPResourceSet* categories = GetCategorySet();
    if (id == 0 || !categories)
        return false;
    try {
        categories->GetName(id, out);
    } catch (...) {
        out[0] = 0;   // no category of that id
    }
    return out[0] != 0;
}
