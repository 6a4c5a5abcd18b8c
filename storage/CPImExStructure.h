// CPImExStructure: which record field each column of a delimited text carries (by the
// field's display name), how many columns there are, and whether line one is a header.
//
// The default built from a descriptor maps column i to field i; column dialogs derive
// their own. Text readers and writers only use the four queries.
#pragma once

#include "core/CPTypes.h"

class CPDataStructure;

class CPImExStructure {
public:
    explicit CPImExStructure(bool columnNames);  // no descriptor, no column
    CPImExStructure(const CPDataStructure* structure, bool columnNames);  // one column per field
    CPImExStructure(const CPDataStructure* structure, SInt16 columnCount, bool columnNames);
    virtual ~CPImExStructure();

    virtual bool HasColumnNames() const;
    virtual SInt16 GetColumnCount() const;
    // The name of the field column carries (left untouched without a descriptor) and
    // whether the column is used.
    virtual void GetColumnName(SInt16 column, StringPtr name, bool& used) const;
    // True when a column carries the named field, with its index.
    virtual bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) const;

    const CPDataStructure* GetStructure() const { return mStructure; }

private:
    const CPDataStructure* mStructure;
    SInt16 mColumnCount;
    bool mColumnNames;
};
