// CPDataViewerResourceProvider: the records of one resource set as rows (in the set's
// display order), the set's record commands, and the set's 'RSRC' messages sent again
// as 'DATP'. A set with a user-ordered index gets the user-order column "Tri" (1024).
#pragma once

#include "core/CPListener.h"
#include "ui/dataviewer/CPDataViewerStructureProvider.h"

class CPResourceSet;

class CPDataViewerResourceProvider : public CPDataViewerStructureProvider, public CPListener {
public:
    CPDataViewerResourceProvider(CPResourceSet* set, CPDataStructure* structure, UInt8 flag = 0);
    ~CPDataViewerResourceProvider() override;

    void GetTitle(StringPtr out) override;
    UInt16 ColumnCount() override;
    SInt16 ColumnIdAt(UInt16 index) override;
    bool GetColumnField(SInt16 column, SInt16& field) override;
    void GetColumnName(SInt16 column, StringPtr out) override;
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    bool HasUserOrder() override { return mHasUserOrder; }
    UInt32 RowCount() override;
    UInt64 IdAtRow(UInt32 row) override;
    UInt32 RowOfId(UInt64 id) override;
    void GetCellText(UInt32 row, SInt16 column, StringPtr out) override;
    void PrepareCellStyle(CPGraphicEnv& env, UInt32 row) override;
    bool CanNew() override;
    UInt32 NewRow() override;
    bool CanEdit() override;
    bool EditRow(UInt32 row) override;
    bool CanDelete() override;
    bool DeleteRow(UInt32 row) override;
    bool CanDuplicate() override { return true; }
    bool DuplicateRow(UInt32 row) override;
    bool CanRename() override { return true; }
    bool RenameRow(UInt32 row, ConstStr255Param name) override;
    bool CanSort() override;
    void SortRows() override;
    bool CanMove(UInt32 from, UInt32 to) override;
    void MoveRow(UInt32 from, UInt32 to) override;
    bool CanCopy() override { return true; }
    bool CanPaste() override;
    bool CanImport() override;
    bool CanExport() override { return true; }
    void ReadRecords(CPStream& stream, OSType type, const CPImExStructure& layout) override;
    void WriteRecords(const std::vector<UInt32>& rows, OSType type, const CPImExStructure& layout,
                      CPStream& output) override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    CPResourceSet* GetSet() const { return mSet; }

private:
    bool IsUserOrderColumn(SInt16 column) const { return mHasUserOrder && column == kCPUserOrderColumn; }
    CPResourceSet* mSet;
    bool mHasUserOrder;
};

// The name of the record alerted when its deletion is refused ("Impossible de supprimer
// ^1 !").
void CPAlertCannotDelete(CPResourceSet& set, SInt16 id);
