#include <QApplication>

#include "cocoa/CocoaPlatform.h"
#include "core/CPServices.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBShellServices.h"
#include "ui/CPMenuBar.h"
#include "ui/CPWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("ZEB");
    QCoreApplication::setApplicationName("ZEB Money");
    QApplication::setQuitOnLastWindowClosed(true);

    ZEBShellServices services;
    CPSetServices(&services);
    CocoaPlatform platform;
    CPSetPlatform(&platform);

    // The one menu bar: its first two menus are "Fichier" and "Édition".
    CPMenuBar menuBar;
    menuBar.FillMenuAt(1, 129);
    menuBar.FillMenuAt(2, 130);

    // The main window's owner goes with its window when the user closes it.
    auto* mainWindow = new ZEBMainWindow;
    mainWindow->GetWindow()->Show();
    int code = app.exec();

    CPSetPlatform(nullptr);
    CPSetServices(nullptr);
    return code;
}
