#include <cstring>

#include <gtest/gtest.h>

#include "core/CPMemory.h"
#include "core/CPPreferences.h"
#include "core/text/PString.h"

namespace {

class CountingPreferences : public CPMemoryPreferences {
public:
    int saves = 0;

protected:
    void Save() override { ++saves; }
};

TEST(CPPreferences, EachKindAnswersItsValueOrItsDefault)
{
    CPMemoryPreferences prefs;
    PString key("Clef");
    bool b = false;
    SInt32 l = 0;
    double d = 0;
    Str255 s;

    EXPECT_FALSE(prefs.GetBool(key, true, b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(prefs.GetLong(key, -4, l));
    EXPECT_EQ(l, -4);
    EXPECT_FALSE(prefs.GetDouble(key, d, 2.5));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(prefs.GetString(key, PString("défaut"), s));
    EXPECT_EQ(PString(s), PString("défaut"));
    EXPECT_FALSE(prefs.GetString(key, nullptr, s));
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(prefs.GetHandle(key), nullptr);

    prefs.SetLong(PString("L"), -123456);
    prefs.SetBool(PString("B"), true);
    prefs.SetDouble(PString("D"), 0.1);
    prefs.SetString(PString("S"), PString("Séparateur"));
    EXPECT_TRUE(prefs.GetLong(PString("L"), 0, l));
    EXPECT_EQ(l, -123456);
    EXPECT_TRUE(prefs.GetBool(PString("B"), false, b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(prefs.GetDouble(PString("D"), d, 0));
    EXPECT_EQ(d, static_cast<double>(0.1f));   // kept as a 32-bit float
    EXPECT_TRUE(prefs.GetString(PString("S"), nullptr, s));
    EXPECT_EQ(PString(s), PString("Séparateur"));
}

TEST(CPPreferences, AKeyHoldsOneKindAndTheLatestValue)
{
    CPMemoryPreferences prefs;
    PString key("Compte");
    prefs.SetString(key, PString("texte"));
    prefs.SetLong(key, 7);
    SInt32 l = 0;
    Str255 s;
    EXPECT_TRUE(prefs.GetLong(key, 0, l));
    EXPECT_EQ(l, 7);
    EXPECT_FALSE(prefs.GetString(key, PString("d"), s));   // no longer a text
    EXPECT_EQ(PString(s), PString("d"));
    EXPECT_EQ(prefs.Values().size(), 1u);
}

TEST(CPPreferences, BlocksAreCopiedBothWays)
{
    CPMemoryPreferences prefs;
    const char bytes[] = {1, 0, 2, 0, 3};
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(bytes, &h, sizeof bytes), 0);
    prefs.SetHandle(PString("Bloc"), h);
    (*h)[0] = 9;   // the stored block does not follow the caller's handle
    DisposeHandle(h);

    Handle a = prefs.GetHandle(PString("Bloc"));
    Handle b = prefs.GetHandle(PString("Bloc"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    ASSERT_EQ(GetHandleSize(a), sizeof bytes);
    EXPECT_EQ(std::memcmp(*a, bytes, sizeof bytes), 0);
    DisposeHandle(a);
    DisposeHandle(b);

    prefs.SetHandle(PString("Vide"), nullptr);
    Handle empty = prefs.GetHandle(PString("Vide"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0u);
    DisposeHandle(empty);
}

TEST(CPPreferences, EverySetterSavesAtOnce)
{
    CountingPreferences prefs;
    Handle h = NewHandle(3);
    prefs.SetBool(PString("a"), false);
    prefs.SetLong(PString("b"), 1);
    prefs.SetDouble(PString("c"), 1);
    prefs.SetString(PString("d"), PString("x"));
    prefs.SetHandle(PString("e"), h);
    DisposeHandle(h);
    EXPECT_EQ(prefs.saves, 5);
    bool b;
    prefs.GetBool(PString("a"), true, b);   // reading saves nothing
    EXPECT_EQ(prefs.saves, 5);
    EXPECT_FALSE(b);
}

}  // namespace
