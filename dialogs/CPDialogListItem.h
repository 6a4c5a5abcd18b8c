// Handlers of dialog lists (type 13): CPDialogListItem (rows of bytes or texts, selection,
// keyboard navigation, marks, row moves, rows drawn by the handler), CPDialogTextListItem
// (rows of text with sorted insertion and type-ahead) and CPResourceSetListItem (the
// records of a resource set, with an optional first row for no record). Rows count from
// 0 and live in the native list (CPDialogItemPeer's list operations); the handler keeps
// none of its own.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "dialogs/CPDialogCustomItem.h"

class CPResourceSet;

class CPDialogListItem : public CPDialogCustomItem {
public:
    CPDialogListItem(CPDialog& dialog, SInt16 index);

    void SetRect(const Rect& rect) override;
    bool HandleKeyDown(unsigned char key, UInt16 modifiers) override;
    // After a double click on a selected row: whether it ends the dialog.
    bool HandleMouseDown() override;

    virtual void ToggleMark(SInt32 row);
    virtual bool IsDoubleClickEnding(SInt32 row) { (void)row; return mDoubleClickEnds; }
    virtual void SetDoubleClickEnds(bool ends) { mDoubleClickEnds = ends; }
    virtual void ReloadRow(SInt32 row);
    virtual void SetDragAllowed(bool allowed) { mDragAllowed = allowed; }
    virtual bool IsDragAllowed() const { return mDragAllowed; }
    virtual void BeginMove() {}
    virtual void EndMove() { Refresh(); }
    // Moves the selected rows before the destination row, keeping their order.
    virtual void MoveSelectedRows(SInt32 destination);
    // True when the row moved (a plain list never moves).
    virtual bool MoveRow(SInt32 from, SInt32 to);
    virtual void SetSingleSelection(bool single);
    virtual bool IsSingleSelection() const { return mSingleSelection; }
    virtual bool IsRowSelected(SInt32 row);
    virtual void SelectRow(SInt32 row, bool selected);
    // Deselects all, selects the row when it is 0 or more and scrolls to it.
    virtual void SelectOnly(SInt32 row);
    virtual void ScrollToSelection();
    virtual void DeselectAll();
    virtual void SelectAll();
    virtual bool GetFirstSelectedRow(SInt32& row);
    // The next selected row after row; row is left as it was when there is none.
    virtual bool GetNextSelectedRow(SInt32& row);
    virtual SInt32 CountRows();
    virtual SInt32 AddRow(const void* data, SInt32 size);
    virtual SInt32 AddEmptyRows(SInt32 count);
    virtual void InsertRow(SInt32 row, const void* data, SInt32 size);
    virtual void DeleteRow(SInt32 row);
    virtual void DeleteAllRows();
    virtual void SetRowData(SInt32 row, const void* data, SInt32 size);
    // Copies at most maxSize bytes; answers the row's whole length (a text row: its UTF-8).
    virtual SInt32 GetRowData(SInt32 row, void* buffer, SInt32 maxSize);
    virtual bool GetRowColor(SInt32 row, RGBColor& color);
    virtual void ReloadList();
    virtual SInt16 GetMarkWidth() const { return 16; }
    virtual void SetMarksMode(bool marks) { mMarksMode = marks; }
    virtual bool IsMarksMode() const { return mMarksMode; }
    virtual void SetMark(SInt32 row, bool marked);
    virtual bool IsMarked(SInt32 row);
    // The mark box and its tick at the left of rect, whose left edge moves past them.
    virtual void DrawMark(CPGraphicEnv& env, SInt32 row, Rect& rect, bool marked);
    virtual void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted);
    virtual void DrawMoveHandle(CPGraphicEnv& env, SInt32 row, Rect& rect, bool highlighted);
    virtual void HighlightRow(CPGraphicEnv& env, const Rect& rect);
    virtual void PrepareDraw(CPGraphicEnv& env);

    // A drop of dragged rows before row (the count: after the last). Only one row of this
    // list, in range, while drags are allowed: it moves there (to - 1 below itself).
    // False refuses the drop.
    bool AcceptRowDrop(const std::vector<SInt32>& rows, SInt32 row);

protected:
    bool mDragAllowed = false;
    bool mDoubleClickEnds = false;
    bool mMarksMode = false;
    bool mSingleSelection = true;
};

class CPDialogTextListItem : public CPDialogListItem {
public:
    CPDialogTextListItem(CPDialog& dialog, SInt16 index);

    // Type-ahead over the rows' texts; navigation keys go to the list.
    bool HandleKeyDown(unsigned char key, UInt16 modifiers) override;
    bool MoveRow(SInt32 from, SInt32 to) override;
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;

    virtual void SetFirstSetting(SInt16 value) { mFirstSetting = value; }
    virtual void SetSecondSetting(SInt16 value) { mSecondSetting = value; }
    // A first key passed on by a caller (1..127; others ignored).
    virtual void HandleChar(unsigned char key, UInt16 modifiers);
    // Texts are cut at 255 bytes.
    virtual SInt32 AddString(ConstStr255Param text, bool sort);
    virtual void InsertString(ConstStr255Param text, SInt32 row);
    virtual void SetString(SInt32 row, ConstStr255Param text);
    // Empty for a row of bytes.
    virtual void GetString(SInt32 row, PString& text);
    // Ignoring case and accents; unless whole, a row matches when it begins with the
    // text. Digits alone also name row n - 1.
    virtual bool FindString(ConstStr255Param text, SInt32& row, bool whole);
    virtual void SetRowColours(CPGraphicEnv& env, SInt32 row);

    const PString& GetSearchText() const { return mSearchText; }

protected:
    SInt16 mFirstSetting = -1;
    SInt16 mSecondSetting = 0;
    PString mSearchText;
    UInt64 mLastKeyTime = 0;
};

class CPResourceSetListItem : public CPDialogTextListItem, public CPListener {
public:
    // The set must outlive the handler; with none, row 0 stands for no record (noneText,
    // not copied, or the set's undefined name).
    CPResourceSetListItem(CPDialog& dialog, CPResourceSet& set, bool withNone, ConstStr255Param noneText,
                          SInt16 index);
    ~CPResourceSetListItem() override;

    bool GetRowColor(SInt32 row, RGBColor& color) override;
    void SetMark(SInt32 row, bool marked) override;
    bool IsMarked(SInt32 row) override;
    void GetString(SInt32 row, PString& text) override;
    void SetRowColours(CPGraphicEnv& env, SInt32 row) override;

    // Selects (marks, in marks mode) the rows of the ids; unknown ids are skipped.
    virtual void SelectRecords(const std::vector<ResID>& ids);
    // The ids of the selected (marked) rows in row order, 0 for the none row.
    virtual void GetSelectedRecords(std::vector<ResID>& ids);
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    CPResourceSet& GetResourceSet() const { return mSet; }
    bool HasNone() const { return mWithNone; }

private:
    // The record's row, -1 when the set lacks it.
    SInt32 RowOfRecord(ResID id);
    // The record of a row, 0 for the none row.
    ResID RecordOfRow(SInt32 row);

    CPResourceSet& mSet;
    bool mWithNone;
    const unsigned char* mNoneText;
};

// Ticks (sixtieths of a second) of the services' clock.
UInt64 CPDialogTickCount();
