// The display templates of the pages over a module: the account's or group's display
// part first, then the display base (the sub-display), then the module's own command
// handling, called as that class's operation so that a page's override of it is not
// reached on this road (toolbar items and message-bar buttons reach it through the
// module's virtual handling). Keys go to the module.
#pragma once

#include <utility>

#include "shell/ZEBMainWindowCompteDisplay.h"

template <class Module, class Display>
class ZEBMainWindowDisplay_T : public Display {
public:
    template <class Document>
    ZEBMainWindowDisplay_T(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                           Document&& document, Module* module)
        : Display(window, documentId, pageId, holder, std::forward<Document>(document)), mModule(module)
    {
    }

    Module* GetPageModule() const { return mModule; }
    ZEBModule* GetModule() override { return mModule; }
    void SetPageModule(Module* module) { mModule = module; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        if (Display::GetCommandState(command, enabled, marked))
            return true;
        return mModule && mModule->Module::GetCommandState(command, enabled, marked);
    }
    bool RunCommand(CPCommand command) override
    {
        bool enabled = false, marked = false;
        if (Display::GetCommandState(command, enabled, marked))
            return Display::RunCommand(command);
        if (mModule && mModule->Module::GetCommandState(command, enabled, marked))
            return mModule->Module::RunCommand(command);
        return false;
    }
    bool HandleKey(UInt16 character, UInt32 modifiers) override
    {
        return mModule && mModule->HandleKey(character, modifiers);
    }

private:
    Module* mModule;
};

template <class Module>
using ZEBMainWindowCompteDisplay_T = ZEBMainWindowDisplay_T<Module, ZEBMainWindowCompteDisplay>;
template <class Module>
using ZEBMainWindowGroupeDisplay_T = ZEBMainWindowDisplay_T<Module, ZEBMainWindowGroupeDisplay>;
