#include "core/CPCommandHandler.h"

CPCommandHandler::~CPCommandHandler() = default;

void CPCommandHandler::SetCommandText(CPCommand command, ConstStr255Param text)
{
    if (CPCommandMenuBar* menuBar = CPGetCommandMenuBar())
        menuBar->SetCommandItemText(command, text);
}

void CPCommandHandler::GetCommandText(CPCommand command, PString& text)
{
    PString title;
    CPCommandMenuBar* menuBar = CPGetCommandMenuBar();
    if (menuBar && menuBar->GetCommandItemText(command, title))
        text = title;
    else
        text = PString();
}

bool CPCommandHandler::TryCommand(CPCommand command)
{
    bool enabled = false;
    bool marked = false;
    if (GetCommandState(command, enabled, marked) && enabled)
        return RunCommand(command);
    return false;
}

bool CPCommandHandler::HandleKey(UInt16, UInt32) { return false; }

CPStackCurrentCommand::CPStackCurrentCommand(CPCommand& variable, CPCommand value)
    : mVariable(&variable), mSaved(variable)
{
    variable = value;
}

CPStackCurrentCommand::~CPStackCurrentCommand() { *mVariable = mSaved; }
