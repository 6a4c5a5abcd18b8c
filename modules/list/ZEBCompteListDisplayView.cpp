#include "modules/list/ZEBCompteListDisplayView.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListView.h"
#include "ui/lists/CPListColumnsMenu.h"
#include "ui/lists/CPListDisplayMenu.h"
#include "ui/tables/CPTableView.h"

ZEBCompteListDisplayView::ZEBCompteListDisplayView(ZEBCompte& account, ZEBCompteList& list, ZEBCompteListView* view,
                                                   CPWindow* window, CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(view, window, container, id), mAccount(account), mList(list)
{
}

ZEBCompteListDisplayView::~ZEBCompteListDisplayView() = default;

bool ZEBCompteListDisplayView::GetToolTip(Point, PString& text, Rect& area)
{
    text = PString(403, 41);
    area = GetBounds();
    return !text.IsEmpty();
}

bool ZEBCompteListDisplayView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    RunColumnsMenu();
    return true;
}

void ZEBCompteListDisplayView::RunColumnsMenu()
{
    ZEBCompteListHeader& header = mList.GetHeader();
    CPListDisplayMenu menu;
    menu.AddColumns(header, [](CPListHeaderColumnID id) { return id != 24 && id != 25 && id != 29; },
                    CPListDisplayMenu::Titles::kNames);
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    CPResourceSet* groupSets = group ? group->GetListColumns() : nullptr;
    CPResourceSet* accountSets = mAccount.GetListColumns();
    const CPListDisplayMenu::Choice choice =
        menu.PopUp(this, SInt16(mList.GetListFont()), SInt16(mList.GetListFontSize()), groupSets, accountSets);
    switch (choice.kind) {
    case CPListDisplayMenu::Choice::kFont: mList.SetListFontByName(choice.fontName); break;
    case CPListDisplayMenu::Choice::kSize: mList.SetListFontSize(UInt16(choice.fontSize)); break;
    case CPListDisplayMenu::Choice::kColumn: header.ToggleColumn(choice.column.id, !choice.column.visible); break;
    case CPListDisplayMenu::Choice::kColumnSet:
        CPApplyListColumnsMenuChoice(header, groupSets, accountSets, choice.columnSet);
        header.ColumnsChanged();
        break;
    case CPListDisplayMenu::Choice::kNothing: break;
    }
}
