#include "ui/dataviewer/CPDataViewerDataProvider.h"

#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "ui/CPGeometry.h"

void CPDataViewerDataProvider::GetTitle(StringPtr out) { out[0] = 0; }
UInt16 CPDataViewerDataProvider::ColumnCount() { return 0; }
SInt16 CPDataViewerDataProvider::ColumnIdAt(UInt16) { return 0; }
bool CPDataViewerDataProvider::GetColumnField(SInt16, SInt16&) { return false; }
void CPDataViewerDataProvider::GetColumnName(SInt16, StringPtr out) { out[0] = 0; }
bool CPDataViewerDataProvider::GetColumnInfo(SInt16, CPDataViewerColumnInfo& info)
{
    info = CPDataViewerColumnInfo();
    return true;
}
bool CPDataViewerDataProvider::HasUserOrder() { return false; }
UInt32 CPDataViewerDataProvider::RowCount() { return 0; }
UInt64 CPDataViewerDataProvider::IdAtRow(UInt32 row) { return row; }
UInt32 CPDataViewerDataProvider::RowOfId(UInt64 id) { return UInt32(id); }
void CPDataViewerDataProvider::PrepareRow(UInt32) {}
void CPDataViewerDataProvider::GetCellText(UInt32, SInt16, StringPtr out) { out[0] = 0; }
void CPDataViewerDataProvider::PrepareCellStyle(CPGraphicEnv&, UInt32) {}
bool CPDataViewerDataProvider::RowClicked(UInt32, Point, bool, UInt32) { return false; }
bool CPDataViewerDataProvider::CellClicked(UInt32, SInt16, Point, SInt16, UInt32) { return false; }
bool CPDataViewerDataProvider::RowContextClicked(UInt32, Point) { return false; }
bool CPDataViewerDataProvider::CellContextClicked(UInt32, SInt16, Point) { return false; }
bool CPDataViewerDataProvider::CanNew() { return false; }
UInt32 CPDataViewerDataProvider::NewRow() { return 0; }
bool CPDataViewerDataProvider::CanEdit() { return false; }
bool CPDataViewerDataProvider::EditRow(UInt32) { return true; }
bool CPDataViewerDataProvider::CanDelete() { return false; }
bool CPDataViewerDataProvider::DeleteRow(UInt32) { return true; }
bool CPDataViewerDataProvider::CanDuplicate() { return false; }
bool CPDataViewerDataProvider::DuplicateRow(UInt32) { return true; }
bool CPDataViewerDataProvider::CanRename() { return false; }
bool CPDataViewerDataProvider::RenameRow(UInt32, ConstStr255Param) { return true; }
bool CPDataViewerDataProvider::CanSort() { return false; }
void CPDataViewerDataProvider::SortRows() {}
bool CPDataViewerDataProvider::CanMove(UInt32, UInt32) { return false; }
void CPDataViewerDataProvider::MoveRow(UInt32, UInt32) {}
bool CPDataViewerDataProvider::CanCopy() { return false; }
void CPDataViewerDataProvider::CopyRows(const std::vector<UInt32>&) {}
bool CPDataViewerDataProvider::CanPaste() { return false; }
void CPDataViewerDataProvider::Paste() {}
bool CPDataViewerDataProvider::CanImport() { return false; }
bool CPDataViewerDataProvider::CanExport() { return false; }
void CPDataViewerDataProvider::ExportRows(const std::vector<UInt32>&) {}
void CPDataViewerDataProvider::ImportStream(CPStream&, OSType) {}
void CPDataViewerDataProvider::WriteRows(const std::vector<UInt32>&, OSType, CPStream&, bool) {}

void CPDataViewerDataProvider::Import()
{
    const OSType types[1] = {'TEXT'};
    CPFileSpec file;
    if (CPChooseOpenFile(PString(), nullptr, types, 1, 0, file))
        ImportFile(file);
}

void CPDataViewerDataProvider::ImportFile(const CPFileSpec& file)
{
    CPReadFromFile(file, [&](CPFileStream& stream) { ImportStream(stream, stream.GetFileType()); });
}
