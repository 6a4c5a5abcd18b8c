// CPImageView: a view that shows one of the application's images by name over its area
// (nothing when no image has that name).
#pragma once

#include "ui/views/CPView.h"

class CPImageView : public CPView {
public:
    CPImageView(ConstStr255Param imageName, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    const PString& GetImageName() const { return mImageName; }

private:
    PString mImageName;
};
