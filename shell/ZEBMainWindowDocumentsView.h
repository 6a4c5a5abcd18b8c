// ZEBMainWindowDocumentsView: the main window's document tree. Item ids are the
// window's document ids; a change of the selected line goes to the window.
#pragma once

#include "ui/CPHierarchicView.h"

class ZEBMainWindow;

class ZEBMainWindowDocumentsView : public CPHierarchicView {
public:
    ZEBMainWindowDocumentsView(ZEBMainWindow& owner, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);

    // Empties the tree.
    void RemoveAll();
    // A line under parentRef (0 the root); its reference.
    SInt32 AddLine(SInt32 parentRef, SInt32 documentId, const PString& name, bool group);
    // The selected document id, 0 none.
    SInt32 GetSelectedDocument();

    void SelectionChanged(SInt32 ref, bool doubleClick, UInt32 modifiers) override;

private:
    ZEBMainWindow& mOwner;
};
