// What a statement file says of its encoding, and its text as the readers get it.
#include <gtest/gtest.h>

#include <string>

#include "core/text/CPCharacterSet.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementText.h"

namespace {

TEST(StatementText, TheMarkOrTheHeaderNamesTheEncoding)
{
    const std::string ofx1 = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        ZEBTextCharset charset;
        size_t mark;
    };
    const Case cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF!Type:Bank\r\n", ZEBTextCharset::utf8, 3},
        {"UTF-16 marks", "\xFF\xFE!\0", ZEBTextCharset::utf16LE, 2},
        {"UTF-16 big-endian mark", "\xFE\xFF\0!", ZEBTextCharset::utf16BE, 2},
        {"the mark before another declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
         ZEBTextCharset::utf8, 3},
        {"CHARSET:1252", ofx1 + "ENCODING:USASCII\r\nCHARSET:1252\r\n\r\n<OFX>", ZEBTextCharset::windows, 0},
        {"CHARSET:ISO-8859-1", ofx1 + "ENCODING:USASCII\r\nCHARSET:ISO-8859-1\r\n<OFX>", ZEBTextCharset::windows, 0},
        {"CHARSET:8859-15", ofx1 + "ENCODING:USASCII\nCHARSET:8859-15\n<OFX>", ZEBTextCharset::latin9, 0},
        {"ENCODING:UTF-8", ofx1 + "ENCODING:UTF-8\r\nCHARSET:CSUNICODE\r\n<OFX>", ZEBTextCharset::utf8, 0},
        {"blank lines first, blanks about the colon", "\r\n\r\n" + ofx1 + "encoding : utf-8 \r\n<OFX>",
         ZEBTextCharset::utf8, 0},
        {"header lines indented", "OFXHEADER:100\r\n  DATA:OFXSGML\r\n  ENCODING:USASCII\r\n  CHARSET:1252\r\n\r\n<OFX>",
         ZEBTextCharset::windows, 0},
        {"indented by a tab", ofx1 + "\tENCODING:UTF-8\r\n\tCHARSET:NONE\r\n<OFX>", ZEBTextCharset::utf8, 0},
        {"CHARSET:NONE", ofx1 + "ENCODING:USASCII\r\nCHARSET:NONE\r\n<OFX>", ZEBTextCharset::unnamed, 0},
        {"no CHARSET", ofx1 + "ENCODING:USASCII\r\n<OFX>", ZEBTextCharset::unnamed, 0},
        {"a CHARSET after the header is the text's", ofx1 + "\r\n<OFX>\r\nCHARSET:1252\r\n", ZEBTextCharset::unnamed,
         0},
        {"XML, UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<?OFX?>", ZEBTextCharset::utf8, 0},
        {"XML, windows-1252 in single quotes", "<?xml version='1.0' encoding='windows-1252'?>", ZEBTextCharset::windows,
         0},
        {"XML, blanks about the sign", "<?xml version=\"1.0\" encoding = \"iso-8859-15\" ?>", ZEBTextCharset::latin9,
         0},
        {"XML without encoding: UTF-8", "<?xml version=\"1.0\"?>\n<OFX>", ZEBTextCharset::utf8, 0},
        {"XML, an encoding this reader does not know", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>",
         ZEBTextCharset::unnamed, 0},
        {"XML, Mac Roman", "<?xml version=\"1.0\" encoding=\"macintosh\"?>", ZEBTextCharset::macRoman, 0},
        {"a bank CSV", "Date;Libell\xE9;Montant\r\n", ZEBTextCharset::unnamed, 0},
        {"a QIF", "!Type:Bank\r\nD01/03/2024\r\n", ZEBTextCharset::unnamed, 0},
        {"nothing", "", ZEBTextCharset::unnamed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t mark = 99;
        EXPECT_EQ(ZEBDeclaredCharset(c.bytes, mark), c.charset);
        EXPECT_EQ(mark, c.mark);
    }
}

// The text as Windows-1252 bytes, read back as the readers read them.
std::string ReadBack(const std::string& windows)
{
    Str255 text = {};
    PString(windows.c_str()).CopyTo(text);
    for (int i = 1; i <= text[0]; ++i)
        text[i] = CPWinToMacChar(text[i]);
    return PString(text).ToUTF8();
}

TEST(StatementText, TextInAnyEncodingReadsBackInWindows1252)
{
    struct Case {
        const char* name;
        std::string bytes;
        ZEBTextCharset charset;
        const char* shown;
    };
    const Case cases[] = {
        {"UTF-8", "Pr\xC3\xA9l\xC3\xA8vement \xE2\x82\xAC \xC5\x93", ZEBTextCharset::utf8, "Prélèvement € œ"},
        {"an accent after its letter", "Cafe\xCC\x81", ZEBTextCharset::utf8, "Café"},
        {"a lost character", "CAF\xEF\xBF\xBD", ZEBTextCharset::utf8, "CAF?"},
        {"a byte that is no UTF-8", "CAF\xC9 \xE0", ZEBTextCharset::utf8, "CAFÉ à"},
        {"characters that show nothing", "A\xE2\x80\x8B" "B\xEF\xBB\xBF" "C", ZEBTextCharset::utf8, "ABC"},
        {"a character Mac Roman lacks", "\xC4\x8C" "esk\xC3\xA1", ZEBTextCharset::utf8, "Ceská"},
        {"UTF-16", std::string("\xE9\0t\0\xE9\0\x3D\xD8\x00\xDE", 10), ZEBTextCharset::utf16LE, "été?"},
        {"UTF-16 big-endian", std::string("\0\xE9\0t\0\xE9\x20\xAC", 8), ZEBTextCharset::utf16BE, "été€"},
        {"ISO-8859-15", "12\xA4 \xBD" "uvre \xE9", ZEBTextCharset::latin9, "12€ œuvre é"},
        {"Mac Roman", "Caf\x8E \xDB", ZEBTextCharset::macRoman, "Café €"},
        {"Windows-1252", "Caf\xE9 \x80", ZEBTextCharset::windows, "Café €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadBack(ZEBTextInWindows(c.bytes, c.charset)), c.shown);
    }
}

TEST(StatementText, AFileThatNamesNothingIsReadAsItStands)
{
    const std::string csv = "Date;Libell\xE9;Montant\r\n";
    ZEBDecodedText text = ZEBDecodeStatementText(csv);
    EXPECT_FALSE(text.named);
    EXPECT_FALSE(text.changed);
    // A declared text without a byte beyond ASCII stays as it is too.
    text = ZEBDecodeStatementText("<?xml version=\"1.0\"?>\n<OFX>");
    EXPECT_TRUE(text.named);
    EXPECT_FALSE(text.changed);
    // The mark goes.
    text = ZEBDecodeStatementText("\xEF\xBB\xBF!Type:Bank\n");
    EXPECT_TRUE(text.named);
    EXPECT_TRUE(text.changed);
    EXPECT_EQ(text.bytes, "!Type:Bank\n");
    text = ZEBDecodeStatementText("\xEF\xBB\xBF!Type:Bank\nPCh\xC3\xA8que\n");
    EXPECT_EQ(text.bytes, "!Type:Bank\nPCh\xE8que\n");
}

// A file named Windows-1252 (or ISO-8859-15) whose bytes beyond ASCII are all whole UTF-8
// sequences holds UTF-8, as one bank writes it; one holding a single byte that is no
// UTF-8 is the single-byte text it says, its characters lost before it was written
// (U+FFFD in UTF-8) one mark each.
TEST(StatementText, UTF8UnderASingleByteNameReadsAsUTF8)
{
    const std::string header = "OFXHEADER:100\r\nDATA:OFXSGML\r\nENCODING:USASCII\r\nCHARSET:";
    struct Case {
        const char* name;
        std::string charset, text;
        bool changed;
        const char* shown;   // the text as the readers read it back, UTF-8
    };
    const Case cases[] = {
        {"UTF-8 under 1252", "1252", "d\xC3\xA9" "bit\xC3\xA9" "e N\xC2\xB0" "4589", true, "débitée N°4589"},
        {"UTF-8 under ISO-8859-15", "ISO-8859-15", "caf\xC3\xA9 \xE2\x82\xAC", true, "café €"},
        {"Windows-1252 as it says", "1252", "d\xE9" "bit\xE9" "e N\xB0" "4589", false, "débitée N°4589"},
        {"one byte no UTF-8 among UTF-8", "1252", "d\xC3\xA9" "bit\xE9" "e", false, "dÃ©bitée"},
        {"a lost character in UTF-8", "1252", "CAF\xEF\xBF\xBD PARIS", true, "CAF? PARIS"},
        {"a lost character in Windows-1252", "1252", "CAF\xEF\xBF\xBD \xE9t\xE9", true, "CAF? été"},
        {"ASCII only", "1252", "CAFE", false, "CAFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = header + c.charset + "\r\n\r\n<OFX>" + c.text;
        const ZEBDecodedText text = ZEBDecodeStatementText(bytes);
        EXPECT_TRUE(text.named);
        EXPECT_EQ(text.changed, c.changed);
        const std::string read = text.changed ? text.bytes : bytes;
        const size_t at = read.find("<OFX>");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(ReadBack(read.substr(at + 5)), c.shown);
    }
}

} // namespace
