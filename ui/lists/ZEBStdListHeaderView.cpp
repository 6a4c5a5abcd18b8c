#include "ui/lists/ZEBStdListHeaderView.h"

#include <algorithm>

#include "ui/CPGraphicEnv.h"
#include "ui/lists/ZEBStdListHeader.h"
#include "ui/lists/ZEBStdListOwner.h"
#include "ui/lists/ZEBStdListView.h"

ZEBStdListHeaderView::ZEBStdListHeaderView(ZEBStdListOwner* owner, ZEBStdListHeader* header, CPWindow* window,
                                           CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                           SInt32 width, SInt32 height, UInt32 autoresize)
    : CPListHeaderView(header, window, container, id, left, top, width, height, autoresize), mOwner(owner)
{
    if (mOwner) {
        mOwner->mHeaderView = this;
        mOwner->AttachListener(this);
    }
}

ZEBStdListHeaderView::~ZEBStdListHeaderView()
{
    if (mOwner && mOwner->mHeaderView == this)
        mOwner->mHeaderView = nullptr;
}

void ZEBStdListHeaderView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBStdListMessage && mOwner && broadcaster == static_cast<CPBroadcaster*>(mOwner)) {
        if (code == kZEBStdListSortChanged || code == kZEBStdListFontChanged)
            Redraw();
        return;
    }
    CPListHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

CPPane* ZEBStdListHeaderView::GetList() { return mOwner ? mOwner->mList : nullptr; }

void ZEBStdListHeaderView::PrepareTitleFont(CPGraphicEnv& env, UInt32, CPListHeaderColumnID, const PString&,
                                            CPListHeaderStyle, bool, bool second)
{
    const UInt16 id = mOwner ? mOwner->GetFontId() : 0;
    const UInt16 size = mOwner ? std::min<UInt16>(mOwner->GetFontSize(), 12) : 12;
    env.SetFont(id, size, second ? kCPUnderlineFace : kCPPlainFace, 1);
}

void ZEBStdListHeaderView::DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id,
                                      const PString& title, CPListHeaderStyle style, bool zeroId, bool second,
                                      const Rect& r)
{
    if (id == 4 || id == 5) {
        env.DrawHeaderCellBackground(r, 1, UseColors(env), IsActive(), second, IsPrinting());
        env.PlotIcon(id == 4 ? 10016 : 10018, SInt16(r.left + (id == 4 ? 4 : 5)), SInt16(r.bottom - 13), 16);
        return;
    }
    CPListHeaderView::DrawColumn(env, index, id, title, style, zeroId, second, r);
    // The sort marks: a triangle for the primary key, underlined... for the secondary.
    CPListHeader* header = GetHeader();
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool a1 = true, a2 = true;
    if (!header || !header->GetSort(primary, a1, secondary, a2))
        return;
    const CPListHeaderColumnID shownAs = (id == 21 || id == 22) ? 20 : id;
    if (shownAs == primary && CPRectWidth(r) > 20) {
        env.RGBForeColor(RGBColor{0, 0, 0});
        if (a1) {
            env.DrawDownTriangle(SInt16(r.right - 12), SInt16(r.top + CPRectHeight(r) / 2 - 2), 7);
        } else {
            // Ascending: an upward triangle, lines of growing length.
            for (SInt16 i = 0; i < 4; ++i) {
                env.MoveTo(SInt16(r.right - 9 - i), SInt16(r.top + CPRectHeight(r) / 2 - 2 + i));
                env.LineTo(SInt16(r.right - 9 + i), SInt16(r.top + CPRectHeight(r) / 2 - 2 + i));
            }
        }
    } else if (shownAs == secondary && CPRectWidth(r) > 20) {
        env.RGBForeColor(RGBColor{0x8000, 0x8000, 0x8000});
        env.DrawDownTriangle(SInt16(r.right - 12), SInt16(r.top + CPRectHeight(r) / 2 - 2), 5);
    }
}
