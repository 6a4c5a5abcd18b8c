// The report strips' controls on the fake platform: their segments and commands, the
// segment a period length selects, and the period's text.
#include <gtest/gtest.h>

#include "core/CPDate.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPView.h"

namespace {

class ReportStripControls : public ServicesTest {
protected:
    FakePlatform platform;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 800, 40, 0};

    static FakeSegmentedPeer& Peer(CPSegmentedControl& control)
    {
        return *dynamic_cast<FakeSegmentedPeer*>(control.GetNSSegmentedControl());
    }
    static std::vector<std::pair<std::string, CPCommand>> Segments(CPSegmentedControl& control)
    {
        std::vector<std::pair<std::string, CPCommand>> out;
        for (const auto& s : Peer(control).segments)
            out.emplace_back(s.label.GetLength() ? s.label.ToUTF8() : "image:" + s.image.ToUTF8(), s.command);
        return out;
    }
};

TEST_F(ReportStripControls, PeriodSegmentsAndTheOneALengthSelects)
{
    ZEBPeriodSegmentedControl control(nullptr, nullptr, nullptr, &host, 3, 0, 4, 300, 26, 0);
    EXPECT_EQ(Segments(control), (std::vector<std::pair<std::string, CPCommand>>{
                                     {"image:vtb_nav_previous.png", 9108},
                                     {"3", 9110},
                                     {"6", 9111},
                                     {"9", 9112},
                                     {"12", 9113},
                                     {"24", 9114},
                                     {"...", 9106},
                                     {"image:vtb_nav_next.png", 9109}}));
    const std::pair<SInt32, SInt16> cases[] = {{3, 2}, {6, 3}, {9, 4}, {12, 5}, {24, 6}, {18, 7}, {1, 7}, {0, 7}};
    for (auto [months, segment] : cases) {
        control.SetPeriodMonths(months);
        EXPECT_EQ(control.GetSelectedSegment(), segment) << months;
    }
}

TEST_F(ReportStripControls, LinesSegmentsIgnoreASegmentOutOfRange)
{
    ZEBBilanLinesSegmentedControl control(nullptr, nullptr, nullptr, &host, 4, 0, 4, 300, 26, 0);
    EXPECT_EQ(Segments(control), (std::vector<std::pair<std::string, CPCommand>>{
                                     {"N", 9100}, {"+/-", 9101}, {"?/•/√", 9102}, {"N/N-1", 9103}, {"N/N-2", 9104}}));
    control.SelectSegment(4);
    EXPECT_EQ(control.GetSelectedSegment(), 4);
    control.SelectSegment(6);
    control.SelectSegment(0);
    EXPECT_EQ(control.GetSelectedSegment(), 4);
}

TEST_F(ReportStripControls, PeriodTextNamesTheFirstAndLastDays)
{
    CPMonthPeriod period(1, 2024, 12, 2024);
    const PString empty;
    CPMainWindowPeriodStaticText text(period, nullptr, nullptr, 0, nullptr, &host, 5, 0, 8, 300, 18, 0, &empty);
    EXPECT_EQ(CPMainWindowPeriodStaticText::PeriodText(period).ToUTF8(), "Période du 01/01/2024 au 31/12/2024");
    // The period is read at every update.
    period.SetStartMonth(7, 2023);
    period.SetEndMonth(2, 2024);
    text.UpdateText();
    EXPECT_EQ(CPMainWindowPeriodStaticText::PeriodText(period).ToUTF8(), "Période du 01/07/2023 au 29/02/2024");
}

} // namespace
