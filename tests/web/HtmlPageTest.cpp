// The page parser, its searches and dumps, and the text runs of its cells.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "tests/support/ScriptedServices.h"
#include "tests/web/ScriptTestSupport.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebPage.h"

namespace {

Handle Bytes(const std::string& text) { return CPNewHandleFromBytes(text.data(), UInt32(text.size())); }

// A parsed page over the text.
struct Page {
    explicit Page(const std::string& html) : page(Bytes(html)) { page.Parse(); }
    CPHtmlWebPage page;
    // kind@level:text1|text2|text3|text4 for each item.
    std::vector<std::string> Items() const
    {
        std::vector<std::string> out;
        for (const auto& i : page.GetItems())
            out.push_back(std::to_string(i.kind) + "@" + std::to_string(i.level) + ":" + i.text1.ToStdString() +
                          "|" + i.text2.ToStdString() + "|" + i.text3.ToStdString() + "|" +
                          i.text4.ToStdString());
        return out;
    }
};

using Items = std::vector<std::string>;

struct ParseCase {
    const char* html;
    Items expected;
};

class HtmlPageTest : public ServicesTest {};

TEST_F(HtmlPageTest, ParsesTheTagsThatMatter)
{
    const ParseCase cases[] = {
        {"<select name=s><option value=1>One</option></select>", {"13@0:s|||", "14@1:One|1||"}},
        {"<input name=\"a b\" value='x y'>", {"12@0:a b||'x|"}},
        {"<input type=checkbox name=c checked=\"false\">", {"12@0:c|checkbox||1"}},
        {"<input type=checkbox name=c>", {"12@0:c|checkbox||"}},
        {"<a name=top><td></a><td>", {"8@1:|||", "8@1:|||"}},
        {"<a href=\"x.html\" target=main onclick='go()'>l</a>", {"10@0:x.html|main|go()|"}},
        {"<!-- <form> --><script>document.write('<form>')</script>", {}},
        {"<td/><TD><Td >", {"8@0:|||", "8@1:|||"}},
        {"<html><frameset><frame name=f src=\"a.html\"></frameset></html>",
         {"1@0:|||", "2@1:|||", "3@2:f|a.html||"}},
        {"<form name=n action=/go method=post target=_top><table><tr><th>h</th><td>d</td></tr></table></form>",
         {"4@0:n|/go|post|_top", "5@1:|||", "7@2:|||", "6@3:|||", "8@3:|||"}},
        {"<img src=i.png alt=\"Logo\">", {"11@0:i.png|Logo||"}},
        {"<option selected>A<option value=2>B</option>", {"14@0:||1|", "14@1:B|2||"}},
        {"</td></td><td>", {"8@-2:|||"}},
        {"no tags at all", {}},
        {"<input\tname=x><input/>", {}},
        {"<input a  =b>", {"12@0:|||"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Page(c.html).Items(), c.expected) << c.html;
}

TEST_F(HtmlPageTest, AttributesFollowTheirOwnSplitting)
{
    std::vector<CPHtmlItemOption> attributes;
    CPParseHtmlAttributes("a=\"x y\" b = c d e=f\"g h\"i k=\"open", attributes);
    std::vector<std::string> pairs;
    for (const auto& a : attributes)
        pairs.push_back(a.name.ToStdString() + "=" + a.value.ToStdString());
    EXPECT_EQ(pairs, (std::vector<std::string>{"a=\"x y\"", "b=c", "d=", "e=f\"g h\"", "i=", "k=", "\"open="}));
    PString value("kept");
    EXPECT_FALSE(CPGetHtmlAttribute(attributes, PString("z"), value, true));
    EXPECT_EQ(value.ToStdString(), "kept");
    EXPECT_TRUE(CPGetHtmlAttribute(attributes, PString("A"), value, true));
    EXPECT_EQ(value.ToStdString(), "x y");
    EXPECT_TRUE(CPHasHtmlAttribute(attributes, PString("D")));
}

TEST_F(HtmlPageTest, SearchesByScopeFromTheCurrentItem)
{
    Page p("<table><tr><td>a</td></tr><tr><td>b</td><td>c</td></tr></table><table><tr><td>Total</td></tr></table>");
    CPHtmlWebPage& page = p.page;
    // Items: 1 table, 2 row, 3 a, 4 row, 5 b, 6 c, 7 table, 8 row, 9 Total.
    page.SetCurrentIndex(2);
    EXPECT_FALSE(page.FindItem(kCPHtmlData, 2, kCPHtmlChildren));   // one cell only, later rows do not count
    EXPECT_EQ(page.GetCurrentIndex(), 2);
    page.SetCurrentIndex(4);
    EXPECT_TRUE(page.FindItem(kCPHtmlData, 2, kCPHtmlChildren));
    EXPECT_EQ(page.GetCurrentIndex(), 6);
    page.SetCurrentIndex(2);
    EXPECT_TRUE(page.FindItem(kCPHtmlRow, 1, kCPHtmlSiblings));
    EXPECT_EQ(page.GetCurrentIndex(), 4);
    EXPECT_FALSE(page.FindItem(kCPHtmlRow, 1, kCPHtmlSiblings));    // the table ends the walk
    page.SetCurrentIndex(1);
    EXPECT_TRUE(page.FindItem(kCPHtmlData, 3, kCPHtmlDescendants));
    EXPECT_EQ(page.GetCurrentIndex(), 6);
    page.SetCurrentIndex(0);
    EXPECT_FALSE(page.FindItem(kCPHtmlRow, 1, kCPHtmlChildren));    // meets the start item at once
    EXPECT_TRUE(page.FindItem(kCPHtmlRow, 1, kCPHtmlFollowing));
    EXPECT_EQ(page.GetCurrentIndex(), 2);
    page.ResetCurrentIndex();
    EXPECT_TRUE(page.FindMatchingItem(kCPHtmlData, kCPHtmlEqual, PString("TOTAL"), false, kCPHtmlFollowing));
    EXPECT_EQ(page.GetCurrentIndex(), 9);
    page.ResetCurrentIndex();
    EXPECT_TRUE(page.FindMatchingItem(kCPHtmlData, kCPHtmlBeginsWith, PString("to"), false, kCPHtmlFollowing));
    page.ResetCurrentIndex();
    EXPECT_FALSE(page.FindMatchingItem(kCPHtmlData, 9, PString("a"), false, kCPHtmlFollowing));
    EXPECT_FALSE(page.FindItem(kCPHtmlData, 1, 4));
    CPHtmlParserItem item;
    EXPECT_THROW(page.GetItem(0, item), CPException);
    EXPECT_THROW(page.GetItem(10, item), CPException);
}

TEST_F(HtmlPageTest, AddressesAndDumps)
{
    CPHtmlWebPage page(Bytes("<form action=a method=get name=f><input name=q value=v checked>"
                             "<td>12,50 <b>EUR</b></td><a href=h target=t>x</a>"));
    page.Parse();
    page.SetContent(nullptr, PString("abc"), page.GetHTML());
    PString base;
    page.GetBaseURL(base);
    EXPECT_EQ(base.ToStdString(), "");
    page.SetContent(nullptr, PString("http://h/a/b.html"), page.GetHTML());
    page.GetBaseURL(base);
    EXPECT_EQ(base.ToStdString(), "http://h/a/");

    CPHandleStream items;
    page.WriteItems(items);
    EXPECT_EQ(StreamBytes(items), "1\t0\tForm\ta\tget\t\tf\r"
                                  "2\t1\t\tInput\tq\t\tv\tChecked\r"
                                  "3\t1\t\tData\t12,50 EUR\r"
                                  "4\t1\t\tLink\tt\th\t\r");
    page.Properties().push_back({PString("Cookie"), PString("x")});
    CPHandleStream properties;
    page.WriteProperties(properties);
    EXPECT_EQ(StreamBytes(properties), "\xA5" "Cookie\tx\r");
    CPHandleStream text;
    page.WriteText(text);
    const std::string written = StreamBytes(text);
    UInt32 count = 0;
    std::memcpy(&count, written.data(), 4);
    EXPECT_EQ(count, page.GetHTMLSize());
    EXPECT_EQ(written.size(), 4 + size_t(count));
    CPHtmlWebPage empty;
    EXPECT_FALSE(empty.Parse());
}

TEST_F(HtmlPageTest, CellsReadTheirRuns)
{
    {
        Page p("<td>12,50 <b>EUR</b></td><td>next</td>");
        CPHtmlWebData data(&p.page, 1, 0);
        ASSERT_TRUE(data.Parse());
        ASSERT_EQ(data.GetRunCount(), 1);
        CPHtmlDataItem run;
        data.GetRun(1, run);
        EXPECT_EQ(run.kind, kCPHtmlRunBold);
        EXPECT_EQ(run.level, 0);
        PString text;
        data.GetRunText(0, text, false);
        EXPECT_EQ(text.ToStdString(), "12,50 EUR");
        data.GetRunText(0, text, true);
        EXPECT_EQ(text.ToStdString(), "12,50 <b>EUR</b>");
        data.GetRunText(1, text, false);
        EXPECT_EQ(text.ToStdString(), "EUR");
        EXPECT_THROW(data.GetRunText(2, text, false), CPException);
    }
    {
        // A line break raises the level: the cell runs on to the next item's tag.
        Page p("<td>a<br>b</td>tail<td>c");
        CPHtmlWebData data(&p.page, 1, 0);
        data.Parse();
        PString text;
        data.GetRunText(0, text, false);
        EXPECT_EQ(text.ToStdString(), "abtail");
    }
    {
        Page p("<td><b>x</b><b>y</b><font face=Arial color=red>z</font><!-- c --></td>");
        CPHtmlWebData data(&p.page, 1, 0);
        data.Parse();
        ASSERT_EQ(data.GetRunCount(), 3);
        PString text;
        data.GetRunText(1, text, true);
        EXPECT_EQ(text.ToStdString(), "x</b><b>");
        CPHandleStream runs;
        data.WriteRuns(runs);
        EXPECT_EQ(StreamBytes(runs), "0\t7\tBold\r0\t15\tBold\r0\t47\tFont\tArial\tred\r");
        data.SetCurrentRun(1);
        EXPECT_TRUE(data.FindRun(kCPHtmlRunFont, 1, kCPHtmlSiblings));
        EXPECT_EQ(data.GetCurrentRun(), 3);
    }
    {
        const std::string stretch(300, 'x');
        Page p("<td>" + stretch + "<br>" + "</td>");
        CPHtmlWebData data(&p.page, 1, 0);
        data.Parse();
        PString text;
        data.GetRunText(0, text, false);
        EXPECT_EQ(text.GetLength(), 255);
        Handle whole = data.GetRunTextHandle(0, false);
        EXPECT_EQ(CPGetHandleSize(whole), 300u);
        CPDisposeHandle(&whole);
        Handle kept = data.GetRunTextHandle(0, true);
        EXPECT_EQ(std::string(*kept, CPGetHandleSize(kept)), stretch + "br/td");
        CPDisposeHandle(&kept);
    }
}

TEST_F(HtmlPageTest, NeverReadsPastItsText)
{
    std::string html = "<td " + std::string(10 << 20, 'x');   // no '>' in 10 MB
    Page open(html);
    EXPECT_TRUE(open.Items().empty());
    std::string closing;
    for (int i = 0; i < 1000; ++i)
        closing += "</td></tr>";
    closing += "<td>x";
    Page low(closing);
    ASSERT_EQ(low.page.GetItemCount(), 1);
    EXPECT_EQ(low.page.GetItems()[0].level, -2000);
    CPHtmlWebData data(&low.page, 1, 0);
    EXPECT_TRUE(data.Parse());
    for (const char* tail : {"<", "<!-", "<scrip", "<!--", "<script", "<option", "<a href="}) {
        Page p(std::string("<td>") + tail);
        CPHtmlWebData cell(&p.page, 1, 0);
        EXPECT_TRUE(cell.Parse()) << tail;
    }
}

}  // namespace
