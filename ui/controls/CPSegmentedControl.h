// CPSegmentedControl: a row of segments, each with its own command (1-based segments).
// Selection modes: 0 momentary, 1 one segment, 2 any; style 1 is the control drawn for
// the top of a view.
#pragma once

#include "ui/controls/CPControl.h"

class CPSegmentedPeer;

class CPSegmentedControl : public CPControl {
public:
    CPSegmentedControl(CPCommandHandler* target, CPBroadcaster* broadcaster, CPWindow* window,
                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                       UInt32 autoresize, SInt16 selectionMode, SInt16 style);
    ~CPSegmentedControl() override;

    virtual void SetSegmentCommand(SInt16 segment, CPCommand command);
    virtual CPCommand GetSegmentCommand(SInt16 segment);
    // The platform's action with the selected segment: runs that segment's command.
    virtual void SegmentClicked(SInt16 segment);
    // Each segment enabled as its command is (a segment nobody answers keeps its state).
    void UpdateStatus() override;
    bool IsSegmentEnabled(SInt16 segment);

    void AddLabelSegment(ConstStr255Param label, CPCommand command, bool sizeToFit);
    void AddImageSegment(ConstStr255Param imageName, CPCommand command, bool sizeToFit);
    // Ignored outside 1..CountSegments.
    void SelectSegment(SInt16 segment);
    // 0 when none.
    SInt16 GetSelectedSegment();
    SInt16 CountSegments();
    CPSegmentedPeer* GetNSSegmentedControl() const { return mSegments; }

private:
    CPSegmentedPeer* mSegments = nullptr;
};
