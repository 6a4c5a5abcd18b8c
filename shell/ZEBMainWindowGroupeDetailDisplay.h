// ZEBMainWindowGroupeDetailDisplay: the group's "Détail" page (1500) and, as
// ZEBMainWindowGroupeFindDisplay, its find page (1501): the group's detail module
// (ZEBUserDetail) over every open account, under the strip of the account's detail
// page, its status text in the window's bottom strip. They differ by the values of
// their search (the find page shows no running total), the criteria dialog's title
// ("Détail", "Recherche d'opérations") and the new-window button's tip. The history
// keeps the criteria, the lines, the scroll and the selection; "Voir dans la Liste"
// shows the operation in its account's list.
#pragma once

#include <memory>

#include "reports/details/ZEBUserDetail.h"
#include "shell/ZEBDetailPage.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

constexpr SInt32 kZEBGroupDetailPage = 1500;
constexpr SInt32 kZEBGroupFindPage = 1501;

class ZEBMainWindowGroupeDetailDisplay
    : public ZEBDetailPage<ZEBMainWindowGroupeDisplay, ZEBMainWindowGroupeDetailDisplay, ZEBUserDetail> {
public:
    ZEBMainWindowGroupeDetailDisplay(const ZEBPageRequest& request, bool find = false);
    ~ZEBMainWindowGroupeDetailDisplay() override;

    void FillToolbar() override;
    void InitState() override;
    // The currencies of the group again in the pop-up, the module's shown.
    void RefreshCurrency();

    ZEBUserDetail* GetDetail() const;
    bool IsFindPage() const { return mFind; }
    // The lines kept without criteria: account position, operation pairs.
    void SaveItems(ZEBUserDetail& detail, std::vector<SInt32>& items);
    void RestoreItems(ZEBUserDetail& detail, const std::vector<SInt32>& items);

    // Registers pages 1500 and 1501 for the group.
    static void Register();

private:
    class PageDetail;
    bool DetailAlive() const;

    bool mFind;
    ZEBUserPreferences* mGroup;
    PageDetail* mDetail;
};

class ZEBMainWindowGroupeFindDisplay : public ZEBMainWindowGroupeDetailDisplay {
public:
    explicit ZEBMainWindowGroupeFindDisplay(const ZEBPageRequest& request)
        : ZEBMainWindowGroupeDetailDisplay(request, true)
    {
    }
};
