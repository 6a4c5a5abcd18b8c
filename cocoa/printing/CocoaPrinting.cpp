// The bridge's printing: the application's one print information, whose page layout
// and print panels are waits on the process-wide modal stack.
#include <QDialog>

#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaPlatform.h"
#include "graphics/CPQtPrintInfo.h"

namespace {
int RunOnModalStack(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&dialog, &QDialog::finished, &dialog, [](int result) { CocoaModalStack::StopInnermost(result); });
    dialog.open();
    return CocoaModalStack::Run();
}
} // namespace

std::shared_ptr<CPPrintInfo> CocoaPlatform::sharedPrintInfo()
{
    // Kept to the end of the process (a printer must not outlive the application's
    // teardown in a static destructor).
    static auto* info = new std::shared_ptr<CPQtPrintInfo>();
    if (!*info) {
        CPQtPrintInfo::SetDialogRunner(&RunOnModalStack);
        *info = std::make_shared<CPQtPrintInfo>();
    }
    return *info;
}
