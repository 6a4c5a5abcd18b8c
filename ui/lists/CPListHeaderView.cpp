#include "ui/lists/CPListHeaderView.h"

#include <algorithm>

#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"

namespace {
constexpr SInt16 kBorder = 3;
constexpr SInt16 kArrowCursor = 1;
constexpr SInt16 kColumnCursor = 5;
constexpr SInt16 kResizeCursor = 7;
}  // namespace

CPListHeaderView::CPListHeaderView(CPListHeader* header, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                   SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mHeader(header)
{
    if (mHeader)
        mHeader->AttachListener(this);
}

CPListHeaderView::~CPListHeaderView() = default;

void CPListHeaderView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind != kCPListHeaderMessage || !mHeader || broadcaster != static_cast<CPBroadcaster*>(mHeader))
        return;
    switch (code) {
    case kCPListHeaderColumnAdded:
    case kCPListHeaderColumnWidth:
    case kCPListHeaderColumnMoved:
    case kCPListHeaderColumnDefined: mHeader->FitColumns(GetWidth()); break;
    case kCPListHeaderColumnShown:
    case kCPListHeaderColumnHidden:
    case kCPListHeaderChanged:
        if (GetWidth() >= 11)
            FitToWidth(GetWidth(), GetHeight());
        break;
    case kCPListHeaderReset: Redraw(); break;
    default: break;
    }
}

void CPListHeaderView::InvalidateList()
{
    if (CPPane* list = GetList())
        list->Invalidate();
}

void CPListHeaderView::PrepareTitleFont(CPGraphicEnv& env, UInt32, CPListHeaderColumnID, const PString&,
                                        CPListHeaderStyle, bool, bool)
{
    env.SetFont(0, 9, kCPPlainFace, 1);
}

void CPListHeaderView::DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                                  CPListHeaderStyle style, bool zeroId, bool second, const Rect& r)
{
    PString shown = ShownTitle(title);
    PrepareTitleFont(env, index, id, shown, style, zeroId, second);
    env.DrawHeaderCellBackground(r, 1, UseColors(env), IsActive(), second, IsPrinting());
    const SInt32 width = CPRectWidth(r);
    SInt32 room = width - 8;
    SInt16 right = r.right;
    if (zeroId) {
        right = SInt16(right - 12);
        room = width - 20;
    }
    if (room < 12)
        room = 0;
    if ((style & 0x0040) || shown.IsEmpty() || room <= 0)
        return;
    CPListFitText(env, shown, SInt16(room), style);
    const SInt16 baseline = SInt16(r.bottom - 4);
    switch (style & kCPListAlignMask) {
    case 0: env.DrawStringAt(SInt16(r.left + 4), baseline, shown); break;
    case 1: env.DrawTextRight(SInt16(right - 4), baseline, shown); break;
    case 2: env.DrawTextCentered(r.left, right, baseline, shown); break;
    default: break;
    }
}

void CPListHeaderView::InvalidateColumn(UInt32 index)
{
    if (!mHeader || !mHeader->IsColumnVisible(index))
        return;
    CPListHeaderItem item;
    mHeader->GetColumn(index, item);
    const Rect b = GetBounds();
    const SInt16 left = SInt16(b.left + mHeader->GetColumnLeft(index));
    InvalidateRect(Rect{b.top, left, b.bottom, SInt16(left + item.width)});
}

SInt32 CPListHeaderView::ColumnTitleClicked(CPPane*, UInt32 index, Point where, UInt32 modifiers)
{
    return mHeader ? mHeader->TitleClicked(this, index, where, modifiers) : 0;
}

SInt32 CPListHeaderView::ColumnTitleMenuClicked(CPPane*, UInt32 index, Point where, UInt32 modifiers)
{
    return mHeader ? mHeader->TitleMenuClicked(this, index, where, modifiers) : 0;
}

bool CPListHeaderView::IsResizable(UInt32 n)
{
    CPListHeaderItem item;
    return mHeader && mHeader->GetColumn(n, item) && CPListColumnClass(item.style) != 1 && item.min != item.max;
}

void CPListHeaderView::ResizeColumnDrag(CPGraphicEnv&, UInt32 index, Point where)
{
    mDrag = Drag::Resize;
    mDragColumn = index;
    mDragStartX = mDragX = where.h;
    Invalidate();
}

void CPListHeaderView::MoveColumnDrag(CPGraphicEnv&, UInt32 index, Point where)
{
    mDrag = Drag::Move;
    mDragColumn = index;
    mDragStartX = mDragX = where.h;
    Invalidate();
}

bool CPListHeaderView::GetColumnToolTip(CPListHeaderColumnID id, PString& text)
{
    return mHeader && mHeader->GetColumnHelp(id, text);
}

void CPListHeaderView::Redraw()
{
    if (IsPrinting())
        return;
    Invalidate();
    InvalidateList();
}

Rect CPListHeaderView::StripRect() { return mHasPrintRect ? mPrintRect : GetBounds(); }

void CPListHeaderView::PrintHeader(CPGraphicEnv& env, const Rect& r)
{
    FitToWidth(CPRectWidth(r), CPRectHeight(r));
    const bool wasPrinting = IsPrinting();
    SetPrinting(true);
    mHasPrintRect = true;
    mPrintRect = r;
    try {
        Draw(env, r);
    } catch (...) {
    }
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.FrameRect(r);
    mHasPrintRect = false;
    FitToWidth(GetWidth(), GetHeight());
    SetPrinting(wasPrinting);
}

void CPListHeaderView::Draw(CPGraphicEnv& env, const Rect& area)
{
    if (!mHeader)
        return;
    const Rect strip = StripRect();
    SInt32 left = strip.left;
    const UInt32 count = mHeader->CountColumns();
    for (UInt32 i = 1; i <= count && left < strip.right; ++i) {
        CPListHeaderItem item;
        mHeader->GetColumn(i, item);
        if (!item.visible)
            continue;
        if (left + item.width > area.left) {
            PString title(item.title, 31);
            const Rect cell{strip.top, SInt16(left), strip.bottom, SInt16(left + item.width + 1)};
            DrawColumn(env, i, item.columnId, title, item.style, item.columnId == 0, false, cell);
        }
        left += item.width;
    }
    if (mDrag == Drag::None || IsPrinting())
        return;
    // The drag's overlay: the resize line or the moved title's frame.
    CPListHeaderItem item;
    if (!mHeader->GetColumn(mDragColumn, item))
        return;
    const SInt32 columnLeft = strip.left + mHeader->GetColumnLeft(mDragColumn);
    env.RGBForeColor(RGBColor{0, 0, 0});
    if (mDrag == Drag::Resize) {
        const SInt16 x = SInt16(std::clamp<SInt32>(mDragX, columnLeft + item.min, columnLeft + item.max));
        env.MoveTo(x, SInt16(strip.top + 1));
        env.LineTo(x, SInt16(strip.bottom - 1));
    } else {
        const SInt32 dx = mDragX - mDragStartX;
        env.FrameRect(Rect{strip.top, SInt16(columnLeft - 1 + dx), strip.bottom,
                           SInt16(columnLeft + item.width + dx)});
    }
}

void CPListHeaderView::UpdateCursor(Point where, Rect& area)
{
    area = GetBounds();
    if (!mHeader)
        return;
    const UInt32 n = mHeader->ColumnAtPosition(where.h);
    const SInt32 left = mHeader->GetColumnLeft(n);
    CPListHeaderItem item{};
    mHeader->GetColumn(n, item);
    SInt16 kind = kArrowCursor;
    if (n <= mHeader->CountColumns() && where.h > left + kBorder && where.h < left + item.width - kBorder) {
        kind = (item.style & kCPListArrowMask) ? kArrowCursor : kColumnCursor;
    } else {
        UInt32 target = n;
        if (n > mHeader->CountColumns() || where.h <= left + kBorder) {
            target = 0;
            for (UInt32 i = std::min(n, mHeader->CountColumns() + 1) - 1; i >= 1; --i)
                if (mHeader->IsColumnVisible(i)) {
                    target = i;
                    break;
                }
        }
        if (target && IsResizable(target))
            kind = kResizeCursor;
    }
    CPSetCursor(kind);
    area = Rect{where.v, where.h, SInt16(where.v + 1), SInt16(where.h + 1)};
}

bool CPListHeaderView::GetToolTip(Point where, PString& text, Rect& area)
{
    if (!mHeader)
        return false;
    const UInt32 n = mHeader->ColumnAtPosition(where.h);
    CPListHeaderItem item;
    if (!mHeader->GetColumn(n, item) || !item.visible)
        return false;
    const Rect b = GetBounds();
    const SInt16 left = SInt16(b.left + mHeader->GetColumnLeft(n));
    area = Rect{b.top, left, b.bottom, SInt16(left + item.width)};
    return GetColumnToolTip(item.columnId, text);
}

bool CPListHeaderView::HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers)
{
    if (!mHeader)
        return false;
    mPendingTitle = 0;
    const UInt32 count = mHeader->CountColumns();
    const UInt32 n = mHeader->ColumnAtPosition(where.h);
    const SInt32 left = mHeader->GetColumnLeft(n);
    CPListHeaderItem item{};
    mHeader->GetColumn(n, item);
    auto previousVisible = [this](UInt32 from) -> UInt32 {
        for (UInt32 i = from; i >= 1; --i)
            if (mHeader->IsColumnVisible(i))
                return i;
        return 0;
    };
    if (n > count || where.h <= left + kBorder) {
        // The left border of column n: the column before it is resized.
        const UInt32 target = previousVisible(std::min(n, count + 1) - 1);
        if (target && (n <= count || where.h <= left + kBorder) && IsResizable(target) && button == 1)
            ResizeColumnDrag(env, target, where);
        return true;
    }
    if (where.h >= left + item.width - kBorder) {
        if (IsResizable(n) && button == 1)
            ResizeColumnDrag(env, n, where);
        return true;
    }
    switch (GetClickKind(env, button == 2 ? 2 : 1, clicks, modifiers)) {
    case 1:
        // A title press: a click on release, unless it becomes a drag or a hold.
        mPendingTitle = n;
        mPressPoint = where;
        break;
    case 2:
    case 3: ColumnTitleMenuClicked(this, n, where, modifiers); break;
    default: break;
    }
    return true;
}

bool CPListHeaderView::HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers)
{
    if (!mPendingTitle)
        return false;
    const UInt32 n = mPendingTitle;
    mPendingTitle = 0;
    if (kind == 4) {
        MoveColumnDrag(env, n, mPressPoint);
        mDragX = where.h;
        Invalidate();
    } else if (kind == 3) {
        ColumnTitleMenuClicked(this, n, mPressPoint, modifiers);
    }
    return true;
}

void CPListHeaderView::HandleMouseDragged(CPGraphicEnv&, Point where, UInt32)
{
    if (mDrag == Drag::None)
        return;
    mDragX = where.h;
    Invalidate();
}

void CPListHeaderView::EndDrag()
{
    mDrag = Drag::None;
    mDragColumn = 0;
    Invalidate();
}

void CPListHeaderView::HandleMouseUp(CPGraphicEnv&, Point where, UInt32 modifiers)
{
    if (mPendingTitle) {
        const UInt32 n = mPendingTitle;
        mPendingTitle = 0;
        ColumnTitleClicked(this, n, where, modifiers);
        return;
    }
    if (mDrag == Drag::None || !mHeader)
        return;
    const UInt32 n = mDragColumn;
    const Drag drag = mDrag;
    EndDrag();
    CPListHeaderItem item;
    if (!mHeader->GetColumn(n, item))
        return;
    if (drag == Drag::Resize) {
        const SInt32 width = std::clamp<SInt32>(where.h - mHeader->GetColumnLeft(n), item.min, item.max);
        if (width != item.width)
            mHeader->SetColumnWidth(n, UInt16(width));
        return;
    }
    UInt32 t = mHeader->ColumnAtPosition(where.h);
    if (t == n)
        return;
    if (n < t) {
        if (t == n + 1)
            ++t;
        mHeader->MoveColumn(n, std::min<UInt32>(t - 1, mHeader->CountColumns()));
    } else {
        mHeader->MoveColumn(n, t);
    }
}

void CPListHeaderView::FitToWidth(SInt32 width, SInt32)
{
    if (mHeader)
        mHeader->FitColumns(width);
}

void CPListHeaderView::FrameChanged(SInt16 width, SInt16 height)
{
    CPView::FrameChanged(width, height);
    FitToWidth(width, height);
}
