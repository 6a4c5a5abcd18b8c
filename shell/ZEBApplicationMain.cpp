#include "shell/ZEBApplicationMain.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "assistants/ZEBAssistantsInstall.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaPlatform.h"
#include "core/CPServices.h"
#include "editors/ZEBEditorsInstall.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "shell/ZEBMainWindowCompteRelevesPage.h"
#include "cocoa/CocoaServices.h"
#include "ui/CPPlatform.h"

int ZEBApplicationMain(const ZEBApplicationOptions& options)
{
    Q_INIT_RESOURCE(ZEBShell);
    QApplication::setWindowIcon(QIcon(":/shell/zebmoney.png"));
    QCoreApplication::setOrganizationName("ZEB");
    QCoreApplication::setApplicationName("ZEB Money");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);

    CPServices* previousServices = &CPGetServices();
    CPPlatform* previousPlatform = &CPGetPlatform();
    CocoaServices services;
    CPSetServices(&services);
    CocoaPlatform platform;
    CPSetPlatform(&platform);
    ZEBInstallEditors();
    ZEBInstallPreferences();
    ZEBInstallReports();
    ZEBInstallAssistants();
    ZEBRegisterGroupPages();
    ZEBMainWindowCompteListDisplay::Register();
    ZEBMainWindowCompteNotesDisplay::Register();
    ZEBRegisterCompteRelevesPage();
    ZEBRegisterListEditorPages();
    ZEBCompteDetailWindow::Install();

    int code = 0;
    {
        ZEBCocoaApplication application(options.preferencesPath);
        CocoaGuard("start", [&] {
            application.Start();
            application.OpenFiles(options.files);
            if (options.started)
                options.started(application);
        });
        if (!application.HasQuit())
            code = QApplication::exec();
        CocoaGuard("quit", [&] { application.Quit(); });
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ZEBCompteDetailWindow::Uninstall();
    ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    ZEBUnregisterCompteRelevesPage();
    ZEBUnregisterListEditorPages();
    CPSetPlatform(previousPlatform);
    CPSetServices(previousServices);
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    return code;
}
