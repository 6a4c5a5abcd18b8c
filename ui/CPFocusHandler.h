// CPFocusHandler: the part of a pane that takes keys while it has the keyboard focus.
#pragma once

#include "core/CPTypes.h"

class CPFocusHandler {
public:
    virtual ~CPFocusHandler();
    // A key as one Mac Roman character or classic code, with classic modifiers.
    virtual bool HandleKey(UInt16 character, UInt32 modifiers);
};
