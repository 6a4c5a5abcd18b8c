#include "ui/lists/CPListHeaderPrintView.h"

#include "ui/lists/CPListWithHeaderView.h"

CPListHeaderPrintView::CPListHeaderPrintView(CPListHeader* header, CPListWithHeaderView* list, SInt32 left,
                                             SInt32 top, SInt32 width, SInt32 height)
    : CPListHeaderView(header, nullptr, nullptr, 0, left, top, width, height, 12), mList(list)
{
}

CPListHeaderPrintView::~CPListHeaderPrintView() = default;

CPPane* CPListHeaderPrintView::GetList() { return mList; }

void CPListHeaderPrintView::PrepareTitleFont(CPGraphicEnv& env, UInt32, CPListHeaderColumnID, const PString&,
                                             CPListHeaderStyle, bool, bool)
{
    if (mList)
        mList->PrepareCell(env, 0);
}
