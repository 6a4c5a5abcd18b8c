// CocoaSegmentedControlController: a segmented control as QToolButtons in a
// QButtonGroup (mode 0 momentary, 1 one at a time, 2 any). Style 1 is drawn for the top
// of a view with the five topOfViewSegmentedControl images and white bold labels, each
// segment as wide as what it shows. The segments are laid out once for a run of
// additions and new sizes: before the control shows or is drawn (its segments are drawn
// after it), when asked for a segment, and soon after (a posted layout request).
#pragma once

#include <vector>

#include <QButtonGroup>
#include <QToolButton>
#include <QWidget>

#include "cocoa/controls/CocoaControlController.h"

class CocoaSegmentButton : public QToolButton {
    Q_OBJECT
public:
    CocoaSegmentButton(bool topOfView, QWidget* parent);
    // Drawn for the top of a view: its image, or its label beside the pushed arrow.
    int NeededWidth() const;
    static constexpr int kPushedArrowRoom = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool mTopOfView;
};

class CocoaSegmentedControlController : public CocoaControlController, public CPSegmentedPeer {
    Q_OBJECT
public:
    CocoaSegmentedControlController(CPControl* control, SInt16 selectionMode, SInt16 style, const Rect& frame);

    SInt32 segmentCount() override { return SInt32(mSegments.size()); }
    void addLabelSegment(ConstStr255Param label, SInt32 command) override;
    void addImageSegment(ConstStr255Param image, SInt32 command) override;
    void setCommandForSegment(SInt32 command, SInt32 segment) override;
    SInt32 commandForSegment(SInt32 segment) override;
    void setSelectedSegment(SInt32 segment) override;
    SInt32 selectedSegment() override;
    void setEnabledForSegment(bool enabled, SInt32 segment) override;
    bool isEnabledForSegment(SInt32 segment) override;
    void sizeToFit() override;

    // The segment, laid out (none outside 0 to count - 1).
    QToolButton* segment(int index);
    // The control's action with the clicked segment (0-based).
    void handleAction(int segment);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* Add(SInt32 command);
    QToolButton* At(int index) const;
    void LayoutLater();
    void LayoutIfPending();
    void Layout();

    SInt16 mMode;
    bool mTopOfView;
    QButtonGroup* mGroup;
    std::vector<QPointer<QToolButton>> mSegments;
    std::vector<SInt32> mCommands;
    bool mLayoutPending = false;
    QSize mLaidOutSize;
};
