// zeb_fault_child <writer> <folder> <other account> <steps>: the writer's first steps
// run on the folder through the program's own objects (built again as
// zeb_fault_application_child, with ZEB_FAULT_APPLICATION, for the writers reached
// through the application's windows, offscreen), the fault shim
// preloaded (FaultShim.cpp) and armed by the writer before its first step. On the
// standard output: "armed", "! n" once step n answered done, "R n" once it answered with
// a refusal, "E <text>" for each alert, "Q <text>" for each question; at the end
// "calls <n>", the file-system calls counted, and the process kills itself, as a program
// killed after its steps that never closes.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#ifdef ZEB_FAULT_APPLICATION
#include <QApplication>
#endif

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "core/CPServices.h"
#include "tests/killsafety/FaultHarness.h"
#include "tests/ui/support/FakePlatform.h"
#ifdef ZEB_FAULT_APPLICATION
#include "assistants/ZEBAssistantsInstall.h"
#include "cocoa/CocoaPlatform.h"
#include "editors/ZEBEditorsInstall.h"
#include "exchange/ZEBExchangeInstall.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowPrefsDisplay.h"
#endif

namespace {

// The user: "Oui" to the confirmations of the steps, "Non" to anything else; every
// message told. The clock stands on Monday 12 May 2025 at noon.
class ChildUser : public CPHeadlessServices {
public:
    bool Ask(CPAlertKind, const PString& message, const PString&, const PString&) override
    {
        const std::string text = message.ToUTF8();
        FaultChild::Tell("Q " + text);
        for (const char* yes : {"presse-papiers", "Créer l'opération", "Mettre à jour l'opération",
                                "Supprimer l'opération", "Confirmez-vous la suppression", "Poster un événement",
                                "Voulez-vous vraiment supprimer", "Effacer", "Créer un nouveau compte",
                                "Le dossier contient d'autres fichiers QIF"})
            if (text.find(yes) != std::string::npos)
                return true;
        return false;
    }
    int Ask3(CPAlertKind, const PString& message, const PString&, const PString&, const PString&) override
    {
        FaultChild::Tell("Q " + message.ToUTF8());
        return 1;
    }
    void Alert(CPAlertKind, const PString& message) override { FaultChild::Tell("E " + message.ToUTF8()); }
    bool ChooseOpenFile(const CPFilePanelRequest&, std::string& path) override
    {
        path = FaultChild::PickedFile();
        return !path.empty();
    }
    std::chrono::system_clock::time_point Now() override
    {
        std::tm noon{};
        noon.tm_year = 2025 - 1900;
        noon.tm_mon = 4;
        noon.tm_mday = 12;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&noon));
    }
    SInt64 NowInSeconds() override
    {
        return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
    }
    void Log(const std::string& line) override { FaultChild::Tell("L " + line); }
};

#ifdef ZEB_FAULT_APPLICATION
// What the program's start installs (the pages, the dialogs, the assistants).
void InstallProgram()
{
    ZEBInstallExchange();
    ZEBInstallEditors();
    ZEBInstallPreferences();
    ZEBInstallReports();
    ZEBInstallAssistants();
    ZEBRegisterGroupPages();
    ZEBMainWindowCompteListDisplay::Register();
    ZEBRegisterPreferencePages();
}
#endif

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const FaultWriter* writer = FindFaultWriter(argv[1]);
    if (!writer)
        return 2;
    // A step that waits for nobody ends the child, which the driver reports.
    ::alarm(120);
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    ChildUser user;
    CPSetServices(&user);
    FaultChild child(argv[2], OtherAccountFromName(argv[3]), std::atoi(argv[4]));
    try {
#ifdef ZEB_FAULT_APPLICATION
        {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            int qtArgc = 1;
            char* qtArgv[] = {argv[0], nullptr};
            QApplication qt(qtArgc, qtArgv);
            QApplication::setQuitOnLastWindowClosed(false);
            std::setlocale(LC_NUMERIC, "C");
            CocoaPlatform platform;
            platform.SetScreenRects(Rect{0, 0, 900, 1440}, Rect{22, 0, 900, 1440});
            CPSetPlatform(&platform);
            InstallProgram();
            writer->run(child);
        }
#else
        {
            FakePlatform platform;
            writer->run(child);
        }
#endif
    } catch (...) {
        FaultChild::Tell("failure");
        return 2;
    }
    long calls = 0;
    if (auto count = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_calls")))
        calls = count();
    FaultChild::Tell("calls " + std::to_string(calls));
    ::raise(SIGKILL);
    return 2;
}
