#include "ui/dataviewer/CPDataViewerStructureProvider.h"

#include <algorithm>
#include <memory>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "storage/CPDataStructure.h"
#include "storage/CPImExStructure.h"
#include "ui/lists/CPColumnChoosers.h"

namespace {

constexpr SInt16 kErrorsList = 258;
constexpr SInt16 kNotConstantItem = 16;
constexpr SInt16 kNoColumnItem = 17;
constexpr SInt16 kExportList = 259;
constexpr SInt16 kFilesList = 270;

PString WithTitle(SInt16 list, SInt16 item, ConstStr255Param title)
{
    PString text = CPGetIndString(list, item);
    CPReplacePlaceholders(text, title);
    return text;
}

} // namespace

CPTextColumnsCheck CPCheckTextColumns(CPFormattedStream& stream, UInt16& lineCount, UInt16& firstFields)
{
    stream.SetPosition(0, kCPFromStart);
    lineCount = 0;
    firstFields = 0;
    CPTextColumnsCheck result = CPTextColumnsCheck::kOK;
    // Counted wide: the answer stops at 65,535, the test for no data must not wrap.
    UInt32 lines = 0;
    bool endOfStream = false;
    while (!endOfStream) {
        UInt16 fields = 0;
        bool empty = true, endOfLine = false;
        do {
            Str255 field;
            endOfStream = stream.ReadField(field, endOfLine);
            ++fields;
            empty = empty && field[0] == 0;
        } while (!endOfLine && !endOfStream);
        if (endOfStream && fields == 1 && empty)
            break;   // nothing after the last line end
        ++lines;
        lineCount = UInt16(std::min<UInt32>(lines, 0xFFFF));
        if (lines == 1)
            firstFields = fields;
        else if (fields != firstFields)
            result = CPTextColumnsCheck::kNotConstant;
        if (result != CPTextColumnsCheck::kOK)
            break;
    }
    stream.SetPosition(0, kCPFromStart);
    if (result == CPTextColumnsCheck::kOK && lines == 0)
        result = CPTextColumnsCheck::kNoData;
    return result;
}

bool CPAlertTextColumnsCheck(CPTextColumnsCheck check)
{
    if (check == CPTextColumnsCheck::kOK)
        return true;
    CPAlertFromList(kErrorsList, check == CPTextColumnsCheck::kNotConstant ? kNotConstantItem : kNoColumnItem);
    return false;
}

CPDataViewerStructureProvider::CPDataViewerStructureProvider(CPDataStructure* structure, UInt8 flag)
    : mStructure(structure), mFlag(flag)
{
}

UInt16 CPDataViewerStructureProvider::ColumnCount()
{
    return mStructure ? UInt16(mStructure->FieldCount()) : 0;
}

SInt16 CPDataViewerStructureProvider::ColumnIdAt(UInt16 index) { return SInt16(index); }

bool CPDataViewerStructureProvider::GetColumnField(SInt16 column, SInt16& field)
{
    field = column;
    return true;
}

void CPDataViewerStructureProvider::GetColumnName(SInt16 column, StringPtr out)
{
    out[0] = 0;
    if (mStructure)
        mStructure->FieldName(column, out);
}

bool CPDataViewerStructureProvider::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    info = CPDataViewerColumnInfo();
    if (!mStructure)
        return false;
    Str255 name;
    mStructure->FieldTitle(column, name);
    info.title = PString(name);
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    mStructure->FieldInfo(column, id, type, offset, size);
    switch (type) {
    case 'bool': case 'char': case 'code':
        info.alignment = 2;
        break;
    case 'date':
        info.alignment = 1, info.width = 70, info.minWidth = 45, info.maxWidth = 100;
        break;
    case 'link': case 'long': case 'rsid': case 'shrt':
        info.alignment = 1;
        break;
    case 'num ':
        info.alignment = 1, info.width = 80, info.minWidth = 20, info.maxWidth = 120;
        break;
    case 'pstr':
        info.width = 150, info.minWidth = 40, info.maxWidth = 10000;
        break;
    default:
        break;
    }
    return true;
}

bool CPDataViewerStructureProvider::ChooseColumns(bool forCopy, CPImExStructure*& layout)
{
    layout = nullptr;
    if (!mStructure)
        return false;
    CPExportChoice choice;
    choice.title = CPGetIndString(kExportList, forCopy ? 3 : 1);
    for (SInt16 n = 1; n <= mStructure->FieldCount(); ++n) {
        Str255 name;
        mStructure->FieldName(n, name);
        choice.usedColumns.emplace_back(name);
    }
    if (forCopy) {
        choice.setColumnNames = true;
        choice.columnNames = false;
        choice.okText = CPGetIndString(kExportList, 4);
    }
    auto chosen = std::make_unique<CPImExDlgStructure>(mStructure);
    if (!CPRunExportChooser(*mStructure, choice, *chosen))
        return false;
    layout = chosen.release();
    return true;
}

void CPDataViewerStructureProvider::CopyRows(const std::vector<UInt32>& rows)
{
    CPHandleStream stream;
    if (CPOptionKeyDown()) {
        CPImExStructure* chosen = nullptr;
        if (!ChooseColumns(true, chosen))
            return;
        std::unique_ptr<CPImExStructure> layout(chosen);
        WriteRecords(rows, 'TEXT', *layout, stream);
    } else {
        WriteRows(rows, 'TEXT', stream, false);
    }
    CPPutScrapText(stream);
}

void CPDataViewerStructureProvider::WriteRowsWithDialog(const std::vector<UInt32>& rows, OSType type,
                                                        CPStream& output)
{
    CPImExStructure* chosen = nullptr;
    if (!ChooseColumns(true, chosen))
        return;
    std::unique_ptr<CPImExStructure> layout(chosen);
    WriteRecords(rows, type, *layout, output);
}

void CPDataViewerStructureProvider::Paste()
{
    Handle h = nullptr;
    if (!CPGetScrap('TEXT', &h))
        return;
    CPHandleStream stream(h, true);
    ImportStream(stream, 'TEXT');
}

void CPDataViewerStructureProvider::Import()
{
    Str255 title;
    GetTitle(title);
    const PString prompt = WithTitle(kFilesList, 5, title);
    CPFileSpec file;
    if (CPChooseOpenFile(prompt, nullptr, nullptr, 0, 0, file))
        ImportFile(file);
}

void CPDataViewerStructureProvider::ExportRows(const std::vector<UInt32>& rows)
{
    CPImExStructure* chosen = nullptr;
    if (!ChooseColumns(false, chosen))
        return;
    std::unique_ptr<CPImExStructure> layout(chosen);
    Str255 title;
    GetTitle(title);
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(CPGetIndString(kFilesList, 17), title, nullptr, 'TEXT', file, replacing))
        return;
    CPCatchAndAlert([&] {
        CPWriteToNewFile(file, 'ttxt', 'TEXT', replacing,
                         [&](CPFileStream& stream) { WriteRecords(rows, 'TEXT', *layout, stream); });
    });
}

void CPDataViewerStructureProvider::WriteRows(const std::vector<UInt32>& rows, OSType type, CPStream& output,
                                              bool columnNames)
{
    const CPImExStructure layout(mStructure, columnNames);
    WriteRecords(rows, type, layout, output);
}

void CPDataViewerStructureProvider::ImportStream(CPStream& stream, OSType type)
{
    CPCatchAndAlert([&] {
        if (type != 'TEXT' || !mStructure)
            return;
        CPTabCrStream reader(stream);
        const CPImExStructure layout(mStructure, true);
        reader.SetPosition(0, kCPFromStart);
        bool endOfStream = false;
        const UInt16 c = reader.CountFieldsInLine(true, endOfStream);
        if (c != UInt16(layout.GetColumnCount()) || CPOptionKeyDown()) {
            ImportStreamWithDialog(stream, 'TEXT');
            return;
        }
        ImportChecked(stream);
    });
}

void CPDataViewerStructureProvider::ImportChecked(CPStream& stream)
{
    CPTabCrStream reader(stream);
    UInt16 lines = 0, fields = 0;
    if (!CPAlertTextColumnsCheck(CPCheckTextColumns(reader, lines, fields)))
        return;
    const CPImExStructure layout(mStructure, true);
    // A first line of field names is the header; otherwise one is written before the text.
    bool header = true;
    bool endOfLine = false, endOfStream = false;
    while (header && !endOfLine && !endOfStream) {
        Str255 field;
        endOfStream = reader.ReadField(field, endOfLine);
        SInt16 n = 0;
        header = mStructure->FindFieldByName(field, n);
    }
    reader.SetPosition(0, kCPFromStart);
    if (header) {
        ReadRecords(stream, 'TEXT', layout);
        return;
    }
    CPHandleStream withHeader;
    CPTabCrStream writer(withHeader);
    const SInt16 f = layout.GetColumnCount();
    for (SInt16 column = 1; column <= f; ++column) {
        Str255 name;
        bool used = false;
        name[0] = 0;
        layout.GetColumnName(column, name, used);
        SInt16 n = 0;
        if (mStructure->FindFieldByName(name, n))
            mStructure->FieldName(n, name);
        writer.WriteField(name, column == f);
    }
    stream.SetPosition(0, kCPFromStart);
    std::vector<unsigned char> buffer(4096);
    for (;;) {
        UInt32 count = UInt32(buffer.size());
        stream.Read(buffer.data(), count);
        if (count == 0)
            break;
        UInt32 written = count;
        withHeader.Write(buffer.data(), written);
    }
    withHeader.SetPosition(0, kCPFromStart);
    ReadRecords(withHeader, 'TEXT', layout);
}

void CPDataViewerStructureProvider::ImportStreamWithDialog(CPStream& stream, OSType type)
{
    if (type != 'TEXT' || !mStructure)
        return;
    CPImportTextWithMapping(stream, *mStructure, [&](CPFormattedStream&, const CPImExStructure& layout) {
        ReadRecords(stream, 'TEXT', layout);
    });
}

bool CPImportTextWithMapping(CPStream& stream, const CPDataStructure& structure,
                             const std::function<void(CPFormattedStream& reader, const CPImExStructure& layout)>& import)
{
    CPTabCrStream reader(stream);
    UInt16 lines = 0, fields = 0;
    if (!CPAlertTextColumnsCheck(CPCheckTextColumns(reader, lines, fields)))
        return false;
    CPImportDialog dialog(stream, structure);
    if (!dialog.Run())
        return false;
    stream.SetPosition(0, kCPFromStart);
    import(reader, dialog.GetLayout());
    return true;
}

void CPDataViewerStructureProvider::ReadRecords(CPStream&, OSType, const CPImExStructure&) {}

void CPDataViewerStructureProvider::WriteRecords(const std::vector<UInt32>&, OSType, const CPImExStructure&,
                                                 CPStream&)
{
}
