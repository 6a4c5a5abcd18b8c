#include "shell/ZEBMainWindowCompteRelevesDisplay.h"

#include "account/ZEBCompte.h"
#include "storage/CPResourceSet.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/CPWindowOwner.h"
#include "shell/ZEBAccountPageSwitch.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowCompteRelevesPage.h"

namespace {
constexpr SInt16 kRelevesMenu = 2800;
constexpr SInt16 kRelevesEditMenu = 2801;
constexpr SInt32 kZEBAccountModesPage = 2905;
} // namespace

ZEBMainWindowCompteRelevesDisplay::ZEBMainWindowCompteRelevesDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      ZEBCompteReleves(*static_cast<ZEBCompte*>(request.document), true)
{
    mAccount.RemoveDependant(this);
    CPWindow* window = request.window.GetWindow();
    MakePanes(window, &request.holder, request.holder.GetWidth(), request.holder.GetHeight());
    ShowStatements(window);
    mCurrencies = ZEBListenToGroupCurrencies(*this);
}

ZEBMainWindowCompteRelevesDisplay::~ZEBMainWindowCompteRelevesDisplay()
{
    if (mCurrencies && IsListeningTo(mCurrencies))
        DetachFromBroadcaster(mCurrencies);
    mCurrencies = nullptr;
    DeletePanes();
    // The main window is not the module's to close.
    SetWindow(nullptr);
}

void ZEBMainWindowCompteRelevesDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kRelevesEditMenu);
    if (mRelevesMenu == 0)
        mRelevesMenu = InsertPageMenu(kRelevesMenu);
}

void ZEBMainWindowCompteRelevesDisplay::RemoveMenus()
{
    RemovePageMenu(mRelevesMenu);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

bool ZEBMainWindowCompteRelevesDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command != kCPCloseCommand && ZEBCompteReleves::GetCommandState(command, enabled, marked))
        return true;
    return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteRelevesDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (command != kCPCloseCommand && ZEBCompteReleves::GetCommandState(command, enabled, marked))
        return ZEBCompteReleves::RunCommand(command);
    return ZEBMainWindowCompteDisplay::RunCommand(command);
}

void ZEBMainWindowCompteRelevesDisplay::EditPaymentModes()
{
    // The account's payment-modes page in this window, once there is one.
    if (ZEBPageFactory::Has(kZEBAccountKind, kZEBAccountModesPage) &&
        ZEBShowAccountPageLater(GetMainWindow(), mAccount, kZEBAccountModesPage))
        return;
    ZEBCompteReleves::EditPaymentModes();
    CPResourceSet* modes = mAccount.GetModes();
    if (!modes)
        return;
    Str255 title = {};
    modes->GetPluralName(title);
    ResID id = 0;
    modes->ChooseRecord(title, id, false);
}

void ZEBMainWindowCompteRelevesDisplay::ShowCurrency(DeviseCode code)
{
    ZEBCompteReleves::ShowCurrency(code);
    mShownCurrency.Shown(code);
}

void ZEBMainWindowCompteRelevesDisplay::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code,
                                                       void* param)
{
    if (!mCurrencies || broadcaster != mCurrencies) {
        ZEBCompteReleves::ReceiveMessage(broadcaster, kind, code, param);
        return;
    }
    if (!ZEBGroupCurrenciesChanged(kind, code))
        return;
    const DeviseCode shown = mShownCurrency.AfterChange();
    if (shown != GetPrefs().devise)
        SetCurrency(shown);
    else
        ShowCurrency(shown);
}

void ZEBMainWindowCompteRelevesDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountRelevesPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteRelevesDisplay>(request));
    });
}

void ZEBMainWindowCompteRelevesDisplay::Unregister() { ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountRelevesPage); }

void ZEBRegisterCompteRelevesPage() { ZEBMainWindowCompteRelevesDisplay::Register(); }
void ZEBUnregisterCompteRelevesPage() { ZEBMainWindowCompteRelevesDisplay::Unregister(); }
