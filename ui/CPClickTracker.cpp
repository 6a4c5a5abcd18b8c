#include "ui/CPClickTracker.h"

#include <cstdlib>

#include "ui/views/CPPane.h"

void CPClickTracker::Pressed(Point where, UInt32 modifiers, UInt32 ticks)
{
    mDown = true;
    mReported = 0;
    mStart = where;
    mModifiers = modifiers;
    mStartTicks = ticks;
}

void CPClickTracker::Moved(CPPane& pane, CPGraphicEnv& env, Point where)
{
    if (!mDown)
        return;
    if (mReported) {
        pane.HandleMouseDragged(env, where, mModifiers);
        return;
    }
    SInt32 dh = std::abs(SInt32(where.h) - mStart.h), dv = std::abs(SInt32(where.v) - mStart.v);
    if (dh >= kDragDistance || dv >= kDragDistance) {
        mReported = 4;
        pane.HandleClickKind(env, where, 4, mModifiers);
    }
}

void CPClickTracker::Elapsed(CPPane& pane, CPGraphicEnv& env, UInt32 ticks)
{
    if (!mDown || mReported || ticks - mStartTicks < kHoldTicks)
        return;
    mReported = 3;
    pane.HandleClickKind(env, mStart, 3, mModifiers);
}

void CPClickTracker::Released(CPPane& pane, CPGraphicEnv& env, Point where)
{
    if (!mDown)
        return;
    mDown = false;
    pane.HandleMouseUp(env, where, mModifiers);
}
