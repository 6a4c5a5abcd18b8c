// CPImportMappingDialog: the column-mapping dialog of a text import (dialog 961). On the
// left the values of one line of the file (item 4), on the right the record fields
// (item 6, rows dragged to reorder them), between them the link column (item 10): a
// file column goes into the field on its row when the row is linked (a double click on
// the link column links or unlinks). "Nom des colonnes dans la 1ère ligne" (9) says
// whether the first line holds titles; "Charger" (7) and "Enregistrer" (8) load and
// save the mapping as a layout file; 11 to 14 step through the file's lines.
//
// CPRunImportMappingDialog is the runner of CPImportDialog (exchange/CPImportDialog.h):
// it fills the dialog from the file's first line and the descriptor's fields, lets the
// user step through the request's lines, and writes the mapping and the titles answer
// into the dialog's layout.
#pragma once

#include <functional>
#include <memory>

#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPImExDialog.h"

class CPImportDialog;
class CPImportMappingDialog;

// The values and the fields (items 4 and 6); a click or a key on one selects the same
// row on the two others.
class CPImportMappingList : public CPDialogTextListItem {
public:
    CPImportMappingList(CPImportMappingDialog& dialog, SInt16 index, bool fields);

    bool HandleMouseDown() override;
    bool HandleKeyDown(unsigned char key, UInt16 modifiers) override;
    // The selection of this list mirrored on the two others.
    virtual void SyncLists();

private:
    CPImportMappingDialog& mOwner;
};

// The link column (item 10): one row per field row, its bytes the link's mark (empty:
// not linked). It draws a double-headed arrow on each linked row; a double click links
// or unlinks the row.
class CPImportMappingLinks : public CPDialogListItem {
public:
    CPImportMappingLinks(CPImportMappingDialog& dialog, SInt16 index);

    bool HandleMouseDown() override;
    bool HandleKeyDown(unsigned char key, UInt16 modifiers) override;
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;
    virtual void SyncLists();

    void AddLink(ConstStr255Param mark);
    void SetLink(SInt32 row, ConstStr255Param mark);
    PString GetLink(SInt32 row);
    bool IsLinked(SInt32 row) { return !GetLink(row).IsEmpty(); }
    // The row taken out and put back at another place.
    void MoveLink(SInt32 from, SInt32 to);

private:
    CPImportMappingDialog& mOwner;
};

class CPImportMappingDialog : public CPImExDialog {
public:
    enum { kDataList = 4, kFieldsList = 6, kLoadButton = 7, kSaveButton = 8, kColumnNamesBox = 9,
           kLinkList = 10, kFirstLine = 11, kPreviousLine = 12, kNextLine = 13, kLastLine = 14 };
    // The line of the file to show (1-based): the fields of that line, in order.
    using LineReader = std::function<std::vector<PString>(SInt32 line)>;

    // With no title the description's ("Import").
    explicit CPImportMappingDialog(ConstStr255Param title);
    ~CPImportMappingDialog() override;

    CPImportMappingList& GetDataList() { return *mData; }
    CPImportMappingList& GetRubList() { return *mFields; }
    CPImportMappingLinks& GetLinkList() { return *mLinks; }

    // Empties every link (the fields stay).
    void ClearColumns() override;
    SInt16 GetColumnCount() override;
    // A layout line: the field named moves to row k when it is at row k or below.
    bool AddColumn(SInt16 column, ConstStr255Param name, bool used) override;
    void RemoveColumn(SInt16 column) override;
    void GetColumnName(SInt16 column, PString& name, bool& used) override;
    bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) override;
    bool ParseSettings(const unsigned char* bytes, size_t length) override;

    // Links emptied, then the field and link lists grown to n rows.
    virtual void SetColumnCount(SInt16 count);
    // byColumnName: the field goes on the row of the file column of that name, linked,
    // and the titles flag turns on. Otherwise it takes the first empty field row (or a
    // new one) unless it is already listed.
    virtual void AddField(ConstStr255Param name, bool byColumnName);
    virtual void ClearDataRows();
    virtual SInt32 CountDataRows();
    virtual void AddDataValue(ConstStr255Param text);
    virtual void RemoveDataRow(SInt32 row);
    virtual void GetDataValue(SInt32 row, PString& text);
    // The lists made the same length; trailing rows empty on both sides removed.
    virtual void BalanceLists();
    // The lists made the same length, nothing removed.
    void EvenLists();
    // Forces the flag and disables the check box.
    virtual void SetColumnNamesInFirstLine(bool flag);
    // Loops over the line shown first (line 1); the stepping buttons show the others
    // through the reader, enabled as the line allows. True on OK.
    virtual bool RunWithPreview(SInt32 lineCount, const LineReader& reader);
    // The data rows replaced by the fields of one line (an empty one shown as
    // "(colonne vide)").
    virtual void ShowRecord(const std::vector<PString>& fields);

    // The link list's double click on row r.
    void ToggleLink(SInt32 row);
    bool IsLinked(SInt32 row);
    // The selected row of one list selected on the two others and scrolled to.
    void MirrorSelection(CPDialogListItem& source);
    // The line shown (1-based) while the dialog runs.
    SInt32 GetShownLine() const { return mLine; }

protected:
    void UpdateItems() override;
    bool HandleItem(SInt16 item) override;
    void ItemHandled() override;

private:
    // The link column lined up with the data list, and the field and link lists
    // following the data list's scrolling, as it follows theirs.
    void ScrollListsTogether();

    std::unique_ptr<CPImportMappingList> mData;
    std::unique_ptr<CPImportMappingList> mFields;
    std::unique_ptr<CPImportMappingLinks> mLinks;
    SInt32 mLine = 1;
    SInt32 mLineCount = 1;
    LineReader mReader;
};

// The runner of CPImportDialog.
bool CPRunImportMappingDialog(CPImportDialog& request);
