#include "storage/CPImExStructure.h"

#include "storage/CPDataStructure.h"
#include "core/text/PString.h"

CPImExStructure::CPImExStructure(bool columnNames) : mStructure(nullptr), mColumnCount(0), mColumnNames(columnNames) {}

CPImExStructure::CPImExStructure(const CPDataStructure* structure, bool columnNames)
    : mStructure(structure), mColumnCount(structure ? structure->FieldCount() : 0), mColumnNames(columnNames)
{
}

CPImExStructure::CPImExStructure(const CPDataStructure* structure, SInt16 columnCount, bool columnNames)
    : mStructure(structure), mColumnCount(columnCount), mColumnNames(columnNames)
{
}

CPImExStructure::~CPImExStructure() = default;

bool CPImExStructure::HasColumnNames() const { return mColumnNames; }

SInt16 CPImExStructure::GetColumnCount() const { return mColumnCount; }

void CPImExStructure::GetColumnName(SInt16 column, StringPtr name, bool& used) const
{
    if (mStructure)
        mStructure->FieldName(column, name);
    used = column <= GetColumnCount();
}

bool CPImExStructure::FindColumn(ConstStr255Param name, SInt16& column, bool& used) const
{
    bool found = false;
    if (mStructure) {
        PString wanted(name);
        SInt16 n = 0;
        found = mStructure->FindFieldByName(wanted, n);
        if (found)
            column = n;
    }
    used = column <= GetColumnCount();
    return found;
}
