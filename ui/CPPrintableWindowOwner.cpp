#include "ui/CPPrintableWindowOwner.h"

#include "core/CPException.h"

CPPrintableWindowOwner::CPPrintableWindowOwner(void* data)
    : CPPrintHandler(*this, *this), CPWindowOwner(data)
{
}

CPPrintableWindowOwner::~CPPrintableWindowOwner() = default;

void CPPrintableWindowOwner::DoPageSetup() { RunPageLayout(GetWindow()); }

bool CPPrintableWindowOwner::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case kCPPageSetupCommand:
    case kCPPrintCommand:
    case kCPPrintPreviewCommand:
        enabled = true;
        marked = false;
        return true;
    default: return CPWindowOwner::GetCommandState(command, enabled, marked);
    }
}

bool CPPrintableWindowOwner::RunCommand(CPCommand command)
{
    switch (command) {
    case kCPPageSetupCommand: DoPageSetup(); return true;
    case kCPPrintCommand: CPCatchAndAlert([this] { Print(true); }); return true;
    case kCPPrintPreviewCommand: CPCatchAndAlert([this] { ShowPrintPreview(); }); return true;
    default: return CPWindowOwner::RunCommand(command);
    }
}
