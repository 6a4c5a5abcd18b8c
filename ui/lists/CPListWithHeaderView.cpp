#include "ui/lists/CPListWithHeaderView.h"

#include <algorithm>
#include <vector>

#include "core/streams/CPFormattedStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPHandle.h"
#include "core/CPMemory.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/lists/CPListHeaderPrintView.h"

CPListWithHeaderView::CPListWithHeaderView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                           SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                           CPListHeader* header)
    : CPListView(window, container, id, left, top, width, height, autoresize, header), mHeader(header)
{
    if (mListPeer)
        mListPeer->useWithHeaderView(*this);
    if (mHeader) {
        mHeader->SetController(mListPeer);
        // Listening tells whether the header is still there when the list goes.
        mHeader->AttachListener(this);
    }
}

CPListWithHeaderView::~CPListWithHeaderView()
{
    if (mHeader && IsListeningTo(mHeader) && mHeader->GetController() == mListPeer)
        mHeader->SetController(nullptr);
}

SInt32 CPListWithHeaderView::GetColumnSpacing() { return mListPeer ? mListPeer->columnSpacing() : 0; }

void CPListWithHeaderView::SetColumnSeparator(bool on)
{
    if (on == mColumnSeparator)
        return;
    if (mListPeer)
        mListPeer->setColumnSeparator(on);
    mColumnSeparator = on;
    Invalidate();
}

void CPListWithHeaderView::RestoreDefaultColumns()
{
    if (CPListHeader* header = GetHeader())
        header->RemoveAllColumns();
}

void CPListWithHeaderView::PrepareCell(CPGraphicEnv& env, SInt32)
{
    env.RGBForeColor(env.GetDefaultForeColor());
    env.SetFont(0, 12, kCPPlainFace, 1);
}

void CPListWithHeaderView::GetCellText(SInt32, CPListHeaderColumnID, PString& text) { text = PString(); }

void CPListWithHeaderView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                    CPListHeaderStyle style, bool selected)
{
    if (selected && (IsFirstResponder() || GetOption()))
        env.RGBForeColor(env.GetSelectedTextColor());
    PString text;
    GetCellText(line, id, text);
    const SInt32 width = CPRectWidth(r);
    const SInt32 room = width >= 13 ? width - 8 : width;
    CPListFitText(env, text, SInt16(room), style);
    if (text.IsEmpty())
        return;
    // The baseline leaves room for the letters that reach below it.
    const SInt32 below = std::max<SInt32>(GetTextOffset(), env.GetTextDescent());
    const SInt16 baseline = SInt16(r.bottom - (GetLineHeight() - env.GetFontLineHeight()) / 2 - below);
    switch (style & kCPListAlignMask) {
    case 0: env.DrawStringAt(SInt16(r.left + GetTextInset()), baseline, text); break;
    case 1: env.DrawTextRight(SInt16(r.right - GetTextInset()), baseline, text); break;
    case 2: env.DrawTextCentered(r.left, r.right, baseline, text); break;
    default: break;
    }
}

bool CPListWithHeaderView::MeasureColumnNeeds()
{
    CPListHeader* header = GetHeader();
    if (!header)
        return false;
    constexpr SInt32 kMeasuredLines = 300;
    CPListHeader::ColumnNeeds needs;
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    if (env) {
        for (UInt32 i = 1; i <= header->CountColumns(); ++i) {
            CPListHeaderItem item{};
            if (!header->GetColumn(i, item) || !item.visible || item.columnId == kCPListFontColumn)
                continue;
            if ((item.style & kCPListKindMask) != 0 || (item.style & kCPListAlignMask) == 3 ||
                CPListColumnClass(item.style) > 1)
                continue;
            needs.emplace_back(item.columnId, 0);
        }
        const SInt32 lines = std::min(CountLines(), kMeasuredLines);
        for (SInt32 line = 1; line <= lines && !needs.empty(); ++line) {
            try {
                PrepareLine(line);
                PrepareCell(*env, line);
                for (auto& [id, need] : needs) {
                    PString text;
                    GetCellText(line, id, text);
                    if (text.IsEmpty())
                        continue;
                    // A cell shortens its text to its width less 8 points of margin.
                    const SInt32 width = SInt32(env->StringWidth(text)) + 10;
                    need = UInt16(std::clamp<SInt32>(std::max<SInt32>(need, width), 0, 0xFFFF));
                }
            } catch (...) {
            }
        }
    }
    if (needs == header->GetColumnNeeds())
        return false;
    header->SetColumnNeeds(std::move(needs));
    return true;
}

void CPListWithHeaderView::HighlightCell(CPGraphicEnv& env, const Rect& r) { env.HighlightRect(r); }

bool CPListWithHeaderView::HandleCellClick(SInt32, CPListHeaderColumnID, Point, SInt16, UInt32) { return true; }

void CPListWithHeaderView::HandleCellContextualClick(SInt32, CPListHeaderColumnID, Point) {}

template <class F>
void CPListWithHeaderView::ForEachCell(const Rect& r, F&& visit)
{
    CPListHeader* header = GetHeader();
    if (!header)
        return;
    const bool margin = AllowsReordering() && HasReorderMargin();
    bool first = true;
    SInt32 x = r.left;
    for (UInt32 i = 1; i <= header->CountColumns(); ++i) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        UInt16 width = 0;
        CPListHeaderStyle style = 0;
        header->GetColumnLayout(i, id, visible, width, style);
        if (!visible)
            continue;
        visit(id, Rect{r.top, SInt16(x), r.bottom, SInt16(x + width)}, style);
        x += (first && margin) ? width - 12 : width;
        first = false;
    }
}

void CPListWithHeaderView::DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected)
{
    PrepareCell(env, line);
    if (selected && IsFirstResponder())
        env.RGBForeColor(env.GetSelectedTextColor());
    ForEachCell(r, [&](CPListHeaderColumnID id, const Rect& cell, CPListHeaderStyle style) {
        try {
            DrawCell(env, line, id, cell, style, selected);
        } catch (...) {
        }
    });
    if (mColumnSeparator && !(HasAlternatingRows() && selected)) {
        Rect moved = r;
        CPOffsetRect(moved, -1, 0);
        DrawColumnSeparators(env, moved);
    }
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
}

void CPListWithHeaderView::HighlightLine(CPGraphicEnv& env, const Rect& r)
{
    ForEachCell(r, [&](CPListHeaderColumnID, const Rect& cell, CPListHeaderStyle) { HighlightCell(env, cell); });
}

bool CPListWithHeaderView::HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers)
{
    CPListHeader* header = GetHeader();
    if (!header)
        return true;
    const UInt32 n = header->ColumnAtPosition(where.h);
    Point inCell = where;
    inCell.h = SInt16(where.h - header->GetColumnLeft(n));
    return HandleCellClick(row, header->GetColumnIdAt(n), inCell, kind, modifiers);
}

void CPListWithHeaderView::HandleContextualClick(SInt32 row, Point where)
{
    CPListHeader* header = GetHeader();
    if (!header)
        return;
    const UInt32 n = header->ColumnAtPosition(where.h);
    Point inCell = where;
    inCell.h = SInt16(where.h - header->GetColumnLeft(n));
    HandleCellContextualClick(row, header->GetColumnIdAt(n), inCell);
}

void CPListWithHeaderView::WriteLineText(SInt32 line, CPFormattedStream& writer)
{
    CPListHeader* header = GetHeader();
    if (!header)
        return;
    std::vector<CPListHeaderColumnID> ids;
    for (UInt32 i = 1; i <= header->CountColumns(); ++i)
        if (header->IsColumnVisible(i))
            ids.push_back(header->GetColumnIdAt(i));
    for (size_t i = 0; i < ids.size(); ++i) {
        PString text;
        try {
            GetCellText(line, ids[i], text);
        } catch (...) {
            // The field stays, empty, so the later fields keep their places.
            text = PString();
        }
        writer.WriteField(text, i + 1 == ids.size());
    }
}

void CPListWithHeaderView::WriteLinesText(const CPRowArray& rows, CPFormattedStream& writer)
{
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        WriteLineText(SInt32(rows.GetItem(i)) + 1, writer);
}

void CPListWithHeaderView::WriteSelectedLinesText(CPFormattedStream& writer)
{
    CPRowArray rows;
    GetSelection(rows);
    WriteLinesText(rows, writer);
}

void CPListWithHeaderView::CopySelectedLines()
{
    CPHandleStream bytes;
    CPTabCrStream writer(bytes);
    WriteSelectedLinesText(writer);
    std::string mac;
    if (Handle h = bytes.GetHandle()) {
        CPHandleLock lock(h);
        mac.assign(lock.Ptr(), GetHandleSize(h));
    }
    PString chunk;
    std::string utf8;
    // Mac Roman to UTF-8, 255 bytes at a time.
    for (size_t i = 0; i < mac.size(); i += 255) {
        CPSetPString(chunk, std::string_view(mac).substr(i, 255));
        utf8 += chunk.ToUTF8();
    }
    CPGetServices().PasteboardPut(kCPPasteboardTextType, utf8);
}

bool CPListWithHeaderView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kCPListSelectAllCommand || command == kCPListDefaultColumnsCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    return false;
}

bool CPListWithHeaderView::RunCommand(CPCommand command)
{
    if (command == kCPListSelectAllCommand) {
        SelectAllLines(true);
        return true;
    }
    if (command == kCPListDefaultColumnsCommand) {
        RestoreDefaultColumns();
        return true;
    }
    return false;
}

namespace {

// The page in the list's own units at that scale, from (0, 0).
Rect UnscaledPage(const Rect& page, float scale)
{
    return Rect{0, 0, SInt16(std::min<float>(CPRectHeight(page) / scale, 32000)),
                SInt16(std::min<float>(CPRectWidth(page) / scale, 32000))};
}

} // namespace

float CPListWithHeaderView::GetPrintScale(SInt32 pageWidth)
{
    CPListHeader* header = GetHeader();
    if (!header || pageWidth <= 0)
        return 1;
    // The fitting keeps 12 points aside; with that much room every column keeps its
    // wanted width.
    SInt32 wanted = 12;
    for (UInt32 i = 1; i <= header->CountColumns(); ++i) {
        CPListHeaderItem item;
        if (header->GetColumn(i, item) && item.visible)
            wanted += item.wantedWidth;
    }
    if (wanted <= pageWidth)
        return 1;
    return std::max(kCPLeastListPrintScale, float(pageWidth) / float(wanted));
}

bool CPListWithHeaderView::GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    const float scale = GetPrintScale(CPRectWidth(page));
    Rect lines = scale < 1 ? UnscaledPage(page, scale) : page;
    lines.top = SInt16(lines.top + GetHeaderHeight());
    return CPListView::GetPrintPageCount(lines, across, down, acrossFirst);
}

bool CPListWithHeaderView::PrintPage(CPPrintDoc& doc, CPPrintPage& printPage, CPGraphicEnv& env, const Rect& page)
{
    // The strip fits the columns to the page: the user's columns are put back after.
    CPListHeader* header = GetHeader();
    std::vector<CPListHeaderItem> kept;
    if (header)
        for (UInt32 i = 1; i <= header->GetColumnArray().GetCount(); ++i)
            kept.push_back(header->GetColumnArray().GetItem(i));
    auto restore = [&] {
        if (header && header->GetColumnArray().GetCount() == kept.size())
            for (UInt32 i = 1; i <= kept.size(); ++i)
                header->GetColumnArray().SetItem(i, kept[i - 1]);
    };
    const float scale = GetPrintScale(CPRectWidth(page));
    try {
        if (scale < 1) {
            env.SaveState();
            env.Translate(page.left, page.top);
            env.Scale(scale);
            try {
                PrintUnscaledPage(doc, printPage, env, UnscaledPage(page, scale));
            } catch (...) {
                env.RestoreState();
                throw;
            }
            env.RestoreState();
        } else {
            PrintUnscaledPage(doc, printPage, env, page);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

void CPListWithHeaderView::PrintUnscaledPage(CPPrintDoc& doc, CPPrintPage& printPage, CPGraphicEnv& env,
                                             const Rect& page)
{
    CPListHeader* header = GetHeader();
    const SInt16 headerBottom = SInt16(page.top + GetHeaderHeight());
    if (header) {
        CPListHeaderPrintView strip(header, this, page.left, page.top, CPRectWidth(page), GetHeaderHeight());
        strip.PrintHeader(env, Rect{page.top, page.left, headerBottom, page.right});
    }
    Rect lines = page;
    lines.top = SInt16(headerBottom - 1);
    CPListView::PrintPage(doc, printPage, env, lines);
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
    env.FrameRect(lines);
}

bool CPListWithHeaderView::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& printPage, CPGraphicEnv& env,
                                         const Rect& page)
{
    const bool drawn = CPListView::DrawPrintPage(doc, printPage, env, page);
    if (drawn && mColumnSeparator)
        DrawColumnSeparators(env, page);
    return drawn;
}
