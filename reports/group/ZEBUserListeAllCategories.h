// ZEBUserListeAllCategories: the list window of all the group's master categories
// ("^1 (Liste des catégories)"), whose detail command lists every operation of a
// category over all the accounts of the group, sorted by date with its running total.
#pragma once

#include "modules/base/ZEBUserDataViewer.h"

class ZEBUserDetail;

class ZEBUserListeAllCategories : public ZEBUserCategoriesListe {
public:
    explicit ZEBUserListeAllCategories(ZEBUserPreferences* group);

    // The base's, then the window titled with the group's name.
    void Install(CPPane* container) override;
    void ShowDetail(UInt32 row) override { OpenCategoryDetail(row); }
    // Offers to open the accounts that are closed first ("Souhaitez-vous ouvrir tous les
    // comptes du groupe ?"); null when the row names no category.
    ZEBUserDetail* OpenCategoryDetail(UInt32 row);
    void GetListTitle(PString& out);
};
