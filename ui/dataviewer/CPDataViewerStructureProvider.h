// CPDataViewerStructureProvider: a provider whose columns are the fields of a record
// descriptor (column id = field id), with copy and paste through the pasteboard and
// import and export of tab-separated text, directly or through the column choosers.
#pragma once

#include <functional>

#include "core/streams/CPFormattedStream.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"

class CPDataStructure;
class CPImExStructure;

// The check of a delimited text before anything is imported: every line (the last one
// included, an empty last line aside) must have as many fields as the first.
enum class CPTextColumnsCheck { kOK, kNotConstant, kNoData };
// lineCount and firstFields describe the text when it is OK; the stream is left at its
// start.
CPTextColumnsCheck CPCheckTextColumns(CPFormattedStream& stream, UInt16& lineCount, UInt16& firstFields);
// Shows the alert of a failed check (list 258, items 16 and 17); false when there was one.
bool CPAlertTextColumnsCheck(CPTextColumnsCheck check);
// A tab-separated text checked (the alerts above), then mapped onto the descriptor's
// fields in the import dialog (961); on OK import reads it from its start with the
// mapping. False when the check or the dialog stopped it.
bool CPImportTextWithMapping(CPStream& stream, const CPDataStructure& structure,
                             const std::function<void(CPFormattedStream& reader, const CPImExStructure& layout)>& import);

class CPDataViewerStructureProvider : public CPDataViewerDataProvider {
public:
    explicit CPDataViewerStructureProvider(CPDataStructure* structure, UInt8 flag = 0);

    UInt16 ColumnCount() override;
    SInt16 ColumnIdAt(UInt16 index) override;
    bool GetColumnField(SInt16 column, SInt16& field) override;
    void GetColumnName(SInt16 column, StringPtr out) override;
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    void CopyRows(const std::vector<UInt32>& rows) override;
    void Paste() override;
    void Import() override;
    void ExportRows(const std::vector<UInt32>& rows) override;
    void ImportStream(CPStream& stream, OSType type) override;
    void WriteRows(const std::vector<UInt32>& rows, OSType type, CPStream& output, bool columnNames) override;

    virtual void ImportStreamWithDialog(CPStream& stream, OSType type);
    virtual void WriteRowsWithDialog(const std::vector<UInt32>& rows, OSType type, CPStream& output);
    virtual void ReadRecords(CPStream& stream, OSType type, const CPImExStructure& layout);
    virtual void WriteRecords(const std::vector<UInt32>& rows, OSType type, const CPImExStructure& layout,
                              CPStream& output);

    CPDataStructure* GetStructure() const { return mStructure; }
    UInt8 GetFlag() const { return mFlag; }

protected:
    // The column layout of a copy (Option key) or an export from the export chooser.
    bool ChooseColumns(bool forCopy, CPImExStructure*& layout);

private:
    void ImportChecked(CPStream& stream);
    CPDataStructure* mStructure;
    UInt8 mFlag;
};
