#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPCountries.h"
#include "core/CPHandle.h"
#include "core/CPPrefsItem.h"
#include "core/text/CPText.h"

namespace {

std::string Contents(Handle h) { return std::string(*h, GetHandleSize(h)); }

} // namespace

TEST(CPText, KeepsAllButServesTheFirst255Characters)
{
    const std::string long300(300, 'x');
    CPText text(long300.data(), 300);
    EXPECT_EQ(GetHandleSize(text.GetTextHandle()), 300u);
    PString out;
    text.GetText(out);
    EXPECT_EQ(out.GetLength(), 255);
    text.Clear();
    EXPECT_EQ(text.GetTextHandle(), nullptr);
    text.GetText(out);
    EXPECT_TRUE(out.IsEmpty());
    CPText empty;
    empty.GetText(out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(CPReplaceInHandle, ReplacesLeftToRightWithoutRescanning)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "--", "a--b--c"},   // longer: inserted text is not searched again
        {"aaaa", "aa", "a", "aa"},         // shorter
        {"xyz", "y", "", "xz"},            // removal
        {"abab", "ab", "ba", "baba"},
        {"abc", "", "z", "abc"},           // empty pattern
        {"ab", "abc", "z", "ab"},          // pattern longer than the handle
        {"abc", "abc", "0123456789", "0123456789"},
    };
    for (const Case& c : cases) {
        CPStackHandle h(c.text, UInt32(std::strlen(c.text)));
        CPReplaceInHandle(h.GetHandle(), PString(c.pattern), PString(c.replacement));
        EXPECT_EQ(Contents(h.GetHandle()), c.expected) << c.text << " / " << c.pattern;
    }
}

TEST(CPCountries, NamesCurrenciesAndCodes)
{
    PString name;
    ASSERT_TRUE(CPGetCountryName(2, name));
    EXPECT_EQ(name, PString("Suisse"));
    ASSERT_TRUE(CPGetCountryName(3, name));
    EXPECT_EQ(name, PString("Belgique"));
    EXPECT_FALSE(CPGetCountryName(6, name));
    EXPECT_FALSE(CPGetCountryName(0, name));

    ASSERT_TRUE(CPGetCountryCurrencyName(4, name));
    EXPECT_EQ(name, PString("Dollar canadien"));

    OSType code = 0;
    ASSERT_TRUE(CPGetCountryCurrencyCode(5, code));
    EXPECT_EQ(PString::FromRawBytes(code), PString("USD "));
    ASSERT_TRUE(CPGetCountryCurrencyCode(3, code));
    EXPECT_EQ(PString::FromRawBytes(code), PString("EUR "));

    SInt16 country = 42;
    EXPECT_FALSE(CPGetSystemCountry(country));
    EXPECT_EQ(country, 42);
}

TEST(CPPrefsItem, SortsByNameWithCaseAndAccents)
{
    const CPPrefsItem empty;
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.object, nullptr);
    EXPECT_EQ(empty.name[0], 0);

    const CPPrefsItem a(1, PString("Banque")), b(2, PString("banque")), c(3, PString("Banque"));
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(PString(a.name), PString("Banque"));
    EXPECT_EQ(CPPrefsItem::CompareNames(a, c), 0);
    EXPECT_NE(CPPrefsItem::CompareNames(a, b), 0);
    EXPECT_EQ(CPPrefsItem::CompareNames(a, b) > 0, CPPrefsItem::CompareNames(b, a) < 0);
}
