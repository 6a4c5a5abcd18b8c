// The commands of the operations list: their states, their runs and the keys that
// give them.
#include "modules/list/ZEBCompteList.h"

#include <iterator>
#include <vector>

#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteTransfers.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/ZEBContainer.h"
#include "account/ZEBOperationVariables.h"
#include "account/ZEBTemplateService.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "account/actions/ZEBCompteAdjustDatesPointageAction.h"
#include "account/actions/ZEBCompteAdjustOpPrevuesAction.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/actions/ZEBCompteEditSsOperationAction.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPAlerts.h"
#include "core/CPCommandMenuBar.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/streams/CPTabCrStream.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "modules/list/actions/ZEBCompteListAcompteAction.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/actions/ZEBCompteListAddOperationsAction.h"
#include "modules/list/actions/ZEBCompteListAddSsOperationAction.h"
#include "modules/list/actions/ZEBCompteListAjustTotalAction.h"
#include "modules/list/actions/ZEBCompteListApplyAction.h"
#include "modules/list/actions/ZEBCompteListAutomatiserAction.h"
#include "modules/list/actions/ZEBCompteListChequeAnnuleAction.h"
#include "modules/list/actions/ZEBCompteListDeleteAction.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/list/ZEBCompteListDocumentName.h"
#include "modules/list/actions/ZEBCompteListDuplicateAction.h"
#include "modules/list/actions/ZEBCompteListEchelonnementAction.h"
#include "modules/list/actions/ZEBCompteListFindOriginalMontantAction.h"
#include "modules/list/actions/ZEBCompteListGrouperAction.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "modules/list/actions/ZEBCompteListPointerAction.h"
#include "modules/list/actions/ZEBCompteListTickToggleAction.h"
#include "modules/list/actions/ZEBCompteListPredefinirAction.h"
#include "modules/list/actions/ZEBCompteListReglerAction.h"
#include "modules/list/actions/ZEBCompteListRemiserAction.h"
#include "modules/list/actions/ZEBCompteListTeletransmissionAction.h"
#include "modules/list/ZEBCompteListView.h"
#include "modules/list/actions/ZEBCompteListVirementAction.h"
#include "records/PopUpMenus.h"
#include "storage/CPRecordChooser.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "ui/controls/CPPopUpButton.h"

namespace {

constexpr UInt16 kReturnKey = 13;
constexpr UInt16 kEnterKey = 3;
constexpr UInt16 kDeleteKey = 8;
constexpr SInt16 kTemplateDocuments = 10;

struct Selection {
    UInt32 count = 0;          // 0, 1 or 2 (two or more)
    ListDataItem first;        // the first selected line's row
    bool Any() const { return count >= 1; }
    bool One() const { return count == 1; }
    bool TwoOrMore() const { return count >= 2; }
    bool FirstIsOperation() const { return Any() && first.type == kListDataOperation; }
    bool OneOperation() const { return One() && first.type == kListDataOperation; }
};

Selection ReadSelection(const ZEBCompteList& list)
{
    Selection s;
    UInt32 row = 0;
    UInt32 count = 0;
    if (list.GetFirstSelectedRow(row, &count)) {
        s.count = count > 2 ? 2 : count;
        s.first = list.GetRow(row);
    }
    return s;
}

// The operations and sub-operations of the selected lines, in order.
std::vector<ZEBNoteOwner> SelectedOwners(const ZEBCompteList& list)
{
    std::vector<ZEBNoteOwner> owners;
    std::vector<long> lines;
    if (list.GetView())
        list.GetView()->GetSelectedLines(lines);
    for (long line : lines) {
        if (line < 0)
            continue;
        const ListDataItem row = list.GetRow(UInt32(line) + 1);
        if (row.type == kListDataOperation)
            owners.push_back(ZEBNoteOwner{row.data.op.op, 0});
        else if (row.type == kListDataSousOperation)
            owners.push_back(ZEBNoteOwner{row.data.sousOp.op, row.data.sousOp.sousOp});
    }
    return owners;
}

void SetItemText(CPCommand command, ConstStr255Param text)
{
    if (CPCommandMenuBar* bar = CPGetCommandMenuBar())
        bar->SetCommandItemText(command, text);
}

}  // namespace

bool ZEBCompteList::GetFirstSelectedRow(UInt32& outRow, UInt32* outCount) const
{
    if (outCount)
        *outCount = 0;
    if (!mView)
        return false;
    std::vector<long> lines;
    mView->GetSelectedLines(lines);
    UInt32 valid = 0;
    bool found = false;
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= mRows.GetCount())
            continue;
        if (!found) {
            outRow = UInt32(line) + 1;
            found = true;
        }
        ++valid;
    }
    if (outCount)
        *outCount = valid;
    return found;
}

bool ZEBCompteList::SelectionHasParts(bool any, bool extended) const
{
    if (!mView)
        return false;
    std::vector<long> lines;
    mView->GetSelectedLines(lines);
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= mRows.GetCount())
            continue;
        const ListDataItem row = GetRow(UInt32(line) + 1);
        if (row.type == kListDataGroup) {
            if (!any && (row.data.group.extended != 0) == extended)
                return true;
            continue;
        }
        if (row.type != kListDataOperation || (!any && (row.data.op.extended != 0) != extended))
            continue;
        Operation op;
        try {
            mAccount.GetOperation(UInt32{row.data.op.op}, op);
        } catch (...) {
            continue;
        }
        if (op.sousOpsNbr > 0)
            return true;
    }
    return false;
}

bool ZEBCompteList::PassCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return ZEBCompteModule::GetCommandState(command, enabled, marked);
}

bool ZEBCompteList::PassCommand(CPCommand command) { return ZEBCompteModule::RunCommand(command); }

bool ZEBCompteList::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    const Selection s = ReadSelection(*this);
    switch (command) {
        case 12:
        case 1028:
        case 1029: enabled = false; return true;
        case 14: enabled = CPScrapHasType('TEXT'); return true;
        case 13:
        case 15:
        case 3001:
        case 3013:
        case 3015:
        case 3016:
        case 3018: enabled = s.Any(); return true;
        case 16:
        case 500:
        case 501:
        case 3100:
        case 3108:
        case 3109:
        case 3110:
        case 3121:
        case 3124:
        case 3125:
        case 3126:
        case 9200: enabled = true; return true;
        case 3112:
        case 3113: enabled = s.Any(); return true;
        // Showing, opening or deleting an enclosure needs one.
        case 3114:
        case 3115:
        case 3116: enabled = s.Any() && ZEBAnyHasEnclosure(mAccount, SelectedOwners(*this)); return true;
        case 3117:
        case 3118: enabled = s.Any() && NotesAvailable(); return true;
        case 3119: enabled = s.Any() && NotesAvailable() && ZEBAnyHasNote(mAccount, SelectedOwners(*this)); return true;
        case 3000:
            enabled = s.Any();
            SetItemText(3000, s.TwoOrMore() ? PString(409, 1) : PString(406, 1));
            return true;
        // Without sub-operations there is nothing to add up.
        case 3002: enabled = s.FirstIsOperation() && SelectionHasParts(true, false); return true;
        case 3006:
        case 3007: enabled = s.FirstIsOperation(); return true;
        case 3003: enabled = s.TwoOrMore(); return true;
        case 3004:
        case 3101:
        case 3111: enabled = s.One(); return true;
        case 3005:
        case 3014:
        case 3017:
        case 3022: enabled = s.OneOperation(); return true;
        case 3102: enabled = mAccount.IsSecuritiesAccount(); return true;
        case 3105:
            enabled = true;
            marked = mPrefs.showSoldes != 0;
            return true;
        case 3106:
            enabled = true;
            marked = mPrefs.showTotaux != 0;
            return true;
        case 3107:
            enabled = true;
            marked = mPrefs.clickMode == 1;
            return true;
        case 3011:
        case 3104:
        case 3120:
        case 9201:
        case 9203: enabled = true; return true;
        case 3012: enabled = IsFindMaskSet(); return true;
        case 3103: enabled = !IsShowAll(); return true;
        case 3123:
            enabled = true;
            marked = GetDisplayGroups();
            return true;
        case 3122:
            enabled = true;
            marked = mPrefs.clickMode == 4;
            return true;
        default: return PassCommandState(command, enabled, marked);
    }
}

bool ZEBCompteList::RunCommand(CPCommand command)
{
    switch (command) {
        case 12:
        case 1028:
        case 1029: return true;
        case 13: CopySelection(); return true;
        case 14: Paste(); return true;
        case 15: PostAction(new ZEBCompteListDeleteAction(*this)); return true;
        case 16:
            if (mView)
                for (UInt32 r = 1; r <= mRows.GetCount(); ++r)
                    mView->SelectLine(long(r) - 1);
            return true;
        case 500: Import(); return true;
        case 501: Export(); return true;
        case 3000: EditSelection(); return true;
        case 3001: PostAction(new ZEBCompteListDuplicateAction(*this)); return true;
        case 3002: PostAction(new ZEBCompteListAjustTotalAction(*this)); return true;
        case 3003: PostAction(new ZEBCompteListGrouperAction(*this)); return true;
        case 3004: PostAction(new ZEBCompteListPredefinirAction(*this)); return true;
        case 3005: PostAction(new ZEBCompteListAutomatiserAction(*this)); return true;
        case 3006: PostAction(new ZEBCompteListVirementAction(*this)); return true;
        case 3007:
            if (CPOptionKeyDown())
                PostAction(new ZEBCompteListTeletransmissionAction(*this, 0));
            else
                PostAction(new ZEBCompteListRemiserAction(*this));
            return true;
        case 3011: Find(); return true;
        case 3012: FindNext(); return true;
        case 3013: PostAction(new ZEBCompteListFindOriginalMontantAction(*this)); return true;
        case 3014: PostAction(new ZEBCompteListAcompteAction(*this)); return true;
        case 3015: PostAction(new ZEBCompteListPointerAction(*this)); return true;
        case 3016: PostAction(new ZEBCompteListReglerAction(*this)); return true;
        case 3017: ShowTransfer(); return true;
        case 3018: FillDocuments(); return true;
        case 3022: PostAction(new ZEBCompteListEchelonnementAction(*this)); return true;
        case 3100: AddOperations(0); return true;
        case 3101: AddSousOperations(0); return true;
        case 3111: AddSousOperations(GetChosenPredefinedSsOp()); return true;
        case 3112: EnclosureMenu(); return true;
        case 3113: PostAction(new ZEBCompteListSetEnclosureAction(*this)); return true;
        case 3114: PostAction(new ZEBCompteListShowEnclosureAction(*this)); return true;
        case 3115: PostAction(new ZEBCompteListOpenEnclosureAction(*this)); return true;
        case 3116: PostAction(new ZEBCompteListRemoveEnclosureAction(*this)); return true;
        case 3117: NoteMenu(); return true;
        case 3118: PostAction(new ZEBCompteListShowNoteAction(*this)); return true;
        case 3119: PostAction(new ZEBCompteListRemoveNoteAction(*this)); return true;
        case 3124: SelectionMenu(); return true;
        case 3125: ColorModeMenu(); return true;
        case 3126: AdjustDatesMenu(); return true;
        case 9200: SetCurrency(GetChosenCurrency()); return true;
        case 3102: AddTitresOperations(); return true;
        case 3103: ShowAll(); return true;
        case 3104: EditSelectionMask(); return true;
        case 3105: ToggleSoldes(); return true;
        case 3106: ToggleTotaux(); return true;
        case 3107: ToggleMode(1); return true;
        case 3108: ProcessEvents(); return true;
        case 3109: PostAction(new ZEBCompteAdjustDatesPointageAction(mAccount)); return true;
        case 3110: NewOperationButton(); return true;
        case 3120: AddChequeAnnule(); return true;
        case 3121: PostAction(new ZEBCompteAdjustOpPrevuesAction(mAccount)); return true;
        case 3122: ToggleMode(4); return true;
        case 3123: SetDisplayGroups(!GetDisplayGroups()); return true;
        case 9201:
        case 9203: QuickSearch(); return true;
        default: return PassCommand(command);
    }
}

CPCommand ZEBCompteList::CommandForKey(UInt16 character, UInt32 modifiers) const
{
    const bool command = (modifiers & kCPCmdKey) != 0;
    const bool shift = (modifiers & kCPShiftKey) != 0;
    const bool option = (modifiers & kCPOptionKey) != 0;
    if (character == kDeleteKey)
        return 15;
    if (character != kReturnKey && character != kEnterKey)
        return 0;
    if (command) {
        if (!shift && !option)
            return 3100;
        if (shift && !option)
            return 3102;
        if (option && !shift)
            return 3101;
        return 0;
    }
    if (mPrefs.clickMode == 4)
        return option ? 3000 : 3016;
    return option != (mPrefs.clickMode == 1) ? 3015 : 3000;
}

bool ZEBCompteList::KeyToCommand(UInt16 character, UInt32 modifiers)
{
    const CPCommand command = CommandForKey(character, modifiers);
    if (command == 0)
        return false;
    bool enabled = false;
    bool marked = false;
    if (GetCommandState(command, enabled, marked) && enabled)
        RunCommand(command);
    return true;
}

void ZEBCompteList::EditSelection()
{
    UInt32 row = 0;
    UInt32 count = 0;
    if (!GetFirstSelectedRow(row, &count))
        return;
    if (count >= 2) {
        PostAction(new ZEBCompteListApplyDialogAction(*this));
        return;
    }
    ListDataItem item = mRows.GetItem(row);
    if (item.type == kListDataSousOperation) {
        PostAction(new ZEBCompteEditSsOperationAction(mAccount, item.data.sousOp.op, item.data.sousOp.sousOp));
        return;
    }
    if (item.type != kListDataOperation) {
        CPBeep();
        return;
    }
    UInt32 id = item.data.op.op;
    for (;;) {
        SInt16 navigation = 0;
        PostAction(new ZEBCompteEditOperationAction(mAccount, id, &navigation));
        if (navigation == 0)
            return;
        UInt32 at = 0;
        if (!FindRow(id, at))
            return;
        UInt32 next = 0;
        if (navigation > 0) {
            for (UInt32 r = at + 1; r <= mRows.GetCount() && next == 0; ++r)
                if (mRows.GetItem(r).type == kListDataOperation)
                    next = r;
        } else {
            for (UInt32 r = at; r > 1 && next == 0; --r)
                if (mRows.GetItem(r - 1).type == kListDataOperation)
                    next = r - 1;
        }
        if (next == 0)
            return;
        if (mView)
            mView->SelectOneLine(long(next) - 1);
        id = mRows.GetItem(next).data.op.op;
    }
}

void ZEBCompteList::AddOperations(CPResID predefinedId)
{
    PostAction(new ZEBCompteListAddOperationsAction(*this, false, predefinedId));
}

void ZEBCompteList::AddSousOperations(CPResID predefinedId)
{
    PostAction(new ZEBCompteListAddSsOperationAction(*this, predefinedId));
}

void ZEBCompteList::AddTitresOperations() { PostAction(new ZEBCompteListAddOperationsAction(*this, true, 0)); }

void ZEBCompteList::AddChequeAnnule() { PostAction(new ZEBCompteListChequeAnnuleAction(*this)); }

void ZEBCompteList::Import()
{
    CPFileSpec file;
    // What the import reads: QIF, tab-separated text, XMD and other accounts.
    static const OSType kImportTypes[] = {'QIF ', 'TEXT', 'XMDF', 'CPT3'};
    if (!CPChooseOpenFile(PString(), nullptr, kImportTypes, SInt16(std::size(kImportTypes)), 0, file))
        return;
    ImportFile(file, false);
}

void ZEBCompteList::ShowTransfer()
{
    UInt32 row = 0;
    UInt32 count = 0;
    if (!GetFirstSelectedRow(row, &count) || count != 1)
        return;
    const ListDataItem item = mRows.GetItem(row);
    Operation op;
    bool linked = false;
    if (item.type == kListDataOperation) {
        mAccount.GetOperation(item.data.op.op, op);
        ZEBCompteTargetsSet* targets = mAccount.GetTargets();
        linked = op.virementId != 0 && op.virementKey != 0 && targets && targets->Exists(op.virementId);
    }
    if (!linked) {
        CPAlertFromList(437, 33);
        return;
    }
    ZEBTransferDestination destination;
    if (!ZEBFindTransferDestination(mAccount, op.virementId, true, false, destination))
        return;
    ZEBCompte* other = destination.account;
    if (!other) {
        ZEBContainer* container = mAccount.GetContainer();
        if (!container || !container->OpenAccountFile(destination.file, other) || !other) {
            CPAlertFromList(437, 32);
            return;
        }
    }
    UInt32 otherId = 0;
    Operation counterpart;
    if (!ZEBFindOperationByTransferKey(*other, op.virementKey, otherId, counterpart)) {
        CPAlertFromList(437, 31);
        return;
    }
    RevealOperationIn(*other, otherId);
}

void ZEBCompteList::RevealOperationIn(ZEBCompte& account, UInt32 operationId)
{
    if (mRevealIn) {
        mRevealIn(account, operationId);
        return;
    }
    if (ZEBCompteModuleLink* module = account.GetListModule())
        module->RevealOperation(operationId, true);
}

void ZEBCompteList::FillDocuments()
{
    ZEBContainer* container = mAccount.GetContainer();
    CPFileSpec templateFile;
    if (!container || !container->ChooseTemplate(kTemplateDocuments, templateFile))
        return;
    ZEBTemplateService* service = ZEBGetTemplateService();
    std::vector<long> lines;
    if (mView)
        mView->GetSelectedLines(lines);
    std::vector<CPFileSpec> written;
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= mRows.GetCount())
            continue;
        const ListDataItem row = mRows.GetItem(UInt32(line) + 1);
        PString label;
        if (row.type == kListDataOperation) {
            Operation op;
            mAccount.GetOperation(row.data.op.op, op);
            label = op.libelle;
        } else if (row.type == kListDataSousOperation) {
            SousOperation sop;
            mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
            label = sop.libelle;
        }
        CPFileSpec output;
        bool replacing = false;
        // The document is of its template's kind, and carries its extension.
        Str255 extension = {};
        CPGetFileExtension(templateFile, extension);
        const std::string kind = PString(extension).ToUTF8();
        if (!CPChooseSaveFile(label, ZEBDocumentFileName(label), nullptr, CPGetFileTypeOrKind(templateFile), output,
                              replacing, kind.empty() ? nullptr : kind.c_str()))
            break;
        if (replacing)
            CPDeleteFile(output);
        if (!service)
            continue;
        const ZEBTemplateMarkup markup = service->GetMarkup(templateFile);
        ZEBTemplateVariables variables = [this, markup, row](const std::string& name, std::string& value) {
            PString text;
            if (!ResolveTemplateVariable(PString::FromUTF8(name), text, row))
                return false;
            value = ZEBEscapeTemplateValue(markup, text.ToUTF8());
            return true;
        };
        if (service->FillTemplate(templateFile, output, variables))
            written.push_back(output);
    }
    for (const CPFileSpec& file : written)
        ZEBOpenFilledDocument(file);
}

void ZEBCompteList::ProcessEvents()
{
    PString answer;
    CPDateToShortString(CPGetCurrentDate(), answer);
    if (!CPAskTextFromList(353, 51, answer))
        return;
    CPDate date = 0;
    if (!CPStringToDate(answer, date) || date == 0) {
        CPAlertFromList(258, 9);
        return;
    }
    GetUndoHandler().ClearAction();
    mAccount.CheckOpenEvents(false, date);
}

void ZEBCompteList::ToggleMode(ListClickMode mode)
{
    ListClickMode next = mode;
    if (mPrefs.clickMode == mode) {
        next = mPreviousClickMode == mode ? 0 : mPreviousClickMode;
    } else {
        mPreviousClickMode = mPrefs.clickMode;
    }
    SetClickMode(next);
}

void ZEBCompteList::ToggleTick() { PostAction(new ZEBCompteListTickToggleAction(*this)); }

void ZEBCompteList::Find()
{
    ZEBSelectionMask copy(mFindMask);
    PString title(271, 14);
    if (!ZEBEditCompteSelectionMask(&mAccount, title, copy, kZEBMaskKindList))
        return;
    FindWithMask(copy);
}

void ZEBCompteList::FindNext()
{
    UInt32 row = 0;
    if (!IsFindMaskSet() || !GetFirstSelectedRow(row))
        return;
    FindFrom(row, false);
}

void ZEBCompteList::QuickSearch()
{
    SetSearchText(mSearchSource ? mSearchSource() : PString());
}

void ZEBCompteList::CopySelection()
{
    std::vector<long> lines;
    if (mView)
        mView->GetSelectedLines(lines);
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure operationFields(sets);
    ZEBSousOpDataStructure sousOperationFields(sets);
    CPHandleStream memory;
    CPTabCrStream text(memory, true);
    auto writeLine = [&text](const CPDataStructure& fields, const void* record) {
        const SInt16 count = fields.FieldCount();
        for (SInt16 n = 1; n <= count; ++n) {
            Str255 field = {};
            fields.FieldToText(record, n, field);
            text.WriteField(field, n == count);
        }
    };
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= mRows.GetCount())
            continue;
        const ListDataItem row = mRows.GetItem(UInt32(line) + 1);
        if (row.type == kListDataOperation) {
            Operation op;
            mAccount.GetOperation(row.data.op.op, op);
            writeLine(operationFields, &op);
        } else if (row.type == kListDataSousOperation) {
            SousOperation sop;
            mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
            writeLine(sousOperationFields, &sop);
        }
    }
    CPPutScrapText(memory);
}

// --- The toolbar's pop-ups ----------------------------------------------------------------

void ZEBCompteList::NewOperationButton()
{
    if (const ResID id = GetChosenPredefined())
        AddOperations(id);
    else if (mAccount.IsSecuritiesAccount())
        AddTitresOperations();
    else
        AddOperations(0);
}

void ZEBCompteList::OpenSelectionDetail(ResID id)
{
    auto* set = dynamic_cast<ZEBCompteSelectionsSet*>(mAccount.GetSelections());
    ZEBSelectionMask mask;
    if (set && set->Exists(id) && set->SafeReadRecord(id, mask))
        ZEBOpenCompteDetail(std::make_unique<ZEBCompteMaskDetailFilter>(mAccount, mask));
}

void ZEBCompteList::NewSelectionDetail()
{
    if (CPOptionKeyDown()) {
        CPResourceSet* selections = mAccount.GetSelections();
        CPRecordChooser* chooser = CPGetRecordChooser();
        ResID id = 0;
        if (selections && chooser && chooser->ChooseRecord(*selections, PString(408, 12), id, false))
            OpenSelectionDetail(id);
        return;
    }
    ZEBSelectionMask mask;
    PString name(408, 12);
    if (ZEBEditCompteSelectionMask(&mAccount, name, mask, kZEBMaskKindSelection))
        ZEBOpenCompteDetail(std::make_unique<ZEBCompteMaskDetailFilter>(mAccount, mask));
}

void ZEBCompteList::SelectionMenu()
{
    CPPopUpButton* control = GetSelectionsControl();
    if (!control)
        return;
    const SInt32 item = control->GetValue();
    control->ClearChoice();
    CPResourceSet* selections = mAccount.GetSelections();
    const SInt32 count = selections ? selections->Count() : 0;
    if (item <= 0)
        return;
    if (item == 1) {
        ShowAll();
    } else if (item == 2) {
        EditSelectionMask();
    } else if (item == 3) {
        NewSelectionDetail();
    } else if (item == 4) {
        return;   // the separator
    } else if (item <= 4 + count) {
        const ResID id = selections->IdAt(SInt16(item - 4));
        if (CPOptionKeyDown())
            OpenSelectionDetail(id);
        else
            ApplySavedSelection(id);
    } else if (selections && count > 0) {
        DeleteSavedSelection();
    }
}

void ZEBCompteList::ColorModeMenu()
{
    CPPopUpButton* control = GetColorModeControl();
    if (!control)
        return;
    const SInt32 item = control->GetValue();
    if (item >= 1)
        SetColorMode(MenuItemToColorMode(SInt16(item)));
}

void ZEBCompteList::EnclosureMenu()
{
    const SInt32 item = TakeMenuChoice(2);
    if (item >= 1 && item <= 4)
        RunCommand(CPCommand(3112 + item));
}

void ZEBCompteList::NoteMenu()
{
    const SInt32 item = TakeMenuChoice(1);
    if (item == 1 || item == 2)
        RunCommand(CPCommand(3117 + item));
}

void ZEBCompteList::AdjustDatesMenu()
{
    const SInt32 item = TakeMenuChoice(3);
    if (item == 1)
        RunCommand(3109);
    else if (item == 2)
        RunCommand(3121);
}

void ZEBCompteList::DeleteSavedSelection()
{
    CPResourceSet* selections = mAccount.GetSelections();
    CPRecordChooser* chooser = CPGetRecordChooser();
    ResID id = 0;
    if (!selections || !chooser || !chooser->ChooseRecord(*selections, PString(353, 97), id, false) || id == 0)
        return;
    selections->Remove(id);
}

bool ZEBCompteList::NotesAvailable() const { return mAccount.GetContainer() != nullptr; }
