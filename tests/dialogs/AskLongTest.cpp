// The number questions on dialog 901, driven through the recording peer.
#include <gtest/gtest.h>

#include "dialogs/CPAskLong.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();


TEST(AskLong, OKStoresTheFieldAndCancelLeavesTheNumber)
{
    NextDialogPlatform platform;
    SInt32 number = 12;
    PString prompt;
    platform.actions = {[&](FakeDialogPeer& p) {
        prompt = p.Item(3)->text;
        EXPECT_EQ(p.Item(4)->text.Bytes(), "12");
        EXPECT_EQ(p.Item(4)->selectCount, 1);
        p.PressReturn();
    }};
    EXPECT_TRUE(CPAskLong(PString("Nombre de mois :").Data(), number));
    EXPECT_EQ(number, 12);   // unchanged when the field still shows it
    EXPECT_EQ(prompt.Bytes(), "Nombre de mois :");

    platform.actions = {[](FakeDialogPeer& p) {
                            p.Item(4)->text = PString();
                            p.Type(4, "36");
                        },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    EXPECT_TRUE(CPAskLongFromList(258, 1, number));
    EXPECT_EQ(number, 36);

    platform.actions = {[](FakeDialogPeer& p) { p.Type(4, "9"); }, [](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(CPAskLong(PString("Nombre :").Data(), number));
    EXPECT_EQ(number, 36);
}

TEST(AskLong, InRangeRefusesANumberOutsideItsBounds)
{
    NextDialogPlatform platform;
    SInt32 number = 5;
    TestServices().ExpectAlert();
    platform.actions = {[](FakeDialogPeer& p) {
                            p.Item(4)->text = PString();
                            p.Type(4, "40");
                        },
                        [](FakeDialogPeer& p) { p.PressReturn(); },   // refused: the dialog stays
                        [](FakeDialogPeer& p) {
                            p.Item(4)->text = PString();
                            p.Type(4, "7");
                        },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    EXPECT_TRUE(CPAskLongInRange(PString("Jour :").Data(), number, 1, 31));
    EXPECT_EQ(number, 7);
    TestServices().VerifyAllConsumed();
}
