// CocoaSegmentedControlController: a segmented control as QToolButtons in a
// QButtonGroup (mode 0 momentary, 1 one at a time, 2 any). Style 1 is drawn for the top
// of a view with the five topOfViewSegmentedControl images and white bold labels, each
// segment as wide as what it shows.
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

    QToolButton* segment(int index) const;
    // The control's action with the clicked segment (0-based).
    void handleAction(int segment);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* Add(SInt32 command);
    void Layout();

    SInt16 mMode;
    bool mTopOfView;
    QButtonGroup* mGroup;
    std::vector<QPointer<QToolButton>> mSegments;
    std::vector<SInt32> mCommands;
};
