// CPClickTracker: the later click kinds of a primary press, found without a blocking
// loop. The platform tells it the press, each move with the button down, the time and
// the release; it reports to the pane kind 4 (dragged) once the pointer went 3 pixels
// from the press, or kind 3 (held) once the button stayed down 60 ticks without that,
// then passes every further move and the release on (HandleClickKind,
// HandleMouseDragged, HandleMouseUp).
#pragma once

#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPPane;

class CPClickTracker {
public:
    static constexpr SInt32 kDragDistance = 3;
    static constexpr UInt32 kHoldTicks = 60;

    // A primary press at where (pane coordinates) at ticks (sixtieths of a second).
    void Pressed(Point where, UInt32 modifiers, UInt32 ticks);
    // The pointer moved with the button down.
    void Moved(CPPane& pane, CPGraphicEnv& env, Point where);
    // Time went by with the button down (the platform's hold timer).
    void Elapsed(CPPane& pane, CPGraphicEnv& env, UInt32 ticks);
    void Released(CPPane& pane, CPGraphicEnv& env, Point where);
    // Forgets a press (the pane went away).
    void Cancel() { mDown = false; }

    bool IsDown() const { return mDown; }
    // The kind reported for the current press: 0 none yet, 3 or 4.
    SInt16 ReportedKind() const { return mReported; }

private:
    bool mDown = false;
    SInt16 mReported = 0;
    Point mStart{0, 0};
    UInt32 mModifiers = 0;
    UInt32 mStartTicks = 0;
};
