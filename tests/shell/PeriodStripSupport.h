// What a user sees of a report strip's period: the text whole in its label and in which
// point size, the period segments each wide enough for its label beside the pushed
// arrow, and the strip's shown items side by side without covering one another.
#pragma once

#include <string>
#include <vector>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPPane.h"
#include "ui/views/CPViewToolbarView.h"

struct PeriodStripLook {
    bool whole = false;   // the whole text shows in its label
    int pointSize = 0;
    int labelWidth = 0, textWidth = 0;
};

inline PeriodStripLook LookOfPeriodText(QWidget* window)
{
    PeriodStripLook look;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(QString::fromUtf8("Période du "))) {
            look.labelWidth = label->contentsRect().width();
            look.textWidth = label->fontMetrics().horizontalAdvance(label->text());
            look.whole = look.textWidth <= look.labelWidth;
            look.pointSize = label->font().pointSize();
        }
    return look;
}

// The label segments too narrow for their label and the arrow, by their labels.
inline std::vector<std::string> CrampedSegments(CPSegmentedControl& control)
{
    std::vector<std::string> cramped;
    auto* peer = dynamic_cast<CocoaSegmentedControlController*>(control.GetNSSegmentedControl());
    if (!peer)
        return {"no segments"};
    for (int i = 0; i < peer->segmentCount(); ++i)
        if (QToolButton* segment = peer->segment(i); segment && segment->icon().isNull()) {
            const int room = segment->width() - CocoaSegmentButton::kPushedArrowRoom;
            if (segment->fontMetrics().horizontalAdvance(segment->text()) + 4 > room)
                cramped.push_back(segment->text().toStdString());
        }
    return cramped;
}

// The pairs of shown items (in strip order) that overlap or leave the strip.
inline std::vector<std::string> OverlappingStripItems(CPViewToolbarView& strip, const std::vector<CPPane*>& items)
{
    std::vector<std::string> faults;
    std::vector<Rect> frames;
    for (CPPane* item : items)
        if (item && item->IsVisible()) {
            Rect frame{};
            item->GetFrame(frame);
            if (frame.left < 0 || frame.right > strip.GetWidth())
                faults.push_back("out at " + std::to_string(frame.left));
            for (const Rect& other : frames)
                if (frame.left < other.right && other.left < frame.right)
                    faults.push_back(std::to_string(other.left) + "/" + std::to_string(frame.left));
            frames.push_back(frame);
        }
    return faults;
}

// The strip in a window of the given width: the items all shown side by side within it,
// the period text whole at 9 points or more, else cut at 9; its grab saved to png. The
// faults, if any.
inline std::vector<std::string> PeriodStripFaultsAt(QWidget* window, CPViewToolbarView& strip,
                                                    const std::vector<CPPane*>& items, int width,
                                                    const std::string& png)
{
    window->resize(width, window->height());
    QTest::qWait(50);
    std::vector<std::string> faults = OverlappingStripItems(strip, items);
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i] || !items[i]->IsVisible())
            faults.push_back("item " + std::to_string(i) + " hidden");
    // Cut only where it does not fit whole at the smallest size.
    const PeriodStripLook look = LookOfPeriodText(window);
    if (!look.whole && look.pointSize != 9)
        faults.push_back("text cut at " + std::to_string(look.pointSize) + " points: " +
                         std::to_string(look.textWidth) + " in " + std::to_string(look.labelWidth));
    if (look.pointSize < 9)
        faults.push_back("text at " + std::to_string(look.pointSize) + " points");
    if (!window->grab().toImage().save(QString::fromStdString(png)))
        faults.push_back("no " + png);
    return faults;
}

// Through 960, 1200, 1600, 960 and 1200 pixels: no fault, the text whole above 960, at the
// largest size at 1600 and smaller at 960 (grabs saved as `pngPrefix` + width).
inline void ExpectPeriodTextGivesWay(QWidget* window, CPViewToolbarView& strip, const std::vector<CPPane*>& items,
                                     const std::string& pngPrefix)
{
    for (int width : {960, 1200, 1600, 960, 1200}) {
        const std::string at = std::to_string(width) + " pixels";
        const std::string png = pngPrefix + std::to_string(width) + ".png";
        EXPECT_EQ(PeriodStripFaultsAt(window, strip, items, width, png), std::vector<std::string>{}) << at;
        const PeriodStripLook look = LookOfPeriodText(window);
        if (width > 960) {
            EXPECT_TRUE(look.whole) << at << ": " << look.textWidth << " in " << look.labelWidth;
        }
        if (width == 1600) {
            EXPECT_EQ(look.pointSize, CPMainWindowPeriodStaticText::kLargestSize);
        }
        if (width == 960) {
            EXPECT_LT(look.pointSize, CPMainWindowPeriodStaticText::kLargestSize) << at;
        }
    }
}
