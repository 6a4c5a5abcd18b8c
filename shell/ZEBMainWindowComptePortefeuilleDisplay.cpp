#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTitresSet.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "reports/group/ZEBCompteTitres.h"
#include "reports/group/ZEBUserTitres.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowTableView.h"

// --- The account's page --------------------------------------------------------------------

class ZEBMainWindowComptePortefeuilleDisplay::PageTitres : public Hooked<ZEBCompteTitres> {
public:
    using Hooked::Hooked;
    void ShowTitres() override { mPage.ShowTitres(); }
};

ZEBMainWindowComptePortefeuilleDisplay::ZEBMainWindowComptePortefeuilleDisplay(const ZEBPageRequest& request)
    : ZEBPortefeuillePage(request.window, request.documentId, request.pageId, request.holder,
                          *static_cast<ZEBCompte*>(request.document)),
      mAccount(static_cast<ZEBCompte*>(request.document))
{
    // The account deletes its modules when it closes; the page knows by its dependants.
    ZEBCompteTitres* titres = new PageTitres(*this, *mAccount, true);
    BuildOver(titres, [&] {
        BuildPortefeuilleFrame(*mAccount, kZEBCompteTitresModuleID, 2, ZEBUserPreferences::GetCurrent());
        titres->AttachWindow(request.window.GetWindow());
        titres->AttachTableView(mFrame->GetTableView());
    });
}

ZEBMainWindowComptePortefeuilleDisplay::~ZEBMainWindowComptePortefeuilleDisplay() { ReleaseModule(); }

bool ZEBMainWindowComptePortefeuilleDisplay::IsModuleAlive(ZEBCompteTitres& titres)
{
    return mAccount->HasDependant(&titres);
}

void ZEBMainWindowComptePortefeuilleDisplay::ShowTitres()
{
    // The page goes with the switch: nothing of it is touched after.
    GetMainWindow().ShowPage(kZEBAccountTitresPage);
}

bool ZEBMainWindowComptePortefeuilleDisplay::HasSelectedSecurity()
{
    ResID id = 0;
    ZEBCompteTitres* titres = GetTitres();
    return titres && titres->GetSelectedTitre(id);
}

ZEBCompte* ZEBMainWindowComptePortefeuilleDisplay::GetSelectedSecurity(ResID& outTitre)
{
    outTitre = 0;
    ZEBCompteTitres* titres = GetTitres();
    return titres && titres->GetSelectedTitre(outTitre) ? mAccount : nullptr;
}

void ZEBMainWindowComptePortefeuilleDisplay::EditSelectedSecurity()
{
    ResID id = 0;
    if (ZEBCompteTitres* titres = GetTitres(); titres && titres->GetSelectedTitre(id))
        titres->EditTitre(id);
}

bool ZEBMainWindowComptePortefeuilleDisplay::RunModuleCommand(ZEBCompteTitres& titres, CPCommand command, bool enabled)
{
    if (!enabled)
        return false;
    if (command == kZEBCompteTitresShowCommand) {
        ShowTitres();
        return true;
    }
    return titres.RunCommand(command);
}

void ZEBMainWindowComptePortefeuilleDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountPortefeuillePage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowComptePortefeuilleDisplay>(request));
    });
}

void ZEBMainWindowComptePortefeuilleDisplay::Unregister()
{
    ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountPortefeuillePage);
}

// --- The group's page ----------------------------------------------------------------------

class ZEBMainWindowGroupePortefeuilleDisplay::PageTitres : public Hooked<ZEBUserTitres> {
public:
    using Hooked::Hooked;
    void RefreshCurrency() override
    {
        mPage.RefillCurrencies();
        ZEBUserTitres::RefreshCurrency();
    }
};

ZEBMainWindowGroupePortefeuilleDisplay::ZEBMainWindowGroupePortefeuilleDisplay(const ZEBPageRequest& request)
    : ZEBPortefeuillePage(request.window, request.documentId, request.pageId, request.holder,
                          static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document))
{
    // The group deletes its modules with itself; the page knows by the broadcaster.
    ZEBUserTitres* titres = new PageTitres(*this, mGroup, true);
    CPWindow* window = request.window.GetWindow();
    BuildOver(titres, [&] {
        titres->AttachListener(this);
        titres->SetWindow(window);
        BuildPortefeuilleFrame(*mGroup, kZEBTitresModuleID, 3, mGroup);
        titres->SetUpWindow(window);
        titres->SetTableView(mFrame->GetTableView());
    });
}

ZEBMainWindowGroupePortefeuilleDisplay::~ZEBMainWindowGroupePortefeuilleDisplay() { ReleaseModule(); }

void ZEBMainWindowGroupePortefeuilleDisplay::RefillCurrencies()
{
    if (ZEBDevisesPopUpButton* currency = GetCurrencyPopUp())
        currency->FillItems();
}

bool ZEBMainWindowGroupePortefeuilleDisplay::HasSelectedSecurity()
{
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    ZEBUserTitres* titres = GetTitres();
    return titres && titres->GetSelectedSecurity(account, id);
}

ZEBCompte* ZEBMainWindowGroupePortefeuilleDisplay::GetSelectedSecurity(ResID& outTitre)
{
    outTitre = 0;
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    ZEBUserTitres* titres = GetTitres();
    ZEBGroupAccount* member = nullptr;
    if (!titres || !titres->GetSelectedSecurity(account, id) || !titres->GetTitres() ||
        !titres->GetTitres()->GetUserTitre(id, member, outTitre))
        return nullptr;
    return account;
}

void ZEBMainWindowGroupePortefeuilleDisplay::EditSelectedSecurity()
{
    if (ZEBUserTitres* titres = GetTitres())
        titres->EditSelectedSecurity();
}

void ZEBMainWindowGroupePortefeuilleDisplay::Register()
{
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupPortefeuillePage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupePortefeuilleDisplay>(request));
    });
}

void ZEBMainWindowGroupePortefeuilleDisplay::Unregister()
{
    ZEBPageFactory::Unregister(kZEBGroupKind, kZEBGroupPortefeuillePage);
}
