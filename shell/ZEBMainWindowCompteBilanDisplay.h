// The account's category report pages over the report frame (shell/ZEBMainWindowReportDisplay.h):
// 2101 (every category), 2102 (revenue), 2103 (expenses), 2104 (savings). Each page makes
// its report module (the account's dependant: the account deletes it when it closes),
// the frame over its grid (its split under the account's record 1001, shared by the
// four) and the report strip; its menus are "Bilan" (2500) and its "Édition" (2501).
// "Catégories" selects the account in the tree and shows its categories list (2902).
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class ZEBCompteBilan;
class ZEBMainWindowReportFrame;

constexpr SInt32 kZEBCompteBilanPage = 2101;
constexpr SInt32 kZEBCompteBilanRecettesPage = 2102;
constexpr SInt32 kZEBCompteBilanDepensesPage = 2103;
constexpr SInt32 kZEBCompteBilanEpargnePage = 2104;
constexpr SInt32 kZEBCompteCategoriesPage = 2902;

class ZEBMainWindowCompteBilanDisplay : public ZEBMainWindowCompteDisplay, public CPListener {
public:
    // The request's page id chooses the report.
    explicit ZEBMainWindowCompteBilanDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteBilanDisplay() override;

    void InstallMenus() override;
    void RemoveMenus() override;
    void InitState() override;
    void RestoreState(ZEBDisplayState& state) override;
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    void BottomPaneCollapsed() override;
    void BottomPaneExpanding() override;
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    ZEBModule* GetModule() override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The report, none once the account deleted it.
    ZEBCompteBilan* GetReport();
    ZEBMainWindowReportFrame& GetFrame() const { return *mFrame; }

    // The module's hooks.
    void DisplayModeChanged();
    void PeriodChanged();
    void TableSelectionChanged();
    // The account selected in the tree, then its categories list.
    void ShowCategoriesSettings();

    // Registers pages 2101 to 2104 for the accounts.
    static void Register();

private:
    template <class Base> class PageReport;

    ZEBCompteBilan* mReport = nullptr;
    std::unique_ptr<ZEBMainWindowReportFrame> mFrame;
    bool mBuilt = false;
};
