// CPGraphicContextBuilder: a drawing environment on a pane outside its redraw, for the
// feedback of a drag (a column, a split bar, a chart selection), kept on the stack for
// that drawing. On screen what it draws shows over the pane's content until the next
// builder of that pane; the exclusive-or helpers there toggle (a second drawing erases
// the first). Where the platform cannot draw on the pane, its environment draws nothing.
#pragma once

#include <memory>

#include "ui/CPGraphicEnv.h"

class CPPane;

class CPGraphicContextBuilder {
public:
    explicit CPGraphicContextBuilder(CPPane& pane);
    ~CPGraphicContextBuilder();
    CPGraphicContextBuilder(const CPGraphicContextBuilder&) = delete;
    CPGraphicContextBuilder& operator=(const CPGraphicContextBuilder&) = delete;

    bool IsFocusLocked() const { return mFocusLocked; }
    CPGraphicEnv& GetGraphicEnv() { return *mEnv; }

private:
    CPPane& mPane;
    std::unique_ptr<CPGraphicEnv> mEnv;
    bool mFocusLocked = false;
};
