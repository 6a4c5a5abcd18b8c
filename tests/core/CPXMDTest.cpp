#include <algorithm>
#include <string>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPStream.h"
#include "core/formats/CPXMD.h"
#include "core/text/PString.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

// A stream holding the bytes, positioned at the start.
struct Input {
    CPHandleStream stream;
    explicit Input(const std::string& bytes)
    {
        if (!bytes.empty())
            CPStreamWriteBytes(stream, bytes.data(), UInt32(bytes.size()));
        stream.SetPosition(0, kCPFromStart);
    }
};

PString Mac(const std::string& utf8) { return PString::FromUTF8(utf8); }

PString Raw(const std::string& bytes)
{
    PString p;
    CPSetPString(p.Data(), bytes);
    return p;
}

struct Tag {
    bool ok = false;
    PString name, value;
    bool bare = false, close = false, end = false;
};

Tag ReadOne(CPStream& s, UInt8 charSet)
{
    Tag t;
    t.ok = XMDReadTag(s, charSet, &t.name, &t.bare, &t.close, &t.value, &t.end);
    return t;
}

} // namespace

class XMDWriter : public ServicesTest {};

TEST_F(XMDWriter, MacFileIsLaidOutLineByLine)
{
    CPHandleStream s;
    XMDWriteHeader(s, PString("ZEB"), PString("COMPTE"), PString("3"), kXMDCharSetMac);
    SInt16 level = 1;
    XMDWriteOpenTagWithCount(s, level, PString("CATE"), 2u, kXMDCharSetMac);
    XMDWriteBoolElement(s, level, PString("FLAG"), true, kXMDCharSetMac);
    XMDWriteNumberElement(s, level, PString("MONTANT"), 2, kXMDCharSetMac, -1234.5);
    XMDWriteIntElement(s, level, PString("BIG"), UInt32(4000000000u), kXMDCharSetMac);
    XMDWriteElementStart(s, level, PString("RAW"), kXMDCharSetMac);
    CPStreamWriteBytes(s, "x", 1);
    XMDWriteElementEnd(s, PString("RAW"), kXMDCharSetMac);
    XMDWriteCloseTag(s, level, PString("CATE"), kXMDCharSetMac);
    XMDWriteEnd(s, kXMDCharSetMac);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(Contents(s),
              "<XMD>\r"
              "\t<HEADER>\r"
              "\t\t<VERSION>1</VERSION>\r"
              "\t\t<CHARSET>MAC</CHARSET>\r"
              "\t\t<CREATOR>ZEB</CREATOR>\r"
              "\t\t<CONTENT_TYPE>COMPTE</CONTENT_TYPE>\r"
              "\t\t<CONTENT_VERS>3</CONTENT_VERS>\r"
              "\t\t<DATE>10/02/24</DATE>\r"
              "\t</HEADER>\r"
              "\t<CATE>\r"
              "\t\t<COUNT>2</COUNT>\r"
              "\t\t<FLAG>YES</FLAG>\r"
              "\t\t<MONTANT>-1234,50</MONTANT>\r"
              "\t\t<BIG>4000000000</BIG>\r"
              "\t\t<RAW>x</RAW>\r"
              "\t</CATE>\r"
              "</XMD>\r");
}

TEST_F(XMDWriter, WinLinesEndInCrLfAndTextsAreConverted)
{
    CPHandleStream s;
    XMDWriteHeader(s, Mac("Zébulon"), PString("GROUPE"), PString("1"), kXMDCharSetWin);
    XMDWriteTextElement(s, 1, Mac("Libellé"), Mac("a\rb"), kXMDCharSetWin);
    XMDWriteEnd(s, kXMDCharSetWin);
    EXPECT_EQ(Contents(s),
              "<XMD>\r\n"
              "\t<HEADER>\r\n"
              "\t\t<VERSION>1</VERSION>\r\n"
              "\t\t<CHARSET>WIN</CHARSET>\r\n"
              "\t\t<CREATOR>Z\xE9" "bulon</CREATOR>\r\n"
              "\t\t<CONTENT_TYPE>GROUPE</CONTENT_TYPE>\r\n"
              "\t\t<CONTENT_VERS>1</CONTENT_VERS>\r\n"
              "\t\t<DATE>10/02/24</DATE>\r\n"
              "\t</HEADER>\r\n"
              "\t<Libell\xE9>a<CR><LF>b</Libell\xE9>\r\n"
              "</XMD>\r\n");
}

TEST_F(XMDWriter, EscapesPerCharacterSetAndLeavesOtherCharacters)
{
    struct Case {
        UInt8 charSet;
        std::string value;     // Mac Roman
        std::string expected;  // the whole line
    } cases[] = {
        {kXMDCharSetMac, "a\rb", "\t<V>a<CR>b</V>\r"},
        {kXMDCharSetMac, "a\nb\tc", "\t<V>a<LF>b<TAB>c</V>\r"},
        {kXMDCharSetMac, "a<b", "\t<V>a<b</V>\r"},
        {kXMDCharSetUTF8, "a\r\x8E", "\t<V>a<CR>\xC3\xA9</V>\r"},
        {kXMDCharSetWin, "\x8E\xDB", "\t<V>\xE9\x80</V>\r\n"},
        {7, "\x8E\r", "\t<V>\x8E<CR></V>\r"},  // unknown set: nothing converted
    };
    for (const Case& c : cases) {
        CPHandleStream s;
        XMDWriteTextElement(s, 1, PString("V"), Raw(c.value), c.charSet);
        EXPECT_EQ(Contents(s), c.expected) << "set " << int(c.charSet);
    }
}

class XMDReader : public ServicesTest {};

TEST_F(XMDReader, ValuesRoundTripInEveryCharacterSet)
{
    const std::string values[] = {
        "a\rb",
        "a<b",
        "<cr> stays <Cr>",
        "tab\there\nand lf",
        "Opération à 12 € : «ok»",
        "",
    };
    for (UInt8 set : {kXMDCharSetMac, kXMDCharSetWin, kXMDCharSetUTF8}) {
        for (const std::string& v : values) {
            CPHandleStream s;
            XMDWriteTextElement(s, 2, Mac("Libellé"), Mac(v), set);
            s.SetPosition(0, kCPFromStart);
            Tag t = ReadOne(s, set);
            ASSERT_TRUE(t.ok) << v;
            EXPECT_FALSE(t.bare);
            EXPECT_EQ(t.end, set != kXMDCharSetWin);  // the LF of CR LF is still to come
            EXPECT_EQ(t.name.ToUTF8(), "Libellé");
            std::string expected = v;
            if (set == kXMDCharSetWin)  // Windows text reads a lone LF as a line end
                std::replace(expected.begin(), expected.end(), '\n', '\r');
            EXPECT_EQ(t.value.ToUTF8(), expected) << "set " << int(set);
        }
    }
}

TEST_F(XMDReader, LongValuesAreNeitherClippedOnWritingNorOnReading)
{
    // 255 characters, every other one a CR: WIN doubles each CR, then escapes it.
    std::string crs;
    for (int i = 0; i < 255; ++i)
        crs += (i % 2) ? '\r' : 'x';
    std::string accents(255, '\x8E');  // é, two bytes each in UTF-8
    struct Case {
        UInt8 set;
        std::string value;
    } cases[] = {{kXMDCharSetWin, crs}, {kXMDCharSetMac, crs}, {kXMDCharSetUTF8, accents},
                 {kXMDCharSetUTF8, crs}};
    for (const Case& c : cases) {
        CPHandleStream s;
        XMDWriteTextElement(s, 3, PString("Notes"), Raw(c.value), c.set);
        XMDWriteTextElement(s, 3, PString("Next"), PString("n"), c.set);
        EXPECT_GT(s.GetLength(), 509u);
        s.SetPosition(0, kCPFromStart);
        Tag t = ReadOne(s, c.set);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.value.ToStdString(), c.value) << "set " << int(c.set);
        Tag next = ReadOne(s, c.set);
        ASSERT_TRUE(next.ok);
        EXPECT_EQ(next.value.ToStdString(), "n");
    }
}

TEST_F(XMDReader, ValueOfMoreThan255BytesIsCutAt255)
{
    Input in("<V>" + std::string(300, 'a') + "</V>\r");
    Tag t = ReadOne(in.stream, kXMDCharSetMac);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.value.ToStdString(), std::string(255, 'a'));
}

TEST_F(XMDReader, LineForms)
{
    struct Case {
        std::string line;
        UInt8 set;
        bool ok;
        bool bare;
        bool close;
        std::string name;   // Mac Roman
        std::string value;  // Mac Roman
    } cases[] = {
        {"<A>\r", 1, true, true, false, "A", "keep"},
        {"\t\t\t</A>\r", 1, true, true, true, "A", "keep"},
        {"<A>v</A>\r", 1, true, false, false, "A", "v"},
        {"\t<A>v</A>\r", 1, true, false, false, "A", "v"},
        {"\t\t\t\t\t<A>v</A>", 1, true, false, false, "A", "v"},  // last line, no line end
        {"\n\t<A>v</A>\r", 2, true, false, false, "A", "v"},      // the LF of CR LF
        {"<A>a<cr>b</A>\r", 1, true, false, false, "A", "a<cr>b"},
        {"<A>a</B></A>\r", 1, true, false, false, "A", "a</B>"},
        {"<A>x...y</A>\r", 2, true, false, false, "A", "x\xC9y"},
        {"<A>x...y</A>\r", 1, true, false, false, "A", "x...y"},
        {"<A>x\xE9</A>\r", 2, true, false, false, "A", "x\x8E"},
        {"<A>x\xC3\xA9</A>\r", 3, true, false, false, "A", "x\x8E"},
        {"<A>v</A>tail\r", 1, false, false, false, "", ""},
        {"</A>text\r", 1, false, false, false, "", ""},
        {"A>v</A>\r", 1, false, false, false, "", ""},
        {"\t\tno tag\r", 1, false, false, false, "", ""},
        {"\r", 1, false, false, false, "", ""},
        {"<A v</A>\r", 1, true, true, false, "A v</A", "keep"},  // the tag runs to the first '>'
        {"<A\r", 1, false, false, false, "", ""},
        {"<A>v</a>\r", 1, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        Input in(c.line);
        Tag t;
        t.value = PString("keep");
        t.ok = XMDReadTag(in.stream, c.set, &t.name, &t.bare, &t.close, &t.value, &t.end);
        EXPECT_EQ(t.ok, c.ok) << c.line;
        if (!c.ok || !t.ok)
            continue;
        EXPECT_EQ(t.bare, c.bare) << c.line;
        EXPECT_EQ(t.close, c.close) << c.line;
        EXPECT_EQ(t.name.ToStdString(), c.name) << c.line;
        EXPECT_EQ(t.value.ToStdString(), c.value) << c.line;
    }
}

TEST_F(XMDReader, EndFlagAndPositionAfterEachLine)
{
    Input in("<A>\r<B>v</B>\r</A>");
    Tag a = ReadOne(in.stream, 1);
    EXPECT_TRUE(a.ok);
    EXPECT_FALSE(a.end);
    EXPECT_EQ(in.stream.GetPosition(), 4u);
    Tag bad = ReadOne(in.stream, 1);
    EXPECT_TRUE(bad.ok);
    Tag last = ReadOne(in.stream, 1);
    EXPECT_TRUE(last.ok);
    EXPECT_TRUE(last.end);
    Tag none = ReadOne(in.stream, 1);
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.end);
}

TEST_F(XMDReader, UnknownCharacterSetChecksTheLineButLeavesTheTexts)
{
    Input in("<A>v</A>\r");
    Tag t;
    t.name = PString("n");
    t.value = PString("w");
    EXPECT_TRUE(XMDReadTag(in.stream, 9, &t.name, &t.bare, nullptr, &t.value, nullptr));
    EXPECT_EQ(t.name.ToStdString(), "n");
    EXPECT_EQ(t.value.ToStdString(), "w");
    Input bad("<A>v</A>x\r");
    EXPECT_FALSE(XMDReadTag(bad.stream, 9, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(XMDReader, HeaderOfEveryCharacterSetReadsBack)
{
    for (UInt8 set : {kXMDCharSetMac, kXMDCharSetWin, kXMDCharSetUTF8}) {
        CPHandleStream s;
        XMDWriteHeader(s, Mac("Zébulon"), PString("COMPTE"), PString("3"), set);
        XMDWriteTextElement(s, 1, Mac("Libellé"), Mac("Café\rcrème"), set);
        XMDWriteEnd(s, set);
        s.SetPosition(0, kCPFromStart);
        PString creator, type, version;
        UInt8 charSet = 0;
        CPDate date = 1;
        ASSERT_TRUE(XMDReadHeader(s, &creator, &type, &version, &charSet, &date));
        EXPECT_EQ(charSet, set);
        EXPECT_EQ(creator.ToUTF8(), "Zébulon") << int(set);
        EXPECT_EQ(type.ToUTF8(), "COMPTE");
        EXPECT_EQ(version.ToUTF8(), "3");
        EXPECT_EQ(CPDateToString(date).ToUTF8(), "10/02/24");
        Tag t = ReadOne(s, charSet);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.name.ToUTF8(), "Libellé");
        EXPECT_EQ(t.value.ToUTF8(), "Café\rcrème") << int(set);
        Tag end = ReadOne(s, charSet);
        EXPECT_TRUE(end.ok && end.bare && end.close);
        EXPECT_TRUE(XMDReadEnd(s));
    }
}

TEST_F(XMDReader, HeaderChecks)
{
    struct Case {
        std::string text;
        bool ok;
        std::string creator;
        UInt8 charSet;
        bool dated;
    } cases[] = {
        {"<XMD>\r\t<HEADER>\r\t\t<VERSION>2</VERSION>\r\t</HEADER>\r", false, "", 1, false},
        {"<XMD>\r\t<HEADER>\r\t\t<CREATOR>Z</CREATOR>\r\t</HEADER>\r", true, "Z", 1, false},
        {"<XMD>\r\t<HEADER>\r\t\t<VERSION>1</VERSION>\r\t\t<DATE>05/03/24</DATE>\r\t</HEADER>\r", true, "",
         1, true},
        {"<XMD>\r\t<HEADER>\r\t\t<CHARSET>WIN</CHARSET>\r\t\t<OTHER>x</OTHER>\r\t</HEADER>\r", true, "", 2,
         false},
        {"<XMD>\r\t<HEADER>\r\t\t<CHARSET>EBCDIC</CHARSET>\r", true, "", 1, false},
        {"<XMD>\r\t<HEADER>\r\t\t<DATE>pas une date</DATE>\r\t</HEADER>\r", true, "", 1, false},
        {"<XMD>\r", false, "", 1, false},
        {"<XMD>\r\t<HEADER>", true, "", 1, false},
        {"<XMD>\r<HEAD>\r", false, "", 1, false},
        {"<HEADER>\r<XMD>\r", false, "", 1, false},
        {"</XMD>\r\t<HEADER>\r", false, "", 1, false},
        {"<XMD>x</XMD>\r\t<HEADER>\r", false, "", 1, false},
        {"", false, "", 1, false},
        {"\x01\x02garbage", false, "", 1, false},
    };
    for (const Case& c : cases) {
        Input in(c.text);
        PString creator, type, version;
        UInt8 charSet = 0;
        CPDate date = 1;
        bool ok = XMDReadHeader(in.stream, &creator, &type, &version, &charSet, &date);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (!ok || !c.ok)
            continue;
        EXPECT_EQ(creator.ToStdString(), c.creator);
        EXPECT_TRUE(type.IsEmpty());
        EXPECT_EQ(charSet, c.charSet) << c.text;
        EXPECT_EQ(date != 0, c.dated) << c.text;
    }
}

TEST_F(XMDReader, CountLine)
{
    Input in("\t\t<COUNT>12</COUNT>\r\t\t<COUNTS>1</COUNTS>\r\t\t<COUNT>\r");
    UInt32 count = 0;
    bool end = true;
    EXPECT_TRUE(XMDReadCount(in.stream, 1, &count, &end));
    EXPECT_EQ(count, 12u);
    EXPECT_FALSE(end);
    EXPECT_FALSE(XMDReadCount(in.stream, 1, &count, &end));
    EXPECT_FALSE(XMDReadCount(in.stream, 1, &count, &end));
    EXPECT_TRUE(end);
}

TEST_F(XMDReader, OverlongLineIsRefusedAndSkipped)
{
    Input in("<A>" + std::string(100000, 'z') + "</A>\r<B>ok</B>\r");
    EXPECT_FALSE(ReadOne(in.stream, 1).ok);
    Tag next = ReadOne(in.stream, 1);
    ASSERT_TRUE(next.ok);
    EXPECT_EQ(next.value.ToStdString(), "ok");
}
