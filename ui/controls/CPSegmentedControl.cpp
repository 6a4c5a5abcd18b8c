#include "ui/controls/CPSegmentedControl.h"

#include "ui/CPPlatform.h"

CPSegmentedControl::CPSegmentedControl(CPCommandHandler* target, CPBroadcaster* broadcaster, CPWindow* window,
                                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                       SInt32 height, UInt32 autoresize, SInt16 selectionMode, SInt16 style)
    : CPControl(target, broadcaster)
{
    auto peer = CPGetPlatform().initWithCPSegmentedControl(*this, selectionMode, style,
                                                           CPControlFrame(left, top, width, height));
    mSegments = peer.get();
    AttachControlPeer(std::move(peer), mSegments, 0, window, container, id, left, top, width, height, autoresize);
}

CPSegmentedControl::~CPSegmentedControl()
{
    mSegments = nullptr;
    ReleaseControlPeer();
}

SInt16 CPSegmentedControl::CountSegments()
{
    return mSegments ? SInt16(mSegments->segmentCount()) : 0;
}

void CPSegmentedControl::SetSegmentCommand(SInt16 segment, CPCommand command)
{
    if (mSegments && segment >= 1 && segment <= CountSegments())
        mSegments->setCommandForSegment(command, segment - 1);
}

CPCommand CPSegmentedControl::GetSegmentCommand(SInt16 segment)
{
    if (!mSegments || segment < 1 || segment > CountSegments())
        return 0;
    return mSegments->commandForSegment(segment - 1);
}

void CPSegmentedControl::SegmentClicked(SInt16 segment)
{
    RunCommand(GetSegmentCommand(segment));
}

void CPSegmentedControl::UpdateStatus()
{
    for (SInt16 segment = 1, count = CountSegments(); segment <= count; ++segment) {
        const CPCommand command = GetSegmentCommand(segment);
        bool enabled = false, checked = false;
        if (command != 0 && mSegments && GetCommandState(command, enabled, checked))
            mSegments->setEnabledForSegment(enabled, segment - 1);
    }
}

bool CPSegmentedControl::IsSegmentEnabled(SInt16 segment)
{
    return mSegments && segment >= 1 && segment <= CountSegments() && mSegments->isEnabledForSegment(segment - 1);
}

void CPSegmentedControl::AddLabelSegment(ConstStr255Param label, CPCommand command, bool sizeToFit)
{
    if (!mSegments)
        return;
    mSegments->addLabelSegment(label, command);
    if (sizeToFit)
        mSegments->sizeToFit();
}

void CPSegmentedControl::AddImageSegment(ConstStr255Param imageName, CPCommand command, bool sizeToFit)
{
    if (!mSegments)
        return;
    mSegments->addImageSegment(imageName, command);
    if (sizeToFit)
        mSegments->sizeToFit();
}

void CPSegmentedControl::SelectSegment(SInt16 segment)
{
    if (mSegments && segment >= 1 && segment <= CountSegments())
        mSegments->setSelectedSegment(segment - 1);
}

SInt16 CPSegmentedControl::GetSelectedSegment()
{
    return mSegments ? SInt16(mSegments->selectedSegment() + 1) : 0;
}
