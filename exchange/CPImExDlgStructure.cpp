#include "exchange/CPImExDlgStructure.h"

#include "storage/CPDataStructure.h"

CPImExDlgStructure::CPImExDlgStructure(const CPDataStructure* structure) : CPImExStructure(structure, false)
{
    const SInt16 count = structure ? structure->FieldCount() : 0;
    for (SInt16 i = 1; i <= count; ++i) {
        Str255 name = {};
        structure->FieldName(i, name);
        mColumns.push_back({PString(name), true});
    }
}

void CPImExDlgStructure::GetColumnName(SInt16 column, StringPtr name, bool& used) const
{
    name[0] = 0;
    used = false;
    if (column < 1 || column > GetColumnCount())
        return;
    const Column& c = mColumns[size_t(column - 1)];
    c.name.CopyTo(name);
    used = c.used && c.name.GetLength() > 0;
}

bool CPImExDlgStructure::FindColumn(ConstStr255Param name, SInt16& column, bool& used) const
{
    for (size_t i = 0; i < mColumns.size(); ++i) {
        if (CPEqualStrings(mColumns[i].name, name, true)) {
            column = SInt16(i + 1);
            used = mColumns[i].used;
            return true;
        }
    }
    return false;
}

void CPImExDlgStructure::SetColumnCount(SInt16 count) { mColumns.resize(count > 0 ? size_t(count) : 0); }

void CPImExDlgStructure::SetColumn(SInt16 column, ConstStr255Param fieldName, bool used)
{
    if (column < 1 || column > GetColumnCount())
        return;
    mColumns[size_t(column - 1)] = {PString(fieldName), used};
}
