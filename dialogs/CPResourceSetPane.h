// CPResourceSetPane: the preference pane that edits the records of one resource set: a
// list (CPResourceSetPaneList, sub-records indented under their record) and the buttons
// New, Edit, Duplicate, Delete, Import, Export, Print and Sort, each enabled from the
// selection and what the set allows. Its items are those of description 951, which the
// pane appends to its dialog after the dialog's own items when they are not there yet
// (one set of items shared by every such pane of the dialog). Import, export and
// printing go through the column dialogs; the pane prints the chosen fields of the
// selected records.
#pragma once

#include <memory>
#include <vector>

#include "core/CPListener.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPPrefsPane.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/printing/CPPrintable.h"

class CPDataStructure;
class CPPrefsDialog;
class CPResourceSet;
class CPResourceSetPane;

// The list of the pane: rows 0-based, row r the set's flat position r + 1 (records and
// their sub-records). It follows the set's 'RSRC' messages and moves rows through the set.
class CPResourceSetPaneList : public CPDialogTextListItem, public CPListener {
public:
    CPResourceSetPaneList(CPDialog& dialog, CPResourceSetPane& pane, CPResourceSet& set, SInt16 index);
    ~CPResourceSetPaneList() override;

    bool HandleMouseDown() override;
    void BeginMove() override;
    void EndMove() override;
    void MoveSelectedRows(SInt32 destination) override;
    bool MoveRow(SInt32 from, SInt32 to) override;
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;
    void GetString(SInt32 row, PString& text) override;
    bool GetRowColor(SInt32 row, RGBColor& color) override;
    void SetRowColours(CPGraphicEnv& env, SInt32 row) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Rebuilds the rows from the set.
    void Reload();
    // Whether the row shows a sub-record.
    bool IsSubRow(SInt32 row);

private:
    CPResourceSetPane& mPane;
    CPResourceSet& mSet;
};

// What a start request asks of the pane's Run: kind 0 adds a record (name, bytes),
// kind 1 selects and edits the record of the id.
struct CPResourceSetPaneRequest {
    UInt8 kind = 0;
    SInt16 id = 0;
    PString name;
    const void* bytes = nullptr;
};

class CPResourceSetPane : public CPPrefsPane, public CPPrintable {
public:
    static constexpr SInt16 kItemsDescription = 951;
    // Button offsets from the pane's first item.
    enum { kList = 1, kNew = 2, kEdit = 3, kDuplicate = 4, kDelete = 5, kLine = 6, kImport = 7, kExport = 8,
           kPrint = 9, kSort = 10 };
    // The order of the button states.
    enum { kNewState, kEditState, kDuplicateState, kDeleteState, kImportState, kExportState, kPrintState,
           kSortState, kStateCount };

    // Neither the set nor the descriptor (none: no import, export or printing) is owned.
    CPResourceSetPane(CPPrefsDialog& dialog, CPResourceSet& set, const CPDataStructure* descriptor, SInt16 paneID,
                      ConstStr255Param title, SInt16 secondID, ConstStr255Param name);
    // Title and name from the string lists.
    CPResourceSetPane(CPPrefsDialog& dialog, CPResourceSet& set, const CPDataStructure* descriptor, SInt16 paneID,
                      SInt16 titleList, SInt16 titleIndex, SInt16 secondID, SInt16 nameList, SInt16 nameIndex);
    ~CPResourceSetPane() override;

    // context: a CPResourceSetPaneRequest or none.
    SInt16 Run(SInt16 firstItem, void* context) override;

    virtual void UpdateButtons(CPResourceSetPaneList& list, bool hasSelection, SInt32 row, bool several);
    virtual bool HandleButton(SInt16 offset, CPResourceSetPaneList& list, bool hasSelection, SInt32 row,
                              bool several);
    virtual void DoubleClick(CPResourceSetPaneList& list);
    virtual bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size);
    virtual void NewRecord();
    virtual void AddRecord(ConstStr255Param name, const void* bytes);
    virtual void EditRow(SInt32 row);
    virtual void DuplicateRow(SInt32 row);
    virtual bool DeleteRow(SInt32 row);
    virtual void SortRecords();
    virtual void ImportText();
    virtual void ExportText(CPResourceSetPaneList& list, SInt32 row);
    virtual void PrintRecords(CPResourceSetPaneList& list, SInt32 row);
    virtual void OnItemThree() {}

    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    CPResourceSet& GetSet() const { return mSet; }
    const CPDataStructure* GetDescriptor() const { return mDescriptor; }
    bool GetButtonState(int state) const { return mStates[state]; }
    CPPrintFormat& GetPrintFormat() { return mFormat; }
    // The fields printed (valid during a print).
    const std::vector<PString>& GetPrintFields() const { return mPrintFields; }

protected:
    // The selected rows of the list that hold records (not sub-records), in order.
    std::vector<SInt32> SelectedRecordRows(CPResourceSetPaneList& list, SInt32 first);
    // Height of one record in print: its fields and its sub-records.
    SInt32 RecordPrintHeight(ResID id);

private:
    bool HasFields() const;
    void DrawRecord(CPGraphicEnv& env, bool color, ResID id, const Rect& page, SInt32& y);

    CPResourceSet& mSet;
    const CPDataStructure* mDescriptor;
    bool mStates[kStateCount] = {};
    CPPrintFormat mFormat;
    CPResourceSetPaneList* mPrintList = nullptr;
    std::vector<SInt32> mPrintRows;   // the rows to print, in order
    size_t mPrintNext = 0;            // the next of them
    std::vector<PString> mPrintFields;
    std::vector<size_t> mPageStarts;  // per page, the first of the rows
};
