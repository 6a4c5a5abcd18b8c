// The line lists of a form: the general list item, its own column set; the one-column
// list; and the one-column list of text lines it keeps itself, in a broadcast array the
// list pane follows line by line. Every change of selection reaches the form (code 4)
// once it is initialized; the lists take no part in change tracking or validation.
#pragma once

#include "core/collections/CPBroadcastArray_T.h"
#include "core/text/PString.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListWithHeaderView.h"

// Rows are the list pane's (from 0); the cell texts come from the concrete list.
class CPFormViewList : public CPListHeader, public CPListWithHeaderView, public CPFormViewItem {
public:
    CPFormViewList(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                   SInt16 height, UInt32 autoresize);

    using CPListWithHeaderView::CountLines;
    using CPListWithHeaderView::SelectAllLines;
    virtual void DeselectAllLines() { CPListWithHeaderView::SelectAllLines(false); }
    virtual void SelectAllLines() { CPListWithHeaderView::SelectAllLines(true); }
    virtual bool GetFirstSelectedLine(SInt32& line) { return GetFirstSelected(line); }
    // The next selected line after the given one.
    virtual bool GetNextSelectedLine(SInt32& line);
    virtual CPFormViewList* GetFormViewList() { return this; }
    // The pane's own reaction, then DataChanged code 4 once the form is initialized.
    void SelectionChanged() override;
    CPListHeader* GetHeader() override { return this; }
    CPListView* GetListView() override { return this; }

protected:
    CPFormViewList(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, const CPFormViewPlace& place,
                   UInt32 autoresize);
};

// One column (id 1) as wide as the list, with alternating row backgrounds.
class CPFormViewSimpleList : public CPFormViewList {
public:
    CPFormViewSimpleList(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param columnTitle, UInt32 id,
                         SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
};

struct CPFormViewSimpleTextListItem {
    unsigned char text[256];   // length-prefixed, 255 characters at most
};
static_assert(sizeof(CPFormViewSimpleTextListItem) == 256);

// Lines of text. Positions count from 0; outside the lines SetLine and GetLine throw
// the array's bad-index exception (code 7), drawing gives an empty text.
class CPFormViewSimpleTextList : public CPFormViewSimpleList {
public:
    CPFormViewSimpleTextList(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param columnTitle,
                             UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    ~CPFormViewSimpleTextList() override;

    virtual void RemoveAllLines();
    // Sorted: after the lines that compare equal. The 1-based index of the new line.
    virtual SInt32 AddLine(ConstStr255Param text, bool sorted);
    // Past the end appends; below 0 throws 7.
    virtual SInt32 InsertLine(ConstStr255Param text, SInt32 position);
    virtual void SetLine(SInt32 position, ConstStr255Param text);
    virtual StringPtr GetLine(SInt32 position, StringPtr text);
    // Over lines kept sorted: the equal line, or (not exact) the first after the text.
    virtual bool FindLine(ConstStr255Param text, SInt32& position, bool exact);
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void Clear() override { RemoveAllLines(); }

    CPBroadcastArray_T<CPFormViewSimpleTextListItem>& GetLines() { return mLines; }

private:
    CPBroadcastArray_T<CPFormViewSimpleTextListItem> mLines{5};
};
