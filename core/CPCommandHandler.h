// CPCommandHandler: anything that can enable and run a numbered command (menu item,
// toolbar button, key). How commands travel from one handler to the next is the
// interface layer's business.
#pragma once

#include "core/CPCommandMenuBar.h"

constexpr CPCommand kCPUndoCommand = 11;   // the Edit menu's Undo/Redo item

class CPCommandHandler {
public:
    virtual ~CPCommandHandler();

    // The title of the menu item that carries the command (see CPCommandMenuBar).
    virtual void SetCommandText(CPCommand command, ConstStr255Param text);
    // Empty text when no menu item carries the command.
    virtual void GetCommandText(CPCommand command, PString& text);

    // True when this handler handles the command; enabled and marked then say whether
    // the item is enabled and checked. May also retitle the item (SetCommandText).
    virtual bool GetCommandState(CPCommand command, bool& enabled, bool& marked) = 0;
    virtual bool RunCommand(CPCommand command) = 0;

    // Runs the command when this handler handles it and it is enabled.
    virtual bool TryCommand(CPCommand command);

    // Handlers that map keys to commands override this; false here.
    virtual bool HandleKey(UInt16 character, UInt32 modifiers);
};

// Holds a new value in the variable that names the command being run, and puts the
// previous value back at the end of the scope.
class CPStackCurrentCommand {
public:
    CPStackCurrentCommand(CPCommand& variable, CPCommand value);
    virtual ~CPStackCurrentCommand();
    CPStackCurrentCommand(const CPStackCurrentCommand&) = delete;
    CPStackCurrentCommand& operator=(const CPStackCurrentCommand&) = delete;

private:
    CPCommand* mVariable;
    CPCommand mSaved;
};
