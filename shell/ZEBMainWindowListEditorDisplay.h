// ZEBMainWindowListEditorDisplay_T: the list-editor settings pages: a resource list pane
// placed in the main window, under "Paramètres du compte" (2900) or "Paramètres du
// groupe" (1900). Plain pages show the toolbar strip and the list, the record viewer's
// status strip in the window's bottom strip; split pages put the list over a lower pane
// that shows the operations of the one record selected, or a hint.
//
// The toolbar: add, delete, edit, sort, the page's extra button, then "Présentation
// d'origine" on the right (the colours page has that one alone). Menu 2 is the list's
// "Édition" (9201) and "Paramètres" (9200) is titled after the set shown.
//
// The group's categories, allocations and budget items (1903, 1904, 1905) are split
// pages over the group's lists: the list takes the upper third, the lower pane lists the
// operations of the record selected over the accounts of the group (the closed accounts
// of module 1 opened first), and the layout record is the group's. The budget items page
// has no sort button and its own "Édition" (9202) with the associated categories.
#pragma once

#include <memory>
#include <vector>

#include "core/CPLifeControler.h"
#include "shell/ZEBMainWindowPageTemplates.h"
#include "ui/dataviewer/CPDataViewerViews.h"

class CPButton;
class CPViewToolbarView;
class ZEBCompte;
class ZEBModuleDisplayPrefsSet;
class ZEBUserPreferences;
class ZEBWindowPosSet;

// What tells one member of the family from another.
struct ZEBListEditorMember {
    SInt32 pageId;
    const char* treeTitle;
    bool split;
    SInt16 displayRecord;          // 0: none (group pages)
    const char* addTip;            // none: no add, delete, edit or sort button
    const char* deleteTip;
    const char* editTip;
    const char* extraImage;        // none: no extra button
    const char* extraTip;
    CPCommand extraCommand;
    bool settingsMenu;             // "Paramètres"
    SInt16 detailKind;             // split pages: the record kind of the lower pane's detail
    bool sortButton = true;        // with the add button: the sort button follows edit
    SInt16 editionMenu = 9201;     // menu 2 while the page shows
};

// The members: account pages (2902-2912, 2401) and group pages (1902-1905, 1907, 1908).
const std::vector<ZEBListEditorMember>& ZEBListEditorMembers();
const ZEBListEditorMember* ZEBFindListEditorMember(SInt32 pageId);

// The hint of a split page's lower pane, and the budget items page's three lines.
extern const char* const kZEBListEditorHint;
extern const char* const kZEBPostesEditorHint;

// The part of the family that needs no pane type: views, toolbar, menus, states.
class ZEBListEditorPage {
public:
    ZEBListEditorPage(const ZEBListEditorMember& member, CPDataViewer& viewer, ZEBMainWindowDisplay& display);
    virtual ~ZEBListEditorPage();

    const ZEBListEditorMember& GetMember() const { return mMember; }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    const std::vector<CPButton*>& GetButtons() const { return mButtons; }
    CPDataViewerListView* GetPageListView() const { return mList.get(); }
    SInt16 GetShownRecord() const { return mShownRecord; }

protected:
    // The views in the page's container (or the split view), before the list view,
    // which the caller makes in GetListContainer() at (0, 34, -1, -1) with id ListId().
    void MakeViews(CPWindow* window, CPContainerView& holder, ZEBMainWindow& mainWindow);
    CPPaneContainer* GetListContainer() const;
    SInt32 ListId() const;
    void SetListView(std::unique_ptr<CPDataViewerListView> list, CPWindow* window, ZEBMainWindow& mainWindow);
    void FillPageToolbar(CPCommandHandler* target, CPBroadcaster* broadcaster);
    void InstallPageMenus(CPResourceSet* set);
    void RemovePageMenus();
    // The layout record goes to and comes from the document's set (the account's or the
    // group's).
    std::unique_ptr<ZEBDisplayState> SavePageState(ZEBModuleDisplayPrefsSet* prefs);
    void InitPageState(ZEBModuleDisplayPrefsSet* prefs);
    void RestorePageState(ZEBModuleDisplayPrefsSet* prefs, ZEBDisplayState& state);
    // After a selection change: the lower pane follows the one record selected.
    void FollowSelection(CPResourceSet* set);
    // The detail of the record shown over the account, or over the group's accounts.
    std::unique_ptr<ZEBMainWindowDisplay> MakeSubDisplay(SInt32 subId, CPContainerView& holder, ZEBCompte* account,
                                                         ZEBUserPreferences* group = nullptr);
    void DeleteViews();
    // "Aperçu avant impression…" of the page's records, titled with the page's name, at the
    // document's kept place; the previews go with the page.
    CPWindowOwner* OpenPreview(void* document, CPPrintable& printable, const CPPrintFormat& format,
                               ZEBWindowPosSet* positions);

private:
    void PlaceSplit(ZEBModuleDisplayPrefsSet* prefs);
    CPLifeControler mPreviews;
    const ZEBListEditorMember& mMember;
    CPDataViewer& mViewer;
    ZEBMainWindowDisplay& mDisplay;
    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::vector<CPButton*> mButtons;
    std::unique_ptr<CPDataViewerListView> mList;
    std::unique_ptr<CPDataViewerDisplayView> mCorner;
    std::unique_ptr<CPDataViewerBottomView> mBottom;
    SInt32 mSettingsMenu = 0;
    SInt16 mShownRecord = 0;
};

// Registers the thirteen pages with the page factory (the tree lists them under their
// folders).
void ZEBRegisterListEditorPages();
void ZEBUnregisterListEditorPages();
