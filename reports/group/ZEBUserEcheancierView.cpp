#include "reports/group/ZEBUserEcheancierView.h"

#include <cmath>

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

size_t ZEBUserEcheancierView::ShownDayItems(CPDate day, CPDate today, const Rect& cell)
{
    const size_t lines = LinesIn(cell);
    mHiddenItems.clear();
    mModule->GetDayItems(day, today, lines == 0 ? 0 : SIZE_MAX, mDayItems);
    if (mDayItems.size() <= lines)
        return 0;
    // The last line says how many more the day holds.
    const size_t shown = lines - 1;
    const size_t more = mDayItems.size() - shown;
    mHiddenItems.assign(mDayItems.begin() + ptrdiff_t(shown), mDayItems.end());
    mDayItems.resize(shown);
    return more;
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

void ZEBUserEcheancierView::DrawDay(CPGraphicEnv& env, const Rect& bounds, const Rect& cell, CPDate day,
                                    bool previousMonth, bool nextMonth)
{
    CPCalendarView::DrawDay(env, bounds, cell, day, previousMonth, nextMonth);
    if (!mModule)
        return;
    ZEBUserPreferences* group = mModule->GetGroup();
    const CPDate today = CPGetCurrentDate();
    const bool thousands = group && group->GetThousandsSeparator();
    SInt16 baseline = SInt16(cell.top + kZEBEcheancierFirstLine);
    env.SetFont(0, 10, kCPPlainFace, 0);
    CPDateZoneHold zone;
    const size_t more = ShownDayItems(day, today, cell);
    const std::vector<ZEBUserEcheancierItem>& items = mModule->GetItems();
    for (UInt32 at : mDayItems) {
        const ZEBUserEcheancierItem& item = items[at];
        const SInt16 colourID = item.status == 0 ? 3 : item.status == 1 ? 4 : 5;
        CPRGBColor c{};
        env.RGBForeColor(group && group->GetColor(colourID, c) ? RGBColor{c.red, c.green, c.blue}
                                                                : RGBColor{0, 0, 0});
        const PString amount = CPNumberToString(0, thousands, double(item.montant));
        const SInt16 amountWidth = env.StringWidth(amount);
        env.DrawTextRight(SInt16(cell.right - 5), baseline, amount);
        const char* icon = nullptr;
        if (item.type == 2)
            icon = item.extra >= 1 ? "icon_echeancier_seilPos.tiff" : "icon_echeancier_seilNeg.tiff";
        else if (ZEBUserEcheancier::IsOverdue(item, today))
            icon = "icon_echeancier_alert.tiff";
        else if (item.montant > 0)
            icon = "icon_echeancier_montantPos.tiff";
        else if (item.montant < 0)
            icon = "icon_echeancier_montantNeg.tiff";
        PString label(item.libelle);
        SInt16 labelLeft = SInt16(cell.left + 5);
        SInt16 room = SInt16(CPRectWidth(cell) - amountWidth - 10);
        if (icon) {
            env.DrawImageAt(PString::FromUTF8(icon), SInt16(cell.left + 2), SInt16(baseline - 12), 16);
            labelLeft = SInt16(cell.left + 17);
            room = SInt16(CPRectWidth(cell) - amountWidth - 22);
        }
        env.TruncateText(label, room);
        env.DrawStringAt(labelLeft, baseline, label);
        baseline = SInt16(baseline + kZEBEcheancierLineHeight);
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
    const size_t more = ShownDayItems(day, today, cell);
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
