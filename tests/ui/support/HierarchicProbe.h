// An outline pane that records its hooks in order ("selection 3 single 0", "contextual 2
// 12,40 4096", "tooltip 2", "key 30 0"), and the fixture tree of the outline tests: one
// group "Comptes" (not selectable, icon 1) holding two accounts (ids 1 and 2, icon 2) and
// a spacer of height 6, the group open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/views/CPHierarchicView.h"

class HierarchicProbe : public CPHierarchicView {
public:
    using CPHierarchicView::CPHierarchicView;

    std::vector<std::string> events;
    bool handleKeys = false;
    bool throwOnSelection = false;
    // Run after recording a selection change (a hook that closes the view).
    std::function<void()> onSelection;
    PString tip;

    void SelectionChanged(SInt32 ref, bool doubleClick, UInt32 modifiers) override;
    void ContextualClick(SInt32 ref, Point where, UInt32 modifiers) override;
    bool GetToolTip(SInt32 ref, PString& text) override;
    bool HandleKey(UInt16 c, UInt32 modifiers) override;
};

CPHierarchicItem HierarchicItem(SInt64 id, const char* name, SInt32 icon = 0, bool selectable = true);

struct HierarchicFixtureRefs {
    SInt32 group = 0, first = 0, second = 0, space = 0;
};
HierarchicFixtureRefs BuildAccountsTree(CPHierarchicView& view);
