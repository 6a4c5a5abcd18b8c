#include "modules/strips/ZEBReportStripControls.h"

#include <utility>

#include "core/CPDate.h"

ZEBPeriodSegmentedControl::ZEBPeriodSegmentedControl(CPCommandHandler* target, CPBroadcaster* broadcaster,
                                                     CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                     SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                     UInt32 autoresize)
    : CPSegmentedControl(target, broadcaster, window, container, id, left, top, width, height, autoresize, 1, 1)
{
    AddImageSegment(PString("vtb_nav_previous.png").Data(), 9108, true);
    const std::pair<const char*, CPCommand> labels[] = {{"3", 9110}, {"6", 9111}, {"9", 9112},
                                                        {"12", 9113}, {"24", 9114}, {"...", 9106}};
    for (const auto& [label, command] : labels)
        AddLabelSegment(PString(label).Data(), command, true);
    AddImageSegment(PString("vtb_nav_next.png").Data(), 9109, true);
}

void ZEBPeriodSegmentedControl::SetPeriodMonths(SInt32 months)
{
    switch (months) {
    case 3: SelectSegment(2); break;
    case 6: SelectSegment(3); break;
    case 9: SelectSegment(4); break;
    case 12: SelectSegment(5); break;
    case 24: SelectSegment(6); break;
    default: SelectSegment(7); break;
    }
}

ZEBBilanLinesSegmentedControl::ZEBBilanLinesSegmentedControl(CPCommandHandler* target, CPBroadcaster* broadcaster,
                                                             CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                             SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                             UInt32 autoresize)
    : CPSegmentedControl(target, broadcaster, window, container, id, left, top, width, height, autoresize, 1, 1)
{
    const std::pair<const char*, CPCommand> labels[] = {
        {"N", 9100}, {"+/-", 9101}, {"?/\u2022/\u221A", 9102}, {"N/N-1", 9103}, {"N/N-2", 9104}};
    for (const auto& [label, command] : labels)
        AddLabelSegment(PString::FromUTF8(label).Data(), command, true);
}

CPMainWindowPeriodStaticText::CPMainWindowPeriodStaticText(const CPMonthPeriod& period, CPCommandHandler* target,
                                                           CPBroadcaster* broadcaster, CPCommand command,
                                                           CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                           SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                           UInt32 autoresize, const PString* text)
    : CPStaticText(target, broadcaster, command, window, container, id, left, top, width, height, autoresize, text),
      mPeriod(&period)
{
    GetFrame(mMadeFrame);
}

void CPMainWindowPeriodStaticText::RestoreMadeFrame()
{
    mFitting = true;
    SetFrame(mMadeFrame, false);
    mFitting = false;
    mFittedWidth = -1;
}

PString CPMainWindowPeriodStaticText::PeriodText(const CPMonthPeriod& period)
{
    PString text = PString::FromUTF8("Période du ^1 au ^2");
    const PString first = CPDateToShortString(period.GetStart()), last = CPDateToShortString(period.GetEnd());
    CPReplacePlaceholders(text, first.Data(), last.Data());
    return text;
}

void CPMainWindowPeriodStaticText::UpdateText()
{
    if (!mPeriod)
        return;
    SetTextAndFit(PeriodText(*mPeriod).Data(), false);
    Refit();
}

void CPMainWindowPeriodStaticText::Refit()
{
    Rect frame{};
    GetFrame(frame);
    const SInt32 room = CPRectWidth(frame);
    if (room <= 0 || mFitting)
        return;
    mFitting = true;
    for (SInt16 size = kLargestSize; size >= kSmallestSize; --size) {
        SetFontSize(size, true);
        Rect fitted{};
        GetFrame(fitted);
        if (CPRectWidth(fitted) <= room)
            break;
    }
    // Fitting measured the text: the frame stays the room it was given.
    SetFrame(frame, true);
    mFittedWidth = room;
    mFitting = false;
}

void CPMainWindowPeriodStaticText::FrameChanged(SInt16 width, SInt16 height)
{
    CPStaticText::FrameChanged(width, height);
    if (width != mFittedWidth)
        Refit();
}
