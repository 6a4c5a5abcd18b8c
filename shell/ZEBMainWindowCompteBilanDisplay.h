// The account's report pages over the report frame (shell/ZEBMainWindowReportDisplay.h):
// the category reports 2101 (every category), 2102 (revenue), 2103 (expenses), 2104
// (savings), the allocations report 2105 and the cross report 2106. Each page makes its
// report module (the account's dependant: the account deletes it when it closes), the
// frame over its grid (its split under the account's record 1001, shared by the four
// category pages, 1032 or 1033) and the report strip; its menus are "Bilan" (2500, items
// 10 and 11 "Affectations" and "Trier les affectations" on 2105; 3000 on 2106) and its
// "Édition" (2501; 3001 on 2106). "Catégories" and "Affectations" select the account in
// the tree and show its list (2902, 2903).
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "reports/account/ZEBCompteReport.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBReportModulePage.h"

constexpr SInt32 kZEBCompteBilanPage = 2101;
constexpr SInt32 kZEBCompteBilanRecettesPage = 2102;
constexpr SInt32 kZEBCompteBilanDepensesPage = 2103;
constexpr SInt32 kZEBCompteBilanEpargnePage = 2104;
constexpr SInt32 kZEBCompteBilanAffectationsPage = 2105;
constexpr SInt32 kZEBCompteBilanCroisePage = 2106;
constexpr SInt32 kZEBCompteCategoriesPage = 2902;
constexpr SInt32 kZEBCompteAllocationsPage = 2903;

class ZEBMainWindowCompteBilanDisplay
    : public ZEBMonthReportPage<ZEBMainWindowCompteDisplay, ZEBMainWindowCompteBilanDisplay, ZEBCompteReport>,
      public CPListener {
public:
    // The request's page id chooses the report.
    explicit ZEBMainWindowCompteBilanDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteBilanDisplay() override;

    // The report menus, then on 2105 items 10 and 11 of "Bilan" retitled.
    void InstallMenus() override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The report, none once the account deleted it.
    ZEBCompteReport* GetReport() { return GetLiveModule(); }
    SInt16 GetReportMenuID() const;
    SInt16 GetEditMenuID() const;

    // The account selected in the tree, then its list page (2902, 2903).
    void ShowSettings(SInt32 pageId);

    // Registers pages 2101 to 2106 for the accounts.
    static void Register();

private:
    class Bilan;
    class SubBilan;
    class Affectations;
    class Croise;
};
