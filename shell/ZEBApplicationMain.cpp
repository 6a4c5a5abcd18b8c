#include "shell/ZEBApplicationMain.h"

#include <QApplication>
#include <QIcon>
#include <clocale>
#include <string>

#include <QLocale>

#include "account/ZEBCompteCommands.h"
#include "assistants/ZEBAssistantsInstall.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaPlatform.h"
#include "core/CPServices.h"
#include "group/ZEBUserPreferences.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "editors/ZEBEditorsInstall.h"
#include "exchange/ZEBExchangeInstall.h"
#include "graphics/CPQtDocMakerPDF.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBGlobalPreferences.h"
#include "shell/ZEBSecretService.h"
#include "core/CPMailSender.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "shell/ZEBMainWindowUserTresoDisplay.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "shell/ZEBMainWindowCompteBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowCompteFiltresDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeDetailDisplay.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "shell/ZEBMainWindowGroupeDevisesUpdateDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "shell/ZEBMainWindowCompteRelevesPage.h"
#include "shell/ZEBMainWindowCompteTresoDisplay.h"
#include "shell/ZEBMainWindowCompteWebPage.h"
#include "shell/ZEBMainWindowPrefsDisplay.h"
#include "assistants/ZEBSendMailDialog.h"
#include "cocoa/CocoaServices.h"
#include "ui/CPPlatform.h"

namespace {

// The windows' openers as they were before the installs of a run, put back after it.
class InstalledOpeners {
public:
    void Restore() const
    {
        ZEBGetCompteWindowOpeners() = mAccount;
        ZEBUserPreferences::PreferencesOpener() = mPreferences;
        for (int kind = 0; kind < 3; ++kind)
            ZEBUserPreferences::AssistantOpener(Kind(kind)) = mAssistants[kind];
        ZEBUserPreferences::PhoneSyncAssistantOpener() = mPhoneSync;
        ZEBUserPreferences::DetailOpener() = mDetail;
        ZEBUserComptes::SetSendBalancesAssistant(nullptr);
    }

private:
    using Kind = ZEBUserPreferences::AssistantKind;
    ZEBCompteWindowOpeners mAccount = ZEBGetCompteWindowOpeners();
    std::function<void(ZEBUserPreferences&, SInt16)> mPreferences = ZEBUserPreferences::PreferencesOpener();
    std::function<void(ZEBUserPreferences&)> mAssistants[3] = {
        ZEBUserPreferences::AssistantOpener(Kind::kReferenceCurrency),
        ZEBUserPreferences::AssistantOpener(Kind::kNewGroup),
        ZEBUserPreferences::AssistantOpener(Kind::kCurrenciesUpdate)};
    std::function<void(ZEBUserPreferences&, bool)> mPhoneSync = ZEBUserPreferences::PhoneSyncAssistantOpener();
    std::function<void(ZEBUserPreferences&, bool)> mDetail = ZEBUserPreferences::DetailOpener();
};

} // namespace

namespace {

// The preferences the balances' e-mails take their SMTP settings from.
ZEBGlobalPreferences* gMailPreferences = nullptr;

bool MailSettings(CPSMTPSettings& settings)
{
    return gMailPreferences && gMailPreferences->GetSMTPSettingsForSending(settings);
}

// The settings confirmed in the compose dialog's settings dialog.
void StoreMailSettings(void*, ConstStr255Param server, SInt32 port, bool authentication, ConstStr255Param login,
                       ConstStr255Param password)
{
    if (gMailPreferences)
        gMailPreferences->SetSMTPSettings(server, port, authentication, login, password);
}

}  // namespace

int ZEBApplicationMain(const ZEBApplicationOptions& options)
{
    Q_INIT_RESOURCE(ZEBShell);
    QApplication::setWindowIcon(QIcon(":/shell/zebmoney.png"));
    QCoreApplication::setOrganizationName("ZEB");
    QCoreApplication::setApplicationName("ZEB Money");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Qt took the C library's locale from the environment: numbers read and written by
    // the standard library keep the point whatever the desktop's language; the program
    // writes its own French numbers.
    const std::string numericBefore = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);

    CPServices* previousServices = &CPGetServices();
    CPPlatform* previousPlatform = &CPGetPlatform();
    CocoaServices services;
    services.SetClock(options.clock);
    CPSetServices(&services);
    CocoaPlatform platform;
    CPSetPlatform(&platform);
    ZEBInstallExchange();
    const InstalledOpeners openersBefore;
    ZEBSecretService secrets;
    CPSetSecretStore(&secrets);
    CPSetMailSettingsSource(&MailSettings);
    ZEBSendMailDialog::SetSettingsStore(&StoreMailSettings);
    CPInstallQtDocMakerPDF();
    ZEBInstallEditors();
    ZEBInstallPreferences();
    ZEBInstallReports();
    ZEBInstallAssistants();
    ZEBPageFactory::Registrations pagesBefore = ZEBPageFactory::Registered();
    ZEBRegisterGroupPages();
    ZEBMainWindowGroupeEcheancierDisplay::Register();
    ZEBMainWindowUserTresoDisplay::Register();
    ZEBMainWindowCompteListDisplay::Register();
    ZEBMainWindowCompteNotesDisplay::Register();
    ZEBMainWindowCompteDetailDisplay::Register();
    ZEBMainWindowGroupeDetailDisplay::Register();
    ZEBMainWindowGroupeReportDisplay::Register();
    ZEBMainWindowCompteBilanDisplay::Register();
    ZEBMainWindowCompteFiltresDisplay::Register();
    ZEBMainWindowGroupeFiltresDisplay::Register();
    ZEBMainWindowComptePortefeuilleDisplay::Register();
    ZEBMainWindowGroupePortefeuilleDisplay::Register();
    ZEBMainWindowGroupeBudgetDisplay::Register();
    ZEBRegisterCompteRelevesPage();
    ZEBRegisterCompteTresoPage();
    ZEBRegisterCompteWebPage();
    ZEBRegisterCompteInternetPage();
    ZEBRegisterListEditorPages();
    ZEBRegisterCurrencyUpdatePage();
    ZEBRegisterPreferencePages();
    ZEBCompteDetailWindow::Install();

    int code = 0;
    {
        ZEBCocoaApplication application(options.preferencesPath);
        CocoaGuard("start", [&] {
            application.Start();
            gMailPreferences = application.GetPreferences();
            application.OpenFiles(options.files);
            if (options.started)
                options.started(application);
        });
        if (!application.HasQuit())
            code = QApplication::exec();
        CocoaGuard("quit", [&] { application.Quit(); });
        gMailPreferences = nullptr;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ZEBSendMailDialog::SetSettingsStore(nullptr);
    CPSetMailSettingsSource(nullptr);
    CPSetSecretStore(nullptr);
    ZEBCompteDetailWindow::Uninstall();
    ZEBUnregisterCurrencyUpdatePage();   // its assistant opener too
    // The windows' openers installed above.
    openersBefore.Restore();
    // Every page registered above.
    ZEBPageFactory::Restore(std::move(pagesBefore));
    CPSetPlatform(previousPlatform);
    CPSetServices(previousServices);
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    std::setlocale(LC_NUMERIC, numericBefore.c_str());
    return code;
}
