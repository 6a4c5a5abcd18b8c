// CPMessageView: a message of up to three lines (CR separates them) in white on a light
// grey strip, its font shrinking with the strip below a reference height.
#pragma once

#include <vector>

#include "ui/views/CPView.h"

class CPMessageView : public CPView {
public:
    // text may be none (an empty message).
    CPMessageView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                  SInt32 height, UInt32 autoresize, UInt16 fontSize, SInt16 referenceHeight, ConstStr255Param text);

    // Replaces the text; redrawing is the caller's.
    void SetText(ConstStr255Param text);
    const PString& GetText() const { return mText; }
    void Draw(CPGraphicEnv& env, const Rect& area) override;

    // The lines of a text: split at the first CR from position 2 on, and the rest once
    // more at its first CR.
    static std::vector<PString> SplitLines(const PString& text);
    // The font size for a strip of that height.
    static UInt16 FontSizeFor(SInt32 height, UInt16 fontSize, SInt16 referenceHeight);

private:
    UInt16 mFontSize;
    SInt16 mReferenceHeight;
    PString mText;
};
