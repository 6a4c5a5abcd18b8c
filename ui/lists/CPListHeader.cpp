#include "ui/lists/CPListHeader.h"

#include <algorithm>
#include <cstring>

#include "core/text/CPDataEncoding.h"
#include "core/CPStatus.h"
#include "core/streams/CPStream.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTableView.h"

namespace {

constexpr UInt8 kTitleMax = 31;
constexpr UInt32 kOptionKey = 0x0800;

void SetTitle(CPListHeaderItem& item, ConstStr255Param title, UInt8 max = kTitleMax)
{
    std::memset(item.title, 0, sizeof item.title);
    const UInt8 n = std::min<UInt8>(CPLength(title), max);
    item.title[0] = n;
    if (n)
        std::memcpy(item.title + 1, title + 1, n);
}

PString TitleOf(const CPListHeaderItem& item) { return PString(item.title, kTitleMax); }

// 1-based position of c in text, 0 when absent.
int Find(const PString& text, unsigned char c)
{
    for (int i = 1; i <= text.GetLength(); ++i)
        if (text[i] == c)
            return i;
    return 0;
}

}  // namespace

void CPListHeaderItem::ToFormat(CPListHeaderItem& item, const CPDataEncoding& context)
{
    EncodeString(item.title, context, 32);
    if (context.NeedsSwap()) {
        item.columnId = SInt16(CPSwap16(UInt16(item.columnId)));
        item.width = CPSwap16(item.width);
        item.wantedWidth = CPSwap16(item.wantedWidth);
        item.min = CPSwap16(item.min);
        item.max = CPSwap16(item.max);
        item.style = CPSwap16(item.style);
    }
}

void CPListHeaderItem::FromFormat(CPListHeaderItem& item, const CPDataEncoding& context)
{
    if (context.NeedsSwap()) {
        item.columnId = SInt16(CPSwap16(UInt16(item.columnId)));
        item.width = CPSwap16(item.width);
        item.wantedWidth = CPSwap16(item.wantedWidth);
        item.min = CPSwap16(item.min);
        item.max = CPSwap16(item.max);
        item.style = CPSwap16(item.style);
    }
    if (item.title[0] > 32)
        item.title[0] = 32;
    DecodeString(item.title, context);
    if (item.title[0] > 32)
        item.title[0] = 32;
}

PString CPListShortTitle(const PString& title)
{
    const int bracket = Find(title, '[');
    if (bracket > 0) {
        const int count = title.GetLength() - 1 - bracket;
        return count > 0 ? PString(title, SInt16(bracket + 1), SInt16(count)) : PString();
    }
    const int paren = Find(title, '(');
    if (paren > 0) {
        int first = 1, last = paren - 1;
        while (first <= last && title[first] == ' ')
            ++first;
        while (last >= first && title[last] == ' ')
            --last;
        return last >= first ? PString(title, SInt16(first), SInt16(last - first + 1)) : PString();
    }
    return title;
}

// A cut text always shows "…" where it was cut: at the end, or at the start in the
// columns that keep a text's last characters (the cheque numbers).
void CPListFitText(CPGraphicEnv& env, PString& text, SInt16 width, CPListHeaderStyle style)
{
    switch ((style & kCPListFitMask) >> 2) {
    case 1: {
        if (env.StringWidth(text) <= width)
            return;
        static const unsigned char kEllipsis[] = "\x01\xC9";   // Mac Roman's ellipsis
        PString rest(text);
        while (rest.GetLength() > 0) {
            rest = PString(rest, SInt16(2), SInt16(rest.GetLength() - 1));
            PString candidate(kEllipsis);
            candidate += rest;
            if (env.StringWidth(candidate) <= width) {
                text = candidate;
                return;
            }
        }
        text = PString();
        break;
    }
    case 2: env.FitText(text, width, true, true); break;
    default: env.FitText(text, width, false, true); break;
    }
}

CPListHeader::CPListHeader() = default;

CPListHeader::~CPListHeader() = default;

void CPListHeader::Broadcast(SInt32 code, UInt32 index)
{
    NotifyListeners(kCPListHeaderMessage, code, &index);
}

void CPListHeader::Read(CPStream& stream, const CPDataEncoding& context)
{
    UInt32 version = 0, count = 0, size = 0;
    CPStreamReadInt32Swapped(stream, version, context);
    if (version >= 2)
        throw SInt16(6);
    mColumns.RemoveAll();
    CPStreamReadInt32Swapped(stream, count, context);
    CPStreamReadInt32Swapped(stream, size, context);
    if (size != sizeof(CPListHeaderItem))
        return;
    // Items are read one at a time: a count the stream cannot hold ends in eofErr.
    for (UInt32 i = 0; i < count; ++i) {
        CPListHeaderItem item{};
        if (CPStreamReadBytes(stream, &item, sizeof item) != sizeof item) {
            mColumns.RemoveAll();
            throw OSErr(eofErr);
        }
        CPListHeaderItem::FromFormat(item, context);
        mColumns.AddItem(item);
    }
}

void CPListHeader::Write(CPStream& stream, const CPDataEncoding& context)
{
    CPStreamWriteInt32Swapped(stream, SInt32(kCPListHeaderStreamVersion), context);
    CPStreamWriteInt32Swapped(stream, SInt32(mColumns.GetCount()), context);
    CPStreamWriteInt32Swapped(stream, SInt32(sizeof(CPListHeaderItem)), context);
    for (UInt32 i = 1; i <= mColumns.GetCount(); ++i) {
        CPListHeaderItem item = mColumns.GetItem(i);
        CPListHeaderItem::ToFormat(item, context);
        CPStreamWriteBytes(stream, &item, sizeof item);
    }
}

void CPListHeader::SetShortTitles(bool shortTitles)
{
    mShortTitles = shortTitles;
    ResetColumns();
}

void CPListHeader::SetResizable(bool resizable)
{
    mResizable = resizable;
    ColumnsChanged();
}

void CPListHeader::ColumnsChanged()
{
    NotifyListeners(kCPListHeaderMessage, kCPListHeaderChanged, nullptr);
    if (mController)
        mController->refresh();
}

void CPListHeader::RemoveAllColumns()
{
    mColumns.RemoveAll();
    ColumnsChanged();
}

void CPListHeader::ResetColumns()
{
    NotifyListeners(kCPListHeaderMessage, kCPListHeaderReset, nullptr);
    if (mController)
        mController->resetAllColumns();
}

SInt32 CPListHeader::GetColumnLeft(UInt32 n)
{
    SInt32 left = 0;
    for (UInt32 i = 1; i < n && i <= mColumns.GetCount(); ++i) {
        const CPListHeaderItem item = mColumns.GetItem(i);
        if (item.visible)
            left += item.width;
    }
    return left;
}

UInt32 CPListHeader::ColumnAtPosition(SInt32 x)
{
    SInt32 right = 0;
    for (UInt32 i = 1; i <= mColumns.GetCount(); ++i) {
        const CPListHeaderItem item = mColumns.GetItem(i);
        if (!item.visible)
            continue;
        right += item.width;
        if (right > x)
            return i;
    }
    return mColumns.GetCount() + 1;
}

UInt32 CPListHeader::CountVisibleColumns()
{
    UInt32 n = 0;
    for (UInt32 i = 1; i <= mColumns.GetCount(); ++i)
        if (mColumns.GetItem(i).visible)
            ++n;
    return n;
}

UInt32 CPListHeader::VisibleIndexOfColumnId(CPListHeaderColumnID id)
{
    UInt32 rank = 0;
    for (UInt32 i = 1; i <= mColumns.GetCount(); ++i) {
        const CPListHeaderItem item = mColumns.GetItem(i);
        if (!item.visible)
            continue;
        ++rank;
        if (item.columnId == id)
            return rank;
    }
    return 0;
}

void CPListHeader::FitColumns(SInt32 width)
{
    for (;;) {
        if (width == 0)
            return;
        const SInt32 room = width - 12;
        mLastFitWidth = SInt16(std::clamp<SInt32>(room, -32768, 32767));
        SInt32 ew = 0, em = 0, fw = 0, fm = 0;
        UInt32 last = 0;
        for (UInt32 i = 1; i <= mColumns.GetCount(); ++i) {
            const CPListHeaderItem item = mColumns.GetItem(i);
            if (!item.visible)
                continue;
            last = i;
            const UInt16 kind = CPListColumnClass(item.style);
            if (kind == 1) {
                ew += item.wantedWidth;
                em += item.min;
            } else if (kind == 0) {
                fw += item.wantedWidth;
                fm += item.min;
            }
        }
        if (last == 0)
            return;
        SInt32 fixedRoom = fw, elasticRoom = room - fw;
        bool squeezed = false;
        if (!(em < elasticRoom)) {
            fixedRoom = room - em;
            elasticRoom = em;
            squeezed = true;
            if (fm >= room - em) {
                HideColumnQuietly(0, last);
                width = room;
                continue;
            }
        }
        // Fixed columns whose cells need more take it from the elastic room to spare.
        std::vector<UInt16> extra(mColumns.GetCount() + 1, 0);
        if (!squeezed && !mNeeds.empty()) {
            SInt32 elasticNeed = 0;
            for (UInt32 i = 1; i <= mColumns.GetCount(); ++i) {
                const CPListHeaderItem item = mColumns.GetItem(i);
                if (item.visible && CPListColumnClass(item.style) == 1)
                    elasticNeed += std::max<SInt32>(item.min, GetColumnNeed(item.columnId));
            }
            SInt32 spare = elasticRoom - elasticNeed;
            for (UInt32 i = 1; i <= mColumns.GetCount() && spare > 0; ++i) {
                const CPListHeaderItem item = mColumns.GetItem(i);
                if (!item.visible || CPListColumnClass(item.style) != 0)
                    continue;
                const SInt32 need = std::min<SInt32>(GetColumnNeed(item.columnId), std::max(item.max, item.wantedWidth));
                const SInt32 grow = std::min<SInt32>(need - item.wantedWidth, spare);
                if (grow <= 0)
                    continue;
                extra[i] = UInt16(grow);
                spare -= grow;
                elasticRoom -= grow;
            }
        }
        float elasticLeft = float(elasticRoom), elasticWanted = float(ew);
        float fixedLeft = float(fixedRoom), fixedWanted = float(fw);
        SInt32 sum = 0;
        for (UInt32 i = 1; i <= mColumns.GetCount(); ++i) {
            CPListHeaderItem item = mColumns.GetItem(i);
            if (!item.visible)
                continue;
            const UInt16 kind = CPListColumnClass(item.style);
            auto share = [&item](float& left, float& wanted) {
                const float ratio = wanted > 0 ? left / wanted : 1.0f;
                float w = float(item.wantedWidth) * ratio;
                if (w <= float(item.min))
                    w = float(item.min);
                const SInt32 iw = std::clamp<SInt32>(SInt32(w), 0, 0xFFFF);
                left -= float(iw);
                wanted -= float(item.wantedWidth);
                return UInt16(iw);
            };
            if (kind == 1)
                item.width = share(elasticLeft, elasticWanted);
            else if (kind == 0)
                item.width = squeezed ? share(fixedLeft, fixedWanted) : UInt16(item.wantedWidth + extra[i]);
            sum += item.width;
            mColumns.SetItem(i, item);
        }
        if (sum != room) {
            CPListHeaderItem item = mColumns.GetItem(last);
            item.width = UInt16(std::clamp<SInt32>(SInt32(item.width) + room - sum, 0, 0xFFFF));
            mColumns.SetItem(last, item);
        }
        return;
    }
}

UInt16 CPListHeader::GetColumnNeed(CPListHeaderColumnID id) const
{
    for (const auto& [column, need] : mNeeds)
        if (column == id)
            return need;
    return 0;
}

void CPListHeader::HideColumnQuietly(SInt32, UInt32 n)
{
    if (n < 1 || n > mColumns.GetCount())
        return;
    CPListHeaderItem item = mColumns.GetItem(n);
    item.visible = 0;
    mColumns.SetItem(n, item);
}

namespace {
CPListHeaderItem MakeItem(CPListHeaderColumnID id, bool visible, UInt16 width, UInt16 min, UInt16 max,
                          ConstStr255Param title, CPListHeaderStyle style)
{
    CPListHeaderItem item{};
    item.columnId = id;
    item.visible = visible ? 1 : 0;
    item.width = item.wantedWidth = width;
    item.min = min;
    item.max = max;
    SetTitle(item, title);
    item.style = style;
    return item;
}
}  // namespace

UInt32 CPListHeader::AddColumn(CPListHeaderColumnID id, bool visible, UInt16 width, UInt16 min, UInt16 max,
                               ConstStr255Param title, CPListHeaderStyle style)
{
    UInt32 index = 0;
    mColumns.AddItem(MakeItem(id, visible, width, min, max, title, style), &index);
    Broadcast(kCPListHeaderColumnAdded, index);
    if (visible)
        ResetColumns();
    return index;
}

void CPListHeader::InsertColumn(UInt32 at, CPListHeaderColumnID id, bool visible, UInt16 width, UInt16 min,
                                UInt16 max, ConstStr255Param title, CPListHeaderStyle style)
{
    at = std::clamp<UInt32>(at, 1, mColumns.GetCount() + 1);
    mColumns.InsertItemAt(at, MakeItem(id, visible, width, min, max, title, style));
    Broadcast(kCPListHeaderColumnAdded, at);
    if (visible)
        ResetColumns();
}

void CPListHeader::MoveColumn(UInt32 from, UInt32 to)
{
    const UInt32 count = mColumns.GetCount();
    if (from < 1 || from > count || to < 1 || to > count)
        return;
    mColumns.MoveItem(from, to);
    Broadcast(kCPListHeaderColumnMoved, from);
    ResetColumns();
}

void CPListHeader::SetColumnWidth(UInt32 n, UInt16 width)
{
    if (n < 1 || n > mColumns.GetCount())
        return;
    CPListHeaderItem item = mColumns.GetItem(n);
    item.width = item.wantedWidth = width;
    mColumns.SetItem(n, item);
    Broadcast(kCPListHeaderColumnWidth, n);
    ResetColumns();
}

void CPListHeader::DefineColumn(CPListHeaderColumnID id, bool forceVisible, bool visibleIfNew, UInt16 width,
                                UInt16 min, UInt16 max, ConstStr255Param title, CPListHeaderStyle style,
                                CPListHeaderColumnID beforeId)
{
    const UInt32 n = IndexOfColumnId(id);
    if (n > 0) {
        CPListHeaderItem item = mColumns.GetItem(n);
        item.min = min;
        item.max = max;
        item.style = style;
        SetTitle(item, title);
        if (forceVisible)
            item.visible = 1;
        auto clamp = [min, max](UInt16 w) {
            if (w < min)
                w = min;
            if (w > max)
                w = max;
            return w;
        };
        item.width = clamp(item.width);
        item.wantedWidth = clamp(item.wantedWidth);
        mColumns.SetItem(n, item);
        Broadcast(kCPListHeaderColumnDefined, n);
        return;
    }
    const bool visible = visibleIfNew || forceVisible;
    const UInt32 before = beforeId != 0 ? IndexOfColumnId(beforeId) : 0;
    if (before > 0)
        InsertColumn(before, id, visible, width, min, max, title, style);
    else
        AddColumn(id, visible, width, min, max, title, style);
}

bool CPListHeader::GetColumn(UInt32 n, CPListHeaderItem& item)
{
    if (n < 1 || n > mColumns.GetCount())
        return false;
    mColumns.GetItem(n, item);
    return true;
}

bool CPListHeader::GetColumnInfo(UInt32 n, CPListHeaderColumnID& id, bool& visible, UInt16& width, UInt16& min,
                                 UInt16& max, PString& title, CPListHeaderStyle& style)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item))
        return false;
    id = item.columnId;
    visible = item.visible != 0;
    width = item.width;
    min = item.min;
    max = item.max;
    title = TitleOf(item);
    style = item.style;
    return true;
}

bool CPListHeader::GetColumnName(UInt32 n, CPListHeaderColumnID& id, bool& visible, PString& name)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item))
        return false;
    id = item.columnId;
    visible = item.visible != 0;
    name = TitleOf(item);
    if ((item.style & kCPListKindMask) == kCPListImageKind) {
        const int bracket = Find(name, '[');
        if (bracket == 1)
            name = PString();
        else if (bracket > 1)
            name.SetLength(UInt8(bracket - 2));
    }
    return true;
}

bool CPListHeader::GetColumnLayout(UInt32 n, CPListHeaderColumnID& id, bool& visible, UInt16& width,
                                   CPListHeaderStyle& style)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item))
        return false;
    id = item.columnId;
    visible = item.visible != 0;
    width = item.width;
    style = item.style;
    return true;
}

bool CPListHeader::GetColumnTitle(UInt32 n, PString& title)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item))
        return false;
    title = TitleOf(item);
    return true;
}

bool CPListHeader::SetColumnTitle(UInt32 n, ConstStr255Param title)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item))
        return false;
    SetTitle(item, title);
    item.style = CPListHeaderStyle(item.style & ~kCPListKindMask);
    mColumns.SetItem(n, item);
    ResetColumns();
    Broadcast(kCPListHeaderColumnDefined, n);
    return true;
}

bool CPListHeader::SetColumnImage(UInt32 n, ConstStr255Param imageName)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item))
        return false;
    PString title = TitleOf(item);
    const int bracket = Find(title, '[');
    if (bracket > 0) {
        title.SetLength(UInt8(bracket));
        title += imageName;
        if (title.GetLength() > kTitleMax)
            title.SetLength(kTitleMax);
        if (title.GetLength() <= 30)
            title += static_cast<unsigned char>(']');
    } else {
        title = PString(imageName, kTitleMax);
    }
    SetTitle(item, title);
    item.style = CPListHeaderStyle((item.style & ~kCPListKindMask) | kCPListImageKind);
    mColumns.SetItem(n, item);
    ResetColumns();
    Broadcast(kCPListHeaderColumnDefined, n);
    return true;
}

bool CPListHeader::SetColumnVisible(UInt32 n, bool visible)
{
    CPListHeaderItem item;
    if (!GetColumn(n, item) || (item.visible != 0) == visible)
        return false;
    item.visible = visible ? 1 : 0;
    mColumns.SetItem(n, item);
    Broadcast(visible ? kCPListHeaderColumnShown : kCPListHeaderColumnHidden, n);
    ResetColumns();
    return true;
}

bool CPListHeader::IsColumnVisible(UInt32 n)
{
    CPListHeaderItem item;
    return GetColumn(n, item) && item.visible != 0;
}

bool CPListHeader::HandleContextualClick(CPPane*, CPGraphicEnv*, UInt32, Point) { return false; }

void CPListHeader::SortClicked(CPListHeaderColumnID id, bool ascending)
{
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    if (!GetSort(primary, primaryAscending, secondary, secondaryAscending)) {
        primary = 0;
        primaryAscending = true;
    }
    ShowSortColumn(id, ascending, primary, primaryAscending);
}

bool CPListHeader::GetSort(CPListHeaderColumnID&, bool&, CPListHeaderColumnID&, bool&) { return false; }

bool CPListHeader::ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending, CPListHeaderColumnID,
                                  bool)
{
    if (mController) {
        const std::string key = std::to_string(primary);
        mController->sortColumn(PString(key.c_str()), primaryAscending);
        mController->refresh();
    }
    return true;
}

void CPListHeader::ColumnClicked(CPListHeaderColumnID id, UInt32 modifiers)
{
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    if (!GetSort(primary, primaryAscending, secondary, secondaryAscending)) {
        ShowSortColumn(id, true, 0, true);
        return;
    }
    if (!(modifiers & kOptionKey)) {
        if (id == primary)
            ShowSortColumn(id, !primaryAscending, secondary, secondaryAscending);
        else
            ShowSortColumn(id, primaryAscending, primary, primaryAscending);
    } else {
        ShowSortColumn(primary, primaryAscending, id, id == secondary ? !secondaryAscending : secondaryAscending);
    }
}

SInt32 CPListHeader::TitleClicked(CPListHeaderView*, UInt32, Point, UInt32) { return 0; }

SInt32 CPListHeader::TitleMenuClicked(CPListHeaderView*, UInt32, Point, UInt32) { return 0; }

bool CPListHeader::GetColumnHelp(CPListHeaderColumnID, PString& text)
{
    text = PString();
    return false;
}

void CPListHeader::SetListFont(ConstStr255Param fontName, UInt16 size)
{
    UInt32 n = IndexOfColumnId(kCPListFontColumn);
    CPListHeaderItem item{};
    if (n == 0) {
        item.columnId = kCPListFontColumn;
        mColumns.AddItem(item, &n);
    }
    item = mColumns.GetItem(n);
    item.visible = 0;
    SetTitle(item, fontName, 32);
    item.width = size;
    mColumns.SetItem(n, item);
}

void CPListHeader::GetListFontName(PString& name)
{
    const UInt32 n = IndexOfColumnId(kCPListFontColumn);
    name = n ? PString(mColumns.GetItem(n).title, 32) : PString();
}

UInt16 CPListHeader::GetListFontId(UInt16 defaultId)
{
    PString name;
    GetListFontName(name);
    if (name.IsEmpty())
        return defaultId;
    return UInt16(CPFontIDFromName(name));
}

UInt16 CPListHeader::GetListFontSize(UInt16 defaultSize)
{
    const UInt32 n = IndexOfColumnId(kCPListFontColumn);
    if (n == 0)
        return defaultSize;
    const UInt16 size = mColumns.GetItem(n).width;
    return size ? size : defaultSize;
}

CPListHeaderColumnID CPListHeader::GetColumnIdAt(UInt32 n)
{
    if (n < 1 || n > mColumns.GetCount())
        return 0;
    return mColumns.GetItem(n).columnId;
}

UInt32 CPListHeader::IndexOfColumnId(CPListHeaderColumnID id)
{
    for (UInt32 i = 1; i <= mColumns.GetCount(); ++i)
        if (mColumns.GetItem(i).columnId == id)
            return i;
    return 0;
}
