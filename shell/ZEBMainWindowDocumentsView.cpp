#include "shell/ZEBMainWindowDocumentsView.h"

#include "shell/ZEBMainWindowPrefsDisplay.h"

#include <string>

#include "account/ZEBCompte.h"
#include "builtin/CPMenuTable.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPResourceSet.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"

namespace {

// The page-switch commands in the tree's order: tracking pages, then the notes, then
// the analysis pages.
constexpr CPCommand kTrackingCommands[] = {1100, 1101, 1102, 1103, 1121, 1108};
constexpr CPCommand kAnalysisCommands[] = {1104, 1116, 1117, 1118, 1119, 1120, 1105, 1106, 1107};

constexpr SInt32 kFilterPage = 2201;
constexpr SInt32 kGroupFilterPage = 1301;

bool HasPageOf(CPCommand command) { return ZEBPageFactory::Has(kZEBAccountKind, ZEBAccountPageOfCommand(command)); }

// The command's title in the menu ("Compte" unless said), without a closing ellipsis.
PString PageTitle(CPCommand command, SInt16 menuID = kZEBAccountMenuID)
{
    if (const CPBuiltinMenu* menu = CPBuiltinMenuDescription(menuID))
        for (std::size_t i = 0; i < menu->count; ++i)
            if (menu->items[i].command == SInt32(command)) {
                std::string title = menu->items[i].title;
                const std::string ellipsis = "\u2026";
                if (title.size() > ellipsis.size() && title.compare(title.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
                    title.resize(title.size() - ellipsis.size());
                return PString::FromUTF8(title);
            }
    return PString();
}

// A folder of settings pages ("Paramètres du compte" 2900, "Paramètres du groupe" 1900):
// the preferences page first, then the list-editor pages of its kind the factory has;
// none when it has none of them.
void AddSettingsFolder(ZEBMainWindowDocumentsView& tree, SInt32 parentRef, SInt32 documentId, OSType kind,
                       SInt32 folderId, const char* title, SInt32 preferencesPage, const PString& preferencesTitle)
{
    SInt32 folder = 0;
    auto add = [&](SInt32 page, const PString& name) {
        if (folder == 0) {
            CPHierarchicItem item;
            CPHierarchicItem::Set(item, ZEBMainWindowDocumentsView::PageLineId(documentId, folderId),
                                  PString::FromUTF8(title), 0, false);
            tree.AddGroup(parentRef, item, folder);
        }
        tree.AddLine(folder, ZEBMainWindowDocumentsView::PageLineId(documentId, page), name, false);
    };
    if (ZEBPageFactory::Has(kind, preferencesPage))
        add(preferencesPage, preferencesTitle);
    for (const ZEBListEditorMember& member : ZEBListEditorMembers()) {
        const bool accountPage = member.pageId >= 2000;
        if (accountPage == (kind == kZEBAccountKind) && ZEBPageFactory::Has(kind, member.pageId))
            add(member.pageId, PString::FromUTF8(member.treeTitle));
    }
}

} // namespace

ZEBMainWindowDocumentsView::ZEBMainWindowDocumentsView(ZEBMainWindow& owner, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPHierarchicView(window, container, id, left, top, width, height, autoresize), mOwner(owner)
{
}

void ZEBMainWindowDocumentsView::RemoveAll()
{
    mFilterNodes.clear();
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

bool ZEBMainWindowDocumentsView::IsPageLine(SInt32 id, SInt32& documentId, SInt32& pageId)
{
    if (id < kPageLineFactor)
        return false;
    documentId = id / kPageLineFactor;
    pageId = id % kPageLineFactor;
    return true;
}

bool ZEBMainWindowDocumentsView::HasAccountPages()
{
    for (CPCommand command : kTrackingCommands)
        if (HasPageOf(command))
            return true;
    for (CPCommand command : kAnalysisCommands)
        if (HasPageOf(command))
            return true;
    for (const ZEBListEditorMember& member : ZEBListEditorMembers())
        if (member.pageId >= 2000 && ZEBPageFactory::Has(kZEBAccountKind, member.pageId))
            return true;
    return ZEBPageFactory::Has(kZEBAccountKind, kZEBAccountPrefsPage);
}

void ZEBMainWindowDocumentsView::AddAccountPages(SInt32 accountRef, SInt32 documentId)
{
    for (CPCommand command : kTrackingCommands)
        if (HasPageOf(command))
            AddLine(accountRef, PageLineId(documentId, ZEBAccountPageOfCommand(command)), PageTitle(command), false);
    SInt32 folder = 0;
    for (CPCommand command : kAnalysisCommands) {
        if (!HasPageOf(command))
            continue;
        if (folder == 0) {
            CPHierarchicItem item;
            CPHierarchicItem::Set(item, PageLineId(documentId, kAnalysisFolder), PString(kZEBShellStrings, 21), 0,
                                  false);
            AddGroup(accountRef, item, folder);
        }
        const SInt32 page = ZEBAccountPageOfCommand(command);
        ZEBCompte* account = page == kFilterPage ? mOwner.GetAccountOf(documentId) : nullptr;
        if (account)
            AddFilterNodes(folder, documentId, page, account->GetFiltersSets(), PageTitle(command));
        else
            AddLine(folder, PageLineId(documentId, page), PageTitle(command), false);
    }
    // The settings: "Paramètres du compte", the preferences first.
    AddSettingsFolder(*this, accountRef, documentId, kZEBAccountKind, kSettingsFolder, "Paramètres du compte",
                      kZEBAccountPrefsPage, ZEBPreferencePagesTitle());
}

void ZEBMainWindowDocumentsView::AddGroupPages(SInt32 groupRef, SInt32 documentId)
{
    const CPBuiltinMenu* menu = CPBuiltinMenuDescription(1000);
    if (!menu)
        return;
    for (std::size_t i = 0; i < menu->count; ++i) {
        const CPCommand command = menu->items[i].command;
        const SInt32 page = ZEBMainWindow::GroupPageOfCommand(command);
        if (page == 0 || page == kZEBGroupAccountsPage || !ZEBPageFactory::Has(kZEBGroupKind, page))
            continue;
        ZEBUserPreferences* group = page == kGroupFilterPage ? mOwner.GetUserPreferences() : nullptr;
        if (group)
            AddFilterNodes(groupRef, documentId, page, group->GetFiltersSets(), PageTitle(command, 1000));
        else
            AddLine(groupRef, PageLineId(documentId, page), PageTitle(command, 1000), false);
    }
    // "Détail" (1500) has no page-switch command: "Détail global…" keeps its window.
    if (ZEBPageFactory::Has(kZEBGroupKind, 1500))
        AddLine(groupRef, PageLineId(documentId, 1500), PString(408, 12), false);
    AddSettingsFolder(*this, groupRef, documentId, kZEBGroupKind, 1900, "Paramètres du groupe", kZEBGroupPrefsPage,
                      ZEBPreferencePagesTitle());
}

std::vector<PString> ZEBMainWindowDocumentsView::FilterNodeNames(CPResourceSet* sheets)
{
    std::vector<PString> names;
    if (!sheets)
        return names;
    for (SInt16 p = 1; p <= sheets->Count() && names.size() < size_t(kMaxSheetNodes); ++p) {
        Str255 name = {};
        sheets->GetName(sheets->IdAt(p), name);
        names.emplace_back(name);
    }
    return names;
}

void ZEBMainWindowDocumentsView::AddFilterNodes(SInt32 parentRef, SInt32 documentId, SInt32 base,
                                                CPResourceSet* sheets, const PString& title)
{
    const std::vector<PString> names = FilterNodeNames(sheets);
    mFilterNodes[documentId] = names;
    if (names.empty()) {
        AddLine(parentRef, PageLineId(documentId, base), title, false);
        return;
    }
    CPHierarchicItem item;
    // Selectable: it stands for the sheets beyond the nodes.
    CPHierarchicItem::Set(item, PageLineId(documentId, base - 1), title, 0, true);
    SInt32 folder = 0;
    AddGroup(parentRef, item, folder);
    AddLine(folder, PageLineId(documentId, base), PString(359, 50), false);   // "Feuille de base"
    for (size_t n = 0; n < names.size(); ++n)
        AddLine(folder, PageLineId(documentId, base + SInt32(n) + 1), names[n], false);
}

const std::vector<PString>* ZEBMainWindowDocumentsView::GetFilterNodeNames(SInt32 documentId) const
{
    const auto found = mFilterNodes.find(documentId);
    return found != mFilterNodes.end() ? &found->second : nullptr;
}

std::vector<SInt32> ZEBMainWindowDocumentsView::GetExpandedIds()
{
    std::vector<SInt32> ids;
    for (SInt32 line = 1; line <= CountItems(); ++line) {
        CPHierarchicItem item;
        SInt32 level = 0, ref = 0;
        bool expanded = false;
        if (GetNthItem(line, item, level, expanded, ref) && expanded)
            ids.push_back(SInt32(item.id));
    }
    return ids;
}
