// The column dialog answered as its user does for a text whose first line names its
// fields: column i takes the title of column i.
#pragma once

#include "exchange/CPImExDlgStructure.h"
#include "exchange/CPImportDialog.h"

inline void MapColumnsByTitles(CPImportDialog& dialog)
{
    CPImExDlgStructure& layout = dialog.GetLayout();
    layout.SetColumnCount(SInt16(dialog.GetFileFields().size()));
    for (size_t i = 0; i < dialog.GetFileFields().size(); ++i)
        layout.SetColumn(SInt16(i + 1), dialog.GetFileFields()[i], true);
}

// That mapping, the first line taken for titles, and OK.
inline bool AnswerColumnsByTitles(CPImportDialog& dialog)
{
    MapColumnsByTitles(dialog);
    dialog.GetLayout().SetColumnNames(true);
    return true;
}
