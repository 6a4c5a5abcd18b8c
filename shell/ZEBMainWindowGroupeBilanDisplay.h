// The group's report pages over the report frame (shell/ZEBMainWindowReportDisplay.h):
// the category reports 1201 (every category), 1202 (revenue), 1203 (expenses), 1204
// (savings), the allocations report 1205 and the cross report 1206. Each page makes
// its report module (the group's dependant: the group deletes it when it closes), the
// frame over its grid and the report strip; its menus are the report's "Bilan global"
// and its "Édition". "Catégories" shows the group's categories list (1903),
// "Affectations" its allocations list (1904), the tree's selection unchanged.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "reports/ZEBUserReport.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBReportModulePage.h"

constexpr SInt32 kZEBGroupBilanPage = 1201;
constexpr SInt32 kZEBGroupBilanRecettesPage = 1202;
constexpr SInt32 kZEBGroupBilanDepensesPage = 1203;
constexpr SInt32 kZEBGroupBilanEpargnePage = 1204;
constexpr SInt32 kZEBGroupBilanAffectationsPage = 1205;
constexpr SInt32 kZEBGroupBilanCroisePage = 1206;
constexpr SInt32 kZEBGroupCategoriesPage = 1903;
constexpr SInt32 kZEBGroupAllocationsPage = 1904;

class ZEBMainWindowGroupeReportDisplay
    : public ZEBMonthReportPage<ZEBMainWindowGroupeDisplay, ZEBMainWindowGroupeReportDisplay, ZEBUserReport>,
      public CPListener {
public:
    // The request's page id chooses the report.
    explicit ZEBMainWindowGroupeReportDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeReportDisplay() override;

    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The report, none once the group deleted it.
    ZEBUserReport* GetReport() { return GetLiveModule(); }
    SInt16 GetReportMenuID() const;
    SInt16 GetEditMenuID() const;

    // The pop-up from the group's currencies again (before the module sets its currency).
    void RefillCurrencies();
    void ShowSettings(SInt32 pageId);

    // The allocations page's menus carry the category commands: "Catégories" (4110)
    // shows the allocations list, "Trier" (4111) sorts the allocations.
    bool GetPageCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunPageCommand(CPCommand command);
    CPCommand ModuleCommand(CPCommand command);

    // Registers pages 1201 to 1206 for the group.
    static void Register();

private:
    template <class Report> class PageReport;
    class Bilan;
    class SubBilan;
    class Affectations;
    class Croise;

    bool IsAllocationsCommand(CPCommand command);

    ZEBUserPreferences* mGroup;
};
