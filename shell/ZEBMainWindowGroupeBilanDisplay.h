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
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBReportFramePage.h"

class ZEBMainWindowReportFrame;
class ZEBUserReport;

constexpr SInt32 kZEBGroupBilanPage = 1201;
constexpr SInt32 kZEBGroupBilanRecettesPage = 1202;
constexpr SInt32 kZEBGroupBilanDepensesPage = 1203;
constexpr SInt32 kZEBGroupBilanEpargnePage = 1204;
constexpr SInt32 kZEBGroupBilanAffectationsPage = 1205;
constexpr SInt32 kZEBGroupBilanCroisePage = 1206;
constexpr SInt32 kZEBGroupCategoriesPage = 1903;
constexpr SInt32 kZEBGroupAllocationsPage = 1904;

class ZEBMainWindowGroupeReportDisplay
    : public ZEBReportFramePage<ZEBMainWindowGroupeDisplay, ZEBMainWindowGroupeReportDisplay>,
      public CPListener {
public:
    // The request's page id chooses the report.
    explicit ZEBMainWindowGroupeReportDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeReportDisplay() override;

    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    ZEBModule* GetModule() override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The report, none once the group deleted it.
    ZEBUserReport* GetReport();
    ZEBMainWindowReportFrame& GetFrame() const { return *mFrame; }
    SInt16 GetReportMenuID() const;
    SInt16 GetEditMenuID() const;

    // The module's hooks.
    void DisplayModeChanged();
    void PeriodChanged();
    void TableSelectionChanged();
    // The pop-up from the group's currencies again (before the module sets its currency).
    void RefillCurrencies();
    void ShowSettings(SInt32 pageId);

    // Registers pages 1201 to 1206 for the group.
    static void Register();

private:
    template <class Base> class PageReport;
    class Bilan;
    class SubBilan;
    class Affectations;
    class Croise;

    ZEBUserPreferences* mGroup;
    ZEBUserReport* mReport = nullptr;
    std::unique_ptr<ZEBMainWindowReportFrame> mFrame;
    bool mBuilt = false;
};
