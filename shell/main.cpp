#include <QApplication>

#include "shell/ZEBApplicationMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ZEBApplicationOptions options;
    options.files.assign(argv + 1, argv + argc);
    return ZEBApplicationMain(options);
}
