// CPStaticText: a label (not editable, no border, no background).
#pragma once

#include "ui/controls/CPControl.h"

class CPStaticTextPeer;

class CPStaticText : public CPControl {
public:
    CPStaticText(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                 UInt32 autoresize, const PString* text);
    ~CPStaticText() override;

    CPStaticTextPeer* GetNSStaticText() const { return mText; }
    virtual void SetTextAndFit(ConstStr255Param text, bool fit);
    virtual void SetWraps(bool wraps);
    virtual void SetFontSize(SInt16 size, bool fit);
    virtual void SetTextColor(UInt16 red, UInt16 green, UInt16 blue);
    virtual void SetSelectable(bool selectable);
    virtual bool IsSelectable();

private:
    CPStaticTextPeer* mText = nullptr;
};
