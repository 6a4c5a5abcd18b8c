#include "tests/ui/support/HierarchicProbe.h"

#include "core/CPException.h"

void HierarchicProbe::SelectionChanged(SInt32 ref, bool doubleClick, UInt32 modifiers)
{
    events.push_back("selection " + std::to_string(ref) + (doubleClick ? " double " : " single ") +
                     std::to_string(modifiers));
    if (throwOnSelection)
        throw CPException(kCPGenericError);
    if (onSelection)
        onSelection();
}

void HierarchicProbe::ContextualClick(SInt32 ref, Point where, UInt32 modifiers)
{
    events.push_back("contextual " + std::to_string(ref) + " " + std::to_string(where.v) + "," +
                     std::to_string(where.h) + " " + std::to_string(modifiers));
}

bool HierarchicProbe::GetToolTip(SInt32 ref, PString& text)
{
    events.push_back("tooltip " + std::to_string(ref));
    text = tip;
    return tip.GetLength() > 0;
}

bool HierarchicProbe::HandleKey(UInt16 c, UInt32 modifiers)
{
    events.push_back("key " + std::to_string(c) + " " + std::to_string(modifiers));
    return handleKeys;
}

CPHierarchicItem HierarchicItem(SInt64 id, const char* name, SInt32 icon, bool selectable)
{
    CPHierarchicItem item;
    CPHierarchicItem::Set(item, id, PString(name), icon, selectable);
    return item;
}

HierarchicFixtureRefs BuildAccountsTree(CPHierarchicView& view)
{
    HierarchicFixtureRefs r;
    view.AddGroup(0, HierarchicItem(100, "Comptes", 1, false), r.group);
    view.AddItem(r.group, HierarchicItem(1, "Compte courant", 2), r.first);
    view.AddItem(r.group, HierarchicItem(2, "Livret A", 2), r.second);
    view.AddSpace(r.group, 6, r.space);
    view.ExpandItem(r.group, true);
    return r;
}
