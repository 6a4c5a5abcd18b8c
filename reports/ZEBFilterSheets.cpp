#include "reports/ZEBFilterSheets.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "records/ZEBSelectionMask.h"
#include "storage/CPResourceSet.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {

constexpr SInt16 kTexts = 358;

// A choice among a set's records by name, in the set's order; false on Cancel.
bool ChooseInSet(ConstStr255Param title, CPResourceSet& set, ResID& outId)
{
    std::vector<PString> names;
    std::vector<ResID> ids;
    for (SInt16 p = 1; p <= set.Count(); ++p) {
        Str255 name = {};
        set.NameAt(p, name);
        names.emplace_back(name);
        ids.push_back(set.IdAt(p));
    }
    int choice = 0;
    if (names.empty() || !CPGetServices().ChooseItem(PString(title), names, choice) || choice < 1 ||
        size_t(choice) > ids.size())
        return false;
    outId = ids[size_t(choice) - 1];
    return true;
}

// One line, at most 255 characters: the first line of the answer.
PString OneLine(const PString& text)
{
    PString out;
    for (int i = 1; i <= text.GetLength(); ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            break;
        out += text[i];
    }
    return out;
}

Handle IdList(const std::vector<ResID>& ids)
{
    CPArray_T<ResID> array;
    for (ResID id : ids)
        array.AddItem(id);
    Handle list = nullptr;
    ZEBSelectionMask::SetIdList(list, array);
    return list;
}

// A record's stored bytes added under a new id and name, as they are.
void CopyRecord(CPResourceSet& set, ResID from, ResID to, StringPtr name)
{
    const UInt32 size = set.GetSize(from);
    std::vector<char> bytes(std::max<UInt32>(size, 1));
    CPDataEncoding format;
    set.ReadRaw(from, format, bytes.data(), SInt32(size));
    set.AddRaw(to, format, name, bytes.data(), SInt32(size), nullptr);
}

} // namespace

PString ZEBFilterShownName(ConstStr255Param name)
{
    for (int i = 1; i <= name[0]; ++i)
        if (name[i] == ']')
            return PString(name, SInt16(i + 1), SInt16(name[0] - i));
    return PString(name);
}

ZEBFilterSheets::ZEBFilterSheets(CPResourceSet* filters, CPResourceSet* sheets)
    : mFilterRecords(filters), mSheetRecords(sheets)
{
}

ZEBFilterSheets::~ZEBFilterSheets() = default;

ResID ZEBFilterSheets::ExistingSheet(ResID id) const
{
    return id != 0 && mSheetRecords && mSheetRecords->Exists(id) ? id : 0;
}

void ZEBFilterSheets::KeepSheet(ResID id)
{
    mCurrentSheet = ExistingSheet(id);
    Str255 name = {};
    if (mCurrentSheet != 0)
        mSheetRecords->GetName(mCurrentSheet, name);
    mSheetName = PString(name);
}

void ZEBFilterSheets::SelectSheet(ResID id)
{
    mCurrentSheet = ExistingSheet(id);
    if (mCurrentSheet != 0) {
        Str255 name = {};
        mSheetRecords->GetName(mCurrentSheet, name);
        mSheetName = PString(name);
    } else {
        mSheetName = PString();
    }
    ShowSheet(mCurrentSheet);
    SheetSelected(mCurrentSheet);
}

void ZEBFilterSheets::RefreshSheetPopUp()
{
    if (CPPopUpButton* popUp = GetSheetPopUp()) {
        popUp->RemoveNonFixedItems();
        Str255 name = {};
        CPGetIndString(359, 50, name);   // "Feuille de base"
        popUp->AppendItem(name, true, false, false);
        if (mSheetRecords)
            for (SInt16 p = 1; p <= mSheetRecords->Count(); ++p) {
                const ResID id = mSheetRecords->IdAt(p);
                if (id == 0)
                    continue;
                mSheetRecords->GetName(id, name);
                popUp->AppendItem(name, true, false, false);
            }
    }
    if (ExistingSheet(mCurrentSheet) != 0)
        ShowSheet(mCurrentSheet);
    else
        SelectSheet(0);
}

ResID ZEBFilterSheets::GetChosenSheet()
{
    CPPopUpButton* popUp = GetSheetPopUp();
    if (!popUp || !mSheetRecords)
        return 0;
    const SInt32 position = popUp->GetValue() - kZEBFiltresFirstSheetItem;
    if (position < 1 || position > mSheetRecords->Count())
        return 0;
    return mSheetRecords->IdAt(SInt16(position));
}

void ZEBFilterSheets::ShowSheet(ResID id)
{
    CPPopUpButton* popUp = GetSheetPopUp();
    if (!popUp)
        return;
    const SInt16 position = ExistingSheet(id) != 0 ? mSheetRecords->PositionOf(id) : 0;
    popUp->SetValue(kZEBFiltresFirstSheetItem + position);
}

SInt16 ZEBFilterSheets::CountFiltersOf(ResID sheet)
{
    if (!mSheetRecords)
        return 0;
    try {
        return mSheetRecords->CountSub(sheet);
    } catch (...) {
        return 0;
    }
}

ResID ZEBFilterSheets::FilterAt(ResID sheet, SInt16 line)
{
    if (!mSheetRecords || line < 1 || line > CountFiltersOf(sheet))
        return 0;
    return mSheetRecords->SubAt(sheet, line);
}

ResID ZEBFilterSheets::GetSelectedFilter(SInt16* outLine)
{
    CPTableView* view = GetSheetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return 0;
    const SInt16 count = CountSheetFilters();
    for (SInt16 line = 1; line <= count; ++line) {
        const bool selected =
            view->GetOrientation() == 1 ? selection->IsColumnSelected(line) : selection->IsRowSelected(line);
        if (selected) {
            if (outLine)
                *outLine = line;
            return FilterAt(mCurrentSheet, line);
        }
    }
    return 0;
}

void ZEBFilterSheets::ClearSelection()
{
    if (CPTableView* view = GetSheetTableView())
        if (CPTableSelection* selection = view->GetSelection())
            selection->Clear();
}

void ZEBFilterSheets::SelectLine(SInt16 line)
{
    CPTableView* view = GetSheetTableView();
    if (!view)
        return;
    if (!view->GetSelection())
        view->SetSelection(view->NewSelection());
    if (CPTableSelection* selection = view->GetSelection()) {
        selection->Clear();
        if (view->GetOrientation() == 1)
            selection->SelectColumn(line, 0);
        else
            selection->SelectRow(line, 0);
    }
}

void ZEBFilterSheets::PlaceFirst(ResID filter, ResID sheet)
{
    if (!mSheetRecords)
        return;
    mSheetRecords->MoveSubRecord(filter, sheet);   // its last filter
    SInt16 from = 0;
    mSheetRecords->FindSubItem(filter, &from);
    const SInt16 to = SInt16(mSheetRecords->PositionOfFlat(sheet, true) + 1);
    if (from > 0 && to > 0 && from != to)
        mSheetRecords->Move(from, to);
}

bool ZEBFilterSheets::AskSheetName(SInt16 prompt, PString& name)
{
    for (;;) {
        if (!CPAskTextFromList(kTexts, prompt, name))
            return false;
        name = OneLine(name);
        if (name.GetLength() == 0)
            CPAlertFromList(kTexts, 2);
        else if (mSheetRecords && mSheetRecords->ExistsNamed(name))
            CPAlertFromList(kTexts, 3);
        else
            return true;
    }
}

bool ZEBFilterSheets::NewSheet()
{
    PString name;
    if (!mSheetRecords || !AskSheetName(1, name))
        return false;
    const ResID id = mSheetRecords->UniqueID();
    mSheetRecords->Add(id, name, nullptr, 0, nullptr);
    RefreshSheetPopUp();
    SelectSheet(id);
    return true;
}

bool ZEBFilterSheets::RenameSheet()
{
    if (!mSheetRecords)
        return false;
    if (mCurrentSheet == 0) {
        CPAlertFromList(kTexts, 16);
        return false;
    }
    PString name = mSheetName;
    if (!AskSheetName(6, name))
        return false;
    mSheetName = name;
    mSheetRecords->Rename(mCurrentSheet, name);
    RefreshSheetPopUp();
    SelectSheet(mCurrentSheet);
    return true;
}

bool ZEBFilterSheets::DeleteSheet()
{
    if (!mSheetRecords || !mFilterRecords)
        return false;
    if (mCurrentSheet == 0) {
        CPAlertFromList(kTexts, 5);
        return false;
    }
    if (!CPConfirmFromList(kTexts, 4))
        return false;
    ClearSelection();
    const ResID sheet = mCurrentSheet;
    while (CountFiltersOf(sheet) > 0) {
        const ResID filter = FilterAt(sheet, 1);
        mFilterRecords->Remove(filter);
        if (CountFiltersOf(sheet) > 0 && FilterAt(sheet, 1) == filter)
            break;   // the set kept it: never loop
    }
    SelectSheet(0);
    mSheetRecords->Remove(sheet);
    RefreshSheetPopUp();
    return true;
}

bool ZEBFilterSheets::AddFilter()
{
    if (!mFilterRecords)
        return false;
    PString name(kTexts, 8);
    if (!CPAskTextFromList(kTexts, 7, name))
        return false;
    name = OneLine(name);
    if (name.GetLength() == 0)
        return false;
    ResID id = 0;
    if (!mFilterRecords->NewRecord(&id, name, nullptr))
        return false;
    PlaceFirst(id, mCurrentSheet);
    return true;
}

bool ZEBFilterSheets::DeleteFilter()
{
    const ResID filter = GetSelectedFilter();
    if (filter == 0 || !mFilterRecords)
        return false;
    Str255 name = {};
    mFilterRecords->GetName(filter, name);
    PString text(kTexts, 9);
    CPReplacePlaceholders(text, ZEBFilterShownName(name));
    if (!CPConfirm(text))
        return false;
    ClearSelection();
    mFilterRecords->Remove(filter);
    return true;
}

bool ZEBFilterSheets::MoveFilter(SInt16 step)
{
    SInt16 line = 0;
    if (GetSelectedFilter(&line) == 0 || !mSheetRecords)
        return false;
    const SInt16 target = SInt16(line + step);
    if (target < 1 || target > CountSheetFilters()) {
        CPGetServices().Beep();
        return false;
    }
    const SInt16 p = mSheetRecords->PositionOfFlat(mCurrentSheet, true);
    mSheetRecords->Move(SInt16(p + line), SInt16(p + target));
    SelectLine(target);
    return true;
}

bool ZEBFilterSheets::CopyFilterTo(bool move)
{
    const ResID filter = GetSelectedFilter();
    if (filter == 0 || !mSheetRecords || !mFilterRecords)
        return false;
    ResID sheet = 0;
    if (!ChooseInSet(PString(353, 77), *mSheetRecords, sheet))
        return false;
    if (move) {
        ClearSelection();
        PlaceFirst(filter, sheet);
        SelectSheet(mCurrentSheet);
        return true;
    }
    Str255 name = {};
    mFilterRecords->GetName(filter, name);
    mFilterRecords->MakeUniqueName(name);
    const ResID copy = mFilterRecords->UniqueID();
    CopyRecord(*mFilterRecords, filter, copy, name);
    PlaceFirst(copy, sheet);
    return true;
}

void ZEBFilterSheets::MeetRecords(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet* ownCategories,
                                  CPResourceSet* ownAllocations, CPResourceSet& other,
                                  const std::function<void(const PairVisitor&)>& pairs, std::vector<ResID>& met)
{
    CPResourceSet* own = ofAllocation ? ownAllocations : ownCategories;
    CPResourceSet* ownOther = ofAllocation ? ownCategories : ownAllocations;
    if (!own || !ownOther || !own->ExistsNamed(chosenName))
        return;
    const ResID ownId = own->IdByName(chosenName);
    pairs([&](ResID category, ResID allocation) {
        if ((ofAllocation ? allocation : category) != ownId)
            return;
        const ResID otherOwn = ofAllocation ? category : allocation;
        Str255 name = {};
        if (otherOwn == 0 || !ownOther->Exists(otherOwn))
            return;
        ownOther->GetName(otherOwn, name);
        if (!other.ExistsNamed(name))
            return;
        const ResID id = other.IdByName(name);
        if (id != 0 && std::find(met.begin(), met.end(), id) == met.end())
            met.push_back(id);
    });
}

bool ZEBFilterSheets::FollowUpSheet(bool ofAllocation)
{
    CPResourceSet* chosenSet = nullptr;
    CPResourceSet* otherSet = nullptr;
    if (!mSheetRecords || !mFilterRecords || !GetFollowUpSets(ofAllocation, chosenSet, otherSet) || !chosenSet ||
        !otherSet)
        return false;
    ResID chosen = 0;
    if (!ChooseInSet(PString(kTexts, ofAllocation ? 11 : 13), *chosenSet, chosen))
        return false;
    Str255 chosenName = {};
    chosenSet->GetName(chosen, chosenName);
    PString sheetName(chosenName);
    if (!AskSheetName(1, sheetName))
        return false;

    std::vector<ResID> met;
    bool skipped = false;
    CollectFollowUp(ofAllocation, chosenName, *otherSet, met, skipped);
    if (met.empty()) {
        CPAlertFromList(kTexts, ofAllocation ? 12 : 14);
        return false;
    }
    if (skipped)
        CPAlertFromList(kTexts, 15);
    const ResID sheet = mSheetRecords->UniqueID();
    mSheetRecords->Add(sheet, sheetName, nullptr, 0, nullptr);
    for (ResID other : met) {
        ZEBSelectionMask mask;
        mask.categories = IdList({ofAllocation ? other : chosen});
        mask.affectations = IdList({ofAllocation ? chosen : other});
        const ResID filter = mFilterRecords->UniqueID();
        Str255 otherName = {};
        otherSet->GetName(other, otherName);
        PString name = PString::FromUTF8("[") + CPIntToString(filter) + PString::FromUTF8("]") + PString(otherName);
        mFilterRecords->Add(filter, name, &mask, SInt32(sizeof mask), nullptr);
        mSheetRecords->MoveSubRecord(filter, sheet);
    }
    RefreshSheetPopUp();
    SelectSheet(sheet);
    return true;
}

bool ZEBFilterSheets::GetSheetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
    case kZEBFiltresSheetMenuCommand:
    case kZEBFiltresAddFilterCommand:
    case kZEBFiltresFilterMenuCommand:
    case kZEBFiltresNewSheetCommand: enabled = true; return true;
    case kZEBFiltresFollowAllocationCommand:
    case kZEBFiltresFollowCategoryCommand: {
        // A follow-up needs an allocation (a category) to choose.
        CPResourceSet* chosen = nullptr;
        CPResourceSet* other = nullptr;
        enabled = GetFollowUpSets(command == kZEBFiltresFollowAllocationCommand, chosen, other) && chosen && other &&
                  chosen->Count() > 0;
        return true;
    }
    case kZEBFiltresEditFilterCommand:
    case kZEBFiltresDuplicateFilterCommand:
    case kZEBFiltresRenameFilterCommand:
    case kZEBFiltresDeleteFilterCommand:
    case kZEBFiltresUpCommand:
    case kZEBFiltresDownCommand: enabled = GetSelectedFilter() != 0; return true;
    case kZEBFiltresCopyToCommand:
    case kZEBFiltresMoveToCommand:
        enabled = GetSelectedFilter() != 0 && mSheetRecords && mSheetRecords->Count() > 1;
        return true;
    case kZEBFiltresRenameSheetCommand:
    case kZEBFiltresDeleteSheetCommand: enabled = mCurrentSheet != 0; return true;
    default: return false;
    }
}

bool ZEBFilterSheets::RunSheetCommand(CPCommand command)
{
    switch (command) {
    case kZEBFiltresSheetMenuCommand: {
        CPPopUpButton* popUp = GetSheetPopUp();
        const SInt32 item = popUp ? popUp->GetValue() : 0;
        if (item >= 1 && item <= 3) {
            if (item == 1)
                NewSheet();
            else if (item == 2)
                DeleteSheet();
            else
                RenameSheet();
            // Done or not, the pop-up names the sheet shown again.
            ShowSheet(mCurrentSheet);
        } else if (item == kZEBFiltresFirstSheetItem)
            SelectSheet(0);
        else if (item > kZEBFiltresFirstSheetItem) {
            ClearSelection();
            SelectSheet(GetChosenSheet());
        }
        return true;
    }
    case kZEBFiltresFilterMenuCommand: {
        CPPopUpButton* popUp = GetFilterPopUp();
        static const CPCommand kItems[] = {0, kZEBFiltresAddFilterCommand, kZEBFiltresEditFilterCommand,
                                           kZEBFiltresRenameFilterCommand, kZEBFiltresDeleteFilterCommand};
        const SInt32 item = popUp ? popUp->GetValue() : 0;
        if (item >= 1 && item <= 4)
            RunOtherCommand(kItems[item]);
        return true;
    }
    case kZEBFiltresAddFilterCommand: AddFilter(); return true;
    case kZEBFiltresEditFilterCommand:
        if (const ResID id = GetSelectedFilter(); id != 0)
            mFilterRecords->EditRecord(id, nullptr, nullptr);
        return true;
    case kZEBFiltresDuplicateFilterCommand:
        if (const ResID id = GetSelectedFilter(); id != 0) {
            SInt16 line = 0;
            GetSelectedFilter(&line);
            ResID copy = 0;
            Str255 name = {};
            mFilterRecords->GetName(id, name);
            if (mFilterRecords->DuplicateRecord(id, name, true, &copy, nullptr) && copy != 0 && mSheetRecords) {
                // Right after the filter it copies.
                mSheetRecords->MoveSubRecord(copy, mCurrentSheet);
                SInt16 from = 0;
                mSheetRecords->FindSubItem(copy, &from);
                const SInt16 to = SInt16(mSheetRecords->PositionOfFlat(mCurrentSheet, true) + line + 1);
                if (from > 0 && from != to)
                    mSheetRecords->Move(from, to);
            }
        }
        return true;
    case kZEBFiltresRenameFilterCommand:
        if (const ResID id = GetSelectedFilter(); id != 0) {
            Str255 name = {};
            mFilterRecords->GetName(id, name);
            PString answer(name);
            if (CPAskTextFromList(270, 6, answer)) {   // "Veuillez indiquer le nom :"
                answer = OneLine(answer);
                if (answer.GetLength() > 0 && mFilterRecords->Exists(id))
                    mFilterRecords->Rename(id, answer);
            }
        }
        return true;
    case kZEBFiltresCopyToCommand: CopyFilterTo(false); return true;
    case kZEBFiltresMoveToCommand: CopyFilterTo(true); return true;
    case kZEBFiltresNewSheetCommand: NewSheet(); return true;
    case kZEBFiltresRenameSheetCommand: RenameSheet(); return true;
    case kZEBFiltresDeleteSheetCommand: DeleteSheet(); return true;
    case kZEBFiltresFollowAllocationCommand: FollowUpSheet(true); return true;
    case kZEBFiltresFollowCategoryCommand: FollowUpSheet(false); return true;
    case kZEBFiltresDeleteFilterCommand: DeleteFilter(); return true;
    case kZEBFiltresUpCommand: MoveFilter(-1); return true;
    case kZEBFiltresDownCommand: MoveFilter(1); return true;
    default: return false;
    }
}
