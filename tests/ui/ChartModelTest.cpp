// The chart model and the chart value formats: ranges and scales, items grown by the
// values, totals, names cut to 32 characters and the 'GRAF' messages with their data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/CPListener.h"
#include "ui/CPChartValueFormats.h"
#include "ui/tables/CPGraph.h"

namespace {

struct GraphMessages : CPListener {
    std::vector<SInt32> codes;
    std::vector<std::pair<SInt16, SInt16>> data;   // the first two 16-bit values
    std::string name;                              // of the last message 5
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != kCPGraphMessage)
            return;
        codes.push_back(code);
        const auto* values = static_cast<const SInt16*>(param);
        if (code == kCPGraphItemNameChanged) {
            const auto* bytes = static_cast<const unsigned char*>(param);
            name.assign(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
            data.emplace_back(0, 0);
        } else {
            data.emplace_back(values[0], code == kCPGraphValueChanged ? values[1] : 0);
        }
    }
};

const CPRGBColor kBlack{0, 0, 0};
const CPRGBColor kRed{0xFFFF, 0, 0};

} // namespace

TEST(ChartModel, RangeCachesFollowTheValues)
{
    CPGraph chart(3);
    EXPECT_EQ(chart.GetMin(), -1);
    EXPECT_EQ(chart.GetMax(), 1);
    SInt16 mantissa = 9, power = 9;
    EXPECT_EQ(chart.GetScaleMin(mantissa, power), 0);   // fields 0 until first computed
    EXPECT_EQ(mantissa, 0);
    chart.SetValue(1, 1, kRed, 5);   // appended: the range only widens
    EXPECT_EQ(chart.GetMin(), -1);
    EXPECT_EQ(chart.GetMax(), 5);
    chart.SetValue(1, 1, kRed, 3);   // replaced: computed again, 0 inside
    EXPECT_EQ(chart.GetMax(), 3);
    EXPECT_EQ(chart.GetMin(), 0);
    chart.Reset();
    EXPECT_EQ(chart.GetSerieCount(), 0);
    EXPECT_EQ(chart.GetMin(), 0);
    EXPECT_EQ(chart.GetMax(), 0);

    struct Scale {
        double min, max;
        SInt16 low, high, power;
    };
    for (const Scale& s : {Scale{0, 1234, -1, 2, 3}, Scale{-56, 78, -6, 8, 1}, Scale{0, 5, 0, 5, 0},
                           Scale{-4321, 12, -5, 1, 3}, Scale{-0.5, 0.25, -1, 1, 0}}) {
        CPGraph g(1);
        g.Reset();
        g.SetSerieCount(1);
        g.SetValue(1, 1, kBlack, s.min);
        g.SetValue(1, 2, kBlack, s.max);
        SInt16 low = 0, high = 0, p1 = -1, p2 = -1;
        g.GetScaleMin(low, p1);
        const double top = g.GetScaleMax(high, p2);
        EXPECT_EQ(low, s.low) << s.min << " " << s.max;
        EXPECT_EQ(high, s.high) << s.min << " " << s.max;
        EXPECT_EQ(p1, s.power) << s.min << " " << s.max;
        EXPECT_EQ(p2, s.power);
        EXPECT_DOUBLE_EQ(top, s.high * std::pow(10.0, s.power));
    }
    // A value beyond every power of ten still gives a scale.
    CPGraph huge(1);
    huge.SetValue(1, 1, kBlack, std::numeric_limits<double>::max());
    SInt16 hugeHigh = 0, hugePower = 0;
    huge.GetScaleMax(hugeHigh, hugePower);
    EXPECT_GT(hugePower, 300);
}

TEST(ChartModel, ItemsSeriesAndTotals)
{
    CPGraph chart(3);
    chart.SetValue(1, 4, kRed, 7);
    EXPECT_EQ(chart.GetItemCount(), 4);
    double value = -1;
    CPRGBColor colour{1, 1, 1};
    ASSERT_TRUE(chart.GetItem(1, 2, value, colour));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(colour.red, 0);
    EXPECT_FALSE(chart.GetItem(1, 5, value, colour));
    EXPECT_FALSE(chart.GetValue(2, 1, value));
    // Item names are independent of the values.
    chart.SetItemName(9, PString("Septembre"));
    EXPECT_EQ(chart.GetItemCount(), 4);
    EXPECT_EQ(chart.GetItemName(9).ToStdString(), "Septembre");
    EXPECT_TRUE(chart.GetItemName(5).IsEmpty());
    EXPECT_TRUE(chart.GetItemName(10).IsEmpty());
    // The item's colour stays when only its value is set.
    chart.SetItemValue(1, 4, 8);
    ASSERT_TRUE(chart.GetItem(1, 4, value, colour));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(colour.red, 0xFFFF);

    const std::string forty(40, 'n');
    chart.SetSerie(2, PString(forty.c_str()), kRed);
    EXPECT_EQ(chart.GetSerieName(2).ToStdString(), std::string(32, 'n'));
    chart.SetSerieSymbol(2, PString("€"));
    PString untouched("avant");
    EXPECT_FALSE(chart.GetSerieName(9, untouched));
    EXPECT_EQ(untouched.ToStdString(), "avant");
    chart.SetSerieCount(1);
    chart.SetSerieCount(3);
    EXPECT_TRUE(chart.GetSerieName(2).IsEmpty());
    CPRGBColor seriesColour{5, 5, 5};
    ASSERT_TRUE(chart.GetSerieColor(2, seriesColour));
    EXPECT_EQ(seriesColour.red, 0);

    chart.SetValue(3, 1, kBlack, 10);
    chart.SetValue(3, 2, kBlack, -4);
    chart.SetValue(3, 3, kBlack, 2);
    EXPECT_EQ(chart.GetSerieTotal(3, true), 16);
    EXPECT_EQ(chart.GetSerieTotal(3, false), 8);
    EXPECT_EQ(chart.GetSerieTotalTo(3, 2, true), 14);
    EXPECT_EQ(chart.GetSerieTotalTo(3, 2, false), 6);
    EXPECT_EQ(chart.GetSerieTotal(7, true), 0);
    chart.ClearValues();
    EXPECT_EQ(chart.GetItemCount(), 0);
    EXPECT_EQ(chart.GetSerieCount(), 3);
    EXPECT_EQ(chart.GetItemName(9).ToStdString(), "Septembre");
}

TEST(ChartModel, MessagesCarryTheirData)
{
    CPGraph chart(3);
    GraphMessages messages;
    chart.AttachListener(&messages);
    chart.SetSerie(9, PString("X"), kRed);   // out of range: nothing stored, both sent
    chart.SetSerieSymbol(2, PString("%"));
    const std::string forty(40, 'm');
    chart.SetItemName(2, PString(forty.c_str()));
    chart.SetValue(2, 5, kRed, 1.5);
    chart.SetValue(8, 1, kRed, 1.5);   // out of range: still sent
    chart.ClearSerie(2);
    chart.ClearValues();
    chart.SetSerieCount(2);
    EXPECT_EQ(messages.codes, (std::vector<SInt32>{2, 3, 2, 5, 6, 6, 6, 4, 1}));
    EXPECT_EQ(messages.data, (std::vector<std::pair<SInt16, SInt16>>{
                                 {9, 0}, {9, 0}, {2, 0}, {0, 0}, {2, 5}, {8, 1}, {2, 0}, {0, 0}, {2, 0}}));
    EXPECT_EQ(messages.name, std::string(32, 'm'));
    EXPECT_TRUE(chart.GetSerieName(3).IsEmpty());
    EXPECT_EQ(chart.GetSerieCount(), 2);
}

TEST(ChartValueFormats, TrimmedAndWithPrecision)
{
    struct Trimmed {
        double value;
        const char* text;
    };
    for (const Trimmed& t : {Trimmed{2.5, "2.5"}, Trimmed{100, "100"}, Trimmed{-0.25, "-0.25"}, Trimmed{1e-11, "0"},
                             Trimmed{0, "0"}, Trimmed{0.1, "0.1"}, Trimmed{7, "7"},
                             Trimmed{std::numeric_limits<double>::quiet_NaN(), "0"},
                             Trimmed{std::numeric_limits<double>::infinity(), "0"}})
        EXPECT_EQ(FormatTrimmedValue(t.value), t.text) << t.value;
    struct Precise {
        double value;
        SInt16 precision;
        const char* text;
    };
    for (const Precise& p : {Precise{1234.6, 0, "1235"}, Precise{12.5, 2, "12.5"}, Precise{10, 0, "10"},
                             Precise{100, 0, "100"}, Precise{3.1, 3, "3.1"}, Precise{0.5, 16, "0.5"},
                             Precise{0.5, -1, "0.5"}, Precise{2, 4, "2"}})
        EXPECT_EQ(FormatValueWithPrecision(p.value, p.precision), p.text) << p.value << " " << p.precision;
    EXPECT_EQ(FormatValueWithPrecision(1.0 / 3, 16), FormatValueWithPrecision(1.0 / 3, 15));
    EXPECT_EQ(FormatValueWithPrecision(1.0 / 3, -1), "0.333333333333333");
    // A large amount at 15 decimals: the whole text, no buffer to overrun.
    const std::string large = FormatValueWithPrecision(1e300, 15);
    EXPECT_EQ(large.size(), 301u);
    EXPECT_EQ(large.front(), '1');
}
