#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/CPDataEncoding.h"

namespace {

std::string Text(ConstStringPtr p) { return std::string(reinterpret_cast<const char*>(p) + 1, p[0]); }

void Set(StringPtr p, std::string_view bytes)
{
    p[0] = UInt8(bytes.size());
    std::memcpy(p + 1, bytes.data(), bytes.size());
}

constexpr CPDataEncoding kUTF8{1, 3, 1};
constexpr CPDataEncoding kTwoByte{1, 4, 1};

} // namespace

TEST(CPDataEncoding, BuildersAndTests)
{
    CPDataEncoding e;
    EXPECT_EQ(e, CPDataEncoding(1, 1, 1));
    e.InitBigEndian();
    EXPECT_EQ(e, CPDataEncoding(2, 1, 1));
    e.InitWindows();
    EXPECT_EQ(e, CPDataEncoding(1, 2, 2));
    e.InitNative();
    EXPECT_EQ(e, CPDataEncoding::Native());
    EXPECT_EQ(CPDataEncoding::BigEndian(), CPDataEncoding(2, 1, 1));
    EXPECT_EQ(CPDataEncoding::Windows(), CPDataEncoding(1, 2, 2));

    struct Case {
        CPDataEncoding e;
        bool conversion, swap;
    } cases[] = {
        {{1, 1, 1}, false, false}, {{2, 1, 1}, true, true}, {{1, 2, 2}, true, false},
        {{1, 1, 2}, true, false},  {{3, 1, 1}, true, true}, {{1, 3, 1}, true, false},
        {{0, 1, 1}, true, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CPDataEncoding::NeedsConversion(c.e), c.conversion);
        EXPECT_EQ(CPDataEncoding::NeedsSwap(c.e), c.swap);
        EXPECT_EQ(c.e.NeedsConversion(), c.conversion);
        EXPECT_EQ(c.e.NeedsSwap(), c.swap);
        EXPECT_EQ(NeedsSwapByte(c.e.byteOrder), c.swap);
    }
    EXPECT_TRUE(SameEncoding({2, 1, 1}, CPDataEncoding::BigEndian()));
    EXPECT_FALSE(SameEncoding({2, 1, 1}, {2, 1, 2}));
}

TEST(CPDataEncoding, DateEpochs)
{
    constexpr UInt32 k2024 = 3786912000u;  // 1 January 2024 00:00 UTC, seconds since 1904
    constexpr UInt32 k2024Unix = 1704067200u;
    struct Case {
        UInt32 date;
        UInt8 from, to;
        UInt32 expected;
    } cases[] = {
        {k2024, 1, 2, k2024Unix}, {k2024Unix, 2, 1, k2024},  {0, 1, 2, 0},          {0, 2, 1, 0},
        {k2024, 2, 2, k2024},     {k2024, 1, 1, k2024},      {k2024, 1, 3, k2024},   {k2024, 0, 1, k2024},
        {100, 1, 2, 100u - kCPSeconds1904To1970},             // before 1970: modulo 2^32
    };
    for (auto& c : cases)
        EXPECT_EQ(ConvertDate(c.date, c.from, c.to), c.expected) << c.date << " " << int(c.from) << "->" << int(c.to);

    const CPDataEncoding pack = CPDataEncoding::Windows();
    EXPECT_EQ(EncodeDate(k2024, pack), k2024Unix);
    EXPECT_EQ(DecodeDate(k2024Unix, pack), k2024);
    EXPECT_EQ(EncodeDate(0, pack), 0u);
    EXPECT_EQ(DecodeDate(EncodeDate(0, pack), pack), 0u);
    EXPECT_EQ(EncodeDate(k2024, CPDataEncoding::BigEndian()), k2024);
    EXPECT_EQ(DecodeDateFrom(k2024Unix, 2), k2024);
    EXPECT_EQ(EncodeDateTo(k2024, 1), k2024);
    EXPECT_EQ(ConvertDateBetween(k2024, CPDataEncoding::Native(), pack), k2024Unix);
    static_assert(kCPSeconds1904To1970 == 24107u * 86400u);
}

TEST(CPDataEncoding, StringPairs)
{
    struct Case {
        const char* in;
        UInt8 from, to;
        std::string expected;
    } cases[] = {
        {"a\rb\x8E", 1, 2, "a\r\nb\xE9"},
        {"a\r\nb\nc...", 2, 1, "a\rb\rc\xC9"},
        {"\x8E\xDB", 1, 3, "\xC3\xA9\xE2\x82\xAC"},
        {"\xC3\xA9\xE2\x82\xAC", 3, 1, "\x8E\xDB"},
        {"\x8E\r", 1, 4, std::string("\xE9\0\r\0\n\0", 6)},
        {"\xE9\r\n", 2, 3, "\xC3\xA9\r\n"},
        {"\xE9\r\n", 2, 4, std::string("\xE9\0\r\0\n\0", 6)},
        {"\xC3\xA9\r", 3, 2, "\xE9\r\n"},
        {"\x8E\r", 1, 1, "\x8E\r"},
        {"\x8E\r", 3, 3, "\x8E\r"},
        {"\x8E\r", 1, 9, "\x8E\r"},
        {"\x8E\r", 0, 2, "\x8E\r"},
    };
    for (auto& c : cases) {
        Str255 s;
        Set(s, c.in);
        ConvertString(s, c.from, c.to);
        EXPECT_EQ(Text(s), c.expected) << c.in << " " << int(c.from) << "->" << int(c.to);
    }
    Str255 s;
    Set(s, std::string("\xE9\0\r\0\n\0", 6));
    ConvertString(s, 4, 1);
    EXPECT_EQ(Text(s), "\x8E\r");
}

TEST(CPDataEncoding, TextsWrittenAndReadInAContext)
{
    const CPDataEncoding contexts[] = {CPDataEncoding::Native(), CPDataEncoding::BigEndian(),
                                       CPDataEncoding::Windows(), kUTF8, kTwoByte};
    const std::string text = "Pr\x8El\x8Fvement \xDB\rLigne \xA5 2 \xD2\xD3 \xCA\x81";
    for (auto& e : contexts) {
        Str255 s;
        Set(s, text);
        EncodeString(s, e);
        if (e.charSet == 1)
            EXPECT_EQ(Text(s), text);
        else
            EXPECT_NE(Text(s), text);
        DecodeString(s, e);
        EXPECT_EQ(Text(s), text) << int(e.charSet);
    }
    Str255 s;
    Set(s, "a\rb");
    EncodeString(s, CPDataEncoding::Windows());
    EXPECT_EQ(Text(s), "a\r\nb");
    EncodeStringTo(s, 3);
    DecodeStringFrom(s, 3);
    EXPECT_EQ(Text(s), "a\r\nb");
    ConvertStringBetween(s, CPDataEncoding::Windows(), CPDataEncoding::Native());
    EXPECT_EQ(Text(s), "a\rb");
}

TEST(CPDataEncoding, EncodingStaysInsideARecordField)
{
#pragma pack(push, 2)
    struct Record {
        UInt8 name[8];  // up to 7 characters
        UInt16 next;
    };
#pragma pack(pop)
    for (UInt8 charSet : {UInt8(2), UInt8(3), UInt8(4)}) {
        Record r;
        r.next = 0xBEEF;
        Set(r.name, "\x8E\x8E\r\x8E\x8E\x8E\x8E");
        EncodeStringTo(r.name, charSet, 7);
        EXPECT_LE(r.name[0], 7);
        EXPECT_EQ(r.next, 0xBEEF) << int(charSet);
    }
    Record r;
    Set(r.name, "\x8E\x8E\x8E\x8E");
    EncodeString(r.name, kUTF8, 7);
    EXPECT_EQ(Text(r.name), "\xC3\xA9\xC3\xA9\xC3\xA9");  // no half é
}

TEST(CPDataEncoding, SingleCharacters)
{
    const CPDataEncoding win = CPDataEncoding::Windows();
    EXPECT_EQ(EncodeChar(0xDB, win), 0x80);
    EXPECT_EQ(DecodeChar(0x80, win), 0xDB);
    EXPECT_EQ(DecodeChar(0xA4, win), 0xDB);
    EXPECT_EQ(DecodeCharFrom(0xE9, 2), 0x8E);
    EXPECT_EQ(EncodeCharTo(0x8E, 2), 0xE9);
    EXPECT_EQ(EncodeChar(0x8E, kUTF8), 0x8E);
    EXPECT_EQ(EncodeChar(0x8E, CPDataEncoding::BigEndian()), 0x8E);
    EXPECT_EQ(ConvertChar(0x8E, 1, 4), 0x8E);
    EXPECT_EQ(ConvertChar(0x8E, 2, 1), 0xB3);  // Windows 8E holds the Mac Roman greater-or-equal sign
    EXPECT_EQ(ConvertCharBetween(0x8E, CPDataEncoding::Native(), win), 0xE9);
}

TEST(CPDataEncoding, ByteSwapping)
{
    static_assert(CPSwap16(0x1234) == 0x3412);
    static_assert(CPSwap32(0x12345678u) == 0x78563412u);
    static_assert(CPSwap64(0x0102030405060708ull) == 0x0807060504030201ull);
    static_assert(CPSwap(SInt16(-2)) == SInt16(-257));
    static_assert(CPSwap(UInt8(7)) == 7);
    EXPECT_EQ(CPSwap(CPSwap(1234.5678)), 1234.5678);
    EXPECT_EQ(CPSwap(CPSwap(-0.25f)), -0.25f);

    // A swapped value in a big-endian context holds big-endian bytes on this processor.
    const UInt32 one = CPSwapIfNeeded(UInt32(1), CPDataEncoding::BigEndian());
    UInt8 bytes[4];
    std::memcpy(bytes, &one, 4);
    const UInt32 native = CPSwapIfNeeded(UInt32(1), CPDataEncoding::Native());
    UInt8 nativeBytes[4];
    std::memcpy(nativeBytes, &native, 4);
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(std::vector<UInt8>(bytes, bytes + 4), (std::vector<UInt8>{0, 0, 0, 1}));
        EXPECT_EQ(std::vector<UInt8>(nativeBytes, nativeBytes + 4), (std::vector<UInt8>{1, 0, 0, 0}));
    }

    // Packed fields are swapped by value and in place, without references.
#pragma pack(push, 2)
    struct Record {
        SInt16 id;
        double amount;
        UInt32 date;
    };
#pragma pack(pop)
    static_assert(offsetof(Record, amount) == 2);
    Record r{0x0102, 12.5, 0x0A0B0C0D};
    r.amount = CPSwap(r.amount);
    r.id = CPSwap(r.id);
    CPSwapBytes(reinterpret_cast<unsigned char*>(&r) + offsetof(Record, date), 4);
    const SInt16 id = r.id;
    const UInt32 date = r.date;
    EXPECT_EQ(id, 0x0201);
    EXPECT_EQ(date, 0x0D0C0B0Au);
    EXPECT_EQ(CPSwap(double(r.amount)), 12.5);
}

TEST(CPDataEncoding, Base64)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto& [plain, encoded] : vectors) {
        const UInt32 size = CPBase64EncodedSize(UInt32(plain.size()));
        EXPECT_EQ(size, encoded.size() + 1);
        std::vector<char> out(size + 4, 'X');
        EXPECT_EQ(CPBase64Encode(plain.data(), UInt32(plain.size()), out.data()), size);
        EXPECT_STREQ(out.data(), encoded.c_str());

        std::vector<char> back(CPBase64DecodedSize(encoded), 'X');
        const UInt32 n = CPBase64Decode(encoded, back.data());
        EXPECT_EQ(std::string(back.data(), n), plain);
        EXPECT_EQ(back[n], 0);
    }
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    std::vector<char> encoded(CPBase64EncodedSize(256));
    CPBase64Encode(all.data(), 256, encoded.data());
    std::vector<char> back(CPBase64DecodedSize(encoded.data()));
    EXPECT_EQ(back.size(), 259u);
    ASSERT_EQ(CPBase64Decode(encoded.data(), back.data()), 256u);
    EXPECT_EQ(std::string(back.data(), 256), all);
}

TEST(CPDataEncoding, Base64DecodingStopsOutsideTheAlphabet)
{
    const std::pair<std::string_view, std::string> cases[] = {
        {"Zm9v YmFy", "foo"}, {"Zm9v\nYmFy", "foo"}, {"Zm9v\rYmFy", "foo"}, {"Zg", "f"},
        {"Zm8", "fo"},        {"Z", ""},             {"=Zm9v", ""},         {"", ""},
    };
    for (auto [text, plain] : cases) {
        std::vector<char> out(CPBase64DecodedSize(text));
        EXPECT_EQ(std::string(out.data(), CPBase64Decode(text, out.data())), plain) << text;
    }
    EXPECT_EQ(CPBase64DecodedSize("Zm9vYg=="), 7u);
    EXPECT_EQ(CPBase64DecodedSize("Zm9v YmFy"), 4u);
}
