// ZEBUserBudget: the group budget ("Budget"): one row per budget item of 'PBDG', then
// "Total" and "Cumul"; one column per month of the period, "Total" and, on request,
// "Moyenne". Each cell shows what the item's categories realised (the group's totals,
// attribution months, reference currency) and what was budgeted (the item's months),
// in six display modes: 1 realised, budgeted and difference, then the month reports'
// five modes as modes 2 to 6. An entry field applies an amount or a formula ("Réalisé",
// "Budgété") to the selected cells as an undoable action (ZEBBudgetAction.h); cells
// keep a formula and a small note in the items' 'PBDX' extras. Its settings are the
// group's record 1010.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/CPFunctionsProvider.h"
#include "records/Poste.h"
#include "records/ZEBTotaux.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/ZEBUserMonthTable.h"
#include "reports/ZEBUserReport.h"
#include "ui/controls/CPTextField.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPWindowHeaderView.h"

class CPResourceSet;
class ZEBBudgetAction;
class ZEBUserBudget;
class ZEBUserBudgetTextField;
class ZEBUserPostesExtraSet;
class ZEBUserPostesSet;
class ZEBUserTotaux;

constexpr SInt16 kZEBBudgetModuleID = 1010;
constexpr UInt8 kZEBBudgetModuleNumber = 8;
constexpr SInt16 kZEBBudgetModeCount = 6;
// The longest formula a cell keeps.
constexpr size_t kZEBBudgetFormulaMax = 63;

enum : CPCommand {
    kZEBBudgetCopyCommand = 13,
    kZEBBudgetPasteCommand = 14,
    kZEBBudgetClearCommand = 15,
    kZEBBudgetPageCommand = 2016,
    kZEBBudgetFunctionCommand = 3700,
    kZEBBudgetApplyCommand = 3701,
    kZEBBudgetEmptyFieldCommand = 3702,
    kZEBBudgetModeCommand = 3703,
    kZEBBudgetFormulaCommand = 3704,
    kZEBBudgetCopyBackCommand = 3705,
    kZEBBudgetCopyFirstCommand = 3706,
    kZEBBudgetCopyNextCommand = 3707,
    kZEBBudgetCopyLastCommand = 3708,
    kZEBBudgetItemsCommand = 3709,
    kZEBBudgetNotePopUpCommand = 3711,
    kZEBBudgetEditNoteCommand = 3712,
    kZEBBudgetDeleteNoteCommand = 3713,
};

// "Réalisé" and "Budgété" of one cell, then the group's functions.
class ZEBBudgetFunctions : public CPFunctionsProvider {
public:
    // values: {realised, budgeted}; null answers neither (not owned).
    ZEBBudgetFunctions(CPFunctionsProvider* next, const double* values);
    // The cell's values from now on (not owned).
    void SetValues(const double* values) { mValues = values; }
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                          bool& accepted) override;

private:
    const double* mValues;
    // The two functions' descriptions, read once.
    Str255 mDescriptions[2] = {};
    bool mDescriptionsRead = false;
};

class ZEBUserBudgetTable : public ZEBUserMonthTable {
public:
    ZEBUserBudgetTable(ZEBUserPreferences* group, ZEBUserBudget& budget);

    // The row's item, its realised months and, in mode 1, its budgeted months.
    void BeginRowCompute(SInt16 row) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override;
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour) override;
    // A cell whose month has a note.
    bool HasCellMarker(SInt16 row, SInt16 column) override;
    bool HasCellNote(SInt16 row, SInt16 column) { return HasCellMarker(row, column); }
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    // The budget item of a data row; 0 past the items.
    ResID ItemOfRow(SInt16 row);
    // Mode 1: "Réalisé" 7, "Budgété" 6, the difference "Recette" or "Dépense".
    void GetBudgetLineColor(SInt16 line, CPRGBColor& out, double value);
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    double GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    // As computed: only the number format limits what a cell shows.
    double ShownFigure(SInt16, SInt16, double value) override { return value; }

protected:
    void FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                  std::vector<ExtMontantSet>& months, ExtMontantSet& total) override;
    bool ShowsAverage() override;
    SInt32 GetOwnTotalsCode() override { return 5; }

private:
    // The statuses shown summed, in the display currency; all decimals kept.
    double Value(const MontantSet& amounts);
    // The value, its colour mode 1's.
    double Recoloured(SInt16 line, CPRGBColor& colour, double value);
    // An amount of the reference currency in the display currency: what the report's
    // ConvertFromReference gives, with the currency and its factor read at the row's start.
    double FromReference(double amount) const;

    ZEBUserBudget& mBudget;
    struct Conversion {
        bool group = false;   // no open group: amounts as they are
        double factor = 1.0;
        SInt16 decimals = 2;
    } mConversion;
    ResID mRowItem = 0;
    std::vector<BudgetItem> mRowBudget;
    double mRowBudgetTotal = 0;
    std::vector<PosteTotalItem> mItems;
};

class ZEBUserBudgetTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserBudgetTopLeft(ZEBUserBudget* budget) : CPTableTopLeft(budget) {}
};

// The months, "Total" and, when shown, "Moyenne".
class ZEBUserBudgetColumns : public ZEBUserMonthColumns {
public:
    ZEBUserBudgetColumns(CPTable* table, ZEBUserBudget& budget);
    SInt16 CountExtraColumns() override;

private:
    ZEBUserBudget& mBudget;
};

// The budget items (not their categories), then "Total" and "Cumul".
class ZEBUserBudgetRows : public CPResourceTableHeader {
public:
    ZEBUserBudgetRows(CPTable* table, CPResourceSet* postes) : CPResourceTableHeader(table, postes, true) {}
    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }
};

// The page's strip above the grid.
class ZEBUserBudgetTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

// The entry field: Return applies its text to the selected cells.
class ZEBUserBudgetTextField : public CPTextField {
public:
    ZEBUserBudgetTextField(ZEBUserBudget& budget, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBUserBudgetTextField() override;
    void HandleAction() override;

private:
    ZEBUserBudget& mBudget;
};

class ZEBUserBudget : public ZEBUserReport {
public:
    // main: the group's budget module (its settings written back when it goes).
    ZEBUserBudget(ZEBUserPreferences* group, bool main);
    ~ZEBUserBudget() override;

    ZEBUserBudgetTable& GetTable() { return mTable; }
    ZEBUserBudgetColumns& GetColumns() { return mColumns; }
    ZEBUserBudgetRows& GetRows() { return mRows; }
    const ZEBUserBudgetPrefs& GetPrefs() const { return mPrefs; }
    ZEBUserPostesSet* GetPostes() const { return mPostes; }
    ZEBUserTotaux* GetTotaux() const;

    OSType GetKind() override { return 'eBud'; }
    // Opens in the window (its own when null, titled "<group> (Budget)"), then the
    // stored mode.
    virtual void SetUpWindow(CPWindow* window);
    // The report's own title and its period, on whichever window it is shown.
    void GetPrintTitle(PString& title) override { title = NameWithPeriod(PString(360, 65)); }
    // The budget's own mode, 1 to 6.
    SInt16 GetBudgetMode() const { return mPrefs.displayMode; }
    // Stores it (1 outside 1 to 6), sets the view's value lines, Changed,
    // DisplayModeChanged.
    void SetDisplayMode(SInt16 mode) override;
    bool GetShowAverage() const { return mPrefs.showObjectifs != 0; }
    void SetShowAverage(bool on);

    // The cell's (table coordinates) item, month and year with the period moved by
    // years; false past the "Total" line or after the period's end.
    bool CellToBudgetKey(SInt16 row, SInt16 column, SInt16 yearShift, SInt16& month, SInt16& year, ResID& item);
    // Whether the cell is one of a budget item within the period.
    bool IsBudgetCell(SInt16 row, SInt16 column, SInt16& month, SInt16& year, ResID& item);
    // The rows' budget items read once and kept until the hold ends (the actions,
    // which never add, remove or move an item); holds nest.
    void HoldRowItems();
    void ReleaseRowItems();
    // One cell of an apply: the text evaluated with "Réalisé" and "Budgété" of the cell,
    // stored through the action, the text kept as the cell's formula when it is one.
    // False, after the alert, when the text does not evaluate (the walk stops); a cell
    // that is not a budget item's within the period is skipped.
    // functions: the provider of the walk, given the cell's values here (null: one of
    // the cell's own).
    bool ApplyFormulaToCell(ZEBBudgetAction& action, const PString& text, SInt16 row, SInt16 column,
                            ZEBBudgetFunctions* functions = nullptr);
    // The realised figure of an item's month as the statuses shown count it.
    double GetRealised(ResID item, SInt16 month, SInt16 year);

    // --- Entry field ------------------------------------------------------------------
    void SetEntryField(ZEBUserBudgetTextField* field) { mEntry = field; }
    ZEBUserBudgetTextField* GetEntryField() const { return mEntry; }
    // Applies the field's text to the selected cells, then selects it (only the part at
    // fault when it does not evaluate).
    void ApplyEntry();
    // Applies a text (an amount or a formula) to the selected cells as one action; a
    // formula longer than a cell keeps is refused first. False when nothing was done.
    bool ApplyText(const PString& text);
    // The field from the selected cells: their formula, their common amount, or empty.
    void TableSelectionChanged() override;
    // The selected cells in table coordinates.
    std::vector<CPTableSelectionItem> SelectedCells();
    // Whether a copy that way has a selected budget cell and a budget cell to write.
    bool HasCopyTarget(bool backward, bool toTheEnd);

    // --- Notes ------------------------------------------------------------------------
    bool HasCellNote(SInt16 row, SInt16 column) { return mTable.HasCellNote(row, column); }
    // The one selected cell (table coordinates); false unless exactly one is.
    bool GetSingleSelectedCell(SInt16& row, SInt16& column);
    // The title of a budget cell's note window: "<item>-<column title>".
    PString CellNoteTitle(ResID item, SInt16 month, SInt16 year);
    // Opens the note window of the one selected cell.
    void EditCellNote();
    void DeleteCellNote();
    // The page's note pop-up; none here.
    virtual CPPopUpButton* GetNotePopUp() { return nullptr; }
    // The pop-up's item, the pop-up then reset.
    SInt32 TakeNotePopUpChoice();
    // The budget items' list; the group preferences' pane here.
    virtual void EditBudgetItems();
    // Backspace is swallowed.
    bool HandleKey(UInt16 character, UInt32 modifiers);

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    // The month reports' mode the grid shows: modes 2 to 6 are their 1 to 5; mode 1
    // reads their mode 1 (amounts of the year shown).
    SInt16 GetDisplayMode() override { return mPrefs.displayMode <= 1 ? 1 : SInt16(mPrefs.displayMode - 1); }
    void StoreDisplayMode(SInt16 mode) override { mPrefs.displayMode = mode; }
    SInt16 CountDisplayModes() override { return kZEBReportModeCount; }
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override
    {
        ZEBReadStatusFlags(mPrefs, planned, committed, reconciled);
    }
    void StoreStatusFlags(bool planned, bool committed, bool reconciled) override
    {
        ZEBStoreStatusFlags(mPrefs, planned, committed, reconciled);
    }
    DeviseCode GetReportCurrency() override { return mPrefs.devise; }
    void StoreReportCurrency(DeviseCode code) override { mPrefs.devise = code; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    bool StoreSettings() override;
    bool IsAsStored() override;

private:
    void CopyCells(bool backward, bool toTheEnd);
    void Paste();
    ZEBUserBudgetPrefs FreshPrefs() const;
    ZEBUserBudgetPrefs CurrentPrefs() const
    {
        return ZEBReportStoredPrefs<ZEBUserBudgetPrefs>::Over(mPrefs, mPeriod);
    }
    bool WritesPrefs() const { return mMain && GetGroup(); }

    bool mMain;
    ZEBUserBudgetPrefs mPrefs;
    ZEBReportStoredPrefs<ZEBUserBudgetPrefs> mStored;
    ZEBUserPostesSet* mPostes = nullptr;
    ZEBUserPostesExtraSet* mExtras = nullptr;
    ZEBUserBudgetTable mTable;
    ZEBUserBudgetTopLeft mTopLeft;
    ZEBUserBudgetColumns mColumns;
    ZEBUserBudgetRows mRows;
    ZEBUserBudgetTextField* mEntry = nullptr;
    std::pair<SInt16, SInt16> mFormulaError;   // where the last apply's text was wrong (position, length)
    std::vector<ResID> mHeldItems;
    int mItemsHolds = 0;
};
