// ZEBMainWindowDocumentsView: the main window's document tree. Item ids are the
// window's document ids; a change of the selected line goes to the window.
//
// Under an open account come its pages that the page factory has, each line titled as
// its page-switch command in the "Compte" menu: the tracking pages, the notes, then the
// folder "Analyse" with the analysis pages, then the folder "Paramètres du compte" with
// the preferences. A page line's id is the account's document
// id times kPageLineFactor plus the page id. The tree has no contextual menu and no
// tool tips: it keeps the hierarchic view's empty ContextualClick and GetToolTip.
#pragma once

#include <map>
#include <vector>

#include "core/text/PString.h"

#include "ui/views/CPHierarchicView.h"

class CPResourceSet;
class ZEBMainWindow;

class ZEBMainWindowDocumentsView : public CPHierarchicView {
public:
    static constexpr SInt32 kPageLineFactor = 10000;
    // The folder of the analysis pages (its line holds no page).
    static constexpr SInt32 kAnalysisFolder = 2100;
    // The folder of the settings pages.
    static constexpr SInt32 kSettingsFolder = 2900;

    ZEBMainWindowDocumentsView(ZEBMainWindow& owner, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);

    // Empties the tree.
    void RemoveAll();
    // A line under parentRef (0 the root); its reference.
    SInt32 AddLine(SInt32 parentRef, SInt32 documentId, const PString& name, bool group);
    // The selected document id, 0 none.
    SInt32 GetSelectedDocument();

    static SInt32 PageLineId(SInt32 documentId, SInt32 pageId) { return documentId * kPageLineFactor + pageId; }
    // The document and page of a page line's id (a folder's page is its folder id);
    // false for a document's line.
    static bool IsPageLine(SInt32 id, SInt32& documentId, SInt32& pageId);
    // Whether an open account gets page lines (the factory has one of its pages).
    static bool HasAccountPages();
    // The page lines under an account's line.
    void AddAccountPages(SInt32 accountRef, SInt32 documentId);
    // The group's pages the factory has, besides its accounts list (the group's own
    // line), each titled as in the "Groupe" menu; in that menu's order.
    void AddGroupPages(SInt32 groupRef, SInt32 documentId);
    // The filter nodes of a document under parentRef: without sheets one line "Filtres"
    // (page base), else a folder (base - 1) holding "Feuille de base" (base) and one line
    // per sheet at base + its position, up to the 98th (the pages stop at base + 98).
    void AddFilterNodes(SInt32 parentRef, SInt32 documentId, SInt32 base, CPResourceSet* sheets,
                        const PString& title);
    // The names of the sheets the filter nodes show (ids 1 to 98 of the pages).
    static std::vector<PString> FilterNodeNames(CPResourceSet* sheets);
    static constexpr SInt16 kMaxSheetNodes = 98;
    // The names the tree's filter nodes of a document were made with.
    const std::vector<PString>* GetFilterNodeNames(SInt32 documentId) const;
    // The ids of the group lines shown open.
    std::vector<SInt32> GetExpandedIds();

    void SelectionChanged(SInt32 ref, bool doubleClick, UInt32 modifiers) override;

private:
    ZEBMainWindow& mOwner;
    std::map<SInt32, std::vector<PString>> mFilterNodes;
};
