#include "reports/group/ZEBUserPostesListe.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "reports/details/ZEBUserBudgetDetailFilter.h"
#include "reports/details/ZEBUserDetail.h"
#include "ui/CPGraphicEnv.h"

namespace {
constexpr SInt16 kColorColumn = 2;
constexpr SInt16 kAllAccountsModule = 2;
} // namespace

ZEBUserPostesListe::ZEBUserPostesListe(ZEBUserPreferences* group)
    : ZEBResourceListPane_T(group, group->GetPostes(), kIds, {{1, 250, 0}, {2, 110, 0}, {3, 300, 0}},
                            group->GetPostes())
{
    SetAssociatedCategories(true);
}

bool ZEBUserPostesListe::GetColumnField(SInt16 column, SInt16& field)
{
    if (column == kCategoriesColumn)
        return false;
    return ZEBResourceListPane_T::GetColumnField(column, field);
}

bool ZEBUserPostesListe::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (column == kCategoriesColumn) {
        info = CPDataViewerColumnInfo();
        info.title = PString(359, 2);   // "Catégories"
        info.width = 300;
        info.maxWidth = 1000;
        return true;
    }
    if (column < 1 || column > kCategoriesColumn)
        return false;
    return ZEBResourceListPane_T::GetColumnInfo(column, info);
}

PString ZEBUserPostesListe::CategoriesText(ResID item)
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserPostesSet* postes = group ? group->GetPostes() : nullptr;
    ZEBUserCategoriesSet* categories = group ? group->GetCategories() : nullptr;
    PString text;
    if (!postes || !categories || item == 0)
        return text;
    postes->EnsureIndex();
    for (SInt16 n = 1, count = postes->CountSub(item); n <= count; ++n) {
        const ResID category = postes->SubAt(item, n);
        if (!categories->Exists(category))
            continue;
        Str255 name = {};
        categories->GetName(category, name);
        if (text.GetLength() > 0)
            text += PString::FromUTF8(", ");
        text += PString(name);
    }
    return text;
}

void ZEBUserPostesListe::GetCellText(UInt32 row, SInt16 column, StringPtr out)
{
    if (column != kCategoriesColumn) {
        CPDataViewerResourceProvider::GetCellText(row, column, out);
        return;
    }
    CategoriesText(RecordIdAtRow(row)).CopyTo(out);
}

bool ZEBUserPostesListe::CellClicked(UInt32 row, SInt16 column, Point where, SInt16 kind, UInt32 modifiers)
{
    if (column == kCategoriesColumn && kind == kCPListDoubleClick) {
        ChooseCategories(RecordIdAtRow(row));
        return false;
    }
    return CPDataViewerResourceProvider::CellClicked(row, column, where, kind, modifiers);
}

bool ZEBUserPostesListe::ChooseCategories(ResID item)
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserPostesSet* postes = group ? group->GetPostes() : nullptr;
    ZEBUserCategoriesSet* categories = group ? group->GetCategories() : nullptr;
    if (!postes || !categories || item == 0 || !postes->Exists(item))
        return false;
    postes->EnsureIndex();
    std::vector<ResID> current;
    for (SInt16 n = 1, count = postes->CountSub(item); n <= count; ++n)
        current.push_back(postes->SubAt(item, n));
    std::vector<PString> names;
    std::vector<ResID> ids;
    std::vector<int> chosen;
    for (SInt16 p = 1; p <= categories->Count(); ++p) {
        Str255 name = {};
        categories->NameAt(p, name);
        names.push_back(PString(name));
        ids.push_back(categories->IdAt(p));
        if (std::find(current.begin(), current.end(), ids.back()) != current.end())
            chosen.push_back(p);
    }
    Str255 title = {};
    postes->GetName(item, title);
    if (!CPGetServices().ChooseItems(PString(title), names, chosen))
        return false;
    for (ResID category : current)
        postes->MoveSubRecord(category, 0);
    for (int choice : chosen)
        if (choice >= 1 && size_t(choice) <= ids.size())
            postes->MoveSubRecord(ids[size_t(choice) - 1], item);
    return true;
}

void ZEBUserPostesListe::ShowAssociatedCategories()
{
    CPDataViewerRows rows;
    GetSelectedRows(rows);
    std::vector<ResID> items;
    for (UInt32 row : rows)
        items.push_back(RecordIdAtRow(row));
    for (ResID item : items)
        ChooseCategories(item);
}

void ZEBUserPostesListe::ShowDetail(UInt32 row)
{
    ZEBUserPreferences* group = GetGroup();
    const ResID item = RecordIdAtRow(row);
    if (!group || item == 0)
        return;
    if (!group->AreModuleAccountsOpen(kAllAccountsModule) && CPConfirmFromList(353, 90))
        group->OpenModuleAccounts(kAllAccountsModule);
    auto filter =
        std::make_unique<ZEBUserPosteDetailFilter>(group, item, kUserDetailAllStatuses, kUserDetailBothSides);
    filter->SetShowRunningTotal(true);
    ZEBUserDetail::Open(group, std::move(filter));
}

// --- List view ---------------------------------------------------------------------------

ZEBUserPostesListView::ZEBUserPostesListView(ZEBUserPreferences* group, ZEBUserPostesListe* list, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBPaneListView(group, list, window, container, id, left, top, width, height, autoresize), mList(list)
{
}

SInt32 ZEBUserPostesListView::ColorOfLine(SInt32 line)
{
    PString value;
    CPDataViewerListView::GetCellText(line, kColorColumn, value);
    if (value.GetLength() == 0)
        return -1;
    return ZEBPaneTexts::ReadInteger(value);
}

bool ZEBUserPostesListView::SwatchRect(const Rect& cell, SInt32 colorId, Rect& out, CPRGBColor& color) const
{
    if (!GetGroup() || colorId < 0 || colorId >= 32 || !GetGroup()->GetColor(ResID(colorId), color))
        return false;
    out = CPMakeRect(cell.top + 1, cell.left + 2, cell.bottom - 3, cell.left + 27);
    return true;
}

void ZEBUserPostesListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    if (id != kColorColumn || !GetGroup() || text.GetLength() == 0)
        return;
    const SInt32 colour = ZEBPaneTexts::ReadInteger(text);
    CPRGBColor rgb{};
    Str255 name = {};
    if (colour >= 0 && colour < 32 && GetGroup()->GetColor(ResID(colour), rgb, name))
        text = PString(name);
}

void ZEBUserPostesListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                     CPListHeaderStyle style, bool selected)
{
    Rect swatch;
    CPRGBColor color{};
    if (id == kColorColumn && SwatchRect(r, ColorOfLine(line), swatch, color)) {
        env.RGBForeColor(RGBColor{color.red, color.green, color.blue});
        env.PaintRoundRect(swatch, 4);
        env.RGBForeColor(env.GetDefaultForeColor());
        Rect text = r;
        text.left = SInt16(text.left + 27);
        CPDataViewerListView::DrawCell(env, line, id, text, style, selected);
        return;
    }
    CPDataViewerListView::DrawCell(env, line, id, r, style, selected);
}
