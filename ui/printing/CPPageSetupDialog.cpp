#include "ui/printing/CPPageSetupDialog.h"

CPPageSetupDialog::CPPageSetupDialog(CPPrintFormat& format, SInt16 dialogID, void* data)
    : CPPrintDialog(data, dialogID), mFormat(format)
{
}

CPPageSetupDialog::~CPPageSetupDialog() = default;

bool CPPageSetupDialog::Run(CPWindow* window)
{
    if (!CPPrintDialogRunner<CPPageSetupDialog>::Run(*this, window))
        return false;
    AfterRun();
    return true;
}

