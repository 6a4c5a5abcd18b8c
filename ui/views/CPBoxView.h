// CPBoxView: a titled box grouping other panes. Its children go into the box's content
// view and -1 extents fill the inside of the box. Types 0 and 1 give the framed
// (primary) box, 2 the flat (secondary) one, others the platform's default.
#pragma once

#include "ui/views/CPPane.h"

class CPBoxPeer;

class CPBoxView : public CPPane {
public:
    // title may be none (no title line).
    CPBoxView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
              SInt32 height, UInt32 autoresize, SInt16 type, ConstStr255Param title);
    ~CPBoxView() override;

    virtual void SetTitle(ConstStr255Param title);
    virtual void SetFontSize(UInt16 size);
    // The frame of the content view, in the box's coordinates.
    Rect GetContainerRect() override;

    // The box type a type asks of the platform: 0 primary, 1 secondary, -1 the default.
    static SInt16 PlatformBoxType(SInt16 type);

private:
    CPBoxPeer* mBoxPeer = nullptr;
};
