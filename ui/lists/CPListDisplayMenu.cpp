#include "ui/lists/CPListDisplayMenu.h"

#include "ui/lists/CPListColumnsMenu.h"
#include "ui/tables/CPTableView.h"

namespace {
constexpr SInt16 kFontsMenu = 250;
constexpr SInt16 kSizesMenu = 251;
constexpr SInt16 kDisplayTexts = 276;   // 4 "Police", 5 "Taille"
}  // namespace

void CPListDisplayMenu::AddColumns(CPListHeader& header, const std::function<bool(CPListHeaderColumnID)>& keep,
                                   Titles titles)
{
    for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        PString title;
        if (titles == Titles::kNames) {
            header.GetColumnName(n, id, visible, title);
        } else {
            UInt16 width = 0, min = 0, max = 0;
            CPListHeaderStyle style = 0;
            header.GetColumnInfo(n, id, visible, width, min, max, title, style);
        }
        if (id <= 0 || title.IsEmpty() || !keep(id))
            continue;
        AppendItem(title, true, visible, false);
        mEnabled.push_back(true);
        mColumns.push_back(Column{n, id, visible});
    }
}

CPListDisplayMenu::Choice CPListDisplayMenu::PopUp(CPPane* pane, SInt16 fontId, SInt16 fontSize, CPResourceSet* setA,
                                                   CPResourceSet* setB)
{
    AppendSeparator(false);
    mEnabled.push_back(false);
    PString fontName;
    CPFontNameFromID(fontId, fontName);
    fonts.CheckFont(fontName);
    sizes.CheckSize(fontSize);
    AppendSubMenu(PString(kDisplayTexts, 4), true, fonts);
    AppendSubMenu(PString(kDisplayTexts, 5), true, sizes);
    mEnabled.push_back(true);
    mEnabled.push_back(true);
    CPFillListColumnsMenu(*this, setA, setB);

    Choice choice;
    SInt16 subMenu = 0, subItem = 0;
    const SInt16 chosen = CPMenu::PopUp(pane, &subMenu, &subItem);
    if (chosen <= 0)
        return choice;
    if (subMenu == kFontsMenu) {
        choice.kind = Choice::kFont;
        fonts.GetItemFont(subItem, choice.fontName);
        return choice;
    }
    if (subMenu == kSizesMenu) {
        choice.kind = Choice::kSize;
        choice.fontSize = sizes.GetItemSize(subItem);
        return choice;
    }
    const SInt16 columns = SInt16(mColumns.size());
    if (chosen <= columns) {
        choice.kind = Choice::kColumn;
        choice.column = mColumns[size_t(chosen - 1)];
        return choice;
    }
    // Past the columns, the separator and the two sub-menus.
    const SInt16 index = SInt16(chosen - columns - 3);
    if (index >= 1) {
        choice.kind = Choice::kColumnSet;
        choice.columnSet = index;
    }
    return choice;
}

bool CPListDisplayMenu::ValidateItem(SInt16 item, bool& enabled, bool&)
{
    enabled = item < 1 || size_t(item) > mEnabled.size() || mEnabled[size_t(item - 1)];
    return true;
}
