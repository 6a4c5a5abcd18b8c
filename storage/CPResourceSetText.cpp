// The delimited-text import and export of CPResourceSet.
#include <algorithm>
#include <vector>

#include "core/CPAlerts.h"
#include "core/streams/CPFormattedStream.h"
#include "storage/CPDataStructure.h"
#include "storage/CPImExStructure.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStorage.h"

namespace {

constexpr SInt16 kPromptsList = 270;
constexpr SInt16 kExportingItem = 1;   // "Exportation en cours des ^1..."
constexpr SInt16 kImportingItem = 2;   // "Importation en cours de ^1..."
constexpr SInt16 kReplaceItem = 4;     // "Des données identiques existent déjà, les remplacer ?"
constexpr SInt16 kErrorsList = 258;
constexpr SInt16 kCannotImportItem = 7;   // "Impossible d'importer ^1 dans ^2 !"
constexpr SInt16 kNameRequiredItem = 8;   // "Vous devez obligatoirement importer la rubrique ^1 !"

PString ProgressText(CPResourceSet& set, SInt16 item)
{
    Str255 plural;
    set.GetPluralName(plural);
    PString text = CPGetIndString(kPromptsList, item);
    CPReplacePlaceholders(text, plural);
    return text;
}

// The descriptor's field that a layout column carries; 0 for none.
SInt16 ColumnField(const CPDataStructure& descriptor, const CPImExStructure& layout, SInt16 column,
                   StringPtr fieldName)
{
    fieldName[0] = 0;
    bool used = false;
    layout.GetColumnName(column, fieldName, used);
    SInt16 n = 0;
    if (!used || fieldName[0] == 0 || !descriptor.FindFieldByName(fieldName, n))
        return 0;
    return n;
}

// Reads the cells of the line from the current position up to its end; the stream is
// left at the start of the next line.
void SkipLine(CPFormattedStream& source)
{
    Str255 cell;
    bool endOfLine = false;
    while (!source.ReadField(cell, endOfLine) && !endOfLine) {
    }
}

} // namespace

bool CPResourceSet::ImportByPosition() { return false; }

void CPResourceSet::ImportRecordFields(ResID id, CPFormattedStream& source, const CPDataStructure& descriptor,
                                       const CPImExStructure& layout, SInt16 columnCount, SInt16 nameColumn)
{
    for (SInt16 column = 1; column <= columnCount; ++column) {
        Str255 cell;
        bool endOfLine = false;
        const bool endOfStream = source.ReadField(cell, endOfLine);
        if (column != nameColumn) {
            Str255 fieldName;
            const SInt16 n = ColumnField(descriptor, layout, column, fieldName);
            if (n != 0) {
                try {
                    ResID record = id;
                    descriptor.TextToField(&record, n, cell);
                } catch (...) {
                    PString message = CPGetIndString(kErrorsList, kCannotImportItem);
                    CPReplacePlaceholders(message, cell, fieldName);
                    CPAlert(message);
                }
            }
        }
        if (endOfLine || endOfStream)
            return;
    }
}

void CPResourceSet::Import(CPFormattedStream& source, const CPDataStructure& descriptor,
                           const CPImExStructure& layout, bool updateExisting, bool askFirst)
{
    const UInt16 lines = source.CountLines(false);
    source.SetPosition(0, kCPFromStart);
    bool endOfStream = false;
    const SInt16 columns = SInt16(source.CountFieldsInLine(true, endOfStream));
    const SInt16 columnCount = layout.GetColumnCount();
    const bool header = layout.HasColumnNames();
    const bool byPosition = ImportByPosition();

    SInt16 nameColumn = 0;
    if (!byPosition) {
        Str255 nameField;
        descriptor.FieldName(1, nameField);
        bool used = false;
        if (!layout.FindColumn(nameField, nameColumn, used) || !used || nameColumn < 1 || nameColumn > columns) {
            PString message = CPGetIndString(kErrorsList, kNameRequiredItem);
            CPReplacePlaceholders(message, nameField);
            CPAlert(message);
            return;
        }
    }

    // The records imported reach the storage's file in one write.
    CPResourceStorageBatch batch(GetStorage());
    CPDialDialog progress(ProgressText(*this, kImportingItem), 0, 0);
    bool asked = false;
    bool replace = updateExisting;
    SInt16 dataLine = 0;
    // Lines are read to the end of the text, whatever ends them (CR, LF or CR LF).
    for (UInt32 line = 1; source.GetPosition() < source.GetLength(); ++line) {
        const UInt32 lineStart = source.GetPosition();
        SkipLine(source);
        const UInt32 nextLine = source.GetPosition();
        if (nextLine <= lineStart)
            break;
        if (line == 1 && header)
            continue;
        ++dataLine;
        progress.SetProgress(int(std::min<UInt32>(line * 100 / std::max<UInt16>(lines, 1), 100)));
        source.SetPosition(SInt32(lineStart), kCPFromStart);

        if (byPosition) {
            if (dataLine <= Count())
                ImportRecordFields(IdAt(dataLine, true), source, descriptor, layout, columnCount, 0);
            source.SetPosition(SInt32(nextLine), kCPFromStart);
            continue;
        }

        // The name cell of the line.
        Str255 name;
        name[0] = 0;
        bool endOfLine = false;
        for (SInt16 column = 1; column <= nameColumn; ++column) {
            endOfStream = source.ReadField(name, endOfLine);
            if ((endOfLine || endOfStream) && column < nameColumn) {
                name[0] = 0;
                break;
            }
        }
        source.SetPosition(SInt32(lineStart), kCPFromStart);
        if (name[0] != 0) {
            if (!ExistsNamed(name)) {
                if (CanAdd()) {
                    const ResID id = UniqueID();
                    const SInt32 size = GetRecordSize();
                    std::vector<unsigned char> zeros(size_t(std::max<SInt32>(size, 1)), 0);
                    Add(id, name, zeros.data(), size, nullptr);
                    ImportRecordFields(id, source, descriptor, layout, columnCount, nameColumn);
                }
            } else if (updateExisting) {
                if (askFirst && !asked) {
                    asked = true;
                    replace = CPAskYesNoFromList(kPromptsList, kReplaceItem);
                }
                if (replace)
                    ImportRecordFields(IdByName(name), source, descriptor, layout, columnCount, nameColumn);
            }
        }
        source.SetPosition(SInt32(nextLine), kCPFromStart);
    }
    batch.End();
}

void CPResourceSet::Export(CPFormattedStream& output, const std::vector<ResID>& ids,
                           const CPDataStructure& descriptor, const CPImExStructure& layout)
{
    const SInt16 columns = layout.GetColumnCount();
    if (layout.HasColumnNames()) {
        for (SInt16 column = 1; column <= columns; ++column) {
            Str255 fieldName, title;
            title[0] = 0;
            const SInt16 n = ColumnField(descriptor, layout, column, fieldName);
            if (n != 0)
                descriptor.FieldName(n, title);
            output.WriteField(title, column == columns);
        }
    }
    CPDialDialog progress(ProgressText(*this, kExportingItem), 0, 1);
    const size_t count = ids.size();
    for (size_t i = 0; i < count; ++i) {
        progress.SetProgress(int((i + 1) * 100 / count));
        for (SInt16 column = 1; column <= columns; ++column) {
            Str255 fieldName, text;
            text[0] = 0;
            const SInt16 n = ColumnField(descriptor, layout, column, fieldName);
            if (n != 0) {
                ResID record = ids[i];
                descriptor.FieldToText(&record, n, text);
            }
            output.WriteField(text, column == columns);
        }
    }
}

void CPResourceSet::ExportAll(CPFormattedStream& output, const CPDataStructure& descriptor,
                              const CPImExStructure& layout)
{
    std::vector<ResID> ids;
    const SInt16 count = Count();
    for (SInt16 p = 1; p <= count; ++p)
        ids.push_back(IdAt(p, true));
    Export(output, ids, descriptor, layout);
}
