#include "modules/ZEBCompteListDisplayView.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListHeader.h"
#include "modules/ZEBCompteListView.h"
#include "ui/CPListColumnsMenu.h"
#include "ui/CPMenu.h"
#include "ui/CPTableView.h"

namespace {
constexpr SInt16 kFontsMenu = 250;
constexpr SInt16 kSizesMenu = 251;
}  // namespace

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
    std::vector<std::pair<CPListHeaderColumnID, bool>> columns;
    CPMenu menu;
    for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        PString name;
        header.GetColumnName(n, id, visible, name);
        if (id <= 0 || id == 24 || id == 25 || id == 29 || name.IsEmpty())
            continue;
        menu.AppendItem(name, true, visible, false);
        columns.emplace_back(id, visible);
    }
    menu.AppendSeparator(false);
    CPTextFontsMenu fonts;
    CPTextSizesMenu sizes;
    PString family;
    CPFontNameFromID(SInt16(mList.GetListFont()), family);
    fonts.CheckFont(family);
    sizes.CheckSize(SInt16(mList.GetListFontSize()));
    menu.AppendSubMenu(PString(276, 4), true, fonts);
    menu.AppendSubMenu(PString(276, 5), true, sizes);
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    CPResourceSet* groupSets = group ? group->GetListColumns() : nullptr;
    CPResourceSet* accountSets = mAccount.GetListColumns();
    CPFillListColumnsMenu(menu, groupSets, accountSets);

    SInt16 subMenu = 0, subItem = 0;
    const SInt16 chosen = menu.PopUp(this, &subMenu, &subItem);
    if (chosen <= 0)
        return;
    if (subMenu == kFontsMenu) {
        PString name;
        fonts.GetItemFont(subItem, name);
        mList.SetListFontByName(name);
        return;
    }
    if (subMenu == kSizesMenu) {
        mList.SetListFontSize(UInt16(sizes.GetItemSize(subItem)));
        return;
    }
    if (size_t(chosen) <= columns.size()) {
        header.ToggleColumn(columns[size_t(chosen - 1)].first, !columns[size_t(chosen - 1)].second);
        return;
    }
    const SInt16 index = SInt16(chosen - SInt16(columns.size()) - 3);
    if (index >= 1) {
        CPApplyListColumnsMenuChoice(header, groupSets, accountSets, index);
        header.ColumnsChanged();
    }
}
