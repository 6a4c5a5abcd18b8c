#include "ui/views/CPImageView.h"

#include "ui/CPGraphicEnv.h"

CPImageView::CPImageView(ConstStr255Param imageName, CPWindow* window, CPPaneContainer* container, SInt32 id,
                         SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mImageName(imageName)
{
}

void CPImageView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.DrawImageNamed(mImageName, CPRectFromFrame(0, 0, CPRectWidth(area), CPRectHeight(area)));
}
