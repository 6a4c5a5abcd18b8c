#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/PString.h"
#include "tests/support/ScriptedServices.h"

namespace {

PString U(const char* utf8) { return PString::FromUTF8(utf8); }
PString Repeat(char c, int n) { return PString(std::string(size_t(n), c).c_str(), SInt16(n)); }

} // namespace

TEST(PString, CapacityClipsAssignment)
{
    PString twenty("ABCDEFGHIJKLMNOPQRST");
    PString ten(PString().Data(), 10);
    ten = twenty;
    EXPECT_EQ(ten.Bytes(), "ABCDEFGHIJ");
    EXPECT_EQ(ten.GetCapacity(), 10);

    PString plain;
    plain = twenty;
    EXPECT_EQ(plain.GetLength(), 20);
}

TEST(PString, ConstructionForms)
{
    PString abc("ABC");
    EXPECT_EQ(PString(abc.Data(), 2).Bytes(), "AB");
    EXPECT_EQ(PString(abc.Data(), 2).GetCapacity(), 2);
    EXPECT_EQ(PString("ABCDEF", 4).Bytes(), "ABCD");
    EXPECT_EQ(PString("AB", 4).Bytes(), "AB");
    EXPECT_EQ(PString(static_cast<unsigned char>('x')).Bytes(), "x");

    // The copy of a string with a small capacity gets the full capacity back.
    PString small(abc.Data(), 3);
    PString copy(small);
    EXPECT_EQ(copy.GetCapacity(), 255);
    EXPECT_EQ(copy.Bytes(), "ABC");

    PString shrink("ABCDEF");
    shrink.SetCapacity(3);
    EXPECT_EQ(shrink.Bytes(), "ABC");
    shrink += PString("Z");
    EXPECT_EQ(shrink.Bytes(), "ABC");

    PString raw;
    raw.SetLength(3);  // written as given
    EXPECT_EQ(raw.GetLength(), 3);
    EXPECT_EQ(raw.At(0), 3);
}

TEST(PString, Substrings)
{
    struct Case {
        SInt16 start, count;
        const char* expected;
    } cases[] = {
        {3, 10, "CDEF"}, {7, 2, ""}, {6, 1, "F"}, {1, 6, "ABCDEF"}, {2, 3, "BCD"}, {1, 0, ""},
    };
    PString source("ABCDEF");
    for (const Case& c : cases) {
        PString sub(source.Data(), c.start, c.count);
        EXPECT_EQ(sub.Bytes(), c.expected) << c.start << "," << c.count;
        EXPECT_EQ(sub.GetCapacity(), c.count);
    }
}

TEST(PString, ConcatenationStaysWithinCapacity)
{
    PString a = Repeat('a', 200), b = Repeat('b', 100);
    PString both(a.Data(), b.Data());
    EXPECT_EQ(both.GetLength(), 255);
    EXPECT_EQ(both.At(255), 'b');

    PString limited(a.Data(), b.Data(), 210);
    EXPECT_EQ(limited.GetLength(), 210);
    EXPECT_EQ(limited.At(200), 'a');
    EXPECT_EQ(limited.At(201), 'b');

    // a longer than the capacity: a is cut and nothing of b fits.
    PString cut(a.Data(), b.Data(), 150);
    EXPECT_EQ(cut.GetLength(), 150);
    EXPECT_EQ(cut.At(150), 'a');

    PString sum = a + b;
    EXPECT_EQ(sum.GetLength(), 255);
    PString chars;
    for (int i = 0; i < 300; ++i)
        chars += static_cast<unsigned char>('z');
    EXPECT_EQ(chars.GetLength(), 255);
}

TEST(PString, FourCharacterCodes)
{
    PString code = PString::FromCode('ARAY');
    EXPECT_EQ(code.Bytes(), "ARAY");
    EXPECT_EQ(code.GetCapacity(), 4);
    code = PString("ABCDEFGH");
    EXPECT_EQ(code.Bytes(), "ABCD");

    UInt32 value;
    std::memcpy(&value, "WXYZ", 4);
    PString raw = PString::FromRawBytes(value);
    EXPECT_EQ(raw.Bytes(), "WXYZ");
    EXPECT_EQ(raw.GetCapacity(), 4);
    EXPECT_EQ(raw.ToRawCode(), value);

    UInt32 ab = PString("AB").ToRawCode();
    EXPECT_EQ(std::memcmp(&ab, "AB  ", 4), 0);
    UInt32 empty = PString().ToRawCode();
    EXPECT_EQ(std::memcmp(&empty, "    ", 4), 0);
}

TEST(PString, StringLists)
{
    EXPECT_EQ(PString(257, 3).Bytes(), "OK");
    EXPECT_EQ(CPGetIndString(257, 4).Bytes(), "Annuler");
    // Mac Roman, with the no-break space (0xCA) before '!'.
    EXPECT_EQ(CPGetIndString(258, 1).Bytes(), "Une erreur est intervenue\xCA!");
    EXPECT_EQ(CPGetIndString(258, 2).Bytes(), "Une erreur de m\x8Emoire est intervenue\xCA!");
    EXPECT_EQ(CPGetIndString(262, 3).Bytes(), "Erreur : ");
    EXPECT_TRUE(CPGetIndString(258, 0).IsEmpty());
    EXPECT_TRUE(CPGetIndString(258, 200).IsEmpty());
    EXPECT_TRUE(CPGetIndString(12345, 1).IsEmpty());
    Str255 out = {3, 'x', 'y', 'z'};
    CPGetIndString(-1, 1, out);
    EXPECT_EQ(out[0], 0);
}

TEST(PString, PlatformStrings)
{
    EXPECT_EQ(StringWithPString(nullptr), "");
    EXPECT_EQ(U("Prélèvement").Bytes(), "Pr\x8El\x8Fvement");
    EXPECT_EQ(StringWithPString(U("Prélèvement € 12").Data()), "Prélèvement € 12");

    const unsigned char withZero[] = {5, 'a', 'b', 0, 'c', 'd'};
    EXPECT_EQ(StringWithPString(withZero), "ab");

    Str255 out;
    std::string longText(300, 'x');
    StringToPString(longText, out);
    EXPECT_EQ(out[0], 254);
    StringToPString(std::string(254, 'y'), out);
    EXPECT_EQ(out[0], 254);
    StringToPString("Prix en \xE6\xBC\xA2", out);  // a character outside Mac Roman
    EXPECT_EQ(out[0], 0);
    StringToPString("", out);
    EXPECT_EQ(out[0], 0);
}

TEST(PString, Comparisons)
{
    PString liste("Liste des comptes");
    EXPECT_EQ(CPFindString(liste.Data(), PString("de").Data(), false), 7);
    EXPECT_EQ(CPFindString(liste.Data(), PString("DE").Data(), true), 0);
    EXPECT_EQ(CPFindString(liste.Data(), PString("DE").Data(), false), 7);
    EXPECT_EQ(CPFindString(liste.Data(), PString("comptes").Data(), true), 11);
    EXPECT_EQ(CPFindString(liste.Data(), PString().Data(), false), 0);
    EXPECT_EQ(CPFindString(PString("ab").Data(), PString("abc").Data(), false), 0);
    EXPECT_EQ(CPFindString(U("Relevé été").Data(), U("ETE").Data(), false), 8);

    struct Case {
        const char *a, *b;
        bool insensitive, sensitive;
    } cases[] = {
        {"Prélèvement", "PRELEVEMENT", true, false},
        {"É", "e", true, false},
        {"Straße", "STRASSE", true, false},
        {"œuvre", "ŒUVRE", true, false},
        {"abc", "abc", true, true},
        {"abc", "abd", false, false},
        {"", "", true, true},
        {"a", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPEqualStrings(U(c.a).Data(), U(c.b).Data(), false), c.insensitive) << c.a << " / " << c.b;
        EXPECT_EQ(CPEqualStrings(U(c.a).Data(), U(c.b).Data(), true), c.sensitive) << c.a << " / " << c.b;
    }
    // Case and diacritics chosen separately.
    EXPECT_TRUE(CPEqualStringsOptions(U("é").Data(), U("É").Data(), false, true));
    EXPECT_FALSE(CPEqualStringsOptions(U("é").Data(), U("e").Data(), false, true));
    EXPECT_TRUE(CPEqualStringsOptions(U("é").Data(), U("e").Data(), true, false));
    EXPECT_FALSE(CPEqualStringsOptions(U("é").Data(), U("E").Data(), true, false));

    EXPECT_TRUE(CPStringBeginsWith(U("Échéance").Data(), U("ech").Data(), false));
    EXPECT_FALSE(CPStringBeginsWith(U("Échéance").Data(), U("ech").Data(), true));
    EXPECT_FALSE(CPStringBeginsWith(U("Éc").Data(), U("Éch").Data(), false));
    EXPECT_TRUE(CPStringEndsWith(U("Relevé").Data(), U("VE").Data(), false));
    EXPECT_FALSE(CPStringEndsWith(U("Relevé").Data(), U("ve").Data(), true));
    EXPECT_TRUE(CPStringEndsWith(U("Relevé").Data(), PString().Data(), true));

    EXPECT_EQ(CPCompareStrings(U("a").Data(), U("b").Data()), -1);
    EXPECT_EQ(CPCompareStrings(U("abc").Data(), U("ab").Data()), 1);
    EXPECT_EQ(CPCompareStrings(U("e").Data(), U("é").Data()), -1);
    EXPECT_EQ(CPCompareStrings(U("Z").Data(), U("a").Data()), -1);
    EXPECT_EQ(CPCompareStrings(U("été").Data(), U("été").Data()), 0);

    const char buffer[] = "abc;def";
    EXPECT_TRUE(CPFindCharInBuffer(';', buffer, 7));
    EXPECT_FALSE(CPFindCharInBuffer(';', buffer, 3));
    EXPECT_FALSE(CPFindCharInBuffer('a', buffer, 0));
    EXPECT_FALSE(CPFindCharInBuffer('a', buffer, -1));
}

TEST(PString, CaseChanges)
{
    struct Case {
        const char *text, *upper, *capitalized;
    } cases[] = {
        {"Prélèvement", "PRÉLÈVEMENT", "Prélèvement"},
        {"straße", "STRASSE", "Straße"},
        {"jean-pierre DUPONT", "JEAN-PIERRE DUPONT", "Jean-Pierre Dupont"},
        {"l'été aujourd’hui", "L'ÉTÉ AUJOURD’HUI", "L'été Aujourd’hui"},
        {"le 1er mois", "LE 1ER MOIS", "Le 1er Mois"},
        {"ÉCOLE œuvre", "ÉCOLE ŒUVRE", "École Œuvre"},
        {"10 µm", "10 µM", "10 µm"},  // µ has no upper case in Mac Roman: it stays
    };
    for (const Case& c : cases) {
        PString upper = U(c.text);
        CPUppercaseString(upper.Data());
        EXPECT_EQ(upper.ToUTF8(), c.upper);
        PString capitalized = U(c.text);
        CPCapitalizeWords(capitalized.Data());
        EXPECT_EQ(capitalized.ToUTF8(), c.capitalized);
    }
    PString full = Repeat('a', 255);
    CPUppercaseString(full.Data());
    EXPECT_EQ(full.GetLength(), 254);
    EXPECT_EQ(full.At(254), 'A');
}

TEST(PString, IntegerText)
{
    EXPECT_EQ(CPIntToString(-1234).Bytes(), "-1234");
    EXPECT_EQ(CPIntToString(INT32_MIN).Bytes(), "-2147483648");
    EXPECT_EQ(CPIntToString(0).Bytes(), "0");

    struct Case {
        const char* text;
        SInt32 value;
    } cases[] = {
        {"42", 42}, {"  -42abc", -42}, {"+7", 7}, {"abc", 0}, {"", 0}, {"-", 0}, {"\t12 3", 12},
        {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}, {"2147483647", INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPStringToInt(PString(c.text).Data()), c.value) << c.text;

    EXPECT_EQ(CPStringToInt64(PString("9223372036854775806").Data()), INT64_MAX - 1);
    EXPECT_EQ(CPStringToInt64(PString("9223372036854775807").Data()), INT64_MAX);
    EXPECT_EQ(CPStringToInt64(PString("9223372036854775808").Data()), INT64_MAX);
    EXPECT_EQ(CPStringToInt64(PString("-9223372036854775808").Data()), INT64_MIN);
    EXPECT_EQ(CPStringToInt64(PString("-99999999999999999999").Data()), INT64_MIN);
    EXPECT_EQ(CPStringToInt64(PString("922337203685477580").Data()), 922337203685477580LL);
}

TEST(PString, HexText)
{
    struct Case {
        UInt8 value;
        SInt16 minDigits;
        const char* text;
    } cases[] = {
        {16, 2, "10"}, {10, 2, "0A"}, {255, 0, "FF"}, {0, 0, "0"}, {0, -3, "0"}, {5, 4, "0005"}, {171, 1, "AB"},
    };
    for (const Case& c : cases) {
        Str255 out;
        CPByteToHex(c.value, out, c.minDigits);
        EXPECT_EQ(PString(out).Bytes(), c.text) << int(c.value);
    }
    EXPECT_EQ(CPHexToInt(PString("FF").Data()), 255u);
    EXPECT_EQ(CPHexToInt(PString("1aF").Data()), 0x1Fu);  // lower-case letters are skipped
    EXPECT_EQ(CPHexToInt(PString("0x-10").Data()), 0x10u);
    EXPECT_EQ(CPHexToInt(PString("").Data()), 0u);
}

TEST(PString, TrimWrapClear)
{
    struct Case {
        const char *text, *trimmed;
    } cases[] = {{"12,50", "12,5"}, {"3,00", "3"}, {"3.10", "3.1"}, {"100", "1"}, {"7", "7"}, {"", ""}};
    for (const Case& c : cases) {
        PString s(c.text);
        CPTrimTrailingZeros(s.Data());
        EXPECT_EQ(s.Bytes(), c.trimmed) << c.text;
    }

    PString wrap("aaa bbb ccc");
    CPWrapString(wrap.Data(), 5);
    EXPECT_EQ(wrap.Bytes(), "aaa\rbbb\rccc");
    PString noBlank("aaaaaaaaaa");
    CPWrapString(noBlank.Data(), 4);
    EXPECT_EQ(noBlank.Bytes(), "aaaaaaaaaa");
    PString zero("a b");
    CPWrapString(zero.Data(), 0);
    EXPECT_EQ(zero.Bytes(), "a b");

    PString text("abc");
    EXPECT_EQ(CPClearString(text.Data()), text.Data());
    EXPECT_TRUE(text.IsEmpty());
}

TEST(PString, PlaceholdersAndLog)
{
    PString message = CPGetIndString(258, 7);  // "Impossible d'importer ^1 dans ^2 !"
    CPReplacePlaceholders(message, PString("12x").Data(), U("Montant").Data());
    EXPECT_EQ(message.ToUTF8(), "Impossible d'importer 12x dans Montant\u00A0!");

    CPLogString(U("ligne été").Data());
    ASSERT_FALSE(TestServices().logLines.empty());
    EXPECT_EQ(TestServices().logLines.back(), "ligne été");
}

// A search case and accents aside finds the first window of the text, as many characters
// as the pattern, whose fold is the pattern's (ß, the ligatures and the dotless i fold to
// other lengths): texts and patterns drawn from an alphabet of those, each pattern looked
// for in every text, several times in a row and in turn with another pattern.
TEST(PString, FindStringFindsTheFirstWindowFoldedAsThePattern)
{
    const unsigned char alphabet[] = {'s', 'S', 0xA7 /* ß */, 'f', 'i', 'I', 'l', 0xDE /* ﬁ */, 0xDF /* ﬂ */,
                                      0xF5 /* ı */, 'e', 'E', 0x8E /* é */, 0x83 /* É */, 0x8F /* è */, ' '};
    UInt32 seed = 3;
    auto next = [&seed](UInt32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    auto draw = [&](int length) {
        Str255 text;
        text[0] = UInt8(length);
        for (int i = 1; i <= length; ++i)
            text[i] = alphabet[next(sizeof alphabet)];
        return PString(text);
    };
    std::vector<PString> texts, patterns;
    for (int i = 0; i < 200; ++i)
        texts.push_back(draw(int(next(12))));
    for (int i = 0; i < 60; ++i)
        patterns.push_back(draw(1 + int(next(4))));
    const auto reference = [](const PString& text, const PString& pattern) {
        const int lt = text.GetLength(), lp = pattern.GetLength();
        for (int i = 1; lp > 0 && i + lp - 1 <= lt; ++i)
            if (CPEqualStringsOptions(PString(text.Data(), SInt16(i), SInt16(lp)).Data(), pattern.Data(), false, false))
                return SInt16(i);
        return SInt16(0);
    };
    int found = 0;
    for (const PString& pattern : patterns)
        for (const PString& text : texts)
            for (int again = 0; again < 2; ++again) {
                const SInt16 at = CPFindString(text.Data(), pattern.Data(), false);
                ASSERT_EQ(at, reference(text, pattern)) << text.ToUTF8() << " / " << pattern.ToUTF8();
                found += at > 0;
            }
    EXPECT_GT(found, 500);
    // The folds of other lengths: a window is as many characters as the pattern.
    EXPECT_EQ(CPFindString(U("Straße").Data(), U("SS").Data(), false), 0);
    EXPECT_EQ(CPFindString(U("Straße").Data(), U("ßE").Data(), false), 5);
    EXPECT_EQ(CPFindString(U("Strasse").Data(), U("ß").Data(), false), 0);
    EXPECT_EQ(CPFindString(U("ﬁlet").Data(), U("ﬁ").Data(), false), 1);
}
