// The drawing environment's platform-neutral rules, on the recording environment (text 6
// pixels a character): palette, truncation, alignment, metrics, stock looks, nine-part
// images, exclusive-or feedback and the drawing utilities.
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/CPGraphicContextBuilder.h"
#include "ui/CPPDFDocument.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTableView.h"
#include "ui/views/CPView.h"

namespace {

std::string Text(const PString& s) { return s.ToStdString(); }

size_t Count(const std::vector<std::string>& calls, const std::string& prefix)
{
    return size_t(std::count_if(calls.begin(), calls.end(),
                                [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

std::vector<std::string> Starting(const std::vector<std::string>& calls, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

} // namespace

TEST(GraphicEnvPalette, ColoursModuloThirteenNeverNegative)
{
    struct Case {
        SInt16 index;
        RGBColor expected;
    };
    const Case cases[] = {
        {3, {65535, 60292, 5898}},   {13, {22937, 5898, 47840}}, {0, {22937, 5898, 47840}},
        {12, {61602, 7864, 7208}},   {-1, {61602, 7864, 7208}},  {-13, {22937, 5898, 47840}},
        {-32768, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        RGBColor colour{1, 2, 3};
        CPGetChartColor(c.index, colour);
        if (c.index == -32768) {
            // Any palette colour: the index stays inside the table.
            RGBColor expected;
            CPGetChartColor(SInt16(((-32768 % 13) + 13) % 13), expected);
            EXPECT_EQ(ColorText(colour), ColorText(expected));
            continue;
        }
        EXPECT_EQ(ColorText(colour), ColorText(c.expected)) << c.index;
    }
    RecordingGraphicEnv env;
    RGBColor colour;
    env.SetChartForeColor(5, colour);
    EXPECT_EQ(ColorText(colour), "60947 5898 7864");
    EXPECT_EQ(ColorText(env.GetForeColor()), "60947 5898 7864");
    EXPECT_EQ(env.calls.back(), "RGBForeColor 60947 5898 7864");
}

TEST(GraphicEnvText, Truncations)
{
    // A text fitting the room stays whole in every form, with or without the mark.
    enum Kind { kText, kTextNoMark, kEnd, kEndNoMark, kStart };
    struct Case {
        Kind kind;
        const char* text;
        SInt16 room;
        std::string expected;
    };
    const Case cases[] = {
        {kText, "abcdefghij", 45, "abcd..."},
        {kTextNoMark, "abcdefghij", 45, "abcdefg"},
        {kEnd, "abcdefghij", 45, "abcdef\xC9"},
        {kEndNoMark, "abcdefghij", 45, "abcdefg"},
        {kStart, "abcdefghij", 45, "defghij"},
        // Fits alone though not with "...": left whole.
        {kText, "abcdefg", 45, "abcdefg"},
        {kEnd, "abcdefg", 42, "abcdefg"},
        // Not even the mark fits: the mark alone; without a mark the empty string.
        {kText, "abcdefghij", 10, "..."},
        {kEnd, "abcdefghij", 3, "\xC9"},
        {kTextNoMark, "abcdefghij", 3, ""},
        {kStart, "abcdefghij", 3, ""},
        {kText, "", 0, ""},
        {kStart, "", -5, ""},
    };
    RecordingGraphicEnv env;
    for (const Case& c : cases) {
        PString s(c.text);
        switch (c.kind) {
        case kText: env.TruncateText(s, c.room, 0, true); break;
        case kTextNoMark: env.TruncateText(s, c.room, 0, false); break;
        case kEnd: env.TruncateTextEnd(s, c.room, 0, true); break;
        case kEndNoMark: env.TruncateTextEnd(s, c.room, 0, false); break;
        case kStart: env.TruncateTextStart(s, c.room); break;
        }
        EXPECT_EQ(Text(s), c.expected) << c.kind << " " << c.text << " " << c.room;
    }
    // A full-length text cut keeps within 255 characters with its mark.
    PString longText(std::string(255, 'x').c_str());
    env.TruncateText(longText, 6 * 254);
    EXPECT_EQ(longText.GetLength(), 254);
    EXPECT_EQ(Text(longText).substr(251), "...");
}

TEST(GraphicEnvText, AlignedStringsAndMetrics)
{
    struct Case {
        SInt16 hCode, left, right, vCode, top, bottom;
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {3, 0, 100, 3, 0, 20, "abcd", "DrawStringAt 38 16 abcd"},
        {1, 0, 100, 1, 0, 20, "abcd", "DrawStringAt 0 12 abcd"},
        {2, 0, 100, 0, 0, 20, "abcd", "DrawStringAt 76 20 abcd"},
        {7, 5, 100, 9, 0, 30, "ab", "DrawStringAt 5 30 ab"},
    };
    for (const Case& c : cases) {
        RecordingGraphicEnv env;
        env.DrawStringAligned(c.hCode, c.left, c.right, c.vCode, c.top, c.bottom, PString(c.text));
        ASSERT_EQ(env.calls.size(), 1u);
        EXPECT_EQ(env.calls[0], c.expected);
    }
    RecordingGraphicEnv env;
    env.DrawStringAligned(3, 0, 100, 3, 0, 20, PString(""));
    EXPECT_TRUE(env.calls.empty());
    env.DrawStringCentered(0, 100, 10, PString("abcd"));
    env.DrawStringRight(100, 10, PString("abcd"));
    env.MoveTo(7, 9);
    env.DrawChar('x');
    EXPECT_EQ(Starting(env.calls, "DrawStringAt"),
              (std::vector<std::string>{"DrawStringAt 38 10 abcd", "DrawStringAt 76 10 abcd", "DrawStringAt 7 9 x"}));

    struct Metrics {
        UInt16 size;
        SInt16 ascent, descent, leading;
    };
    for (const Metrics& m : {Metrics{12, 10, 1, 1}, Metrics{9, 9, 0, 0}, Metrics{24, 20, 2, 2}, Metrics{0, 0, 0, 0}}) {
        env.TextSize(m.size);
        EXPECT_EQ(env.GetFontAscent(), m.ascent) << m.size;
        EXPECT_EQ(env.GetFontDescent(), m.descent) << m.size;
        EXPECT_EQ(env.GetFontLeading(), m.leading) << m.size;
    }
    env.TextSize(30);
    env.ResetFont();
    EXPECT_EQ(env.GetFontAscent(), 10);
}

TEST(GraphicEnvState, PlainEntriesAndModes)
{
    RecordingGraphicEnv env;
    env.dark = true;
    EXPECT_EQ(env.GetPixelDepth(), 24);
    EXPECT_EQ(ColorText(env.GetWhiteColor()), "65535 65535 65535");
    EXPECT_EQ(ColorText(env.GetDefaultForeColor()), "65535 65535 65535");
    EXPECT_TRUE(env.SetAntialias(false));
    EXPECT_FALSE(env.SetAntialias(true));
    env.PenMode(kCPPenXorMode);
    env.PenNormal();
    EXPECT_EQ(env.penMode(), kCPPenCopyMode);
    const Point none[1] = {{0, 0}};
    env.calls.clear();
    env.PaintPoly(none, 0);
    env.FramePoly(none, -1);
    env.PaintPoly(nullptr, 3);
    EXPECT_TRUE(env.calls.empty());
}

TEST(GraphicEnvLooks, ButtonsAndFrames)
{
    const Rect r{10, 20, 30, 60};
    {
        // Pressed, not bevelled: a black box with a black frame.
        RecordingGraphicEnv env;
        env.DrawButton(r, false, true);
        const std::vector<std::string> expected{"SetAntialias 0", "RGBBackColor 0 0 0",    "EraseRect 10 20 30 60",
                                                "RGBForeColor 0 0 0", "FrameRect 10 20 30 60", "SetAntialias 1",
                                                "ResetState"};
        EXPECT_EQ(env.calls, expected);
    }
    {
        RecordingGraphicEnv env;
        env.DrawButton(r, true, true);
        EXPECT_EQ(env.calls[1], "RGBForeColor 40000 40000 40000");
        EXPECT_EQ(env.calls[2], "PaintRect 10 20 30 60");
        EXPECT_EQ(Starting(env.calls, "LineTo"),
                  (std::vector<std::string>{"LineTo 58 28", "LineTo 21 28", "LineTo 21 11", "LineTo 60 11"}));
        EXPECT_EQ(env.calls.back(), "ResetState");
    }
    {
        RecordingGraphicEnv env;
        env.DrawButton(r, true, false);
        EXPECT_EQ(env.calls[1], "RGBForeColor 52428 52428 52428");
        EXPECT_EQ(Count(env.calls, "RGBForeColor 65535 65535 65535"), 1u);
        EXPECT_EQ(Count(env.calls, "EraseRect"), 0u);
    }
    {
        RecordingGraphicEnv env;
        env.DrawWindowHeader(r, false);
        EXPECT_EQ(env.calls[1], "RGBBackColor 65535 65535 65535");
        EXPECT_EQ(env.calls[2], "EraseRect 10 20 30 60");
    }
    {
        RecordingGraphicEnv env;
        env.DrawListFrame(r, true);
        EXPECT_EQ(Starting(env.calls, "RGBForeColor"),
                  (std::vector<std::string>{"RGBForeColor 34734 34734 34734", "RGBForeColor 65535 65535 65535"}));
        EXPECT_EQ(Starting(env.calls, "MoveTo"), (std::vector<std::string>{"MoveTo 20 30", "MoveTo 60 11"}));
        EXPECT_EQ(Count(env.calls, "ResetState"), 2u);
        EXPECT_TRUE(env.antialias());
    }
}

TEST(GraphicEnvLooks, RowsHeadersArrowGripDisclosure)
{
    struct Row {
        bool selected, active;
        SInt32 row;
        std::string back;
    };
    const Row rows[] = {
        {false, true, 1, "60672 62208 65024"}, {false, true, 2, "65535 65535 65535"},
        {false, true, 3, "60672 62208 65024"}, {true, true, 2, "14336 29952 55040"},
        {true, false, 1, "65535 65535 65535"}, {false, false, 3, "65535 65535 65535"},
    };
    for (const Row& row : rows) {
        RecordingGraphicEnv env;
        env.DrawRowBackground(Rect{0, 0, 16, 100}, false, row.selected, row.active, row.row);
        EXPECT_EQ(env.calls, (std::vector<std::string>{"RGBBackColor " + row.back, "EraseRect 0 0 16 100"}))
            << row.row;
        EXPECT_EQ(ColorText(env.GetBackColor()), row.back);
    }

    for (bool flat : {false, true}) {
        RecordingGraphicEnv env;
        env.DrawTableHeaderBackground(Rect{0, 0, 20, 80}, 3, false, false, true, flat);
        env.DrawTableHeaderBackground(Rect{0, 0, 20, 80}, -1, false, false, false, flat);
        EXPECT_TRUE(env.calls.empty()) << flat;
    }
    struct Header {
        SInt16 kind;
        bool highlighted;
        std::string image, frame;
    };
    const Header headers[] = {
        {0, true, "table_topleft_header_bkg.tiff", "FrameRect 10 10 30 90"},
        {1, false, "table_column_header_bkg.tiff", "FrameRect 10 9 30 90"},
        {1, true, "table_hilited_column_header_bkg.tiff", "FrameRect 10 9 30 90"},
        {2, false, "table_row_header_bkg.tiff", "FrameRect 9 10 30 90"},
        {2, true, "table_hilited_row_header_bkg.tiff", "FrameRect 9 10 30 90"},
    };
    for (const Header& h : headers) {
        RecordingGraphicEnv images, flat;
        images.DrawTableHeaderBackground(Rect{10, 10, 30, 90}, h.kind, false, false, h.highlighted, false);
        EXPECT_EQ(images.calls, (std::vector<std::string>{"DrawImageNamed " + h.image + " 10 10 30 90"}));
        flat.DrawTableHeaderBackground(Rect{10, 10, 30, 90}, h.kind, false, false, h.highlighted, true);
        EXPECT_EQ(Count(flat.calls, "RGBForeColor 56797 56797 56797"), 1u);
        EXPECT_EQ(Starting(flat.calls, "PaintRect"), (std::vector<std::string>{"PaintRect 10 10 30 90"}));
        EXPECT_EQ(Starting(flat.calls, "FrameRect"), (std::vector<std::string>{h.frame}));
        EXPECT_TRUE(flat.antialias());
    }

    {
        RecordingGraphicEnv env;
        env.RGBForeColor(RGBColor{0xFFFF, 0, 0});
        env.DrawSortArrow(0, 0, 7);
        std::vector<std::string> lines;
        for (const auto& c : env.calls)
            if (c.rfind("MoveTo", 0) == 0 || c.rfind("LineTo", 0) == 0)
                lines.push_back(c);
        EXPECT_EQ(lines, (std::vector<std::string>{"MoveTo 0 0", "LineTo 6 0", "MoveTo 1 1", "LineTo 5 1",
                                                   "MoveTo 2 2", "LineTo 4 2", "MoveTo 3 3", "LineTo 3 3"}));
        EXPECT_EQ(ColorText(env.GetForeColor()), "0 0 0");
    }
    {
        RecordingGraphicEnv env;
        env.DrawGrip(Rect{5, 10, 25, 40}, true, 3);
        EXPECT_EQ(Starting(env.calls, "PaintRect"),
                  (std::vector<std::string>{"PaintRect 5 10 25 13", "PaintRect 5 13 25 16", "PaintRect 5 16 25 19"}));
        EXPECT_EQ(env.calls.front(), "ResetState");
        EXPECT_EQ(env.calls.back(), "ResetState");
        RecordingGraphicEnv across;
        across.DrawGrip(Rect{5, 10, 25, 40}, false, 2);
        EXPECT_EQ(Starting(across.calls, "PaintRect"),
                  (std::vector<std::string>{"PaintRect 5 10 8 40", "PaintRect 8 10 11 40"}));
    }
    {
        RecordingGraphicEnv env;
        env.DrawDisclosure(Rect{10, 4, 31, 40}, true);
        env.DrawDisclosure(Rect{10, 4, 31, 40}, false);
        EXPECT_EQ(env.calls, (std::vector<std::string>{"DrawImageNamed list_disclosure_open.tiff 14 4 26 16",
                                                       "DrawImageNamed list_disclosure_closed.tiff 14 4 26 16"}));
    }
}

TEST(GraphicEnvUtilities, NinePartImages)
{
    {
        RecordingGraphicEnv env;
        CPDrawNinePartImage(env, PString("a.b.png"), Rect{0, 0, 40, 60}, 5, 7);
        const std::vector<std::string> expected{
            "DrawImageNamed a.b_tl.png 0 0 5 7",   "DrawImageNamed a.b_t.png 0 7 5 53",
            "DrawImageNamed a.b_tr.png 0 53 5 60", "DrawImageNamed a.b_r.png 5 53 35 60",
            "DrawImageNamed a.b_br.png 35 53 40 60", "DrawImageNamed a.b_b.png 35 7 40 53",
            "DrawImageNamed a.b_bl.png 35 0 40 7", "DrawImageNamed a.b_l.png 5 0 35 7",
            "DrawImageNamed a.b_c.png 5 7 35 53"};
        EXPECT_EQ(env.calls, expected);
    }
    {
        RecordingGraphicEnv env;
        CPDrawNinePartImage(env, PString("panel"), Rect{0, 0, 20, 20}, 5, 5);
        EXPECT_EQ(env.calls.front(), "DrawImageNamed panel_tl 0 0 5 5");
        EXPECT_EQ(env.calls.back(), "DrawImageNamed panel_c 5 5 15 15");
    }
    {
        // Corners keep their size; the edges and centre left no room are not drawn.
        RecordingGraphicEnv env;
        CPDrawNinePartImage(env, PString("panel.png"), Rect{0, 0, 8, 8}, 5, 5);
        const std::vector<std::string> expected{
            "DrawImageNamed panel_tl.png 0 0 5 5", "DrawImageNamed panel_tr.png 0 3 5 8",
            "DrawImageNamed panel_br.png 3 3 8 8", "DrawImageNamed panel_bl.png 3 0 8 5"};
        EXPECT_EQ(env.calls, expected);
    }
}

TEST(GraphicEnvUtilities, ExclusiveOrFeedback)
{
    RecordingGraphicEnv env;
    env.XorVerticalLine(40, 0, 60);
    EXPECT_EQ(env.calls, (std::vector<std::string>{"PenNormal", "RGBForeColor 0 0 0", "RGBBackColor 65535 65535 65535",
                                                   "PenMode 8", "PenMode 10", "MoveTo 40 0", "LineTo 40 60",
                                                   "PenNormal", "RGBForeColor 0 0 0",
                                                   "RGBBackColor 65535 65535 65535", "PenMode 8"}));
    env.calls.clear();
    env.XorVerticalLines(0, 30, 5, 50);
    EXPECT_EQ(Starting(env.calls, "LineTo"), (std::vector<std::string>{"LineTo 30 50"}));
    EXPECT_EQ(env.calls.back(), "PenMode 8");
    env.calls.clear();
    const Rect second{1, 2, 3, 4};
    env.XorFrameRects(nullptr, &second);
    EXPECT_EQ(Starting(env.calls, "FrameRect"), (std::vector<std::string>{"FrameRect 1 2 3 4"}));
    EXPECT_EQ(env.penMode(), kCPPenCopyMode);
}

TEST(GraphicEnvUtilities, FontSizesCursorsAndHeadlessPlatform)
{
    struct Case {
        const char* text;
        UInt16 size;
    };
    for (const Case& c : {Case{"12", 12}, Case{" 9", 9}, Case{"14 pt", 14}, Case{"abc", 0}, Case{"", 0},
                          Case{"65535", 65535}, Case{"70000", 0}, Case{"-3", 0}}) {
        EXPECT_EQ(CPFontSizeFromText(PString(c.text)), c.size) << c.text;
    }
    PString text;
    CPFontSizeToText(14, text);
    EXPECT_EQ(Text(text), "14");

    // The headless platform: no PDF, no pointer, no drag.
    EXPECT_EQ(CPOpenPDFDocument("/nonexistent.pdf"), nullptr);
    Point where{5, 5};
    CPGetMouseLocation(where);
    EXPECT_EQ(where.h, 0);
    EXPECT_FALSE(CPMouseStillDown());

    FakePlatform platform;
    CPSetPlatform(&platform);
    CPSetCursor(0);
    CPSetCursor(2);
    CPSetCursor(1);
    EXPECT_EQ(platform.cursors, (std::vector<SInt16>{kCPDisappearingItemCursor, kCPDisappearingItemCursor, 1}));
    {
        CPView pane(nullptr, nullptr, 1, 0, 0, 50, 20, 0);
        CPGraphicContextBuilder builder(pane);
        EXPECT_FALSE(builder.IsFocusLocked());
        CPGraphicEnv& env = builder.GetGraphicEnv();
        env.XorVerticalLine(3, 0, 10);
        env.DrawStringAt(4, 10, PString("ab"));
        SInt16 h, v;
        env.GetPen(h, v);
        EXPECT_EQ(v, 10);
    }
    CPSetPlatform(nullptr);
}
