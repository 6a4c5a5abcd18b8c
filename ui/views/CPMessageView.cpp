#include "ui/views/CPMessageView.h"

#include "ui/CPGraphicEnv.h"

namespace {
constexpr unsigned char kCR = 13;

// 1-based position of the first CR at or after from, 0 when none.
int FindCR(const PString& text, int from)
{
    for (int i = from; i <= text.GetLength(); ++i)
        if (text[i] == kCR)
            return i;
    return 0;
}

PString Part(const PString& text, int start, int count)
{
    return count > 0 ? PString(text, SInt16(start), SInt16(count)) : PString();
}
} // namespace

CPMessageView::CPMessageView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                             SInt32 width, SInt32 height, UInt32 autoresize, UInt16 fontSize,
                             SInt16 referenceHeight, ConstStr255Param text)
    : CPView(window, container, id, left, top, width, height, autoresize),
      mFontSize(fontSize),
      mReferenceHeight(referenceHeight)
{
    SetText(text);
}

void CPMessageView::SetText(ConstStr255Param text)
{
    mText = text ? PString(text) : PString();
}

std::vector<PString> CPMessageView::SplitLines(const PString& text)
{
    int first = FindCR(text, 2);
    if (first == 0)
        return {text};
    PString one = Part(text, 1, first - 1);
    PString rest = Part(text, first + 1, text.GetLength() - first);
    int second = FindCR(rest, 1);
    if (second == 0)
        return {one, rest};
    return {one, Part(rest, 1, second - 1), Part(rest, second + 1, rest.GetLength() - second)};
}

UInt16 CPMessageView::FontSizeFor(SInt32 height, UInt16 fontSize, SInt16 referenceHeight)
{
    if (referenceHeight <= 0 || height >= referenceHeight)
        return fontSize;
    SInt32 size = height * SInt32(fontSize) / referenceHeight;
    return size < 15 ? 14 : UInt16(size);
}

void CPMessageView::Draw(CPGraphicEnv& env, const Rect& area)
{
    std::vector<PString> lines = SplitLines(mText);
    env.RGBForeColor(RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
    env.PaintRect(area);

    UInt16 size = FontSizeFor(CPRectHeight(area), mFontSize, mReferenceHeight);
    env.RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    env.SetFont(0, size, kCPPlainFace, 0);
    // Line positions from the middle, in font sizes.
    static const double kOne[] = {0}, kTwo[] = {-0.75, 0.75}, kThree[] = {-1.5, 0, 1.5};
    const double* offsets = lines.size() == 1 ? kOne : lines.size() == 2 ? kTwo : kThree;
    double middle = (SInt32(area.top) + area.bottom) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        double centre = middle + offsets[i] * size;
        // A box one em high centred on the line's position.
        Rect box = CPMakeRect(int64_t(centre - size / 2.0), area.left, int64_t(centre + size / 2.0), area.right);
        env.DrawTextInBox(lines[i], box, 3, 3);
    }
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
}
