// The export of the operations list: the rows it shows into a tab-separated or CSV text
// file, or the whole account through its own exports; the selection handed to a
// collector.
#include <algorithm>

#include "account/ZEBCompteSetsAdapter.h"
#include "core/CPAlerts.h"
#include "core/streams/CPCSVStream.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImExDlgStructure.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "ui/lists/CPColumnChoosers.h"

namespace {

constexpr SInt16 kExportList = 353;
constexpr SInt16 kFormatTab = 1;
constexpr SInt16 kFormatCSV = 2;

// The bytes written into a memory stream.
std::string BytesOf(CPHandleStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.SetPosition(0, kCPFromStart);
    UInt32 count = UInt32(bytes.size());
    if (count)
        stream.Read(bytes.data(), count);
    bytes.resize(count);
    return bytes;
}

// The name given the format's extension when it has none of its own.
CPFileSpec WithExtension(const CPFileSpec& file, SInt16 format)
{
    std::string path = StringWithFileSpec(file);
    const std::string ext = format == kFormatCSV ? ".csv" : ".txt";
    if (path.size() < ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0)
        path += ext;
    return CPFileSpecFromString(path);
}

} // namespace

bool ZEBCompteList::Export()
{
    const UInt32 modifiers = CPGetKeyModifiers();
    if ((modifiers & kCPOptionKey) && (modifiers & kCPShiftKey))
        return mAccount.ExportText();
    if (modifiers & kCPOptionKey) {
        mAccount.ExportXMD(CPAskYesNo(PString::FromUTF8("Créer un fichier compatible ZEB PC 2.0.7 ?")));
        return true;
    }
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    CPExportChoice choice;
    choice.title = PString(kExportList, 26);
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        Str255 name = {};
        descriptor.FieldName(n, name);
        choice.usedColumns.emplace_back(name);
    }
    choice.layoutFiles = false;
    SInt16 format = kFormatTab;
    choice.format = &format;
    CPImExDlgStructure layout(&descriptor);
    if (!CPRunExportChooser(descriptor, choice, layout))
        return false;
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(kExportList, 25), PString(), nullptr, 'TEXT', file, replacing))
        return false;
    ExportToFile(layout, format, WithExtension(file, format));
    return true;
}

void ZEBCompteList::ExportToFile(const CPImExStructure& layout, SInt16 format, const CPFileSpec& file)
{
    if (format != kFormatTab && format != kFormatCSV)
        return;
    CPHandleStream memory;
    if (format == kFormatCSV) {
        CPCSVStream text(memory, ';', true);
        ExportRows(layout, text);
    } else {
        CPTabCrStream text(memory, true);
        ExportRows(layout, text);
    }
    CPWriteWholeFile(file, BytesOf(memory));
}

void ZEBCompteList::ExportToFileDefault(const CPFileSpec& file, SInt16 format)
{
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    ExportToFile(CPImExStructure(&descriptor, true), format, file);
}

void ZEBCompteList::ExportRows(const CPImExStructure& layout, CPFormattedStream& output)
{
    if (layout.HasColumnNames())
        mAccount.WriteTitleLine(layout, output);
    CPDialDialog progress(PString(kExportList, 26), 0, 0);
    const UInt32 rows = std::max<UInt32>(CountRows(), 1);
    UInt32 written = 0;
    Operation op;
    UInt32 id = 0, row = 0;
    for (bool more = GetFirstRowOperation(op, id, row); more; more = GetNextRowOperation(op, id, row)) {
        const bool withSousOps = mAccount.WriteOperationLine(op, layout, output);
        progress.SetProgress(int(std::min<UInt32>(++written * 100 / rows, 100)));
        if (!withSousOps)
            continue;
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool sub = mAccount.FirstSousOperationOf(op, sop, sousId); sub;
             sub = mAccount.NextSousOperationOf(op, sop, sousId)) {
            mAccount.WriteSousOperationLine(sop, layout, output);
            progress.SetProgress(int(std::min<UInt32>(++written * 100 / rows, 100)));
        }
    }
    progress.SetProgress(100);
}

void ZEBCompteList::ExportRowsDefault(CPFormattedStream& output)
{
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    ExportRows(CPImExStructure(&descriptor, true), output);
}

void ZEBCompteList::WriteTextFile(const CPFileSpec& file)
{
    CPHandleStream memory;
    CPTabCrStream text(memory, true);
    WriteTextContent(text);
    CPWriteWholeFile(file, BytesOf(memory));
}

void ZEBCompteList::WriteTextContent(CPFormattedStream&) {}

void ZEBCompteList::CollectSelection(const SelectionCollector& collector, bool operationsOnly)
{
    if (!mView)
        return;
    std::vector<long> lines;
    mView->GetSelectedLines(lines);
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= CountRows())
            continue;
        const ListDataItem row = GetRow(UInt32(line) + 1);
        if (row.type == kListDataOperation)
            collector(1, row.data.op.op, 0);
        else if (row.type == kListDataSousOperation && !operationsOnly)
            collector(2, row.data.sousOp.op, row.data.sousOp.sousOp);
    }
}
