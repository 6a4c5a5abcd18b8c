// CPImExStructure: the column layout of a delimited-text import or export: how many
// columns, whether the first line holds the column names, and for each column the
// record field it carries (by the field's display name).
//
// Built from a record descriptor, column i carries field i. The column dialogs give
// their own layouts by deriving from this class; the readers and writers of delimited
// text only use the four query operations.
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
