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
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBReportFramePage.h"

class ZEBCompteReport;
class ZEBMainWindowReportFrame;

constexpr SInt32 kZEBCompteBilanPage = 2101;
constexpr SInt32 kZEBCompteBilanRecettesPage = 2102;
constexpr SInt32 kZEBCompteBilanDepensesPage = 2103;
constexpr SInt32 kZEBCompteBilanEpargnePage = 2104;
constexpr SInt32 kZEBCompteBilanAffectationsPage = 2105;
constexpr SInt32 kZEBCompteBilanCroisePage = 2106;
constexpr SInt32 kZEBCompteCategoriesPage = 2902;
constexpr SInt32 kZEBCompteAllocationsPage = 2903;

class ZEBMainWindowCompteBilanDisplay
    : public ZEBReportFramePage<ZEBMainWindowCompteDisplay, ZEBMainWindowCompteBilanDisplay>,
      public CPListener {
public:
    // The request's page id chooses the report.
    explicit ZEBMainWindowCompteBilanDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteBilanDisplay() override;

    // The report menus, then on 2105 items 10 and 11 of "Bilan" retitled.
    void InstallMenus() override;
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    ZEBModule* GetModule() override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The report, none once the account deleted it.
    ZEBCompteReport* GetReport();
    ZEBMainWindowReportFrame& GetFrame() const { return *mFrame; }
    SInt16 GetReportMenuID() const;
    SInt16 GetEditMenuID() const;

    // The module's hooks.
    void DisplayModeChanged();
    void PeriodChanged();
    void TableSelectionChanged();
    // The account selected in the tree, then its list page (2902, 2903).
    void ShowSettings(SInt32 pageId);

    // Registers pages 2101 to 2106 for the accounts.
    static void Register();

private:
    template <class Base> class PageReport;
    class Bilan;
    class SubBilan;
    class Affectations;
    class Croise;

    ZEBCompteReport* mReport = nullptr;
    std::unique_ptr<ZEBMainWindowReportFrame> mFrame;
    bool mBuilt = false;
};
