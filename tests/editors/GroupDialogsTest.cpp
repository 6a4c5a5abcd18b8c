// The group's record dialogs over an open group file: the currency's code and rates,
// colour names drawn in their colour and picked from the group's list, and the account
// entry that finds no file.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/ZEBChooseDialogs.h"
#include "editors/ZEBSmallRecordDialogs.h"
#include "group/ZEBUserDevisesSet.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/group/GroupTestSupport.h"

namespace {

class GroupDialogs : public GroupTest {
protected:
    NextDialogPlatform platform;
    std::vector<std::function<void(FakeDialogPeer&)>>& actions = platform.actions;
};

TEST_F(GroupDialogs, CurrencyCodesAndRatesFollowTheReference)
{
    ZEBUserPreferences& group = OpenGroup();
    ASSERT_EQ(group.GetReferenceCurrency(), DeviseCode('EUR '));

    // A new currency opens with the code "DEV".
    Devise fresh;
    PString name(359, 17);   // "Nouvelle devise"
    actions = {[](FakeDialogPeer& p) {
        EXPECT_EQ(Text(p, 4), "DEV");
        p.PressEscape();
    }};
    EXPECT_FALSE(ZEBEditors::ZEBEditDevise(&group, name, fresh));
    EXPECT_EQ(name.ToUTF8(), "Nouvelle devise");

    // A legacy euro currency takes its fixed rate whatever was typed.
    Devise franc;
    PString frf = P("FRF");
    actions = {[](FakeDialogPeer& p) { Retype(p, 11, "7"); },
               [](FakeDialogPeer& p) { Retype(p, 13, "3"); },
               [](FakeDialogPeer& p) { Retype(p, 7, "F"); },
               [](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 14), "F");   // the symbol repeated
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditDevise(&group, frf, franc));
    EXPECT_NEAR(franc.taux, 1 / 6.55957, 1e-12);
    EXPECT_EQ(franc.base, 1);
    EXPECT_EQ(StringWithPString(franc.symbol), "F");

    // The reference currency keeps 1 and 1: leaving the rate beeps and puts 1 back.
    Devise euro;
    ASSERT_TRUE(group.GetDevises()->SafeReadRecord(1, euro));
    Str255 euroName = {};
    group.GetDevises()->GetName(1, euroName);
    const int beeps = services.beeps;
    actions = {[](FakeDialogPeer& p) { Retype(p, 11, "2"); },
               [](FakeDialogPeer& p) {
                   Retype(p, 13, "5");   // leaving the rate
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditDevise(&group, euroName, euro));
    EXPECT_EQ(services.beeps, beeps + 2);
    EXPECT_EQ(euro.taux, 1);
    EXPECT_EQ(euro.base, 1);
}

// A rate read from the web with more decimals than the field's five is shown whole and
// kept when the currency is confirmed untouched.
TEST_F(GroupDialogs, ACurrencysRateIsShownAsHeldAndKeptWhenUntouched)
{
    ZEBUserPreferences& group = OpenGroup();
    Devise dollar;
    dollar.taux = 0.92345678;
    dollar.base = 1;
    PString usd = P("USD");
    std::string shown;
    actions = {[&](FakeDialogPeer& p) {
        shown = Text(p, 11);
        p.PressReturn();
    }};
    ASSERT_TRUE(ZEBEditors::ZEBEditDevise(&group, usd, dollar));
    EXPECT_EQ(shown, "0,92345678");
    EXPECT_EQ(+dollar.taux, 0.92345678);
}

TEST_F(GroupDialogs, ColourNameIsDrawnInItsColourAndPickedFromTheGroupsList)
{
    ZEBUserPreferences& group = OpenGroup();
    CPRGBColor three{0, 0, 0}, five{0, 0, 0};
    Str255 threeName = {}, fiveName = {};
    ASSERT_TRUE(group.GetColor(3, three, threeName));
    ASSERT_TRUE(group.GetColor(5, five, fiveName));

    Poste poste;
    poste.colorID = 3;
    PString name = P("Maison");
    actions = {[&](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(5)->value);
                   const PString& shown = p.Item(6)->titleText.IsEmpty() ? p.Item(6)->text : p.Item(6)->titleText;
                   EXPECT_EQ(shown.ToStdString(), PString(threeName).ToStdString());
                   EXPECT_FALSE(shown.IsEmpty());
                   EXPECT_EQ(p.Item(6)->color.r, three.red);
                   EXPECT_EQ(p.Item(6)->color.g, three.green);
                   EXPECT_EQ(p.Item(6)->color.b, three.blue);
                   platform.actions = {[](FakeDialogPeer& chooser) {
                                           EXPECT_EQ(chooser.titleText.ToUTF8(), "Nom de la couleur ?");
                                           chooser.ClickRow(3, 5);   // id 5 at position 6
                                       },
                                       [](FakeDialogPeer& chooser) { chooser.PressReturn(); }};
                   p.Click(6);   // the name opens the list
               },
               [&](FakeDialogPeer& p) {
                   EXPECT_EQ(p.Item(6)->color.r, five.red);
                   EXPECT_EQ(p.Item(6)->color.g, five.green);
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditPoste(name, poste, nullptr));
    EXPECT_EQ(poste.colorID, 5);
}

TEST_F(GroupDialogs, AccountEntryWithoutAFileOpensNoDialog)
{
    ZEBUserPreferences& group = OpenGroup();
    UserCompte entry{};
    PString name = P("Courant.zebcompte");
    services.ExpectOpenFile("", false);
    const int made = platform.made;
    EXPECT_FALSE(ZEBEditors::ZEBEditUserCompte(&group, name, entry, nullptr));
    EXPECT_EQ(platform.made, made);
    EXPECT_EQ(entry.alias, 0);
}

} // namespace
