#include "ui/lists/ZEBStdListHeader.h"

#include <vector>

#include "ui/menus/CPMenu.h"
#include "ui/CPPlatform.h"
#include "ui/lists/ZEBStdListOwner.h"
#include "ui/lists/ZEBStdListView.h"

namespace {

struct CatalogueColumn {
    CPListHeaderColumnID id;
    SInt16 title;   // entry of list 362, 0 none
    bool visible;
    bool forced;
    UInt16 width, min, max;
    CPListHeaderStyle style;
    CPListHeaderColumnID before;
};

constexpr CatalogueColumn kCatalogue[] = {
    {1, 0, true, true, 15, 15, 15, 4098, 0},     {3, 3, false, false, 70, 45, 100, 0, 0},
    {2, 4, true, false, 70, 45, 100, 0, 0},      {4, 5, true, false, 18, 18, 18, 2, 7},
    {5, 6, false, false, 18, 18, 18, 2, 7},      {7, 7, true, false, 50, 20, 2000, 256, 0},
    {8, 8, true, false, 100, 10, 200, 0, 0},     {30, 9, true, false, 100, 10, 200, 0, 9},
    {9, 13, true, false, 90, 20, 200, 0, 0},     {6, 14, false, false, 50, 20, 200, 5, 9},
    {10, 10, true, false, 60, 20, 200, 0, 0},    {14, 15, false, false, 50, 20, 200, 5, 0},
    {15, 16, false, false, 50, 20, 200, 0, 0},   {16, 1, false, false, 70, 45, 100, 0, 0},
    {17, 2, false, false, 70, 45, 100, 0, 0},    {26, 18, false, false, 100, 10, 200, 0, 23},
    {18, 19, false, false, 70, 20, 200, 1, 23},  {19, 20, false, false, 90, 20, 400, 1, 23},
    {20, 23, true, false, 90, 20, 400, 1, 0},    {21, 24, false, false, 90, 20, 400, 1, 0},
    {22, 25, false, false, 90, 20, 400, 1, 0},   {23, 0, true, true, 18, 18, 18, 0, 0},
};

struct KeyOfColumn {
    CPListHeaderColumnID id;
    SInt16 key;
};
constexpr KeyOfColumn kKeys[] = {{2, 0},   {3, 1},   {4, 18},  {5, 19},  {6, 2},   {7, 3},   {8, 4},
                                 {9, 5},   {10, 6},  {11, 10}, {12, 11}, {13, 12}, {14, 9},  {15, 13},
                                 {16, 15}, {17, 16}, {18, 17}, {19, 14}, {20, 7},  {21, 7},  {22, 7},
                                 {32, 7},  {23, 8},  {24, 20}, {25, 21}, {26, 24}, {29, 26}, {30, 22},
                                 {31, 25}};

constexpr SInt16 kTitlesList = 362;
constexpr SInt16 kTitleMenu = 45;

// Menu 45 with the marks and enabled states of one column.
class TitleMenu : public CPMenu {
public:
    TitleMenu() : CPMenu(kTitleMenu, 0) {}
    bool enabled[6] = {true, true, true, true, false, true};
    bool checked[6] = {};
    bool ValidateItem(SInt16 item, bool& isEnabled, bool& isChecked) override
    {
        if (item < 1 || item > 6)
            return false;
        isEnabled = enabled[item - 1];
        isChecked = checked[item - 1];
        return true;
    }
};

}  // namespace

ZEBStdListHeader::ZEBStdListHeader(ZEBStdListOwner* owner) : mOwner(owner)
{
    if (mOwner)
        mOwner->mHeader = this;
}

ZEBStdListHeader::~ZEBStdListHeader()
{
    if (mOwner && mOwner->mHeader == this)
        mOwner->mHeader = nullptr;
}

void ZEBStdListHeader::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPListHeader::Read(stream, context);
    ColumnsChanged();
}

CPListView* ZEBStdListHeader::GetListView()
{
    if (!mOwner || !mOwner->mList)
        return nullptr;
    return mOwner->mList;
}

void ZEBStdListHeader::ColumnsChanged()
{
    Rect screen{0, 0, 0, 0};
    CPGetMainScreenRect(screen);
    const bool wide = CPRectWidth(screen) > 1024;
    for (const CatalogueColumn& c : kCatalogue) {
        PString title = c.title ? PString(kTitlesList, c.title) : PString();
        if (c.id == 19 && mOwner) {
            PString currency;
            mOwner->GetCurrencyName(currency);
            CPReplacePlaceholders(title, currency);
        }
        const bool visibleIfNew = c.id == 30 ? wide : c.visible;
        DefineColumn(c.id, c.forced, visibleIfNew, c.width, c.min, c.max, title, c.style, c.before);
    }
    const bool amountShown = IsColumnVisible(IndexOfColumnId(20));
    SetColumnVisible(IndexOfColumnId(21), !amountShown);
    SetColumnVisible(IndexOfColumnId(22), !amountShown);
    for (CPListHeaderColumnID id : {31, 11, 12, 13, 29, 24, 25})
        SetColumnVisible(IndexOfColumnId(id), false);
    CPListHeader::ColumnsChanged();
}

void ZEBStdListHeader::SetColumnWidth(UInt32 n, UInt16 width)
{
    const CPListHeaderColumnID id = GetColumnIdAt(n);
    if (id == 21 || id == 22) {
        CPListHeader::SetColumnWidth(IndexOfColumnId(21), width);
        CPListHeader::SetColumnWidth(IndexOfColumnId(22), width);
        return;
    }
    CPListHeader::SetColumnWidth(n, width);
}

bool ZEBStdListHeader::GetColumnHelp(CPListHeaderColumnID id, PString& text)
{
    text = PString(403, SInt16(id + 5));
    return !text.IsEmpty();
}

bool ZEBStdListHeader::ColumnKey(CPListHeaderColumnID id, SInt16& key)
{
    for (const KeyOfColumn& k : kKeys)
        if (k.id == id) {
            key = k.key;
            return true;
        }
    return false;
}

CPListHeaderColumnID ZEBStdListHeader::KeyColumn(SInt16 key)
{
    if (key < 0 || key > 26 || key == 23)
        return 0;
    if (key == 7)
        return 20;
    for (const KeyOfColumn& k : kKeys)
        if (k.key == key)
            return k.id;
    return 0;
}

bool ZEBStdListHeader::GetSort(CPListHeaderColumnID& primary, bool& primaryAscending, CPListHeaderColumnID& secondary,
                               bool& secondaryAscending)
{
    SInt16 k1 = 0, k2 = 0;
    bool a1 = true, a2 = true;
    if (mOwner)
        mOwner->GetSort(k1, a1, k2, a2);
    primary = KeyColumn(k1);
    primaryAscending = a1;
    secondary = KeyColumn(k2);
    secondaryAscending = a2;
    return true;
}

bool ZEBStdListHeader::ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending,
                                      CPListHeaderColumnID secondary, bool secondaryAscending)
{
    SInt16 k1 = 0, k2 = 0;
    if (!ColumnKey(primary, k1))
        return false;
    if (!ColumnKey(secondary, k2))
        k2 = 15;
    std::vector<ZEBStdListData> selection;
    ZEBStdListView* list = mOwner ? mOwner->mList : nullptr;
    if (list)
        list->SaveSelection(selection);
    if (mOwner)
        mOwner->SetSort(k1, primaryAscending, k2, secondaryAscending);
    if (list)
        list->RestoreSelection(selection);
    return CPListHeader::ShowSortColumn(primary, primaryAscending, secondary, secondaryAscending);
}

SInt32 ZEBStdListHeader::TitleClicked(CPListHeaderView*, UInt32 n, Point, UInt32 modifiers)
{
    CPListHeaderColumnID id = GetColumnIdAt(n);
    if (id == 21 || id == 22)
        id = 20;
    ColumnClicked(id, modifiers);
    return id;
}

void ZEBStdListHeader::ToggleColumn(CPListHeaderColumnID id, bool visible)
{
    if (id == 21 || id == 22) {
        SetColumnVisible(IndexOfColumnId(21), visible);
        SetColumnVisible(IndexOfColumnId(22), visible);
        SetColumnVisible(IndexOfColumnId(20), !visible);
    } else if (id == 20) {
        SetColumnVisible(IndexOfColumnId(20), visible);
        SetColumnVisible(IndexOfColumnId(21), !visible);
        SetColumnVisible(IndexOfColumnId(22), !visible);
    } else {
        SetColumnVisible(IndexOfColumnId(id), visible);
    }
}

bool ZEBStdListHeader::HandleContextualClick(CPPane* pane, CPGraphicEnv*, UInt32 n, Point)
{
    const CPListHeaderColumnID id = GetColumnIdAt(n);
    SInt16 key = 0;
    if (!ColumnKey(id, key))
        return false;
    SInt16 k1 = 0, k2 = 0;
    bool a1 = true, a2 = true;
    if (mOwner)
        mOwner->GetSort(k1, a1, k2, a2);
    TitleMenu menu;
    if (key == k1 || key == k2) {
        const SInt16 item = key == k1 ? (a1 ? 1 : 2) : (a2 ? 3 : 4);
        menu.checked[item - 1] = true;
        menu.enabled[item - 1] = false;
        menu.CheckItem(item);
        menu.EnableItem(item, false);
    }
    if (id == 23 || id == 1) {
        menu.enabled[5] = false;
        menu.EnableItem(6, false);
    }
    CPSetCursor(kCPArrowCursor);
    const SInt16 choice = menu.PopUp(pane, nullptr, nullptr);
    switch (choice) {
    case 1:
    case 2:
        // The former primary key becomes the secondary one, unless it is this column.
        if (key == k1)
            ShowSortColumn(id, choice == 1, KeyColumn(k2), a2);
        else
            ShowSortColumn(id, choice == 1, KeyColumn(k1), a1);
        return true;
    case 3:
    case 4: ShowSortColumn(KeyColumn(k1), a1, id, choice == 3); return true;
    case 6: ToggleColumn(id, false); return false;
    default: return false;
    }
}
