// ZEBFilterSheets: what the filters reports of the account and of the group share: the
// filters ('FLTR') arranged in sheets ('FLTS', one tree whose nodes are the sheets and
// whose leaves are the filters), the sheet shown, the sheet pop-up (items 1 to 3 the
// sheet commands, 5 "Feuille de base", 5 + p the sheet at position p), and the sheet
// and filter commands 3600 to 3615. The base sheet (id 0) holds the filters of no
// sheet and cannot go. The report gives the pop-ups, the table view whose lines are
// the filters of the sheet, where the sheet shown is kept, and the records a follow-up
// sheet meets.
#pragma once

#include <functional>
#include <vector>

#include "core/CPCommandHandler.h"
#include "core/text/PString.h"

class CPPopUpButton;
class CPResourceSet;
class CPTableView;

constexpr OSType kZEBFiltresMessage = 'FILT';   // 1: the sheet shown changed (its id)

enum : CPCommand {
    kZEBFiltresSheetMenuCommand = 3600,
    kZEBFiltresAddFilterCommand = 3601,
    kZEBFiltresEditFilterCommand = 3602,
    kZEBFiltresDuplicateFilterCommand = 3603,
    kZEBFiltresRenameFilterCommand = 3604,
    kZEBFiltresCopyToCommand = 3605,
    kZEBFiltresMoveToCommand = 3606,
    kZEBFiltresFilterMenuCommand = 3607,
    kZEBFiltresNewSheetCommand = 3608,
    kZEBFiltresRenameSheetCommand = 3609,
    kZEBFiltresDeleteSheetCommand = 3610,
    kZEBFiltresFollowAllocationCommand = 3611,
    kZEBFiltresDeleteFilterCommand = 3612,
    kZEBFiltresUpCommand = 3613,
    kZEBFiltresDownCommand = 3614,
    kZEBFiltresFollowCategoryCommand = 3615,
};

// The pop-up item of the base sheet; the sheet at position p is p + 5.
constexpr SInt16 kZEBFiltresFirstSheetItem = 5;

// A filter's name as the report shows it: without everything up to and including its
// first "]" ("[12]Loisirs" shows as "Loisirs").
PString ZEBFilterShownName(ConstStr255Param name);

class ZEBFilterSheets {
public:
    ZEBFilterSheets(CPResourceSet* filters, CPResourceSet* sheets);
    virtual ~ZEBFilterSheets();
    ZEBFilterSheets(const ZEBFilterSheets&) = delete;
    ZEBFilterSheets& operator=(const ZEBFilterSheets&) = delete;

    CPResourceSet* GetFilterRecords() const { return mFilterRecords; }
    CPResourceSet* GetSheetRecords() const { return mSheetRecords; }
    ResID GetCurrentSheet() const { return mCurrentSheet; }
    const PString& GetSheetName() const { return mSheetName; }
    // The id when the set holds it, else 0 (the base sheet).
    ResID ExistingSheet(ResID id) const;

    // The sheet shown: the base sheet for an id the set does not hold; the pop-up shows
    // it, the report keeps it (SheetSelected).
    virtual void SelectSheet(ResID id);
    // The pop-up's sheets after its fixed items: a separator, "Feuille de base", the
    // sheets in order.
    virtual void RefreshSheetPopUp();
    virtual CPPopUpButton* GetSheetPopUp() = 0;
    virtual CPPopUpButton* GetFilterPopUp() { return nullptr; }
    // The sheet of the pop-up's chosen item (0 for the base sheet or a command).
    ResID GetChosenSheet();
    // The pop-up on the sheet's item.
    void ShowSheet(ResID id);

    // The filter of the first selected filter line; 0 when none.
    ResID GetSelectedFilter(SInt16* outLine = nullptr);
    SInt16 CountSheetFilters() { return CountFiltersOf(mCurrentSheet); }
    SInt16 CountFiltersOf(ResID sheet);
    ResID FilterAt(ResID sheet, SInt16 line);

    // The commands' work.
    bool NewSheet();
    bool RenameSheet();
    bool DeleteSheet();
    bool AddFilter();
    bool DeleteFilter();
    bool MoveFilter(SInt16 step);
    bool CopyFilterTo(bool move);
    bool FollowUpSheet(bool ofAllocation);
    // The filter goes first under the sheet.
    void PlaceFirst(ResID filter, ResID sheet);

    // 3600 to 3615; false for another command.
    bool GetSheetCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunSheetCommand(CPCommand command);

protected:
    // The view whose lines are the sheet's filters (rows, or columns when swapped).
    virtual CPTableView* GetSheetTableView() = 0;
    // After SelectSheet chose: the report's rows, its stored sheet and 'FILT' 1.
    virtual void SheetSelected(ResID id) = 0;
    // The records a follow-up sheet chooses among (allocations or categories) and the
    // others; false when the report has none.
    virtual bool GetFollowUpSets(bool ofAllocation, CPResourceSet*& chosen, CPResourceSet*& other) = 0;
    // The records of the other set met with the chosen one (by name), in the order met;
    // skipped when some operations could not be read.
    virtual void CollectFollowUp(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet& other,
                                 std::vector<ResID>& met, bool& skipped) = 0;
    // Through a runner of commands (TryCommand of the report).
    virtual void RunOtherCommand(CPCommand command) { RunSheetCommand(command); }

    // For CollectFollowUp: the pairs (category, allocation) of an owner's operations and
    // sub-operations, with the owner's own sets; the other set's records met, by name.
    using PairVisitor = std::function<void(ResID category, ResID allocation)>;
    static void MeetRecords(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet* ownCategories,
                            CPResourceSet* ownAllocations, CPResourceSet& other,
                            const std::function<void(const PairVisitor&)>& pairs, std::vector<ResID>& met);

    void ClearSelection();
    void SelectLine(SInt16 line);
    // The sheet taken as the current one, without a word to anyone (at construction).
    void KeepSheet(ResID id);

private:
    // Asks the sheet name (the prompt of list 358) until it is valid or cancelled.
    bool AskSheetName(SInt16 prompt, PString& name);

    CPResourceSet* mFilterRecords;
    CPResourceSet* mSheetRecords;
    PString mSheetName;
    ResID mCurrentSheet = 0;
};
