#include "ui/lists/CPListWithHeaderDisplayView.h"

#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListWithHeaderView.h"

CPListWithHeaderDisplayView::CPListWithHeaderDisplayView(CPListWithHeaderView* list, CPWindow*, CPPaneContainer*,
                                                         SInt32 id)
    : CPView(nullptr, nullptr, id, 0, 0, 16, 16, 12), mList(list)
{
    if (mList && mList->GetListController())
        mList->GetListController()->setCornerView(GetView());
}

CPListWithHeaderDisplayView::~CPListWithHeaderDisplayView()
{
    if (mList && mList->GetListController())
        mList->GetListController()->setCornerView(nullptr);
}

void CPListWithHeaderDisplayView::Draw(CPGraphicEnv& env, const Rect&)
{
    static const unsigned char kImage[] = "\x11list_display.tiff";
    env.DrawImageNamed(kImage, GetBounds());
}
