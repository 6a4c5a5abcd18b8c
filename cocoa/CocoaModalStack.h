// CocoaModalStack: the one process-wide stack of blocking waits. Every wait of the
// bridge (a dialog's, an alert's, a blocking animation's) runs its own QEventLoop pushed
// here; idle timers skip their ticks while any wait or a drag runs.
#pragma once

class QEventLoop;

class CocoaModalStack {
public:
    // Runs a new loop until Stop (of this loop) is called; returns its exit code.
    // excludeUserInput: input events wait until the loop ends (blocking animations).
    static int Run(bool excludeUserInput = false);
    // Runs loop (pushed on the stack) until it is quit.
    static int Run(QEventLoop& loop, bool excludeUserInput);
    // Stops the innermost loop with code; false when none runs.
    static bool StopInnermost(int code = 0);
    static int Depth();
    static bool IsRunning() { return Depth() > 0; }

    // A drag in progress (set by the drag code while it runs).
    static void SetDragging(bool dragging);
    static bool IsDragging();
    // Idle ticks are skipped while a wait or a drag runs.
    static bool IdleAllowed() { return !IsRunning() && !IsDragging(); }
};
