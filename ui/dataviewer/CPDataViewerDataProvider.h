// CPDataViewerDataProvider: what a record list shows, in rows (1-based, in the
// provider's order) and columns (16-bit ids). It sends 'DATP' messages about its rows.
// The base is an empty provider: no column, no row, no command.
#pragma once

#include <vector>

#include "core/CPBroadcaster.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPStream;

constexpr OSType kCPDataProviderMessage = 'DATP';
enum : SInt32 {
    kCPDataProviderInvalid = 1,       // the rows are no longer valid
    kCPDataProviderBeginChanges = 2,
    kCPDataProviderEndChanges = 3,
    kCPDataProviderRowAdded = 4,      // SInt32* row
    kCPDataProviderRowChanged = 5,    // SInt32* row
    kCPDataProviderRowRemoved = 7,    // SInt32* former row
    kCPDataProviderListChanged = 9,
    kCPDataProviderRowsMoved = 10,    // SInt16[2] from, to
    kCPDataProviderRowsSorted = 11,
};

// The user-order column of a set with a user-ordered index.
constexpr SInt16 kCPUserOrderColumn = 1024;

// How a column is shown; the defaults of a column nobody describes.
struct CPDataViewerColumnInfo {
    bool alwaysVisible = false;
    bool visibleByDefault = true;
    SInt16 width = 40;
    SInt16 minWidth = 15;
    SInt16 maxWidth = 255;
    PString title;
    SInt16 alignment = 0;   // 0 left, 1 right, 2 centre
    SInt16 insertBefore = 0;
};

class CPDataViewerDataProvider : public CPBroadcaster {
public:
    CPDataViewerDataProvider() = default;
    ~CPDataViewerDataProvider() override = default;

    virtual void GetTitle(StringPtr out);
    virtual UInt16 ColumnCount();
    virtual SInt16 ColumnIdAt(UInt16 index);
    virtual bool GetColumnField(SInt16 column, SInt16& field);
    virtual void GetColumnName(SInt16 column, StringPtr out);
    virtual bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info);
    virtual bool HasUserOrder();
    virtual UInt32 RowCount();
    virtual UInt64 IdAtRow(UInt32 row);
    virtual UInt32 RowOfId(UInt64 id);
    virtual void PrepareRow(UInt32 row);
    virtual void GetCellText(UInt32 row, SInt16 column, StringPtr out);
    virtual void PrepareCellStyle(CPGraphicEnv& env, UInt32 row);
    virtual bool RowClicked(UInt32 row, Point where, bool doubleClick, UInt32 modifiers);
    virtual bool CellClicked(UInt32 row, SInt16 column, Point where, SInt16 kind, UInt32 modifiers);
    virtual bool RowContextClicked(UInt32 row, Point where);
    virtual bool CellContextClicked(UInt32 row, SInt16 column, Point where);
    virtual bool CanNew();
    virtual UInt32 NewRow();
    virtual bool CanEdit();
    virtual bool EditRow(UInt32 row);
    virtual bool CanDelete();
    virtual bool DeleteRow(UInt32 row);
    virtual bool CanDuplicate();
    virtual bool DuplicateRow(UInt32 row);
    virtual bool CanRename();
    virtual bool RenameRow(UInt32 row, ConstStr255Param name);
    virtual bool CanSort();
    virtual void SortRows();
    virtual bool CanMove(UInt32 from, UInt32 to);
    virtual void MoveRow(UInt32 from, UInt32 to);
    virtual bool CanCopy();
    virtual void CopyRows(const std::vector<UInt32>& rows);
    virtual bool CanPaste();
    virtual void Paste();
    virtual bool CanImport();
    // Asks for one 'TEXT' file and reads it.
    virtual void Import();
    // Reads the file from its start; the file is closed on every exit.
    virtual void ImportFile(const CPFileSpec& file);
    virtual bool CanExport();
    virtual void ExportRows(const std::vector<UInt32>& rows);
    virtual void ImportStream(CPStream& stream, OSType type);
    virtual void WriteRows(const std::vector<UInt32>& rows, OSType type, CPStream& output, bool columnNames);
};
