#include "ui/lists/ZEBStdListDisplayView.h"

#include "ui/lists/CPListColumnsMenu.h"
#include "ui/lists/CPListDisplayMenu.h"
#include "ui/tables/CPTableView.h"
#include "ui/lists/ZEBStdListHeader.h"
#include "ui/lists/ZEBStdListOwner.h"
#include "ui/lists/ZEBStdListView.h"

ZEBStdListDisplayView::ZEBStdListDisplayView(ZEBStdListOwner* owner, ZEBStdListView* list, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(list, window, container, id), mOwner(owner)
{
    if (mOwner)
        mOwner->mDisplayView = this;
}

ZEBStdListDisplayView::~ZEBStdListDisplayView()
{
    if (mOwner && mOwner->mDisplayView == this)
        mOwner->mDisplayView = nullptr;
}

bool ZEBStdListDisplayView::GetToolTip(Point, PString& text, Rect& area)
{
    text = PString(403, 41);
    area = GetBounds();
    return !text.IsEmpty();
}

bool ZEBStdListDisplayView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    RunColumnsMenu();
    return true;
}

void ZEBStdListDisplayView::RunColumnsMenu()
{
    ZEBStdListHeader* header = mOwner ? mOwner->mHeader : nullptr;
    if (!header)
        return;
    CPListDisplayMenu menu;
    menu.AddColumns(*header, [](CPListHeaderColumnID id) { return id != 24 && id != 25 && id != 29; });
    CPResourceSet* groupSets = mOwner->GetGroupColumnSets();
    CPResourceSet* accountSets = mOwner->GetAccountColumnSets();
    const CPListDisplayMenu::Choice choice =
        menu.PopUp(this, SInt16(mOwner->GetFontId()), SInt16(mOwner->GetFontSize()), groupSets, accountSets);
    switch (choice.kind) {
    case CPListDisplayMenu::Choice::kFont: mOwner->SetFontName(choice.fontName); break;
    case CPListDisplayMenu::Choice::kSize: mOwner->SetFontSize(UInt16(choice.fontSize)); break;
    case CPListDisplayMenu::Choice::kColumn: header->ToggleColumn(choice.column.id, !choice.column.visible); break;
    case CPListDisplayMenu::Choice::kColumnSet:
        CPApplyListColumnsMenuChoice(*header, groupSets, accountSets, choice.columnSet);
        break;
    case CPListDisplayMenu::Choice::kNothing: break;
    }
}
