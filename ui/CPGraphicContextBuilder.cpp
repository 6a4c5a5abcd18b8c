#include "ui/CPGraphicContextBuilder.h"

#include "ui/CPPlatform.h"
#include "ui/views/CPPane.h"

namespace {
// Keeps the state and draws nowhere; texts measured by the platform's fonts when it has
// them.
class CPUndrawnGraphicEnv : public CPGraphicEnv {
public:
    CPUndrawnGraphicEnv() : mMeasure(CPGetPlatform().newMeasuringEnv()) {}
    void ClipRect(const Rect&) override {}
    bool IsColor() override { return true; }
    bool IsDarkMode() override { return CPGetPlatform().isDarkMode(); }
    void LineTo(SInt16 h, SInt16 v) override { SetPen(h, v); }
    void EraseRect(const Rect&) override {}
    void PaintRect(const Rect&) override {}
    void FrameRect(const Rect&) override {}
    void HiliteRect(const Rect&) override {}
    SInt16 StringWidth(ConstStr255Param text) override
    {
        if (!mMeasure)
            return 0;
        mMeasure->SetFont(mFontID, mSize, mFace, mMode);
        return mMeasure->StringWidth(text);
    }
    void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) override
    {
        SetPen(SInt16(h + StringWidth(text)), v);
    }
    void PlotIcon(SInt16, SInt16, SInt16, SInt16) override {}
    void DrawImageNamed(ConstStr255Param, const Rect&) override {}

private:
    std::unique_ptr<CPGraphicEnv> mMeasure;
};
} // namespace

CPGraphicContextBuilder::CPGraphicContextBuilder(CPPane& pane) : mPane(pane)
{
    mEnv = CPGetPlatform().newPaneGraphicEnv(pane, mFocusLocked);
    if (!mEnv) {
        mFocusLocked = false;
        mEnv = std::make_unique<CPUndrawnGraphicEnv>();
    }
}

CPGraphicContextBuilder::~CPGraphicContextBuilder()
{
    // The platform's environment shows what it drew when it goes.
    mEnv.reset();
}
