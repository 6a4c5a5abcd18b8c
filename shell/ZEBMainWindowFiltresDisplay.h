// ZEBMainWindowFiltresDisplay_T: what the filter-sheet pages of the account (2201 and
// 2202 to 2299, module 1009) and of the group (1301 and 1302 to 1399, module 1013)
// share: the report frame over the module's grid (the divider at two thirds), the
// strip (the sheet pop-up 3600, add, remove, edit, up and down, the period, its text,
// the currency pop-up and 909), the lower pane's message kept from the module's
// alerts, the sheet shown followed by the tree (the page id stays), and the menus
// "Filtres" / "Filtres globaux" with their "Édition". The page answers no command
// itself: all go to the module.
#pragma once

#include <memory>
#include <type_traits>

#include "core/CPListener.h"
#include "core/text/PString.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBReportFramePage.h"

class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPPopUpButton;
class CPResourceSet;
class ZEBCompteFiltres;
class ZEBDevisesPopUpButton;
class ZEBFilterSheets;
class ZEBMainWindowReportFrame;
class ZEBModule;
class ZEBPeriodSegmentedControl;

// The page's frame, its strip items and the message the module left for the lower pane
// (empty: the frame's hint).
class ZEBMainWindowFiltresPart {
public:
    virtual ~ZEBMainWindowFiltresPart() = default;
    ZEBMainWindowReportFrame& GetFrame() const { return *mFrame; }
    CPPopUpButton* GetSheetPopUp() const { return mSheetPopUp; }
    ZEBPeriodSegmentedControl* GetPeriodControl() const { return mPeriodControl; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const { return mCurrency; }
    // The strip's image buttons by item id (3 to 7, 11), none for another.
    CPImageButton* GetStripButton(SInt32 id) const;
    const PString& GetMessage() const { return mMessage; }

protected:
    std::unique_ptr<ZEBMainWindowReportFrame> mFrame;
    CPPopUpButton* mSheetPopUp = nullptr;
    CPImageButton* mButtons[6] = {};
    ZEBPeriodSegmentedControl* mPeriodControl = nullptr;
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;
    ZEBDevisesPopUpButton* mCurrency = nullptr;
    PString mMessage;
    bool mBuilt = false;
};

template <class Base, class Module>
class ZEBMainWindowFiltresDisplay_T : public ZEBReportFramePage<Base, ZEBMainWindowFiltresDisplay_T<Base, Module>>,
                                      public ZEBMainWindowFiltresPart,
                                      public CPListener {
public:
    explicit ZEBMainWindowFiltresDisplay_T(const ZEBPageRequest& request);
    ~ZEBMainWindowFiltresDisplay_T() override;

    // The module, none once its document deleted it.
    Module* GetFiltres();
    ZEBModule* GetModule() override;
    // The family of the page ids (2201 or 1301).
    static SInt32 GetFamily();
    // "Filtres" (2600) or "Filtres globaux" (5200), and its "Édition".
    static SInt16 GetReportMenuID() { return std::is_same_v<Module, ZEBCompteFiltres> ? 2600 : 5200; }
    static SInt16 GetEditMenuID() { return SInt16(GetReportMenuID() + 1); }

    void FillToolbar() override;
    // The lower pane follows the selection without the module's command states.
    void BottomPaneCollapsed() override;
    void BottomPaneExpanding() override;
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The module's hooks.
    void SelectSheet(ResID id);
    void TableSelectionChanged();
    void PeriodChanged();
    void KeepAlert(ConstStr255Param text);
    // The page id of the sheet shown: the family for the base sheet, else family + its
    // position.
    SInt32 GetSheetPage();

protected:
    class PageModule;
    // Made with the page's request.
    void Build(const ZEBPageRequest& request);

    Module* mModule = nullptr;
};
