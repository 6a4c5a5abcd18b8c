#include "ui/views/CPViewEvents.h"

#include "ui/views/CPView.h"

namespace {
const CPPane* gCursorPane = nullptr;
Rect gCursorRect{0, 0, 0, 0};
} // namespace

void CPViewEvents::Draw(CPView& view, CPGraphicEnv& env, SInt16 width, SInt16 height)
{
    view.PrepareDraw(width, height);
    view.Draw(env, Rect{0, 0, height, width});
}

bool CPViewEvents::KeyDown(CPView& view, const CPKeyEvent& key)
{
    return CPDispatchViewKey(key, [&view](UInt16 c, UInt32 m) { return view.HandleKey(c, m); });
}

void CPViewEvents::MouseMoved(CPPane& pane, Point where, ToolTipState& toolTip,
                              const std::function<void(const Rect&)>& registerArea)
{
    if (gCursorPane != &pane || !CPPointInRectEdges(where, gCursorRect)) {
        Rect area = pane.GetBounds();
        pane.UpdateCursor(where, area);
        gCursorPane = &pane;
        gCursorRect = area;
    }
    if (CPPointInRectEdges(where, toolTip.valid))
        return;
    PString text;
    Rect area = pane.GetBounds();
    if (pane.GetToolTip(where, text, area)) {
        toolTip.valid = area;
        if (registerArea)
            registerArea(area);
    }
}

bool CPViewEvents::ToolTipText(CPPane& pane, Point where, PString& text)
{
    Rect area = pane.GetBounds();
    text.SetLength(0);
    return pane.GetToolTip(where, text, area);
}

void CPViewEvents::CursorChanged()
{
    gCursorPane = nullptr;
}

void CPViewEvents::ForgetPane(const CPPane* pane)
{
    if (gCursorPane == pane)
        gCursorPane = nullptr;
}
