#include "ui/lists/CPListHeaderPrintView.h"

#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListWithHeaderView.h"

CPListHeaderPrintView::CPListHeaderPrintView(CPListHeader* header, CPListWithHeaderView* list, SInt32 left,
                                             SInt32 top, SInt32 width, SInt32 height)
    : CPListHeaderView(header, nullptr, nullptr, 0, left, top, width, height, 12), mList(list)
{
}

CPListHeaderPrintView::~CPListHeaderPrintView() = default;

CPPane* CPListHeaderPrintView::GetList() { return mList; }

void CPListHeaderPrintView::PrepareTitleFont(CPGraphicEnv& env, UInt32, CPListHeaderColumnID, const PString& title,
                                             CPListHeaderStyle, bool, bool)
{
    if (mList)
        mList->PrepareCell(env, 0);
    for (UInt16 size = env.GetTextSize(); size > kCPLeastTitlePrintSize && env.StringWidth(title) > mRoom;)
        env.TextSize(--size);
}

void CPListHeaderPrintView::DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                                       CPListHeaderStyle style, bool zeroId, bool second, const Rect& r)
{
    // The room the strip gives a title (as CPListHeaderView::DrawColumn counts it).
    mRoom = CPRectWidth(r) - (zeroId ? 20 : 8);
    CPListHeaderView::DrawColumn(env, index, id, title, style, zeroId, second, r);
}
