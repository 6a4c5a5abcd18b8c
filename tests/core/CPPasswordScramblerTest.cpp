#include <gtest/gtest.h>

#include "core/CPCrc16.h"
#include "core/CPPasswordScrambler.h"
#include "core/text/PString.h"

namespace {

PString Scrambled(const PString& clear, UInt8 mode)
{
    PString out;
    CPScramblePassword(clear, mode, out);
    return out;
}

PString Unscrambled(const PString& text, UInt8 mode)
{
    PString out;
    CPUnscramblePassword(text, mode, out);
    return out;
}

class ScramblerKeyTest : public testing::Test {
protected:
    void TearDown() override { CPResetPasswordScramblerKey(); }
};

} // namespace

TEST(PasswordScrambler, EveryTextReadsBackEqual)
{
    for (int n = 0; n <= 255; n += 17) {
        PString clear;
        clear.SetLength(UInt8(n));
        for (int i = 1; i <= n; ++i)
            clear[i] = UInt8(i * 37 + n);   // high bytes included
        const PString scrambled = Scrambled(clear, kCPCryptScrambled);
        EXPECT_EQ(scrambled.GetLength(), n);
        if (n > 0) {
            EXPECT_NE(scrambled, clear);
        }
        EXPECT_EQ(Unscrambled(scrambled, kCPCryptScrambled), clear) << n;
    }
}

TEST(PasswordScrambler, ChainsOnThePreviousCharacterAndMasksAlternately)
{
    const CPPasswordScramblerKey key = CPGetPasswordScramblerKey();
    const PString s = Scrambled(PString("AAB"), kCPCryptScrambled);
    ASSERT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s[1], UInt8(UInt8('A' + key.start) ^ key.mask));
    EXPECT_EQ(s[2], UInt8(UInt8('A' + 'A') ^ UInt8(~key.mask)));
    EXPECT_EQ(s[3], UInt8(UInt8('B' + 'A') ^ key.mask));
}

TEST(PasswordScrambler, ModesAndEmptyText)
{
    EXPECT_EQ(Scrambled(PString("secret"), kCPCryptNone), PString("secret"));
    EXPECT_EQ(Unscrambled(PString("secret"), kCPCryptNone), PString("secret"));
    EXPECT_TRUE(Scrambled(PString("secret"), 2).IsEmpty());
    EXPECT_TRUE(Unscrambled(PString("secret"), 2).IsEmpty());
    EXPECT_TRUE(Scrambled(PString(), kCPCryptScrambled).IsEmpty());

    PString inPlace("motdepasse");
    CPScramblePassword(inPlace, kCPCryptScrambled, inPlace);
    CPUnscramblePassword(inPlace, kCPCryptScrambled, inPlace);
    EXPECT_EQ(inPlace, PString("motdepasse"));
}

TEST_F(ScramblerKeyTest, KeyIsASettingWithTheBuiltInDefault)
{
    EXPECT_EQ(CPGetPasswordScramblerKey().start, kCPDefaultPasswordScramblerKey.start);
    EXPECT_EQ(CPGetPasswordScramblerKey().mask, kCPDefaultPasswordScramblerKey.mask);
    const PString withDefault = Scrambled(PString("motdepasse"), kCPCryptScrambled);

    CPSetPasswordScramblerKey({0x11, 0x22});
    const PString withOther = Scrambled(PString("motdepasse"), kCPCryptScrambled);
    EXPECT_NE(withOther, withDefault);
    EXPECT_EQ(Unscrambled(withOther, kCPCryptScrambled), PString("motdepasse"));

    CPResetPasswordScramblerKey();
    EXPECT_EQ(Scrambled(PString("motdepasse"), kCPCryptScrambled), withDefault);
}

TEST(PasswordScrambler, SecretsCompareWholeTexts)
{
    EXPECT_TRUE(CPEqualSecrets(PString("abc"), PString("abc")));
    EXPECT_TRUE(CPEqualSecrets(PString(), PString()));
    EXPECT_FALSE(CPEqualSecrets(PString("abc"), PString("abd")));
    EXPECT_FALSE(CPEqualSecrets(PString("abc"), PString("abcd")));
    EXPECT_FALSE(CPEqualSecrets(PString("abc"), PString("ABC")));
    EXPECT_FALSE(CPEqualSecrets(PString(""), PString("a")));
    // Bytes after the length are not part of the secret.
    PString a("abcX"), b("abcY");
    a.SetLength(3);
    b.SetLength(3);
    EXPECT_TRUE(CPEqualSecrets(a, b));
}

TEST(Crc16, StandardArcValues)
{
    EXPECT_EQ(CPCrc16("abc", 3), 0x9738);
    EXPECT_EQ(CPCrc16("123456789", 9), 0xBB3D);
    EXPECT_EQ(CPCrc16("", 0), 0);
    // Feeding in parts gives the same value.
    EXPECT_EQ(CPCrc16Update(CPCrc16("1234", 4), "56789", 5), 0xBB3D);
}
