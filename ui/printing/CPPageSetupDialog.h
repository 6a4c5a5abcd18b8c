// CPPageSetupDialog: the page-setup dialog of a printable's format with check boxes
// added below the page fields (paper, orientation, margins); the items are those of
// CPPrintDialog. The platform's dialog is installed as the runner; without one the
// dialog answers cancel. On OK the platform has set the format and the boxes, then
// AfterRun runs.
#pragma once

#include <functional>

#include "ui/printing/CPPrintDialog.h"

class CPPageSetupDialog : public CPPrintDialog {
public:
    CPPageSetupDialog(CPPrintFormat& format, SInt16 dialogID, void* data = nullptr);
    ~CPPageSetupDialog() override;

    CPPrintFormat& GetFormat() const { return mFormat; }
    // True on OK (after AfterRun).
    bool Run(CPWindow* window);

    using Runner = CPPrintDialogRunner<CPPageSetupDialog>::Runner;
    static void SetRunner(Runner runner) { CPPrintDialogRunner<CPPageSetupDialog>::Get() = std::move(runner); }

protected:
    virtual void AfterRun() {}

private:
    CPPrintFormat& mFormat;
};
