// CPViewEvents: what a platform peer does with the events of a custom view, in one
// place for every peer: drawing, keys, and the cursor and tool tip areas (asked again
// only when the pointer leaves them, edges inside).
#pragma once

#include <functional>

#include "core/text/PString.h"
#include "ui/CPGeometry.h"
#include "ui/CPKeyMap.h"

class CPGraphicEnv;
class CPPane;
class CPView;

class CPViewEvents {
public:
    // PrepareDraw with the frame size, then Draw of the whole area it leaves.
    static void Draw(CPView& view, CPGraphicEnv& env, SInt16 width, SInt16 height);
    // The view's HandleKey through the key map; true when handled.
    static bool KeyDown(CPView& view, const CPKeyEvent& key);

    // A custom view's tool tip state (its last registered area).
    struct ToolTipState {
        Rect valid{-1, -1, -1, -1};
    };
    // The mouse moved over pane at where (pane coordinates): UpdateCursor when the
    // pointer left the cached cursor area or the pane changed; GetToolTip when it left the
    // tool tip area, registering the new area through registerArea.
    static void MouseMoved(CPPane& pane, Point where, ToolTipState& toolTip,
                           const std::function<void(const Rect&)>& registerArea);
    // The tool tip text asked by the platform; false with none.
    static bool ToolTipText(CPPane& pane, Point where, PString& text);
    // Forgets the process-wide cursor cache (cursorChanged).
    static void CursorChanged();
    // Forgets pane in the cache (a pane going away).
    static void ForgetPane(const CPPane* pane);
};
