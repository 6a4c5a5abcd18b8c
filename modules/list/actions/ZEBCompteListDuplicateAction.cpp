#include "modules/list/actions/ZEBCompteListDuplicateAction.h"

#include <vector>

#include "account/ZEBCompteAttachments.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/CPAlerts.h"
#include "core/CPMemory.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

namespace {

// The source's small note (and, for operations, its attachment) given to the copy.
void CopyNoteAndEnclosure(ZEBCompte& account, UInt32 sourceOp, UInt32 sourceSous, UInt32 copyOp, UInt32 copySous)
{
    Handle text = nullptr;
    Handle style = nullptr;
    ZEBSmallNoteInfos infos;
    if (ZEBGetSmallNote(account, sourceOp, sourceSous, &text, &style, infos))
        ZEBSetSmallNote(account, copyOp, copySous, text, style, infos);
    if (text)
        DisposeHandle(text);
    if (style)
        DisposeHandle(style);
    CPFileSpec file;
    if (sourceSous == 0 && ZEBOperationHasEnclosure(account, sourceOp) &&
        ZEBResolveOperationEnclosure(account, sourceOp, file, false))
        ZEBSetOperationEnclosure(account, copyOp, file);
}

// The label with the name of its old month, found whatever its case, put to the new.
void RenameMonth(SousOperation& sop, SInt16 oldMonth, SInt16 newMonth)
{
    const PString oldName = CPGetMonthName(oldMonth);
    const SInt16 at = CPFindString(sop.libelle, oldName, false);
    if (at <= 0 || oldName.IsEmpty())
        return;
    PString label;
    label += PString(sop.libelle, 1, SInt16(at - 1));
    label += CPGetMonthName(newMonth);
    const SInt16 after = SInt16(at + oldName.GetLength());
    if (after <= sop.libelle[0])
        label += PString(sop.libelle, after, SInt16(sop.libelle[0] - after + 1));
    ZEBSetLabel(sop.libelle, label);
}

}  // namespace

ZEBCompteListDuplicateAction::ZEBCompteListDuplicateAction(ZEBCompteList& list)
    : ZEBCompteListAction(406, 9, 406, 8, list)
{
}

ZEBCompteListDuplicateAction::~ZEBCompteListDuplicateAction() = default;

bool ZEBCompteListDuplicateAction::Do()
{
    std::vector<ListDataItem> rows;
    UInt32 current = 0;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem row = mRows.GetItem(i);
        if (row.type == kListDataOperation) {
            current = row.data.op.op;
            rows.push_back(row);
        } else if (row.type == kListDataSousOperation && row.data.sousOp.op != current) {
            rows.push_back(row);
        }
    }
    return ZEBDoJournalled(*this, [&] {
        bool result = false;
        ZEBCompteActionHooks& hooks = ZEBGetCompteActionHooks();
        for (const ListDataItem& row : rows) {
            if (row.type == kListDataSousOperation) {
                std::unique_ptr<ZEBSsOperationEntry> dialog =
                    ZEBSsOperationEntry::Make(mAccount.GetGroup(), mAccount);
                Operation parent;
                mAccount.GetOperation(row.data.sousOp.op, parent);
                SousOperation sop;
                mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
                sop.note = 0;
                sop.pj = 0;
                if (!dialog || !dialog->Run(ZEBEntryMode::kDuplicate, parent, sop))
                    return result;
                UInt32 sousId = 0;
                AddSousOperation(row.data.sousOp.op, sop, sousId, false);
                CopyNoteAndEnclosure(mAccount, row.data.sousOp.op, row.data.sousOp.sousOp, row.data.sousOp.op, sousId);
                result = true;
                continue;
            }
            std::unique_ptr<ZEBOperationEntry> dialog =
                ZEBOperationEntry::Make(mAccount.GetGroup(), mAccount, false);
            if (!dialog)
                return result;
            const UInt32 sourceId = row.data.op.op;
            Operation source;
            mAccount.GetOperation(sourceId, source);
            Operation op = source;
            const CPDate today = CPGetCurrentDate();
            op.header.dataID = 0;
            op.date = today;
            op.mois = CPGetMonth(today);
            op.sousOpsNbr = 0;
            op.montantSousOp = 0;
            op.montantTvaSousOp = 0;
            op.noPiece[0] = 0;
            op.noCheque[0] = 0;
            op.releve[0] = 0;
            op.virementId = 0;
            op.virementKey = 0;
            op.virementTargetKey = 0;
            op.note = 0;
            op.pj = 0;
            if (op.status == kOpPointe)
                op.status = kOpEngage;
            // The estimated reconciliation date follows the new date as the dialog's
            // date rule makes it: the mode's bank date of today, else today.
            CPDate estimated = today;
            if (op.mode == 0 || !mAccount.GetModeDate(today, ResID{op.mode}, UInt8(op.montant > 0 ? 1 : 0), estimated))
                estimated = today;
            op.datePointe = estimated;
            ZEBOperationAttachments attachments;
            CPArray_T<ZEBTVAMultipleItem> vatLines;
            PString text;
            bool keepEditing = false;
            bool enterSousOperations = false;
            CPResID predefined = 0;
            if (!dialog->Run(ZEBEntryMode::kDuplicate, 0, op, keepEditing, enterSousOperations, predefined,
                             attachments, 0, vatLines, text, nullptr))
                return result;
            UInt32 id = 0;
            AddOperation(op, id);
            if (attachments.any) {
                mAccount.GetOperation(id, op);
                hooks.SaveAttachments(mAccount, op.header.dataID, attachments);
                hooks.DeleteAttachmentTempFiles(mAccount, attachments);
            }
            CopyNoteAndEnclosure(mAccount, sourceId, 0, id, 0);
            mAccount.GetOperation(id, op);
            std::vector<SousOperation> parts;
            SousOperation sop;
            UInt32 sid = 0;
            for (bool more = mAccount.FirstSousOperationOf(source, sop, sid); more;
                 more = mAccount.NextSousOperationOf(source, sop, sid))
                if (!sop.header.deleted)
                    parts.push_back(sop);
            bool shift = false;
            SInt16 by = 0;
            if (!parts.empty() && op.mois != source.mois) {
                shift = CPAskYesNoFromList(353, 99);
                by = SInt16((op.mois < source.mois ? op.mois + 12 : op.mois) - source.mois);
            }
            for (SousOperation part : parts) {
                part.note = 0;
                part.pj = 0;
                if (shift) {
                    const SInt16 oldMonth = SInt16(part.mois);
                    SInt16 m = SInt16(part.mois + by);
                    if (m == 0)
                        m = 12;
                    if (m > 12)
                        m = SInt16(m - 12);
                    part.mois = CPMonth(m);
                    RenameMonth(part, oldMonth, m);
                }
                UInt32 sousId = 0;
                AddSousOperation(id, part, sousId, true);
            }
            mAccount.GetOperation(id, op);
            if (PropagateTransfer(id, op, true, false, true, true))
                ModifyOperation(id, op, false);
            result = true;
        }
        return result;
    });
}
