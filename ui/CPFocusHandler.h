// CPFocusHandler: the part of a pane that takes keys while it has the keyboard focus.
#pragma once

#include "core/CPTypes.h"

class CPFocusHandler {
public:
    virtual ~CPFocusHandler();
    virtual void SetFocus() { mFocused = true; }
    virtual void KillFocus() { mFocused = false; }
    // The flag here; a pane answers whether its view is its window's first responder.
    virtual bool HasFocus() { return mFocused; }
    // A key as one Mac Roman character or classic code, with classic modifiers; false
    // lets the platform handle it as usual.
    virtual bool HandleKey(UInt16 character, UInt32 modifiers);

private:
    bool mFocused = false;
};
