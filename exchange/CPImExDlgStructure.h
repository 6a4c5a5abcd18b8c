// CPImExDlgStructure: the column layout the user gives in the import dialog: for each
// column of the file, the descriptor field it goes into (by the field's name; empty
// when the column is not imported), and whether the file's first line holds titles.
#pragma once

#include <vector>

#include "core/text/PString.h"
#include "storage/CPImExStructure.h"

class CPImExDlgStructure : public CPImExStructure {
public:
    // One column per field of the descriptor, each carrying its field, no title line.
    explicit CPImExDlgStructure(const CPDataStructure* structure);

    bool HasColumnNames() const override { return mColumnNames; }
    SInt16 GetColumnCount() const override { return SInt16(mColumns.size()); }
    void GetColumnName(SInt16 column, StringPtr name, bool& used) const override;
    bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) const override;

    void SetColumnNames(bool flag) { mColumnNames = flag; }
    // Columns beyond the count are dropped; new ones carry nothing.
    void SetColumnCount(SInt16 count);
    // A column outside 1 to the count is ignored.
    void SetColumn(SInt16 column, ConstStr255Param fieldName, bool used);

private:
    struct Column {
        PString name;
        bool used = false;
    };
    std::vector<Column> mColumns;
    bool mColumnNames = false;
};
