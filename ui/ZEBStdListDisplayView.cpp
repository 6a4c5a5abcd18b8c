#include "ui/ZEBStdListDisplayView.h"

#include <vector>

#include "ui/CPListColumnsMenu.h"
#include "ui/CPMenu.h"
#include "ui/CPTableView.h"
#include "ui/ZEBStdListHeader.h"
#include "ui/ZEBStdListOwner.h"
#include "ui/ZEBStdListView.h"

namespace {
constexpr SInt16 kFontsMenu = 250;
constexpr SInt16 kSizesMenu = 251;
}  // namespace

ZEBStdListDisplayView::ZEBStdListDisplayView(ZEBStdListOwner* owner, ZEBStdListView* list, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(list, window, container, id), mOwner(owner),
      mFontsMenu(std::make_unique<CPTextFontsMenu>()), mSizesMenu(std::make_unique<CPTextSizesMenu>())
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
    struct Entry {
        CPListHeaderColumnID id;
        bool visible;
    };
    std::vector<Entry> entries;
    CPMenu menu;
    for (UInt32 n = 1; n <= header->CountColumns(); ++n) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        UInt16 width = 0, min = 0, max = 0;
        CPListHeaderStyle style = 0;
        PString title;
        header->GetColumnInfo(n, id, visible, width, min, max, title, style);
        if (id <= 0 || id == 24 || id == 25 || id == 29 || title.IsEmpty())
            continue;
        menu.AppendItem(title, true, visible, false);
        entries.push_back(Entry{id, visible});
    }
    menu.AppendSeparator(false);
    PString fontName;
    CPFontNameFromID(SInt16(mOwner->GetFontId()), fontName);
    mFontsMenu->CheckFont(fontName);
    mSizesMenu->CheckSize(SInt16(mOwner->GetFontSize()));
    menu.AppendSubMenu(PString(276, 4), true, *mFontsMenu);
    menu.AppendSubMenu(PString(276, 5), true, *mSizesMenu);
    CPResourceSet* groupSets = mOwner->GetGroupColumnSets();
    CPResourceSet* accountSets = mOwner->GetAccountColumnSets();
    CPFillListColumnsMenu(menu, groupSets, accountSets);

    SInt16 subMenu = 0, subItem = 0;
    const SInt16 chosen = menu.PopUp(this, &subMenu, &subItem);
    if (chosen <= 0)
        return;
    if (subMenu == kFontsMenu) {
        PString family;
        mFontsMenu->GetItemFont(subItem, family);
        mOwner->SetFontName(family);
        return;
    }
    if (subMenu == kSizesMenu) {
        mOwner->SetFontSize(UInt16(mSizesMenu->GetItemSize(subItem)));
        return;
    }
    const SInt16 columns = SInt16(entries.size());
    if (chosen <= columns) {
        const Entry& e = entries[size_t(chosen - 1)];
        header->ToggleColumn(e.id, !e.visible);
        return;
    }
    const SInt16 index = SInt16(chosen - columns - 3);
    if (index < 1)
        return;
    CPApplyListColumnsMenuChoice(*header, groupSets, accountSets, index);
}
