// The statement module's commands: their states, their runs (most post a statement
// action to the module's undo handler), the default action and the line toggles.
#include <algorithm>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "core/collections/CPBroadcastArray.h"
#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBInternetAddDataAction.h"
#include "modules/statements/ZEBInternetDaterAction.h"
#include "modules/statements/ZEBInternetDeleteDataAction.h"
#include "modules/statements/ZEBInternetOpenEnclosureAction.h"
#include "modules/statements/ZEBInternetPointerAction.h"
#include "modules/statements/ZEBInternetPointerWithAcompteAction.h"
#include "modules/statements/ZEBInternetPointerWithErreurAction.h"
#include "modules/statements/ZEBInternetPointerWithFraisAction.h"
#include "modules/statements/ZEBInternetShowEnclosureAction.h"
#include "modules/statements/ZEBInternetShowNoteAction.h"
#include "modules/statements/ZEBReleveInternetAssistantForm.h"
#include "records/LibelleTelematique.h"
#include "ui/controls/CPPopUpButton.h"

namespace {

constexpr SInt16 kMessages = 353;
constexpr SInt16 kSelectCardLine = 15;
constexpr SInt16 kNotADebit = 16;
constexpr SInt16 kCardConsultationOnly = 22;
constexpr SInt16 kColorModes[] = {0, 1, 2, 3, 8, 4};

enum : CPCommand {
    kDelete = 15,
    kAdd = 3400,
    kDate = 3401,
    kReconcile = 3402,
    kMemorise = 3403,
    kFind = 3404,
    kNext = 3405,
    kEdit = 3406,
    kAddDirect = 3407,
    kLoad = 3410,
    kCardConsultation = 3411,
    kCardLine = 3412,
    kBankLabels = 3413,
    kSettings = 3414,
    kShowEnclosure = 3415,
    kOpenEnclosure = 3416,
    kShowNote = 3417,
    kRead = 3418,
    kColorPopup = 3419,
    kShowInList = 3420,
    kResetFilter = 3421,
    kNotToReconcile = 3422,
    kFilterBack = 3423,
    kSwap = 3424,
    kMarkedAdded = 3425,
    kWithFees = 3426,
    kDownPayment = 3427,
    kPaymentError = 3428,
    kCardPopup = 9202,
    kPageCommand = 1102,
};

const PString kFilterItem = PString::FromUTF8("Réinitialiser la date de filtrage ()");

} // namespace

PString ZEBCompteTel::FilterDateItemText(const PString& current, CPDate importDate)
{
    std::string text(reinterpret_cast<const char*>(current.Data() + 1), current.GetLength());
    if (text.empty())
        text.assign(reinterpret_cast<const char*>(kFilterItem.Data() + 1), kFilterItem.GetLength());
    if (const size_t open = text.find('('); open != std::string::npos)
        text.erase(open > 0 ? open - 1 : 0);
    if (importDate != 0) {
        Str255 date = {};
        CPDateToString(importDate, date);
        text += " (";
        text.append(reinterpret_cast<const char*>(date + 1), date[0]);
        if (text.size() < 255)
            text += ")";
    }
    PString out;
    CPSetPString(out.Data(), text);
    return out;
}

bool ZEBCompteTel::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    const bool line = GetSelectedLine() != 0;
    const bool row = !mSelectedRows.empty();
    const bool oneRow = mSelectedRows.size() == 1;
    const bool cards = mCards.Count() > 0;
    const bool reconcilable = !mCardMode || mCardLineMode;
    marked = false;
    switch (command) {
    case kDelete:
    case kAdd:
    case kAddDirect:
    case kMemorise:
    case kNext: enabled = line; return true;
    // Dating is offered in card consultation too, which tells why it cannot be done.
    case kDate: enabled = line && row; return true;
    case kReconcile:
    case kWithFees:
    case kPaymentError: enabled = line && row && reconcilable; return true;
    case kDownPayment: enabled = line && oneRow && reconcilable; return true;
    // Looking for a line's operation needs a line of the statement.
    case kFind: enabled = mDisplayedLines.GetCount() > 0; return true;
    case kLoad:
    case kRead:
    case kBankLabels:
    case kSettings:
    case kColorPopup:
    case kCardPopup:
    case kSwap:
    case kPageCommand: enabled = true; return true;
    case kEdit:
    case kShowInList:
    case kShowEnclosure:
    case kOpenEnclosure:
    case kShowNote: enabled = row; return true;
    case kCardConsultation:
        enabled = cards && !mCardLineMode;
        marked = IsCardConsultation();
        return true;
    case kCardLine:
        enabled = cards && ((line && !mCardMode) || mCardLineMode);
        marked = mCardLineMode;
        return true;
    case kResetFilter:
    case kFilterBack: {
        const CPDate filter = GetPrefs().importDate;
        enabled = !mCardMode && filter != 0;
        if (command == kResetFilter) {
            PString current;
            GetCommandText(kResetFilter, current);
            SetCommandText(kResetFilter, FilterDateItemText(current, filter));
        }
        return true;
    }
    case kNotToReconcile: {
        enabled = line;
        ZEBInternetDataItem first;
        marked = line && GetDisplayedLine(GetSelectedLine(), first) && first.notToReconcile;
        return true;
    }
    case kMarkedAdded: {
        enabled = line && IsCardConsultation();
        ZEBInternetDataItem first;
        marked = enabled && GetDisplayedLine(GetSelectedLine(), first) && first.markedAdded;
        return true;
    }
    default: return ZEBCompteModule::GetCommandState(command, enabled, marked);
    }
}

bool ZEBCompteTel::RunCommand(CPCommand command)
{
    switch (command) {
    case kDelete: PostAction(new ZEBInternetDeleteDataAction(*this)); return true;
    case kAdd: PostAction(new ZEBInternetAddDataAction(*this, false)); return true;
    case kAddDirect: PostAction(new ZEBInternetAddDataAction(*this, true)); return true;
    case kDate:
        if (IsCardConsultation())
            CPAlertFromList(kMessages, kCardConsultationOnly);
        else
            PostAction(new ZEBInternetDaterAction(*this));
        return true;
    case kReconcile: PostAction(new ZEBInternetPointerAction(*this)); return true;
    case kWithFees: PostAction(new ZEBInternetPointerWithFraisAction(*this)); return true;
    case kDownPayment: PostAction(new ZEBInternetPointerWithAcompteAction(*this)); return true;
    case kPaymentError: PostAction(new ZEBInternetPointerWithErreurAction(*this)); return true;
    case kMemorise: MemoriseLabel(); return true;
    case kFind: SelectNextLineToCheck(true); return true;
    case kNext: SelectNextLineAfterDating(true); return true;
    case kEdit: EditRowOperation(); return true;
    case kShowInList: {
        Operation op;
        const UInt32 row = GetFirstSelectedRow();
        if (row && row <= mRows.GetCount())
            ShowOperationInList(UInt32(mRows.GetItem(row).operationId));
        return true;
    }
    case kShowEnclosure: PostAction(new ZEBInternetShowEnclosureAction(*this)); return true;
    case kOpenEnclosure: PostAction(new ZEBInternetOpenEnclosureAction(*this)); return true;
    case kShowNote: PostAction(new ZEBInternetShowNoteAction(*this)); return true;
    case kLoad:
        if (CPOptionKeyDown())
            ImportChosenFile();
        else
            RunStatementAssistant();
        return true;
    case kRead: ImportChosenFile(); return true;
    case kCardConsultation:
        if (IsCardConsultation())
            LeaveCardMode();
        else
            EnterCardMode();
        return true;
    case kCardLine: {
        if (mCardLineMode) {
            LeaveCardMode();
        } else {
            ZEBInternetDataItem line;
            if (!GetDisplayedLine(GetSelectedLine(), line))
                CPAlertFromList(kMessages, kSelectCardLine);
            else if (!(line.amount < 0))
                CPAlertFromList(kMessages, kNotADebit);
            else
                EnterCardLineMode(GetSelectedLine());
        }
        ZEBModule::NotifyListeners(kZEBCommandStatesMessage, 1, nullptr);
        return true;
    }
    case kBankLabels: OpenBankLabelsSettings(); return true;
    case kSettings: OpenStatementSettings(); return true;
    case kColorPopup:
        if (CPPopUpButton* popup = GetColorPopup()) {
            const SInt32 item = popup->GetValue();
            if (item >= 1 && item <= 6)
                SetColorMode(kColorModes[item - 1]);
        }
        return true;
    case kCardPopup:
        CardChosen();
        RebuildRows();
        SelectFirstLineToCheck();
        return true;
    case kResetFilter:
        ResetFilterDate();
        return true;
    case kFilterBack: MoveFilterDateBack(); return true;
    case kNotToReconcile: ToggleNotToReconcile(); return true;
    case kMarkedAdded: ToggleMarkedAdded(); return true;
    case kSwap: SwapExpensesAndIncome(); return true;
    default: return ZEBCompteModule::RunCommand(command);
    }
}

void ZEBCompteTel::RunDefaultAction()
{
    if (mCardLineMode)
        TryCommand(kReconcile);
    else if (mCardMode)
        TryCommand(kDate);
    else
        TryCommand(GetPrefs().defaultActionPointer ? kReconcile : kDate);
}

void ZEBCompteTel::RunStatementAssistant() { ZEBReleveInternetAssistantForm::Open(mAccount, *this); }

void ZEBCompteTel::MoveFilterDateBack()
{
    // The filter date an import left in the store goes first: read again, it would come back.
    WriteStore();
    ZEBCompteInternetPrefs prefs = GetPrefs();
    if (prefs.importDate > kCPSecondsPerDay)
        prefs.importDate -= kCPSecondsPerDay;
    StorePrefs(prefs);
}

void ZEBCompteTel::MemoriseLabel()
{
    ZEBInternetDataItem line;
    ZEBCompteLibellesSet* labels = mAccount.GetLibelles();
    if (!labels || !GetDisplayedLine(GetSelectedLine(), line))
        return;
    LibelleTelematique rule;
    Str255 name = {};
    std::memcpy(name, line.label, size_t(line.label[0]) + 1);
    std::memcpy(rule.libelle, line.label, size_t(line.label[0]) + 1);
    rule.pointe = 1;
    if (!labels->EditRecordTyped(name, rule))
        return;
    labels->MakeUniqueName(name);
    labels->AddRecord(labels->UniqueID(), name, rule, nullptr);
}

std::vector<ZEBInternetDataItem> ZEBCompteTel::SelectedLineCopies()
{
    std::vector<ZEBInternetDataItem> lines;
    for (UInt32 index : mSelectedLines) {
        ZEBInternetDataItem line;
        if (GetDisplayedLine(index, line))
            lines.push_back(line);
    }
    return lines;
}

void ZEBCompteTel::ToggleNotToReconcile()
{
    const std::vector<ZEBInternetDataItem> lines = SelectedLineCopies();
    if (lines.empty())
        return;
    const bool flag = !lines.front().notToReconcile;
    for (const ZEBInternetDataItem& line : lines)
        SetLineNotToReconcile(line, flag);
    WriteStore();
    if (lines.size() != 1)
        return;
    if (flag)
        SelectNextLineAfterDating(true);
    else
        RunLineDoubleClick();
}

void ZEBCompteTel::ToggleMarkedAdded()
{
    const std::vector<ZEBInternetDataItem> lines = SelectedLineCopies();
    if (lines.empty())
        return;
    const bool flag = !lines.front().markedAdded;
    for (const ZEBInternetDataItem& line : lines)
        SetLineAdded(line, flag);
    WriteStore();
}

void ZEBCompteTel::SwapExpensesAndIncome()
{
    std::vector<UInt32> indexes = mSelectedLines;
    if (indexes.empty())
        for (UInt32 i = 1; i <= mDisplayedLines.GetCount(); ++i)
            indexes.push_back(i);
    for (UInt32 index : indexes) {
        ZEBInternetDataItem line;
        if (!GetDisplayedLine(index, line))
            continue;
        line.amount = -line.amount;
        mDisplayedLines.SetItem(index, line);
        if (const UInt32 all = FindLine(mAllLines, line.position)) {
            ZEBInternetDataItem stored = mAllLines.GetItem(all);
            stored.amount = line.amount;
            mAllLines.SetItem(all, stored);
        }
    }
    WriteStore();
}
