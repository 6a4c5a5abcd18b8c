// The export of the operations list: the rows it shows into a tab-separated or CSV text
// file, or the whole account through its own exports; the selection handed to a
// collector.
#include <algorithm>

#include "account/ZEBCompteSetsAdapter.h"
#include "core/CPAlerts.h"
#include "core/streams/CPCSVStream.h"
#include "core/text/CPCharacterSet.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStreamBytes.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImExDlgStructure.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "ui/lists/CPColumnChoosers.h"

namespace {

constexpr SInt16 kExportList = 353;
// The formats of the export dialog's pop-up.
constexpr SInt16 kFormatTab = 1;              // tab-separated, UTF-8
constexpr SInt16 kFormatCSV = 2;              // ";", UTF-8 with its byte-order mark
constexpr SInt16 kFormatCSVComma = 3;         // ",", UTF-8 with its byte-order mark
constexpr SInt16 kFormatCSVWindows = 4;       // ";", Windows-1252
constexpr SInt16 kFormatCSVCommaWindows = 5;  // ",", Windows-1252

bool IsCSV(SInt16 format) { return format >= kFormatCSV && format <= kFormatCSVCommaWindows; }

// The account's text (Mac Roman) in the format's encoding: UTF-8 (for CSV after the
// byte-order mark spreadsheets look for) or Windows-1252.
std::string Encoded(const std::string& macRoman, SInt16 format)
{
    if (format == kFormatCSVWindows || format == kFormatCSVCommaWindows) {
        std::string windows(macRoman);
        for (char& c : windows)
            c = char(CPMacToWinChar(UInt8(c)));
        return windows;
    }
    return (IsCSV(format) ? std::string("\xEF\xBB\xBF") : std::string()) + CPMacRomanToUTF8(macRoman);
}

const char* ExtensionOf(SInt16 format) { return IsCSV(format) ? ".csv" : ".txt"; }

// The name given the format's extension when it has none of its own.
CPFileSpec WithExtension(const CPFileSpec& file, SInt16 format)
{
    std::string path = StringWithFileSpec(file);
    const std::string ext = ExtensionOf(format);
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
    // "<account>.csv" or ".txt", beside the account.
    CPFileSpec accountFile, folder, file;
    mAccount.GetFileSpec(accountFile);
    Str255 name = {};
    if (!CPIsEmptyFileSpec(accountFile))
        CPGetFileName(accountFile, name, false);
    const PString proposed = name[0] ? PString(name, PString(ExtensionOf(format))) : PString();
    const bool hasFolder = !CPIsEmptyFileSpec(accountFile) && CPGetParentFolder(accountFile, folder);
    bool replacing = false;
    // The panel's filter says what is written: CSV or text.
    if (!CPChooseSaveFile(PString(kExportList, 25), proposed, hasFolder ? &folder : nullptr,
                          IsCSV(format) ? 'CSV ' : 'TEXT', file, replacing))
        return false;
    ExportToFile(layout, format, WithExtension(file, format));
    return true;
}

void ZEBCompteList::ExportToFile(const CPImExStructure& layout, SInt16 format, const CPFileSpec& file)
{
    if (format != kFormatTab && !IsCSV(format))
        return;
    // Lines end with CR LF, as the other programs' readers expect.
    CPHandleStream memory;
    if (IsCSV(format)) {
        const bool comma = format == kFormatCSVComma || format == kFormatCSVCommaWindows;
        CPCSVStream text(memory, comma ? ',' : ';', true);
        ExportRows(layout, text);
    } else {
        CPTabCrStream text(memory, false);
        ExportRows(layout, text);
    }
    CPWriteWholeFile(file, Encoded(CPHandleStreamBytes(memory), format));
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
    CPWriteWholeFile(file, CPHandleStreamBytes(memory));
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
