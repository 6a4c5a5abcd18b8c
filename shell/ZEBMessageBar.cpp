#include "shell/ZEBMessageBar.h"

#include "ui/CPGraphicEnv.h"
#include "ui/controls/CPButton.h"

namespace {
constexpr SInt32 kButtonWidth = 120, kButtonHeight = 24, kMargin = 10;
}

ZEBMessageBar::ZEBMessageBar(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 height,
                             const PString& text, const PString& button, CPCommandHandler* target, CPCommand command)
    : CPView(window, container, id, 0, 0, -1, height, kCPFlexibleWidth | kCPFlexibleBottomMargin), mText(text)
{
    if (!button.IsEmpty()) {
        const SInt32 left = GetWidth() - kButtonWidth - kMargin;
        mButton = std::make_unique<CPButton>(target, nullptr, command, window, this, 1, left,
                                             (height - kButtonHeight) / 2, kButtonWidth, kButtonHeight,
                                             kCPFlexibleLeftMargin | kCPFlexibleBottomMargin, 0, &button);
    }
}

ZEBMessageBar::~ZEBMessageBar()
{
    if (mButton)
        RemovePane(mButton.get());
}

void ZEBMessageBar::Draw(CPGraphicEnv& env, const Rect& area)
{
    Rect bounds = GetBounds();
    env.RGBForeColor(RGBColor{0xFFFF, 0xF4F4, 0xC8C8});   // a pale yellow strip
    env.PaintRect(bounds);
    env.RGBForeColor(RGBColor{0xB0B0, 0xA0A0, 0x6060});
    env.MoveTo(bounds.left, bounds.bottom - 1);
    env.LineTo(bounds.right, bounds.bottom - 1);
    env.RGBForeColor(RGBColor{0x2020, 0x2020, 0x2020});
    env.SetFont(0, 12, kCPPlainFace, 0);
    Rect box = bounds;
    box.left += kMargin;
    box.right -= mButton ? kButtonWidth + 2 * kMargin : kMargin;
    env.DrawTextInBox(mText, box, 1, 3);
    env.RGBForeColor(env.GetDefaultForeColor());
    (void)area;
}
