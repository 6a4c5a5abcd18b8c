#include "ui/printing/CPPageSetupDialog.h"

namespace {
CPPageSetupDialog::Runner& TheRunner()
{
    static CPPageSetupDialog::Runner runner;
    return runner;
}
} // namespace

CPPageSetupDialog::CPPageSetupDialog(CPPrintFormat& format, SInt16 dialogID, void* data)
    : CPPrintDialog(data, dialogID), mFormat(format)
{
}

CPPageSetupDialog::~CPPageSetupDialog() = default;

bool CPPageSetupDialog::Run(CPWindow* window)
{
    if (!TheRunner() || !TheRunner()(*this, window))
        return false;
    AfterRun();
    return true;
}

void CPPageSetupDialog::SetRunner(Runner runner) { TheRunner() = std::move(runner); }
