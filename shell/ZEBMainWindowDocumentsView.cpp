#include "shell/ZEBMainWindowDocumentsView.h"

#include "shell/ZEBMainWindow.h"

ZEBMainWindowDocumentsView::ZEBMainWindowDocumentsView(ZEBMainWindow& owner, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPHierarchicView(window, container, id, left, top, width, height, autoresize), mOwner(owner)
{
}

void ZEBMainWindowDocumentsView::RemoveAll()
{
    CPHierarchicItem item;
    bool expanded = false;
    SInt32 ref = 0;
    while (CountChildren(0) > 0 && GetNthChild(0, 1, item, expanded, ref))
        if (!RemoveItem(ref))
            break;
}

SInt32 ZEBMainWindowDocumentsView::AddLine(SInt32 parentRef, SInt32 documentId, const PString& name, bool group)
{
    CPHierarchicItem item;
    CPHierarchicItem::Set(item, documentId, name, 0, true);
    SInt32 ref = 0;
    if (group)
        AddGroup(parentRef, item, ref);
    else
        AddItem(parentRef, item, ref);
    return ref;
}

SInt32 ZEBMainWindowDocumentsView::GetSelectedDocument()
{
    SInt64 id = 0;
    return GetSelectedID(id, nullptr) ? SInt32(id) : 0;
}

void ZEBMainWindowDocumentsView::SelectionChanged(SInt32 ref, bool doubleClick, UInt32)
{
    if (doubleClick || ref == 0)
        return;
    CPHierarchicItem item;
    if (GetItem(ref, item))
        mOwner.TreeSelectionChanged(SInt32(item.id));
}
