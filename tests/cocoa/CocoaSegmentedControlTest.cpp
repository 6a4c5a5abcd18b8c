#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "tests/cocoa/support/ControlsWindow.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/CPWindow.h"

namespace {

PString P(const char* utf8)
{
    return PString::FromUTF8(utf8);
}

struct Window : ControlsWindow {
    Window() : ControlsWindow("Segments", Rect{100, 100, 360, 700}) {}
};

CocoaSegmentedControlController* PeerOf(CPSegmentedControl& control)
{
    return dynamic_cast<CocoaSegmentedControlController*>(control.GetNSSegmentedControl());
}

// The segments' frames as they are, read around the peer (which lays out when asked).
std::vector<QRect> FramesAsTheyAre(CocoaSegmentedControlController& peer)
{
    std::vector<QRect> frames;
    for (QToolButton* b : peer.widget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        frames.push_back(b->geometry());
    return frames;
}

// The frames the segments take in a control of this size: side by side over its whole
// height, plain ones sharing the width evenly; at the top of a view each as wide as its
// image or its label with the pushed arrow, the width over shared in proportion.
std::vector<QRect> FramesFor(CocoaSegmentedControlController& peer, bool topOfView)
{
    const QList<QToolButton*> children = peer.widget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    const std::vector<QToolButton*> buttons(children.begin(), children.end());
    const int n = int(buttons.size()), w = peer.widget()->width(), h = peer.widget()->height();
    std::vector<int> rights;
    if (!topOfView) {
        for (int i = 0; i < n; ++i)
            rights.push_back((i + 1) * w / n);
    } else {
        std::vector<long long> needs;
        long long total = 0;
        for (QToolButton* b : buttons) {
            const int need = !b->icon().isNull()
                                 ? b->iconSize().width() + 12
                                 : QFontMetrics(b->font()).horizontalAdvance(b->text()) +
                                       CocoaSegmentButton::kPushedArrowRoom + 12;
            needs.push_back(need);
            total += need;
        }
        long long sum = 0;
        for (long long need : needs)
            rights.push_back(int((sum += need) * w / total));
    }
    std::vector<QRect> frames;
    for (int i = 0, left = 0; i < n; left = rights[size_t(i)], ++i)
        frames.emplace_back(left, 0, rights[size_t(i)] - left, h);
    return frames;
}

// The size a control sized to fit takes: its segments' size hints, each measured on a
// button of its own, with the room around each.
QSize FittedSize(CocoaSegmentedControlController& peer, bool topOfView)
{
    int width = 0, height = 22;
    for (QToolButton* b : peer.widget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        QToolButton fresh;
        fresh.setFont(b->font());
        fresh.setText(b->text());
        fresh.setIcon(b->icon());
        fresh.setIconSize(b->iconSize());
        fresh.setToolButtonStyle(b->toolButtonStyle());
        const QSize hint = fresh.sizeHint();
        width += hint.width() + (topOfView ? 24 : 8);
        height = std::max(height, hint.height());
    }
    return QSize(width, height);
}

std::string Describe(const std::vector<QRect>& frames)
{
    std::string s;
    for (const QRect& r : frames)
        s += std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
             std::to_string(r.height()) + "; ";
    return s;
}

struct Segment {
    bool image;
    const char* name;
};

const Segment kSegments[] = {{true, "vtb_nav_previous.png"}, {false, "3"}, {false, "12"},
                             {false, "N/N-1"},               {false, "..."}, {true, "vtb_nav_next.png"}};

void AddSegment(CPSegmentedControl& control, const Segment& segment, CPCommand command, bool fit)
{
    if (segment.image)
        control.AddImageSegment(P(segment.name), command, fit);
    else
        control.AddLabelSegment(P(segment.name), command, fit);
}

// How the control built in one run is first looked at: through its segments, by
// drawing it (grab), or by the window showing it / the events it posted.
enum class Look { Segments, Grab, ShowOrEvents };

const char* Name(Look look)
{
    return look == Look::Segments ? "segments" : look == Look::Grab ? "grab" : "show or events";
}

struct Case {
    SInt16 style;
    bool fit;
    bool shownFirst;
    bool resizedAfter;
    Look look;
    std::string Describe() const
    {
        return "style " + std::to_string(style) + (fit ? ", sized to fit" : "") +
               (shownFirst ? ", shown first" : ", hidden") + (resizedAfter ? ", resized after" : "") +
               ", looked at by " + Name(look);
    }
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (SInt16 style : {SInt16(1), SInt16(0)})
        for (bool fit : {false, true})
            for (bool shownFirst : {false, true})
                for (bool resizedAfter : {false, true})
                    for (Look look : {Look::Segments, Look::Grab, Look::ShowOrEvents})
                        cases.push_back({style, fit, shownFirst, resizedAfter, look});
    return cases;
}

void CheckARun(const Case& c)
{
    const bool top = c.style == 1;
    Window w;
    if (c.shownFirst)
        w.Show();
    // Built in one run, and one looked at after each step.
    CPSegmentedControl run(&w.target, nullptr, w.window, nullptr, 1, 10, 20, 200, 24, 0, 1, c.style);
    CPSegmentedControl stepwise(&w.target, nullptr, w.window, nullptr, 2, 10, 80, 200, 24, 0, 1, c.style);
    CocoaSegmentedControlController* runPeer = PeerOf(run);
    CocoaSegmentedControlController* stepPeer = PeerOf(stepwise);
    ASSERT_NE(runPeer, nullptr);
    ASSERT_NE(stepPeer, nullptr);
    auto framesOfStepwise = [&] {
        std::vector<QRect> frames;
        for (int i = 0; i < stepPeer->segmentCount(); ++i)
            frames.push_back(stepPeer->segment(i)->geometry());
        return frames;
    };
    CPCommand command = 1000;
    for (const Segment& segment : kSegments) {
        AddSegment(run, segment, command, c.fit);
        AddSegment(stepwise, segment, command++, c.fit);
        const std::vector<QRect> frames = framesOfStepwise();
        EXPECT_EQ(frames, FramesFor(*stepPeer, top)) << segment.name << ": " << Describe(frames);
        if (c.fit) {
            EXPECT_EQ(stepPeer->widget()->size(), FittedSize(*stepPeer, top)) << segment.name;
        }
    }
    if (c.resizedAfter) {
        runPeer->widget()->resize(260, 27);
        stepPeer->widget()->resize(260, 27);
    }
    const std::vector<QRect> expected = framesOfStepwise();
    EXPECT_EQ(expected, FramesFor(*stepPeer, top)) << Describe(expected);
    switch (c.look) {
    case Look::Segments:
        for (int i = 0; i < runPeer->segmentCount(); ++i)
            EXPECT_EQ(runPeer->segment(i)->geometry(), expected[size_t(i)]) << i;
        break;
    case Look::Grab:
        EXPECT_EQ(runPeer->widget()->grab().toImage(), stepPeer->widget()->grab().toImage());
        break;
    case Look::ShowOrEvents:
        if (c.shownFirst)
            QCoreApplication::sendPostedEvents();
        else
            w.Show();
        break;
    }
    const std::vector<QRect> frames = FramesAsTheyAre(*runPeer);
    EXPECT_EQ(frames, expected) << Describe(frames);
    EXPECT_EQ(runPeer->widget()->size(), stepPeer->widget()->size());
    if (c.fit && !c.resizedAfter) {
        EXPECT_EQ(runPeer->widget()->size(), FittedSize(*runPeer, top));
    }
}

}  // namespace

// A control whose segments are added (and sized to fit, and resized) in one run is laid
// out, when first looked at in any way, as one laid out at each step: the segments side
// by side over its size, as wide as the rules give, drawn the same; sized to fit, it
// takes its segments' size hints measured anew.
TEST(CocoaSegmentedControl, ARunOfAdditionsIsLaidOutAsAtEachStepWhenLookedAt)
{
    ASSERT_FALSE(CocoaFindImagePath("vtb_nav_previous.png").isEmpty());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Describe());
        CheckARun(c);
    }
}

// Segments added to a control already shown, once the window has drawn it: placed as a
// control made with them, drawn the same; and a click reaches the segment shown there.
TEST(CocoaSegmentedControl, SegmentsAddedToAShownControlAreDrawnInTheirPlaces)
{
    for (SInt16 style : {SInt16(1), SInt16(0)}) {
        SCOPED_TRACE("style " + std::to_string(style));
        Window w;
        CPSegmentedControl shown(&w.target, nullptr, w.window, nullptr, 1, 10, 20, 220, 24, 0, 1, style);
        shown.AddLabelSegment(P("Jour"), 1001, false);
        w.Show();
        CocoaSegmentedControlController* peer = PeerOf(shown);
        ASSERT_NE(peer, nullptr);
        ASSERT_TRUE(peer->widget()->isVisible());
        QCoreApplication::sendPostedEvents();
        shown.AddLabelSegment(P("Mois"), 1002, false);
        shown.AddImageSegment(P("vtb_nav_next.png"), 1003, false);
        shown.AddLabelSegment(P("Année"), 1004, false);
        // What the window draws next (its events, then its paint).
        QTest::qWait(20);
        const std::vector<QRect> frames = FramesAsTheyAre(*peer);
        EXPECT_EQ(frames, FramesFor(*peer, style == 1)) << Describe(frames);
        for (const QRect& frame : frames)
            EXPECT_GT(frame.width(), 1);

        CPSegmentedControl made(&w.target, nullptr, w.window, nullptr, 2, 10, 80, 220, 24, 0, 1, style);
        made.AddLabelSegment(P("Jour"), 1001, false);
        made.AddLabelSegment(P("Mois"), 1002, false);
        made.AddImageSegment(P("vtb_nav_next.png"), 1003, false);
        made.AddLabelSegment(P("Année"), 1004, false);
        EXPECT_EQ(peer->widget()->grab().toImage(), PeerOf(made)->widget()->grab().toImage());

        QWidget* hit = peer->widget()->childAt(frames.back().center());
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton);
        EXPECT_EQ(w.target.runs, std::vector<CPCommand>{1004});
    }
}
