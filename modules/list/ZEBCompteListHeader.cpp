#include "modules/list/ZEBCompteListHeader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "core/CPDate.h"
#include "core/streams/CPHandleStream.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBModule.h"
#include "modules/list/ZEBCompteListMenu.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "modules/list/ZEBCompteListView.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListHeaderPrintView.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTableView.h"

namespace {

struct ColumnDef {
    CPListHeaderColumnID id;
    SInt16 title;   // entry of list 362, 0 none
    bool visible;   // when new
    UInt16 width, min, max;
    CPListHeaderStyle style;
    CPListHeaderColumnID before;   // inserted before it, 0 at the end
};

// In the order of a new set.
constexpr ColumnDef kColumns[] = {
    {1, 0, true, 18, 18, 18, 0x1002, 0},      {3, 3, true, 70, 45, 100, 0, 0},
    {2, 4, true, 70, 45, 100, 0, 0},          {4, 5, true, 18, 18, 18, 2, 7},
    {5, 6, false, 18, 18, 18, 2, 7},          {7, 7, true, 50, 20, 2000, 0x100, 0},
    {8, 8, true, 100, 10, 200, 0, 0},         {30, 9, true, 100, 10, 200, 0, 9},
    {9, 13, true, 90, 20, 200, 0, 0},         {6, 14, false, 50, 20, 200, 5, 0},
    {10, 10, true, 60, 20, 200, 0, 0},        {14, 15, false, 50, 20, 200, 5, 0},
    {15, 16, false, 50, 20, 200, 0, 0},       {16, 1, false, 70, 45, 100, 0, 0},
    {17, 2, false, 70, 45, 100, 0, 0},        {26, 18, false, 100, 10, 200, 0, 23},
    {18, 19, false, 70, 20, 200, 1, 23},      {19, 20, false, 90, 20, 400, 1, 23},
    {20, 23, true, 90, 20, 400, 1, 0},        {21, 24, false, 90, 20, 400, 1, 0},
    {22, 25, false, 90, 20, 400, 1, 0},       {27, 26, false, 90, 20, 400, 1, 23},
    {23, 0, true, 18, 18, 18, 2, 0},
};

// The column of each sort key 0 to 26.
constexpr CPListHeaderColumnID kColumnOfKey[27] = {2,  3,  6,  7,  8,  9,  10, 20, 23, 14, 11, 12, 13, 15,
                                                   19, 16, 17, 18, 4,  5,  24, 25, 30, 3,  26, 31, 29};

constexpr SInt16 kTitleMenu = 45;
constexpr UInt8 kCreationKey = 15;

}  // namespace

ZEBCompteListHeader::ZEBCompteListHeader(ZEBCompte& account, ZEBCompteList& list) : mAccount(account), mList(list)
{
    mList.GetListBroadcaster().AttachListener(this);
    Load();
}

ZEBCompteListHeader::~ZEBCompteListHeader()
{
    try {
        Save();
    } catch (...) {
    }
}

void ZEBCompteListHeader::Load()
{
    CPResourceSet* set = mAccount.GetPreferencesSet();
    if (!set)
        return;
    Handle h = nullptr;
    try {
        if (!set->Exists(kListColumnsRecord) || !set->ReadHandle(kListColumnsRecord, &h) || !h)
            return;
        CPDataEncoding context;
        set->GetStorageFormat(context);
        CPHandleStream stream(h, true);
        h = nullptr;
        CPListHeader::Read(stream, context);
    } catch (...) {
        // An unreadable or newer set: the table's columns.
        GetColumnArray().RemoveAll();
    }
    if (h)
        DisposeHandle(h);
}

void ZEBCompteListHeader::Save()
{
    CPResourceSet* set = mAccount.GetPreferencesSet();
    if (!set || CountColumns() == 0)
        return;
    CPDataEncoding context;
    set->GetStorageFormat(context);
    CPHandleStream stream;
    Write(stream, context);
    set->WriteHandle(kListColumnsRecord, PString("Liste des op\x8Erations (colonnes)"), stream.GetHandle());
}

void ZEBCompteListHeader::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPListHeader::Read(stream, context);
    ColumnsChanged();
}

CPListView* ZEBCompteListHeader::GetListView() { return mView; }

void ZEBCompteListHeader::ColumnsChanged()
{
    Rect screen{0, 0, 0, 0};
    CPGetMainScreenRect(screen);
    const bool wide = CPRectWidth(screen) > 1024;
    for (const ColumnDef& c : kColumns) {
        const PString title = c.title ? PString(362, c.title) : PString();
        const bool forced = c.id == kListColTriangle || c.id == kListColStatus;
        DefineColumn(c.id, forced, c.id == kListColAffectation ? wide : c.visible, c.width, c.min, c.max, title,
                     c.style, c.before);
    }
    const bool amount = IsShown(kListColMontant);
    SetColumnVisible(IndexOfColumnId(kListColDepense), !amount);
    SetColumnVisible(IndexOfColumnId(kListColRecette), !amount);
    for (CPListHeaderColumnID id : {31, 11, 12, 13, 29, 24, 25})
        if (UInt32 n = IndexOfColumnId(id))
            SetColumnVisible(n, false);
    CurrencyChanged();
    SetColumnImage(IndexOfColumnId(kListColNote), PString("header_note.tiff"));
    SetColumnImage(IndexOfColumnId(kListColPJ), PString("header_pj.tiff"));
    // The font kept in the set; a family the system lacks is the system font.
    PString family;
    GetListFontName(family);
    mList.SetListFont(family.IsEmpty() ? 0 : UInt16(CPFontIDFromName(family)));
    mList.SetListFontSize(GetListFontSize(11));
    // The month column no narrower than its longest month in the list's font.
    if (const UInt32 n = IndexOfColumnId(kListColMois)) {
        std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
        CPListHeaderItem item;
        if (env && GetColumn(n, item)) {
            env->SetFont(mList.GetListFont(), mList.GetListFontSize(), 0, 1);
            SInt32 widest = 0;
            for (SInt16 month = 1; month <= 12; ++month)
                widest = std::max<SInt32>(widest, env->StringWidth(CPGetMonthName(month)));
            // A cell's text has its width less 8 (CPListWithHeaderView::DrawCell).
            const UInt16 needed = UInt16(std::min<SInt32>(widest + 9, item.max));
            item.min = std::max(item.min, needed);
            item.width = std::max(item.width, needed);
            item.wantedWidth = std::max(item.wantedWidth, needed);
            StoreItem(n, item);
        }
    }
    CPListHeader::ColumnsChanged();
}

void ZEBCompteListHeader::CurrencyChanged()
{
    const UInt32 n = IndexOfColumnId(kListColDevise);
    if (n == 0)
        return;
    PString name;
    mList.GetCurrencyName(name);
    PString title(362, 20);
    CPReplacePlaceholders(title, name);
    SetColumnTitle(n, title);
    SetColumnVisible(n, mList.ShowsOtherCurrency());
}

void ZEBCompteListHeader::SetColumnWidth(UInt32 n, UInt16 width)
{
    const CPListHeaderColumnID id = GetColumnIdAt(n);
    if (id == kListColDepense || id == kListColRecette) {
        CPListHeader::SetColumnWidth(IndexOfColumnId(kListColDepense), width);
        CPListHeader::SetColumnWidth(IndexOfColumnId(kListColRecette), width);
        return;
    }
    CPListHeader::SetColumnWidth(n, width);
}

bool ZEBCompteListHeader::GetColumnHelp(CPListHeaderColumnID id, PString& text)
{
    text = PString(403, SInt16(id + 5));
    return !text.IsEmpty();
}

bool ZEBCompteListHeader::GetSortKeyOfColumn(CPListHeaderColumnID id, UInt8& key)
{
    if (id < 2 || id > 31 || id == kListColSolde || id == 28)
        return false;
    if (id == kListColDepense || id == kListColRecette)
        id = kListColMontant;
    if (id == kListColDatePointe) {
        key = 1;
        return true;
    }
    for (UInt8 k = 0; k < 27; ++k)
        if (kColumnOfKey[k] == id) {
            key = k;
            return true;
        }
    return false;
}

CPListHeaderColumnID ZEBCompteListHeader::GetColumnOfSortKey(UInt8 key)
{
    return key < 27 ? kColumnOfKey[key] : CPListHeaderColumnID(kListColDatePointe);
}

bool ZEBCompteListHeader::GetSort(CPListHeaderColumnID& primary, bool& primaryAscending,
                                  CPListHeaderColumnID& secondary, bool& secondaryAscending)
{
    UInt8 k1 = 0, k2 = 0;
    mList.GetSortKeys(k1, primaryAscending, k2, secondaryAscending);
    primary = GetColumnOfSortKey(k1);
    secondary = GetColumnOfSortKey(k2);
    return true;
}

bool ZEBCompteListHeader::ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending,
                                         CPListHeaderColumnID secondary, bool secondaryAscending)
{
    UInt8 k1 = 0, k2 = 0;
    if (!GetSortKeyOfColumn(primary, k1))
        return false;
    if (!GetSortKeyOfColumn(secondary, k2))
        k2 = kCreationKey;
    std::vector<ListDataItem> selection;
    if (ZEBCompteListSelection* view = mList.GetView())
        view->SaveSelection(selection);
    mList.SetSortKeys(k1, primaryAscending, k2, secondaryAscending);
    if (ZEBCompteListSelection* view = mList.GetView())
        view->RestoreSelection(selection);
    return CPListHeader::ShowSortColumn(primary, primaryAscending, secondary, secondaryAscending);
}

CPListHeaderColumnID ZEBCompteListHeader::GetSortingColumn(CPListHeaderColumnID id)
{
    return id == kListColDepense || id == kListColRecette ? CPListHeaderColumnID(kListColMontant) : id;
}

SInt32 ZEBCompteListHeader::TitleClicked(CPListHeaderView*, UInt32 n, Point, UInt32 modifiers)
{
    CPListHeaderColumnID id = GetColumnIdAt(n);
    if (id == kListColDepense || id == kListColRecette)
        id = kListColMontant;
    ColumnClicked(id, modifiers);
    return id;
}

void ZEBCompteListHeader::ToggleColumn(CPListHeaderColumnID id, bool visible)
{
    if (id == kListColDepense || id == kListColRecette || id == kListColMontant) {
        const bool sides = id == kListColMontant ? !visible : visible;
        SetColumnVisible(IndexOfColumnId(kListColDepense), sides);
        SetColumnVisible(IndexOfColumnId(kListColRecette), sides);
        SetColumnVisible(IndexOfColumnId(kListColMontant), !sides);
        return;
    }
    SetColumnVisible(IndexOfColumnId(id), visible);
}

bool ZEBCompteListHeader::HandleContextualClick(CPPane* pane, CPGraphicEnv*, UInt32 n, Point)
{
    const CPListHeaderColumnID id = GetColumnIdAt(n);
    UInt8 key = 0;
    if (!GetSortKeyOfColumn(id, key))
        return false;
    CPSetCursor(kCPArrowCursor);
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool a1 = true, a2 = true;
    GetSort(primary, a1, secondary, a2);
    ZEBCompteListMenu menu(kTitleMenu);
    auto sameColumn = [&](CPListHeaderColumnID sortColumn) {
        UInt8 k = 0;
        return GetSortKeyOfColumn(sortColumn, k) && k == key;
    };
    if (sameColumn(primary)) {
        menu.Mark(a1 ? 1 : 2);
        menu.Enable(a1 ? 1 : 2, false);
    }
    if (sameColumn(secondary)) {
        menu.Mark(a2 ? 3 : 4);
        menu.Enable(a2 ? 3 : 4, false);
    }
    if (id == kListColTriangle || id == kListColStatus)
        menu.Enable(6, false);
    std::vector<DeviseCode> currencies;
    if (id == kListColDevise)
        if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
            ZEBUserCurrencies list = group->GetCurrencies();
            menu.AppendSeparator(false);
            for (SInt16 i = 1; DeviseCode code = list.GetCurrencyCodeAt(i); ++i) {
                Str255 name = {};
                list.GetCurrencyName(code, name);
                menu.AppendItem(name, true, false, false);
                currencies.push_back(code);
            }
        }
    const SInt16 choice = menu.PopUp(pane, nullptr, nullptr);
    switch (choice) {
    case 1:
    case 2: ShowSortColumn(id, choice == 1, primary, a1); return true;
    case 3:
    case 4: ShowSortColumn(primary, a1, id, choice == 3); return true;
    case 6: ToggleColumn(id, false); return true;
    default:
        if (choice >= 8 && size_t(choice - 7) <= currencies.size()) {
            mList.SetCurrency(currencies[size_t(choice - 8)]);
            return true;
        }
        return false;
    }
}

void ZEBCompteListHeader::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster != &mList.GetListBroadcaster())
        return;
    if (kind == ZEBCompteList::kListMessage && code == ZEBCompteList::kListSortChanged)
        ResetColumns();
    else if (kind == kZEBModuleMessage && code == kModuleCurrencySet)
        CurrencyChanged();
}

// --- Printing ---------------------------------------------------------------------------------------

namespace {

// The printed title strip: the note and attachment columns show their pictures.
class TitlesPrintStrip : public CPListHeaderPrintView {
public:
    TitlesPrintStrip(ZEBCompteListHeader* header, ZEBCompteListView* list, const Rect& area)
        : CPListHeaderPrintView(header, list, area.left, area.top, CPRectWidth(area), CPRectHeight(area)),
          mPrefs(*header->GetList().GetListPrefs())
    {
    }
    // The columns are laid out for the paper already (PrintFit).
    void FitToWidth(SInt32, SInt32) override {}
    // The titles in the list's print font.
    void PrepareTitleFont(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                          CPListHeaderStyle style, bool zeroId, bool second) override
    {
        if (mPrefs.printSize > 0)
            env.SetFont(UInt16(mPrefs.printFont), UInt16(mPrefs.printSize), kCPPlainFace, 1);
        else
            CPListHeaderPrintView::PrepareTitleFont(env, index, id, title, style, zeroId, second);
    }
    void DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                    CPListHeaderStyle style, bool zeroId, bool second, const Rect& r) override
    {
        if (id != kListColNote && id != kListColPJ) {
            CPListHeaderPrintView::DrawColumn(env, index, id, title, style, zeroId, second, r);
            return;
        }
        env.DrawHeaderCellBackground(r, 1, UseColors(env), IsActive(), second, true);
        // At most 16 points, inside the cell.
        const SInt16 inset = id == kListColNote ? 4 : 5;
        const SInt16 size = SInt16(std::min({16, r.bottom - r.top - 2, r.right - r.left - 2 * inset}));
        if (size < 6)
            return;
        const SInt16 top = SInt16(r.top + (r.bottom - r.top - size) / 2);
        env.PlotIcon(id == kListColNote ? 10016 : 10018, SInt16(r.left + inset), top, size);
    }

private:
    const ZEBCompteListPrefs& mPrefs;
};

}  // namespace

namespace {

// A cell shows its text in its width less 8 points; 2 more keep it clear of the next.
constexpr SInt32 kPrintCellPad = 10;
// The least width a column of names or the label is narrowed to.
constexpr SInt32 kPrintLeastName = 30;

// The columns of names, which are narrowed first when the paper lacks room.
bool IsNameColumn(CPListHeaderColumnID id)
{
    return id == kListColCategorie || id == kListColAffectation || id == kListColMode || id == kListColTitre ||
           id == kListColVirement;
}

}  // namespace

bool ZEBCompteListHeader::PrintFit::FitMeasured(SInt32 width, std::vector<SInt32>& widths) const
{
    const std::vector<SInt32>& texts = mHeader.mPrintTexts;
    const std::vector<SInt32>& titles = mHeader.mPrintTitles;
    const size_t count = mSaved.size();
    if (width <= 0 || count == 0 || texts.size() != count || titles.size() != count)
        return false;
    enum class Kind { Hidden, Elastic, Icon, Name, Figure };
    std::vector<Kind> kinds(count, Kind::Hidden);
    widths.assign(count, 0);
    SInt32 elasticScreen = 0;
    size_t elasticCount = 0, lastColumn = count;
    for (size_t n = 0; n < count; ++n) {
        const CPListHeaderItem& item = mSaved[n];
        if (!item.visible)
            continue;
        if (CPListColumnClass(item.style) == 1) {
            kinds[n] = Kind::Elastic;
            elasticScreen += item.width;
            ++elasticCount;
            continue;
        }
        if (item.min == item.max) {
            kinds[n] = Kind::Icon;
            widths[n] = item.min;
            continue;
        }
        kinds[n] = IsNameColumn(item.columnId) ? Kind::Name : Kind::Figure;
        lastColumn = n;
        const SInt32 text = texts[n] > 0 ? texts[n] + kPrintCellPad : 0;
        const SInt32 title = titles[n] > 0 ? titles[n] + kPrintCellPad : 0;
        widths[n] = std::max({text, title, SInt32(20)});
    }
    // The two dates print alike, and so do the two sides of the amount.
    auto pair = [&](CPListHeaderColumnID a, CPListHeaderColumnID b) {
        const UInt32 ia = mHeader.IndexOfColumnId(a), ib = mHeader.IndexOfColumnId(b);
        if (ia < 1 || ib < 1 || ia > count || ib > count || kinds[ia - 1] == Kind::Hidden ||
            kinds[ib - 1] == Kind::Hidden || kinds[ia - 1] == Kind::Elastic || kinds[ib - 1] == Kind::Elastic)
            return;
        widths[ia - 1] = widths[ib - 1] = std::max(widths[ia - 1], widths[ib - 1]);
    };
    pair(kListColDate, kListColDatePointe);
    pair(kListColDepense, kListColRecette);
    auto sum = [&](auto take) {
        SInt32 total = 0;
        for (size_t n = 0; n < count; ++n)
            if (take(kinds[n]))
                total += widths[n];
        return total;
    };
    auto fixed = [](Kind k) { return k == Kind::Icon || k == Kind::Name || k == Kind::Figure; };
    const SInt32 share = elasticCount > 0 ? width * kPrintElasticShare / 100 : 0;
    // Too wide for the label's share: the names give room down to their least width.
    SInt32 over = sum(fixed) + share - width;
    if (over > 0) {
        SInt32 spare = 0;
        for (size_t n = 0; n < count; ++n)
            if (kinds[n] == Kind::Name)
                spare += std::max<SInt32>(widths[n] - kPrintLeastName, 0);
        const SInt32 take = std::min(over, spare);
        for (size_t n = 0; n < count && spare > 0; ++n)
            if (kinds[n] == Kind::Name && widths[n] > kPrintLeastName)
                widths[n] -= SInt32((SInt64(widths[n] - kPrintLeastName) * take + spare - 1) / spare);
    }
    // Still too wide: the label goes down to its least width, then every column shrinks.
    const SInt32 label = elasticCount > 0 ? std::max(width - sum(fixed), std::min(kPrintLeastName, width)) : 0;
    if (sum(fixed) + label > width) {
        const SInt32 icons = sum([](Kind k) { return k == Kind::Icon; });
        const SInt32 scalable = sum([](Kind k) { return k == Kind::Name || k == Kind::Figure; });
        const SInt32 room = std::max<SInt32>(width - label - icons, 0);
        for (size_t n = 0; n < count; ++n)
            if ((kinds[n] == Kind::Name || kinds[n] == Kind::Figure) && scalable > 0)
                widths[n] = SInt32(SInt64(widths[n]) * room / scalable);
        if (sum(fixed) + label > width)   // the icons alone are wider than the paper
            for (size_t n = 0; n < count; ++n)
                if (kinds[n] == Kind::Icon)
                    widths[n] = 0;
    }
    // The label takes what is left, or the last column without one.
    SInt32 rest = width - sum(fixed);
    if (elasticCount > 0) {
        size_t first = count;
        SInt32 given = 0;
        for (size_t n = 0; n < count; ++n) {
            if (kinds[n] != Kind::Elastic)
                continue;
            if (first == count) {
                first = n;
                continue;
            }
            widths[n] = elasticScreen > 0 ? SInt32(SInt64(mSaved[n].width) * rest / elasticScreen)
                                          : rest / SInt32(elasticCount);
            given += widths[n];
        }
        widths[first] = rest - given;
    } else if (lastColumn < count) {
        widths[lastColumn] += rest;
    }
    for (SInt32& w : widths)
        w = std::max<SInt32>(w, 0);
    return true;
}

ZEBCompteListHeader::PrintFit::PrintFit(ZEBCompteListHeader& header, SInt32 width) : mHeader(header)
{
    for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
        CPListHeaderItem item{};
        header.GetColumn(n, item);
        mSaved.push_back(item);
    }
    if (std::vector<SInt32> measured; FitMeasured(width, measured)) {
        CPListHeaderArray& columns = header.GetColumnArray();
        for (UInt32 n = 1; n <= mSaved.size(); ++n) {
            CPListHeaderItem item = mSaved[n - 1];
            if (!item.visible)
                continue;
            item.width = UInt16(std::clamp<SInt32>(measured[n - 1], 0, 0xFFFF));
            columns.SetItem(n, item);
        }
        return;
    }
    // The screen's widths scaled to the paper, so the columns keep their proportions
    // and none is hidden or squeezed to its minimum.
    SInt32 shown = 0;
    UInt32 last = 0;
    for (UInt32 n = 1; n <= mSaved.size(); ++n)
        if (mSaved[n - 1].visible) {
            shown += mSaved[n - 1].width;
            last = n;
        }
    if (shown <= 0 || width <= 0) {
        header.FitColumns(width);
        return;
    }
    // The elastic columns (the label) hold at least a share of the paper: scaled down
    // from a narrow window they would print their texts cut while the fixed columns keep
    // room they do not use. The fixed columns share the rest in their proportions, none
    // below its least width; the elastic ones take what rounding leaves.
    SInt32 elastic = 0, fixedMins = 0;
    UInt32 firstElastic = 0;
    for (UInt32 n = 1; n <= mSaved.size(); ++n) {
        const CPListHeaderItem& item = mSaved[n - 1];
        if (!item.visible)
            continue;
        if (CPListColumnClass(item.style) != 1) {
            fixedMins += item.min;
        } else {
            elastic += item.width;
            if (firstElastic == 0)
                firstElastic = n;
        }
    }
    const SInt32 fixedTotal = shown - elastic;
    std::vector<SInt32> widths(mSaved.size(), 0);
    bool fitted = false;
    if (elastic > 0 && fixedTotal > 0) {
        // Not so wide that a fixed column goes below its least width.
        const SInt32 elasticRoom = std::max<SInt32>(
            std::min<SInt32>(SInt32(SInt64(elastic) * width / shown), width - fixedMins),
            width * kPrintElasticShare / 100);
        const SInt32 fixedRoom = width - elasticRoom;
        // The scale of the fixed columns, those it would take below their least width held there.
        std::vector<bool> held(mSaved.size(), false);
        for (int round = 0; round < 8 && fixedRoom > 0; ++round) {
            SInt32 heldRoom = 0, free = 0;
            for (UInt32 n = 1; n <= mSaved.size(); ++n) {
                const CPListHeaderItem& item = mSaved[n - 1];
                if (!item.visible || CPListColumnClass(item.style) == 1)
                    continue;
                if (held[n - 1])
                    heldRoom += item.min;
                else
                    free += item.width;
            }
            if (heldRoom > fixedRoom || free <= 0)
                break;
            const double scale = double(fixedRoom - heldRoom) / free;
            bool more = false;
            for (UInt32 n = 1; n <= mSaved.size(); ++n) {
                const CPListHeaderItem& item = mSaved[n - 1];
                if (!item.visible || CPListColumnClass(item.style) == 1 || held[n - 1])
                    continue;
                if (item.width * scale < item.min) {
                    held[n - 1] = true;
                    more = true;
                }
            }
            if (more)
                continue;
            SInt32 used = 0;
            for (UInt32 n = 1; n <= mSaved.size(); ++n) {
                const CPListHeaderItem& item = mSaved[n - 1];
                if (!item.visible || n == firstElastic)
                    continue;
                if (CPListColumnClass(item.style) == 1)
                    widths[n - 1] = SInt32(SInt64(item.width) * elasticRoom / elastic);
                else
                    widths[n - 1] = held[n - 1] ? item.min : SInt32(item.width * scale);
                used += widths[n - 1];
            }
            widths[firstElastic - 1] = width - used;
            fitted = true;
            break;
        }
    }
    CPListHeaderArray& columns = header.GetColumnArray();
    SInt32 used = 0;
    for (UInt32 n = 1; n <= mSaved.size(); ++n) {
        CPListHeaderItem item = mSaved[n - 1];
        if (!item.visible)
            continue;
        SInt32 w = fitted ? widths[n - 1] : SInt32(SInt64(item.width) * width / shown);
        if (!fitted && n == last)
            w = width - used;
        item.width = UInt16(std::clamp<SInt32>(w, 0, 0xFFFF));
        used += item.width;
        columns.SetItem(n, item);
    }
}

ZEBCompteListHeader::PrintFit::~PrintFit()
{
    CPListHeaderArray& columns = mHeader.GetColumnArray();
    for (UInt32 n = 1; n <= mSaved.size() && n <= columns.GetCount(); ++n)
        columns.SetItem(n, mSaved[n - 1]);
}

bool ZEBCompteListHeader::PrintTitles(CPGraphicEnv& env, const Rect& area)
{
    if (!mView)
        return false;
    PrintFit fit(*this, CPRectWidth(area));
    TitlesPrintStrip strip(this, mView, area);
    strip.PrintHeader(env, area);
    return true;
}
