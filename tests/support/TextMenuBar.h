// A command menu bar that keeps the texts the handlers give their items (UTF-8), the
// one the commands see while it lives.
#pragma once

#include <map>
#include <string>

#include "core/CPCommandMenuBar.h"
#include "core/text/PString.h"

class TextMenuBar : public CPCommandMenuBar {
public:
    std::map<CPCommand, std::string> texts;   // UTF-8
    TextMenuBar() { CPSetCommandMenuBar(this); }
    ~TextMenuBar() override { CPSetCommandMenuBar(nullptr); }
    bool GetCommandItemText(CPCommand command, PString& text) override
    {
        auto it = texts.find(command);
        if (it == texts.end())
            return false;
        text = PString::FromUTF8(it->second);
        return true;
    }
    void SetCommandItemText(CPCommand command, ConstStr255Param text) override
    {
        texts[command] = PString(text).ToUTF8();
    }
};
