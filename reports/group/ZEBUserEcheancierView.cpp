#include "reports/group/ZEBUserEcheancierView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CPDate.h"
#include "core/CPRect.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "ui/CPGraphicEnv.h"

namespace {

// How many item lines a day cell holds: their baselines from the first line down, while
// above the cell's bottom.
size_t LinesIn(const Rect& cell)
{
    const SInt32 room = SInt32(cell.bottom) - cell.top - kZEBEcheancierFirstLine;
    return room <= 0 ? 0 : size_t((room + kZEBEcheancierLineHeight - 1) / kZEBEcheancierLineHeight);
}

} // namespace

void ZEBUserEcheancierView::TakeDayItems(CPDate day, CPDate today, size_t lines)
{
    mHiddenItems.clear();
    mModule->GetDayItems(day, today, lines == 0 ? 0 : SIZE_MAX, mDayItems);
}

size_t ZEBUserEcheancierView::ItemsShown(const std::vector<size_t>& heights, size_t lines)
{
    size_t taken = 0;
    for (size_t height : heights)
        taken += height;
    if (taken <= lines)
        return heights.size();
    // The last line says how many more the day holds.
    size_t shown = 0;
    for (taken = 0; shown < heights.size() && taken + heights[shown] + 1 <= lines; ++shown)
        taken += heights[shown];
    return shown;
}

size_t ZEBUserEcheancierView::KeepShown(const std::vector<size_t>& heights, size_t lines)
{
    const size_t shown = ItemsShown(heights, lines);
    mHiddenItems.assign(mDayItems.begin() + ptrdiff_t(shown), mDayItems.end());
    mDayItems.resize(shown);
    return mHiddenItems.size();
}

PString ZEBUserEcheancierView::MoreText(size_t count)
{
    return PString::FromUTF8("+\u00A0" + std::to_string(count) + " autres");
}

ZEBUserEcheancierView::ZEBUserEcheancierView(ZEBUserEcheancier* module, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPCalendarView(static_cast<CPCalendar*>(module), window, container, id, left, top, width, height, autoresize),
      mModule(module)
{
    if (mModule)
        mModule->SetView(this);
    StartIdleTimer();
}

ZEBUserEcheancierView::~ZEBUserEcheancierView()
{
    StopIdleTimer();
    if (mModule && mModule->GetView() == this)
        mModule->SetView(nullptr);
}

void ZEBUserEcheancierView::SpendIdleTime()
{
    // The accounts changed since the last turn are read again here, outside the paint.
    if (mModule)
        mModule->RefreshDirty();
}

void ZEBUserEcheancierView::Draw(CPGraphicEnv& env, const Rect& area)
{
    // The zone is looked up once for the whole month, not at every date.
    CPDateZoneHold zone;
    CPCalendarView::Draw(env, area);
}

namespace {

// Left free between a label and its amount.
constexpr SInt16 kAmountGap = 6;
// On paper a line of the small font is this high: more items a day.
constexpr SInt16 kPrintedLineHeight = 12;

// The label in lines of at most room, its words whole (a word wider than the room cut to
// it), as the environment measures them in its font.
std::vector<PString> WrappedLabel(CPGraphicEnv& env, const PString& label, SInt16 room)
{
    std::vector<PString> lines;
    PString line;
    const std::string text = label.ToUTF8();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) {
            PString word = PString::FromUTF8(text.substr(at, end - at));
            PString joined = line;
            if (!joined.IsEmpty())
                joined += PString::FromUTF8(" ");
            joined += word;
            if (line.IsEmpty() || env.StringWidth(joined) <= room) {
                line = joined;
            } else {
                lines.push_back(line);
                line = word;
            }
            if (env.StringWidth(line) > room)
                env.TruncateText(line, room);
        }
        at = end + 1;
    }
    if (!line.IsEmpty() || lines.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

void ZEBUserEcheancierView::DrawDay(CPGraphicEnv& env, const Rect& bounds, const Rect& cell, CPDate day,
                                    bool previousMonth, bool nextMonth)
{
    CPCalendarView::DrawDay(env, bounds, cell, day, previousMonth, nextMonth);
    if (!mModule)
        return;
    ZEBUserPreferences* group = mModule->GetGroup();
    const CPDate today = CPGetCurrentDate();
    const bool thousands = group && group->GetThousandsSeparator();
    // On paper every item's label shows whole, over as many lines as it needs.
    const bool printing = IsPrinting();
    const SInt16 lineHeight = printing ? kPrintedLineHeight : kZEBEcheancierLineHeight;
    const SInt32 room = SInt32(cell.bottom) - cell.top - kZEBEcheancierFirstLine;
    const size_t lines = room <= 0 ? 0 : size_t((room + lineHeight - 1) / lineHeight);
    SInt16 baseline = SInt16(cell.top + kZEBEcheancierFirstLine);
    env.SetFont(0, 10, kCPPlainFace, 0);
    CPDateZoneHold zone;
    TakeDayItems(day, today, lines);
    const std::vector<ZEBUserEcheancierItem>& items = mModule->GetItems();
    struct Shown {
        PString amount;
        const char* icon = nullptr;
        std::vector<PString> label;   // on paper, its lines
        bool amountBelow = false;     // on paper, on a line of its own
    };
    // Only the items up to the first that passes the day's lines are laid out: the others
    // are counted, not shown, however many the day holds.
    std::vector<Shown> shown;
    std::vector<size_t> heights;
    shown.reserve(std::min(mDayItems.size(), lines + 1));
    heights.reserve(shown.capacity());
    const SInt16 labelRight = SInt16(cell.right - 5);
    size_t taken = 0;
    for (size_t n = 0; n < mDayItems.size() && taken <= lines; ++n) {
        const ZEBUserEcheancierItem& item = items[mDayItems[n]];
        Shown& s = shown.emplace_back();
        heights.push_back(1);
        s.amount = CPNumberToString(0, thousands, double(item.montant));
        if (item.type == 2)
            s.icon = item.extra >= 1 ? "icon_echeancier_seilPos.tiff" : "icon_echeancier_seilNeg.tiff";
        else if (ZEBUserEcheancier::IsOverdue(item, today))
            s.icon = "icon_echeancier_alert.tiff";
        else if (item.montant > 0)
            s.icon = "icon_echeancier_montantPos.tiff";
        else if (item.montant < 0)
            s.icon = "icon_echeancier_montantNeg.tiff";
        if (printing) {
            // The amount beside the label's last line when it fits there, else below it.
            const SInt16 labelLeft = SInt16(cell.left + (s.icon ? 17 : 5));
            s.label = WrappedLabel(env, PString(item.libelle), SInt16(labelRight - labelLeft));
            s.amountBelow =
                labelLeft + env.StringWidth(s.label.back()) + kAmountGap + env.StringWidth(s.amount) > labelRight;
            heights.back() = s.label.size() + (s.amountBelow ? 1 : 0);
        }
        taken += heights.back();
    }
    // A day holding more than its lines says how many more on its last line; an item is
    // shown whole or not at all.
    const size_t more = KeepShown(heights, lines);
    for (size_t n = 0; n < mDayItems.size(); ++n) {
        const ZEBUserEcheancierItem& item = items[mDayItems[n]];
        const Shown& s = shown[n];
        const SInt16 colourID = item.status == 0 ? 3 : item.status == 1 ? 4 : 5;
        CPRGBColor c{};
        env.RGBForeColor(group && group->GetColor(colourID, c) ? RGBColor{c.red, c.green, c.blue}
                                                                : RGBColor{0, 0, 0});
        const SInt16 labelLeft = SInt16(cell.left + (s.icon ? 17 : 5));
        const auto drawIcon = [&] {
            if (s.icon)
                env.DrawImageAt(PString::FromUTF8(s.icon), SInt16(cell.left + 2), SInt16(baseline - 12), 16);
        };
        if (!printing) {
            env.DrawTextRight(labelRight, baseline, s.amount);
            drawIcon();
            PString label(item.libelle);
            env.TruncateText(label, SInt16(labelRight - labelLeft - env.StringWidth(s.amount) - kAmountGap));
            env.DrawStringAt(labelLeft, baseline, label);
            baseline = SInt16(baseline + lineHeight);
            continue;
        }
        drawIcon();
        for (const PString& line : s.label) {
            env.DrawStringAt(labelLeft, baseline, line);
            baseline = SInt16(baseline + lineHeight);
        }
        if (!s.amountBelow)
            baseline = SInt16(baseline - lineHeight);
        env.DrawTextRight(labelRight, baseline, s.amount);
        baseline = SInt16(baseline + lineHeight);
    }
    if (more > 0) {
        env.RGBForeColor(RGBColor{0x5555, 0x5555, 0x5555});
        PString text = MoreText(more);
        env.TruncateText(text, SInt16(CPRectWidth(cell) - 10));
        env.DrawStringAt(SInt16(cell.left + 5), baseline, text);
    }
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.SetFont(0, 12, kCPPlainFace, 0);
}

SInt32 ZEBUserEcheancierView::ItemAtPoint(Point where, CPDate day, const Rect& cell, PString& text, Rect& line)
{
    if (!mModule)
        return -1;
    CPDateZoneHold zone;
    const CPDate today = CPGetCurrentDate();
    const size_t lines = LinesIn(cell);
    TakeDayItems(day, today, lines);
    // As DrawDay weighs them: a line each, up to the first past the day's lines.
    const size_t more = KeepShown(std::vector<size_t>(std::min(mDayItems.size(), lines + 1), 1), lines);
    const std::vector<ZEBUserEcheancierItem>& items = mModule->GetItems();
    // The day's lines as DrawDay places them, one below the other while they fit.
    SInt16 baseline = SInt16(cell.top + kZEBEcheancierFirstLine);
    for (UInt32 i : mDayItems) {
        const ZEBUserEcheancierItem& item = items[i];
        const Rect box{SInt16(baseline - kZEBEcheancierLineHeight), cell.left, baseline, cell.right};
        baseline = SInt16(baseline + kZEBEcheancierLineHeight);
        if (where.v < box.top || where.v >= box.bottom || where.h < box.left || where.h >= box.right)
            continue;
        text = PString();
        PString name;
        if (mModule->GetAccountName(item.compteID, name))
            text = name;
        if (item.type == 1) {
            if (!text.IsEmpty())
                text += PString::FromUTF8(", ");
            text += PString(item.libelle);
        }
        if (!text.IsEmpty())
            text += PString::FromUTF8(" : ");
        PString description;
        ZEBUserEcheancier::DescribeItem(item, description);
        text += description;
        text += PString::FromUTF8(".");
        line = box;
        return SInt32(i);
    }
    // The last line names what it stands for.
    const Rect box{SInt16(baseline - kZEBEcheancierLineHeight), cell.left, baseline, cell.right};
    if (more > 0 && where.v >= box.top && where.v < box.bottom && where.h >= box.left && where.h < box.right) {
        text = MoreText(more);
        text += PString::FromUTF8(" : ");
        for (size_t n = 0; n < mHiddenItems.size(); ++n) {
            if (n > 0)
                text += PString::FromUTF8(", ");
            text += PString(items[mHiddenItems[n]].libelle);
        }
        text += PString::FromUTF8(".");
        line = box;
    }
    return -1;
}

bool ZEBUserEcheancierView::GetDayToolTip(Point where, CPDate day, const Rect& cell, PString& text, Rect& area)
{
    text = PString();
    return ItemAtPoint(where, day, cell, text, area) >= 0 || !text.IsEmpty();
}

bool ZEBUserEcheancierView::GetDayHelp(Point where, CPDate day, const Rect& cell, SInt32& value, Rect& area)
{
    PString text;
    const SInt32 index = ItemAtPoint(where, day, cell, text, area);
    value = index + 1;
    return index >= 0;
}

bool ZEBUserEcheancierView::GetCommandState(CPCommand command, bool& enabled, bool&)
{
    if (command >= kEcheancierCmdPreviousMonth && command <= kEcheancierCmdNextMonth) {
        enabled = true;
        return true;
    }
    return false;
}

bool ZEBUserEcheancierView::RunCommand(CPCommand command)
{
    if (command < kEcheancierCmdPreviousMonth || command > kEcheancierCmdNextMonth)
        return false;
    CPDate month = CPGetCurrentDate();
    if (command != kEcheancierCmdThisMonth) {
        SInt16 m = 0, y = 0;
        CPAddMonths(SInt16(CPGetMonth(GetMonth())), SInt16(CPGetYear(GetMonth())),
                    command == kEcheancierCmdPreviousMonth ? -1 : 1, m, y);
        month = CPMakeDate(1, m, y);
    }
    SetMonth(month);
    if (mModule)
        mModule->UpdateTitle();
    Invalidate();
    return true;
}
