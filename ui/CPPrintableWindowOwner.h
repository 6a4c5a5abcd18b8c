// CPPrintableWindowOwner: the owner of a window that prints itself. It is its own
// printable (the page count and the pages are asked of it), page format and print
// handler, and answers the print commands: 8 page setup, 9 print, 930 print preview;
// every other command goes to the window owner.
#pragma once

#include "ui/printing/CPPrintFormat.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/printing/CPPrintable.h"
#include "ui/CPWindowOwner.h"

constexpr CPCommand kCPPageSetupCommand = 8;
constexpr CPCommand kCPPrintCommand = 9;
constexpr CPCommand kCPPrintPreviewCommand = 930;

class CPPrintableWindowOwner : public CPPrintable, public CPPrintFormat, public CPPrintHandler, public CPWindowOwner {
public:
    explicit CPPrintableWindowOwner(void* data);
    ~CPPrintableWindowOwner() override;

    // The page layout panel on the window's print information.
    virtual void DoPageSetup();
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    // A failed print is shown as an alert; cancelling ends quietly.
    bool RunCommand(CPCommand command) override;
};
