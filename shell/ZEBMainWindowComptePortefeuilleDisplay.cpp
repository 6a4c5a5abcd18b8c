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

class ZEBMainWindowComptePortefeuilleDisplay::PageTitres : public ZEBCompteTitres {
public:
    PageTitres(ZEBMainWindowComptePortefeuilleDisplay& page, ZEBCompte& account)
        : ZEBCompteTitres(account, true), mPage(page)
    {
    }
    void PeriodChanged() override
    {
        ZEBCompteTitres::PeriodChanged();
        mPage.PeriodChanged();
    }
    void TableSelectionChanged() override { mPage.TableSelectionChanged(); }
    CPPopUpButton* GetCurrencyPopUp() override
    {
        return mPage.mFrame ? mPage.mFrame->GetPageStrip().GetCurrencyPopUp() : nullptr;
    }
    void ShowTitres() override { mPage.ShowTitres(); }

private:
    ZEBMainWindowComptePortefeuilleDisplay& mPage;
};

ZEBMainWindowComptePortefeuilleDisplay::ZEBMainWindowComptePortefeuilleDisplay(const ZEBPageRequest& request)
    : ZEBReportFramePage(request.window, request.documentId, request.pageId, request.holder,
                         *static_cast<ZEBCompte*>(request.document)),
      mAccount(static_cast<ZEBCompte*>(request.document))
{
    // The account deletes its modules when it closes; the page knows by its dependants.
    mTitres = new PageTitres(*this, *mAccount);
    try {
        ZEBReportFrameModel model;
        model.module = mTitres;
        model.table = &mTitres->GetTable();
        model.corner = mTitres->GetTopLeft();
        model.columns = &mTitres->GetColumns();
        model.rows = &mTitres->GetRows();
        model.tableSettings = mAccount->GetTablePrefs();
        model.tableId = kZEBCompteTitresModuleID;
        model.context = mAccount;
        model.splitRecords = mAccount->GetModuleDisplayPrefs();
        mFrame = std::make_unique<ZEBMainWindowPortefeuilleFrame>(*this, model, *this, 2);
        mFrame->FillPortefeuilleStrip(this, mTitres->GetPeriod(), mTitres->CountMonths(),
                                      ZEBUserPreferences::GetCurrent());
        if (ZEBDevisesPopUpButton* currency = mFrame->GetPageStrip().GetCurrencyPopUp())
            currency->ShowCurrency(mTitres->GetCurrency());
        mTitres->AttachWindow(request.window.GetWindow());
        mTitres->AttachTableView(mFrame->GetTableView());
        mBuilt = true;
        TableSelectionChanged();
    } catch (...) {
        mFrame.reset();
        if (GetTitres()) {
            mTitres->SetWindow(nullptr);
            delete mTitres;
        }
        throw;
    }
}

ZEBMainWindowComptePortefeuilleDisplay::~ZEBMainWindowComptePortefeuilleDisplay()
{
    ZEBCompteTitres* titres = GetTitres();
    if (titres)
        titres->AttachTableView(nullptr);
    mFrame.reset();
    if (titres) {
        // The window is the main window's: the module leaves it without closing it.
        titres->SetWindow(nullptr);
        delete titres;
    }
}

ZEBCompteTitres* ZEBMainWindowComptePortefeuilleDisplay::GetTitres() const
{
    return mTitres && mAccount->HasDependant(mTitres) ? mTitres : nullptr;
}

ZEBModule* ZEBMainWindowComptePortefeuilleDisplay::GetModule() { return GetTitres(); }

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowComptePortefeuilleDisplay::CreateSubDisplay(
    SInt32 subId, CPContainerView& holder)
{
    return mFrame->CreatePortefeuilleSubDisplay(subId, holder);
}

void ZEBMainWindowComptePortefeuilleDisplay::PeriodChanged()
{
    if (mFrame)
        if (ZEBCompteTitres* titres = GetTitres())
            mFrame->GetPageStrip().ShowPeriod(titres->CountMonths());
}

void ZEBMainWindowComptePortefeuilleDisplay::TableSelectionChanged()
{
    if (mFrame && mBuilt)
        mFrame->FollowSelection();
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

bool ZEBMainWindowComptePortefeuilleDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return true;
    if (command == kZEBTitresInfoCommand) {
        enabled = mFrame && mFrame->CanShowQuotePage();
        marked = false;
        return true;
    }
    ZEBCompteTitres* titres = GetTitres();
    return titres && titres->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowComptePortefeuilleDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowCompteDisplay::RunCommand(command);
    if (command == kZEBTitresInfoCommand) {
        if (mFrame)
            mFrame->ShowQuotePage();
        return true;
    }
    ZEBCompteTitres* titres = GetTitres();
    if (!titres || !titres->GetCommandState(command, enabled, marked) || !enabled)
        return false;
    if (command == kZEBCompteTitresShowCommand) {
        ShowTitres();
        return true;
    }
    return titres->RunCommand(command);
}

bool ZEBMainWindowComptePortefeuilleDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    ZEBCompteTitres* titres = GetTitres();
    return titres && titres->HandleKey(character, modifiers);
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

class ZEBMainWindowGroupePortefeuilleDisplay::PageTitres : public ZEBUserTitres {
public:
    PageTitres(ZEBMainWindowGroupePortefeuilleDisplay& page, ZEBUserPreferences* group)
        : ZEBUserTitres(group, true), mPage(page)
    {
    }
    void PeriodChanged() override
    {
        ZEBUserTitres::PeriodChanged();
        mPage.PeriodChanged();
    }
    void TableSelectionChanged() override { mPage.TableSelectionChanged(); }
    CPPopUpButton* GetCurrencyPopUp() override
    {
        return mPage.mFrame ? mPage.mFrame->GetPageStrip().GetCurrencyPopUp() : nullptr;
    }
    void RefreshCurrency() override
    {
        mPage.RefillCurrencies();
        ZEBUserTitres::RefreshCurrency();
    }

private:
    ZEBMainWindowGroupePortefeuilleDisplay& mPage;
};

ZEBMainWindowGroupePortefeuilleDisplay::ZEBMainWindowGroupePortefeuilleDisplay(const ZEBPageRequest& request)
    : ZEBReportFramePage(request.window, request.documentId, request.pageId, request.holder,
                         static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document))
{
    // The group deletes its modules with itself; the page knows by the broadcaster.
    mTitres = new PageTitres(*this, mGroup);
    try {
        mTitres->AttachListener(this);
        mTitres->SetWindow(request.window.GetWindow());
        ZEBReportFrameModel model;
        model.module = mTitres;
        model.table = mTitres->GetReportTable();
        model.corner = mTitres->GetReportTopLeft();
        model.columns = mTitres->GetReportColumns();
        model.rows = mTitres->GetReportRows();
        model.tableSettings = mGroup->GetTablePrefs();
        model.tableId = kZEBTitresModuleID;
        model.context = mGroup;
        model.splitRecords = mGroup->GetModuleDisplayPrefs();
        mFrame = std::make_unique<ZEBMainWindowPortefeuilleFrame>(*this, model, *this, 3);
        mFrame->FillPortefeuilleStrip(this, mTitres->GetPeriod(), mTitres->CountMonths(), mGroup);
        if (ZEBDevisesPopUpButton* currency = mFrame->GetPageStrip().GetCurrencyPopUp())
            currency->ShowCurrency(mTitres->GetCurrency());
        mTitres->SetUpWindow(request.window.GetWindow());
        mTitres->SetTableView(mFrame->GetTableView());
        mBuilt = true;
        TableSelectionChanged();
    } catch (...) {
        mFrame.reset();
        if (GetTitres()) {
            mTitres->SetWindow(nullptr);
            delete mTitres;
        }
        throw;
    }
}

ZEBMainWindowGroupePortefeuilleDisplay::~ZEBMainWindowGroupePortefeuilleDisplay()
{
    ZEBUserTitres* titres = GetTitres();
    if (titres)
        titres->SetTableView(nullptr);
    mFrame.reset();
    if (titres) {
        titres->SetWindow(nullptr);
        delete titres;
    }
}

ZEBUserTitres* ZEBMainWindowGroupePortefeuilleDisplay::GetTitres()
{
    return mTitres && IsListeningTo(static_cast<CPBroadcaster*>(mTitres)) ? mTitres : nullptr;
}

ZEBModule* ZEBMainWindowGroupePortefeuilleDisplay::GetModule() { return GetTitres(); }

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowGroupePortefeuilleDisplay::CreateSubDisplay(
    SInt32 subId, CPContainerView& holder)
{
    return mFrame->CreatePortefeuilleSubDisplay(subId, holder);
}

void ZEBMainWindowGroupePortefeuilleDisplay::PeriodChanged()
{
    if (mFrame)
        if (ZEBUserTitres* titres = GetTitres())
            mFrame->GetPageStrip().ShowPeriod(titres->CountMonths());
}

void ZEBMainWindowGroupePortefeuilleDisplay::TableSelectionChanged()
{
    if (mFrame && mBuilt)
        mFrame->FollowSelection();
}

void ZEBMainWindowGroupePortefeuilleDisplay::RefillCurrencies()
{
    if (mFrame && mFrame->GetPageStrip().GetCurrencyPopUp())
        mFrame->GetPageStrip().GetCurrencyPopUp()->FillItems();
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

bool ZEBMainWindowGroupePortefeuilleDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return true;
    if (command == kZEBTitresInfoCommand) {
        enabled = mFrame && mFrame->CanShowQuotePage();
        marked = false;
        return true;
    }
    ZEBUserTitres* titres = GetTitres();
    return titres && titres->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGroupePortefeuilleDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowGroupeDisplay::RunCommand(command);
    if (command == kZEBTitresInfoCommand) {
        if (mFrame)
            mFrame->ShowQuotePage();
        return true;
    }
    ZEBUserTitres* titres = GetTitres();
    return titres && titres->GetCommandState(command, enabled, marked) && titres->RunCommand(command);
}

bool ZEBMainWindowGroupePortefeuilleDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    ZEBUserTitres* titres = GetTitres();
    return titres && titres->HandleKey(character, modifiers);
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
