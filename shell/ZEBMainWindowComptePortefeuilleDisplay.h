// ZEBMainWindowComptePortefeuilleDisplay: an account's "Portefeuille" page (2400) over its
// portfolio module (ZEBCompteTitres) on the portfolio frame (divider at half the height),
// and ZEBMainWindowGroupePortefeuilleDisplay: the group's (1600) over ZEBUserTitres
// (divider at a third). Menus "Portefeuille" (2200) with "Édition" 2202, and
// "Portefeuille global" (5400) with 5401. "Titres…" on the account page shows its
// securities settings page (2401) in this window.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBMainWindowPortefeuilleFrame.h"
#include "shell/ZEBReportFramePage.h"

class ZEBCompte;
class ZEBCompteTitres;
class ZEBUserTitres;

constexpr SInt32 kZEBAccountPortefeuillePage = 2400;
constexpr SInt32 kZEBAccountTitresPage = 2401;
constexpr SInt32 kZEBGroupPortefeuillePage = 1600;

class ZEBMainWindowComptePortefeuilleDisplay
    : public ZEBReportFramePage<ZEBMainWindowCompteDisplay, ZEBMainWindowComptePortefeuilleDisplay>,
      public ZEBMainWindowPortefeuilleFrame::Securities {
public:
    explicit ZEBMainWindowComptePortefeuilleDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowComptePortefeuilleDisplay() override;

    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    ZEBModule* GetModule() override;

    // The module, none once the account deleted it.
    ZEBCompteTitres* GetTitres() const;
    ZEBMainWindowPortefeuilleFrame& GetFrame() const { return *mFrame; }
    SInt32 GetPortefeuilleMenu() const { return mFrame->GetReportMenu(); }
    // "Portefeuille" and its "Édition".
    static SInt16 GetReportMenuID() { return 2200; }
    static SInt16 GetEditMenuID() { return 2202; }

    // The module's hooks.
    void PeriodChanged();
    void TableSelectionChanged();
    void ShowTitres();

    bool HasSelectedSecurity() override;
    ZEBCompte* GetSelectedSecurity(ResID& outTitre) override;
    void EditSelectedSecurity() override;

    static void Register();
    static void Unregister();

private:
    class PageTitres;

    ZEBCompte* mAccount;
    PageTitres* mTitres = nullptr;
    std::unique_ptr<ZEBMainWindowPortefeuilleFrame> mFrame;
    bool mBuilt = false;
};

class ZEBMainWindowGroupePortefeuilleDisplay
    : public ZEBReportFramePage<ZEBMainWindowGroupeDisplay, ZEBMainWindowGroupePortefeuilleDisplay>,
      public ZEBMainWindowPortefeuilleFrame::Securities,
      public CPListener {
public:
    explicit ZEBMainWindowGroupePortefeuilleDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupePortefeuilleDisplay() override;

    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    ZEBModule* GetModule() override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    ZEBUserTitres* GetTitres();
    ZEBMainWindowPortefeuilleFrame& GetFrame() const { return *mFrame; }
    SInt32 GetPortefeuilleMenu() const { return mFrame->GetReportMenu(); }
    // "Portefeuille global" and its "Édition".
    static SInt16 GetReportMenuID() { return 5400; }
    static SInt16 GetEditMenuID() { return 5401; }

    void PeriodChanged();
    void TableSelectionChanged();
    void RefillCurrencies();

    bool HasSelectedSecurity() override;
    ZEBCompte* GetSelectedSecurity(ResID& outTitre) override;
    void EditSelectedSecurity() override;

    static void Register();
    static void Unregister();

private:
    class PageTitres;

    ZEBUserPreferences* mGroup;
    PageTitres* mTitres = nullptr;
    std::unique_ptr<ZEBMainWindowPortefeuilleFrame> mFrame;
    bool mBuilt = false;
};
