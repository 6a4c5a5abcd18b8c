// ZEBMainWindowComptePortefeuilleDisplay: an account's "Portefeuille" page (2400) over its
// portfolio module (ZEBCompteTitres) on the portfolio frame (divider at half the height),
// and ZEBMainWindowGroupePortefeuilleDisplay: the group's (1600) over ZEBUserTitres
// (divider at a third). Menus "Portefeuille" (2200) with "Édition" 2202, and
// "Portefeuille global" (5400) with 5401. "Titres…" on the account page shows its
// securities settings page (2401) in this window.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "reports/group/ZEBCompteTitres.h"
#include "reports/group/ZEBUserTitres.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBMainWindowPortefeuilleFrame.h"
#include "shell/ZEBReportModulePage.h"

constexpr SInt32 kZEBAccountPortefeuillePage = 2400;
constexpr SInt32 kZEBAccountTitresPage = 2401;
constexpr SInt32 kZEBGroupPortefeuillePage = 1600;

// What the two pages share: the portfolio frame over the module with its strip, the
// quote page of the selected security (kZEBTitresInfoCommand) before the module's
// commands, and the module's hooks.
template <class Base, class Page, class Module>
class ZEBPortefeuillePage : public ZEBReportModulePage<Base, Page, Module, ZEBMainWindowPortefeuilleFrame>,
                            public ZEBMainWindowPortefeuilleFrame::Securities {
public:
    using ZEBReportModulePage<Base, Page, Module, ZEBMainWindowPortefeuilleFrame>::ZEBReportModulePage;

    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override
    {
        return this->mFrame->CreatePortefeuilleSubDisplay(subId, holder);
    }
    SInt32 GetPortefeuilleMenu() const { return this->mFrame->GetReportMenu(); }

    bool GetPageCommandState(CPCommand command, bool& enabled, bool& marked)
    {
        if (command != kZEBTitresInfoCommand)
            return false;
        enabled = this->mFrame && this->mFrame->CanShowQuotePage();
        marked = false;
        return true;
    }
    bool RunPageCommand(CPCommand command)
    {
        if (command != kZEBTitresInfoCommand)
            return false;
        if (this->mFrame)
            this->mFrame->ShowQuotePage();
        return true;
    }

    // The module's hooks.
    void PeriodChanged()
    {
        if (this->mFrame)
            if (Module* titres = this->GetLiveModule())
                this->mFrame->GetPageStrip().ShowPeriod(titres->CountMonths());
    }
    ZEBDevisesPopUpButton* GetCurrencyPopUp()
    {
        return this->mFrame ? this->mFrame->GetPageStrip().GetCurrencyPopUp() : nullptr;
    }

protected:
    // The frame over the module's grid (the divider at the split's height divided by
    // divisor), its strip showing the period and the currency (of stripGroup's).
    template <class Document>
    void BuildPortefeuilleFrame(Document& document, SInt16 tableId, SInt32 divisor, ZEBUserPreferences* stripGroup)
    {
        Module* titres = this->mModule;
        this->mFrame = std::make_unique<ZEBMainWindowPortefeuilleFrame>(*this, this->FrameModel(document, tableId),
                                                                        *this, divisor);
        this->mFrame->FillPortefeuilleStrip(this, titres->GetPeriod(), titres->CountMonths(), stripGroup);
        if (ZEBDevisesPopUpButton* currency = GetCurrencyPopUp())
            currency->ShowCurrency(titres->GetCurrency());
    }
};

class ZEBMainWindowComptePortefeuilleDisplay
    : public ZEBPortefeuillePage<ZEBMainWindowCompteDisplay, ZEBMainWindowComptePortefeuilleDisplay, ZEBCompteTitres> {
public:
    explicit ZEBMainWindowComptePortefeuilleDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowComptePortefeuilleDisplay() override;

    // Only an enabled command of the module runs; "Titres…" (kZEBCompteTitresShowCommand)
    // shows the page of the account's securities.
    bool RunModuleCommand(ZEBCompteTitres& titres, CPCommand command, bool enabled);

    // The module, none once the account deleted it.
    ZEBCompteTitres* GetTitres() { return GetLiveModule(); }
    bool IsModuleAlive(ZEBCompteTitres& titres);
    // "Portefeuille" and its "Édition".
    static SInt16 GetReportMenuID() { return 2200; }
    static SInt16 GetEditMenuID() { return 2202; }

    void ShowTitres();

    bool HasSelectedSecurity() override;
    ZEBCompte* GetSelectedSecurity(ResID& outTitre) override;
    void EditSelectedSecurity() override;

    static void Register();
    static void Unregister();

private:
    class PageTitres;

    ZEBCompte* mAccount;
};

class ZEBMainWindowGroupePortefeuilleDisplay
    : public ZEBPortefeuillePage<ZEBMainWindowGroupeDisplay, ZEBMainWindowGroupePortefeuilleDisplay, ZEBUserTitres>,
      public CPListener {
public:
    explicit ZEBMainWindowGroupePortefeuilleDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupePortefeuilleDisplay() override;

    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    ZEBUserTitres* GetTitres() { return GetLiveModule(); }
    // "Portefeuille global" and its "Édition".
    static SInt16 GetReportMenuID() { return 5400; }
    static SInt16 GetEditMenuID() { return 5401; }

    void RefillCurrencies();

    bool HasSelectedSecurity() override;
    ZEBCompte* GetSelectedSecurity(ResID& outTitre) override;
    void EditSelectedSecurity() override;

    static void Register();
    static void Unregister();

private:
    class PageTitres;

    ZEBUserPreferences* mGroup;
};
