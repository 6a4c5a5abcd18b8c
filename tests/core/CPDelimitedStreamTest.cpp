#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/streams/CPCSVStream.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"

namespace {

void Fill(CPHandleStream& s, const std::string& bytes)
{
    if (!bytes.empty())
        CPStreamWriteBytes(s, bytes.data(), UInt32(bytes.size()));
    s.SetPosition(0, kCPFromStart);
}

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

PString P(const std::string& bytes) { return PString(bytes.c_str()); }

struct Read {
    std::string text;
    bool endOfLine;
    bool endOfStream;
};

Read Next(CPFormattedStream& s)
{
    Str255 field;
    bool eol = false;
    bool eos = s.ReadField(field, eol);
    return {std::string(reinterpret_cast<char*>(field + 1), field[0]), eol, eos};
}

} // namespace

TEST(CPDelimitedField, TabTextWithCRLF)
{
    CPHandleStream h;
    Fill(h, "a\tb\r\nc");
    CPTabCrStream s(h);
    Read r = Next(s);
    EXPECT_EQ(r.text, "a");
    EXPECT_FALSE(r.endOfLine);
    r = Next(s);
    EXPECT_EQ(r.text, "b");
    EXPECT_TRUE(r.endOfLine);
    EXPECT_FALSE(r.endOfStream);
    EXPECT_EQ(h.GetPosition(), 5u);  // the LF was eaten
    r = Next(s);
    EXPECT_EQ(r.text, "c");
    EXPECT_FALSE(r.endOfLine);
    EXPECT_FALSE(r.endOfStream);
    r = Next(s);
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.endOfStream);
    EXPECT_EQ(s.CountLines(true), 2);
}

TEST(CPDelimitedField, TerminatorAndEndOfStreamOfTheRawReader)
{
    CPHandleStream h;
    Fill(h, "x\ry");
    Str255 f;
    unsigned char term = 1;
    bool eos = true;
    CPStreamReadDelimitedField(h, f, term, eos, kCPTabDelimited);
    EXPECT_EQ(term, kCPReturn);
    EXPECT_FALSE(eos);
    EXPECT_EQ(h.GetPosition(), 2u);  // the y after a lone CR is put back
    CPStreamReadDelimitedField(h, f, term, eos, kCPTabDelimited);
    EXPECT_EQ(PString(f), P("y"));
    EXPECT_EQ(term, 0);
    EXPECT_FALSE(eos);

    // A line end that is the last byte ends the stream with the field.
    CPHandleStream last;
    Fill(last, "z\r\n");
    CPStreamReadDelimitedField(last, f, term, eos, kCPTabDelimited);
    EXPECT_EQ(term, kCPReturn);
    EXPECT_TRUE(eos);

    // An unknown mode consumes the bytes and gives nothing.
    CPHandleStream other;
    Fill(other, "abc\tdef");
    CPStreamReadDelimitedField(other, f, term, eos, 3);
    EXPECT_EQ(f[0], 0);
    EXPECT_EQ(other.GetPosition(), 7u);
}

TEST(CPDelimitedField, QuotedValues)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"\"x;y\"", {"x;y"}},
        {"\"\"\"\"", {"\""}},
        {"ab\"c;d", {"abc", "d"}},
        {"\"a\r\nb\";c", {"a\r\nb", "c"}},
        {"\"\";\"he said \"\"hi\"\"\"", {"", "he said \"hi\""}},
        {"1;2;3", {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        CPHandleStream h;
        Fill(h, c.bytes);
        CPCSVStream s(h);
        for (const std::string& expected : c.fields)
            EXPECT_EQ(Next(s).text, expected) << c.bytes;
        EXPECT_TRUE(Next(s).endOfStream) << c.bytes;
    }
}

TEST(CPDelimitedField, LongFieldsKeep255CharactersAndSkipTheRest)
{
    CPHandleStream h;
    Fill(h, std::string(300, 'q') + "\tz");
    CPTabCrStream s(h);
    Read r = Next(s);
    EXPECT_EQ(r.text, std::string(255, 'q'));
    EXPECT_FALSE(r.endOfLine);
    EXPECT_EQ(Next(s).text, "z");

    // A quoted field longer than 255 bytes: a separator inside its quotes, past the
    // first 255 bytes, does not split it.
    CPHandleStream q;
    Fill(q, "\"" + std::string(260, 'w') + ";w\";next");
    CPCSVStream csv(q);
    EXPECT_EQ(Next(csv).text, std::string(254, 'w'));  // the opening quote is one of the 255 bytes
    EXPECT_EQ(Next(csv).text, "next");

    // A doubled quote across the 255-byte boundary stays inside the quotes.
    CPHandleStream b;
    Fill(b, "\"" + std::string(253, 'v') + "\"\";x\";after");
    CPCSVStream edge(b);
    EXPECT_EQ(Next(edge).text, std::string(253, 'v'));
    EXPECT_EQ(Next(edge).text, "after");
}

TEST(CPDelimitedField, LineWalks)
{
    CPHandleStream h;
    Fill(h, "a\tb\tc\r\nd\te\rf");
    CPTabCrStream s(h);
    EXPECT_EQ(s.CountLines(false), 3);
    EXPECT_EQ(h.GetPosition(), h.GetLength());
    EXPECT_TRUE(s.GoToLine(2));
    EXPECT_EQ(Next(s).text, "d");
    EXPECT_TRUE(s.GoToLine(3));
    EXPECT_EQ(Next(s).text, "f");
    EXPECT_FALSE(s.GoToLine(4));
    EXPECT_TRUE(s.GoToLine(0));
    EXPECT_EQ(h.GetPosition(), 0u);

    bool eos = true;
    EXPECT_EQ(s.CountFieldsInLine(true, eos), 3);
    EXPECT_FALSE(eos);
    EXPECT_EQ(h.GetPosition(), 0u);
    EXPECT_TRUE(s.SkipFields(3));
    EXPECT_EQ(Next(s).text, "c");
    s.GoToLine(2);
    EXPECT_FALSE(s.SkipFields(3));  // the line ends after e

    struct Count {
        std::string bytes;
        UInt16 lines;
    };
    const Count counts[] = {{"", 1}, {"a\r", 1}, {"a\r\r", 2}, {"a\nb\nc", 3}, {"a\r\nb\r\n", 2}};
    for (const Count& c : counts) {
        CPHandleStream t;
        Fill(t, c.bytes);
        CPTabCrStream ts(t);
        EXPECT_EQ(ts.CountLines(true), c.lines) << c.bytes;
    }

    // LF alone still reports each line end to the reader.
    CPHandleStream lf;
    Fill(lf, "a\nb");
    CPTabCrStream ls(lf);
    EXPECT_TRUE(Next(ls).endOfLine);
}

TEST(CPDelimitedField, CSVLinesCountQuotedLineEndsAsText)
{
    CPHandleStream h;
    Fill(h, "\"a\r\nb\";c\r\nd;e");
    CPCSVStream s(h);
    EXPECT_EQ(s.CountLines(true), 2);
    bool eos = false;
    EXPECT_EQ(s.CountFieldsInLine(false, eos), 2);
    EXPECT_EQ(Next(s).text, "d");
}

TEST(CPDelimitedField, WritingLineEnds)
{
    CPHandleStream crlf, cr, csv;
    CPTabCrStream a(crlf), b(cr, true);
    CPCSVStream c(csv, ',', false);
    for (CPFormattedStream* s : {static_cast<CPFormattedStream*>(&a), static_cast<CPFormattedStream*>(&b),
                                 static_cast<CPFormattedStream*>(&c)}) {
        s->WriteField(P("x"), false);
        s->WriteField(P("y"), true);
    }
    EXPECT_EQ(Contents(crlf), "x\ty\r\n");
    EXPECT_EQ(Contents(cr), "x\ty\r");
    EXPECT_EQ(Contents(csv), "x,y\r\n");
    EXPECT_EQ(c.SetSeparator(';'), ',');
    EXPECT_FALSE(c.SetQuoted(true));
}

TEST(CPDelimitedField, WrittenFieldsReadBackAsWritten)
{
    const std::string texts[] = {"tab\there", "cr\rand\nlf", "say \"oui\"", "a;b", "\"", ""};

    CPHandleStream th;
    CPTabCrStream tab(th);
    for (const std::string& t : texts)
        tab.WriteField(P(t), false);
    tab.WriteField(P("end"), true);
    th.SetPosition(0, kCPFromStart);
    EXPECT_EQ(Next(tab).text, "tab here");
    EXPECT_EQ(Next(tab).text, "cr and lf");
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(Next(tab).text, texts[i]);
    EXPECT_EQ(Next(tab).text, "end");

    CPHandleStream ch;
    CPCSVStream csv(ch);
    for (const std::string& t : texts)
        csv.WriteField(P(t), false);
    csv.WriteField(P("end"), true);
    EXPECT_NE(Contents(ch).find("\"say \"\"oui\"\"\""), std::string::npos);
    ch.SetPosition(0, kCPFromStart);
    for (const std::string& t : texts)
        EXPECT_EQ(Next(csv).text, t);
    Read last = Next(csv);
    EXPECT_EQ(last.text, "end");
    EXPECT_TRUE(last.endOfLine);
}

TEST(CPDelimitedField, PaddedFields)
{
    CPHandleStream h;
    CPTabCrStream s(h, true);
    s.WritePaddedField(P("abc"), false, 6, false, '0');
    s.WritePaddedField(P("abc"), false, 5, true, ' ');
    s.WritePaddedField(P("abcdef"), true, 2, true, ' ');
    EXPECT_EQ(Contents(h), "000abc\tabc  \tab\r");
}

// Bytes scanned in place read exactly as bytes read through the stream: fields,
// terminators, the end and the position after each field.
TEST(CPDelimitedField, BytesInMemoryReadAsTheStreamReads)
{
    const std::string longField(300, 'x');
    const std::vector<std::string> texts = {
        "",
        "a",
        "a\tb\r\nc\rd\ne\r",
        "\r\n\r\n\t\t",
        "fin sans ligne",
        std::string(255, 'y'),
        std::string(255, 'y') + "\r\n",
        longField,
        longField + "\tz\r\n",
        longField + "\r",
        "a\r\r\nb\n\r",
    };
    for (const std::string& text : texts) {
        CPHandleStream plain;
        CPHandleBytesStream bytes;
        Fill(plain, text);
        Fill(bytes, text);
        for (int field = 0; field < 12; ++field) {
            Str255 a = {}, b = {};
            unsigned char ta = 0xFF, tb = 0xFF;
            bool ea = false, eb = false;
            CPStreamReadDelimitedField(plain, a, ta, ea, kCPTabDelimited, kCPTab);
            CPStreamReadDelimitedField(bytes, b, tb, eb, kCPTabDelimited, kCPTab);
            SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes, field " << field);
            ASSERT_EQ(std::string(reinterpret_cast<char*>(a + 1), a[0]), std::string(reinterpret_cast<char*>(b + 1), b[0]));
            ASSERT_EQ(ta, tb);
            ASSERT_EQ(ea, eb);
            ASSERT_EQ(plain.GetPosition(), bytes.GetPosition());
        }
    }
}

namespace {

using Lines = std::vector<std::vector<std::string>>;

// The lines joined with a separator and a line end (after the last too when lastEnd).
std::string Join(const Lines& lines, char separator, const std::string& end, bool lastEnd)
{
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        for (size_t f = 0; f < lines[l].size(); ++f)
            out += (f ? std::string(1, separator) : std::string()) + lines[l][f];
        if (l + 1 < lines.size() || lastEnd)
            out += end;
    }
    return out;
}

std::vector<std::string> LineFields(CPFormattedStream& s)
{
    std::vector<std::string> out;
    for (;;) {
        const Read r = Next(s);
        // A last line without its end: the field after its last one is the end itself.
        if (r.endOfStream && r.text.empty() && !out.empty())
            return out;
        out.push_back(r.text);
        if (r.endOfLine)
            return out;
    }
}

// Every way of reading lines: counting, going to each, walking from one to the next,
// skipping fields to the line's end.
void ExpectLines(CPFormattedStream& s, const Lines& expected, bool lastEnd)
{
    const UInt16 count = UInt16(expected.size());
    EXPECT_EQ(s.CountLines(true), count);
    EXPECT_EQ(s.CountAllLines(true), count);
    for (UInt16 n = 1; n <= count; ++n) {
        ASSERT_TRUE(s.GoToLine(n)) << "line " << n;
        EXPECT_EQ(LineFields(s), expected[n - 1]) << "line " << n;
        ASSERT_TRUE(s.GoToLine(n));
        EXPECT_TRUE(s.SkipFields(UInt16(expected[n - 1].size()))) << "line " << n;
        if (n < count || lastEnd) {
            ASSERT_TRUE(s.GoToLine(n));
            EXPECT_FALSE(s.SkipFields(UInt16(expected[n - 1].size() + 1))) << "line " << n;
        }
    }
    EXPECT_FALSE(s.GoToLine(UInt16(count + 1)));
    s.SetPosition(0, kCPFromStart);
    for (UInt16 n = 1; n <= count; ++n) {
        const UInt32 start = s.GetPosition();
        EXPECT_EQ(s.NextLine(), n < count) << "line " << n;
        const UInt32 next = s.GetPosition();
        s.SetPosition(SInt32(start), kCPFromStart);
        EXPECT_EQ(LineFields(s), expected[n - 1]) << "line " << n;
        s.SetPosition(SInt32(next), kCPFromStart);
    }
}

} // namespace

// CR, LF and CR LF end lines alike, with or without an end after the last line, in
// memory and through the stream, tab-separated and CSV.
TEST(CPDelimitedField, LineEndsReadAlike)
{
    const Lines texts[] = {
        {{"a", "b", "c"}, {"d"}, {""}, {"e", "", "f"}},
        {{""}, {""}, {"seul"}},
        {{"une ligne"}},
        {{std::string(300, 'x'), "apres"}, {"z"}},
    };
    const char* ends[] = {"\r", "\n", "\r\n"};
    for (const Lines& lines : texts) {
        for (const char* end : ends) {
            for (bool lastEnd : {false, true}) {
                const std::string tabText = Join(lines, '\t', end, lastEnd);
                const std::string csvText = Join(lines, ';', end, lastEnd);
                SCOPED_TRACE(testing::Message() << "first line " << lines[0][0].substr(0, 9) << ", end "
                                                << int(end[std::strlen(end) - 1]) << (lastEnd ? ", ended" : ""));
                Lines expected = lines;
                for (auto& line : expected)
                    for (auto& field : line)
                        if (field.size() > 255)
                            field.resize(255);
                CPHandleStream plain, csvBytes;
                CPHandleBytesStream bytes;
                Fill(plain, tabText);
                Fill(bytes, tabText);
                Fill(csvBytes, csvText);
                CPTabCrStream a(plain), b(bytes);
                CPCSVStream c(csvBytes);
                ExpectLines(a, expected, lastEnd);
                ExpectLines(b, expected, lastEnd);
                ExpectLines(c, expected, lastEnd);
            }
        }
    }
}

// A line end inside quotes is text, whatever ends the lines.
TEST(CPDelimitedField, QuotedLineEndsStayInTheField)
{
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        CPHandleStream h;
        Fill(h, "\"x\ny\";z" + end + "\"p\r\nq\";\"r\rs\"" + end);
        CPCSVStream s(h);
        SCOPED_TRACE(end.size());
        ExpectLines(s, {{"x\ny", "z"}, {"p\r\nq", "r\rs"}}, true);
    }
}

// Past 65,535 lines the count stays at its ceiling and the walk reaches every line.
TEST(CPDelimitedField, LongTextsWalkToTheirLastLine)
{
    constexpr UInt32 kLines = 70000;
    std::string text;
    for (UInt32 i = 1; i <= kLines; ++i)
        text += std::to_string(i) + "\tx\n";
    CPHandleBytesStream h;
    Fill(h, text);
    CPTabCrStream s(h);
    EXPECT_EQ(s.CountAllLines(true), kLines);
    EXPECT_EQ(s.CountLines(true), 0xFFFF);
    ASSERT_TRUE(s.GoToLine(0xFFFF));
    EXPECT_EQ(Next(s).text, "65535");
    s.SetPosition(0, kCPFromStart);
    UInt32 line = 0;
    bool more = true;
    while (more) {
        ++line;
        ASSERT_LE(line, kLines);
        ASSERT_EQ(Next(s).text, std::to_string(line));
        more = s.NextLine();
    }
    EXPECT_EQ(line, kLines);
    EXPECT_EQ(h.GetPosition(), h.GetLength());
}
