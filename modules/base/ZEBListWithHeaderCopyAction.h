// The copy and export of the rows of any list with columns, as they are shown: the
// visible cells of each line in display order, separated by TAB, each line ended by CR
// alone, in Mac Roman. Neither can be undone; submitting one still replaces the last
// undoable action of its handler.
#pragma once

#include "core/CPAction.h"
#include "core/files/CPFileSpec.h"

class CPListWithHeaderView;

// The selected lines on the pasteboard as plain text (empty with no selection).
class ZEBListWithHeaderCopyAction : public CPAction {
public:
    explicit ZEBListWithHeaderCopyAction(CPListWithHeaderView* list) : mList(list) {}
    ~ZEBListWithHeaderCopyAction() override;
    bool Do() override;

private:
    CPListWithHeaderView* mList;
};

// The selected lines (every line when none is selected) into a text file the user
// names ('TEXT', creator 'ttxt'); the file's name is proposed.
class ZEBListWithHeaderExportAction : public CPAction {
public:
    ZEBListWithHeaderExportAction(CPListWithHeaderView* list, const CPFileSpec& file) : mList(list), mFile(file) {}
    ~ZEBListWithHeaderExportAction() override;
    bool Do() override;

private:
    CPListWithHeaderView* mList;
    CPFileSpec mFile;
};

// The lines' text as the two actions write it (Mac Roman bytes).
std::string ZEBListWithHeaderSelectedText(CPListWithHeaderView& list);
