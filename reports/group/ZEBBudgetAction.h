// The undoable changes of the group budget's cells. ZEBBudgetAction journals every cell
// it touches, with the cell's amount, formula and whether its 'PBDX' month existed,
// before and after; undo and redo are one walk of the journal from its end, writing the
// states back and exchanging them. Its kinds: apply a text (an amount or a formula, an
// empty text clearing), copy a cell's amount and formula to the months before or after
// it, and paste the clipboard's numbers into a cell, a row or a column. Only cells of
// budget items within the period are ever written. An action and its undo and redo
// read each item's 'PBDG' and 'PBDX' records once, change them in memory and write
// each changed record once, then the group file once, at their end; one that fails
// part-way puts back the records it had written.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CPAction.h"
#include "core/text/PString.h"
#include "records/Poste.h"
#include "ui/tables/CPTableSelection.h"

class ZEBUserBudget;

// Whether the text keeps its formula: it holds one of + - / * ( ).
bool ZEBBudgetIsFormula(const PString& text);
// The lines of tab-separated fields of clipboard text (Mac Roman, lines ended by CR,
// LF or both), at most cap lines of at most cap fields each (the rest dropped); one
// empty line for an empty text.
std::vector<std::vector<PString>> ZEBBudgetClipboardLines(const std::string& text, size_t cap);

class ZEBBudgetAction : public CPAction {
public:
    // undoIndex, redoIndex: entries of string list 412.
    ZEBBudgetAction(ZEBUserBudget& budget, SInt16 undoIndex, SInt16 redoIndex);
    ~ZEBBudgetAction() override;

    bool Undo() override;
    bool Redo() override;
    // The month's amount as the action left it so far (0 without a month or an item).
    double GetAmount(ResID item, SInt16 month, SInt16 year);
    // The month's extra item as the action left it so far; false when there is none.
    bool GetExtra(ResID item, SInt16 month, SInt16 year, PosteExtraItem& out);
    // The month's amount, journalled.
    virtual void SetAmount(ResID item, SInt16 month, SInt16 year, double amount);
    // The month's formula (empty clears it), journalled; a month without an extra item
    // gets one only when create is set.
    void SetFormula(ResID item, SInt16 month, SInt16 year, const PString& formula, bool create);
    // The cells changed.
    size_t CountChanges() const { return mJournal.size(); }

protected:
    class Records;
    // The records of the body or walk running, or else records for one call, written
    // when it ends.
    class RecordsScope;
    struct CellState {
        double amount = 0;
        bool hasExtra = false;
        BudgetFormula formula = {};
    };
    struct JournalItem {
        ResID item;
        SInt16 year, month;
        CellState previous, next;
    };
    // The cell's journal item, added with its state now when the last one is another.
    JournalItem& Touch(ResID item, SInt16 month, SInt16 year);
    // Every item's state after the action.
    void Seal();
    CellState ReadState(ResID item, SInt16 month, SInt16 year);
    void WriteState(ResID item, SInt16 month, SInt16 year, const CellState& state);
    // Undo and redo.
    bool Walk();
    // The body inside one batch of the group's storage, its reads and writes on the
    // records in memory, those it changed written when it returns; when it throws,
    // nothing is written.
    bool Batched(const std::function<bool()>& body);
    // The grid rebuilt and redrawn.
    void Rebuild();

    ZEBUserBudget& mBudget;
    std::vector<JournalItem> mJournal;
    std::unique_ptr<Records> mRecords;   // while a body or a walk runs
};

class ZEBBudgetApplyAction : public ZEBBudgetAction {
public:
    ZEBBudgetApplyAction(ZEBUserBudget& budget, const PString& text);
    // Every selected cell, up to a formula that does not evaluate; true.
    bool Do() override;

private:
    PString mText;
};

class ZEBBudgetCopyAction : public ZEBBudgetAction {
public:
    ZEBBudgetCopyAction(ZEBUserBudget& budget, bool backward, bool toTheEnd);
    // True when a month was written.
    bool Do() override;

private:
    bool CopyCells();

    bool mBackward, mForward, mToTheEnd;
};

class ZEBBudgetPasteAction : public ZEBBudgetAction {
public:
    // text: the clipboard's, Mac Roman.
    ZEBBudgetPasteAction(ZEBUserBudget& budget, std::string text);
    // True when a value was set; a shape that does not fit the selection beeps.
    bool Do() override;

private:
    bool PasteValues(const std::vector<std::pair<CPTableSelectionItem, PString>>& values);

    std::string mText;
};
