#include <QApplication>

#include "shell/ZEBApplicationMain.h"

int main(int argc, char** argv)
{
    // The web views share their graphics contexts with the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ZEBApplicationOptions options;
    options.files.assign(argv + 1, argv + argc);
    return ZEBApplicationMain(options);
}
