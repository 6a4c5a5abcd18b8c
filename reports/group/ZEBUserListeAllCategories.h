// ZEBUserListeAllCategories: the list window of all the group's master categories
// ("^1 (Liste des catégories)"), whose detail command lists every operation of a
// category over all the accounts of the group, sorted by date with its running total.
// The group knows the open one (GetCategoriesList). Its list pane,
// ZEBUserCategoriesListView, draws a rounded swatch of each category's colour before
// the colour's name.
#pragma once

#include "modules/base/ZEBUserDataViewer.h"
#include "ui/dataviewer/CPDataViewerViews.h"

class ZEBUserColorsSet;
class ZEBUserDetail;

class ZEBUserListeAllCategories : public ZEBUserCategoriesListe {
public:
    explicit ZEBUserListeAllCategories(ZEBUserPreferences* group);
    ~ZEBUserListeAllCategories() override;

    // A ZEBUserCategoriesListView.
    std::unique_ptr<CPDataViewerListView> MakeListView(CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                       SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                       UInt32 autoresize) override;

    // The base's, then the window titled with the group's name.
    void Install(CPPane* container) override;
    void ShowDetail(UInt32 row) override { OpenCategoryDetail(row); }
    // Offers to open the accounts that are closed first ("Souhaitez-vous ouvrir tous les
    // comptes du groupe ?"); null when the row names no category.
    ZEBUserDetail* OpenCategoryDetail(UInt32 row);
    void GetListTitle(PString& out);
};

// The categories' list pane: the colour column (field 5) draws the category's colour as a
// rounded swatch (corner radius 4) from 1 below the cell's top and 2 right of its left
// edge to 3 above its bottom and 27 right of it, the colour's name 27 further right; a
// category without a colour of the group draws its text alone. No focus ring; the
// group's alternating rows.
class ZEBUserCategoriesListView : public CPDataViewerListView {
public:
    ZEBUserCategoriesListView(ZEBUserPreferences* group, CPDataViewer* viewer, CPWindow* window,
                              CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                              SInt32 height, UInt32 autoresize);
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;

private:
    // The colour of the category at list line (as the viewer counts them); false without one.
    bool LineColour(SInt32 line, CPRGBColor& out);

    ZEBUserPreferences* mGroup;
    ZEBUserColorsSet* mColors;
};
