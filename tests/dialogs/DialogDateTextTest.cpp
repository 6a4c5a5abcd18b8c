// Date, password and completing text fields on the recording peer.
#include <gtest/gtest.h>

#include <vector>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPKeyMap.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

CPDialogDescription Fields()
{
    CPDialogDescription d;
    d.title = "Dates";
    d.count = 5;
    d.width = 400;
    d.height = 200;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 300, 150, 80, 20));
    d.items.push_back(E(2, 2, "Annuler", 200, 150, 80, 20));
    d.items.push_back(E(3, 7, "", 10, 10, 100, 20));
    d.items.push_back(E(4, 21, "", 10, 40, 100, 20));
    d.items.push_back(E(5, 7, "", 10, 70, 200, 20));
    return d;
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

std::string Text(FakeDialogPeer& peer, SInt32 index) { return peer.Item(index)->text.ToUTF8(); }

// Completes from a fixed list of labels.
class Labels : public CPDialogAutoTextItem {
public:
    Labels(CPDialog& dialog, SInt16 index, std::vector<std::string> all) : CPDialogAutoTextItem(dialog, index)
    {
        for (const std::string& s : all)
            mAll.push_back(P(s.c_str()));
    }
    bool FindCandidates(ConstStr255Param prefix) override
    {
        mFound.clear();
        for (const PString& label : mAll)
            if (CPStringBeginsWith(label, prefix, false))
                mFound.push_back(label);
        mCandidate = 0;
        return !mFound.empty();
    }
    SInt16 CountCandidates() override { return SInt16(mFound.size()); }
    void GetCandidate(SInt16 number, PString& text) override
    {
        text = number >= 1 && number <= SInt16(mFound.size()) ? mFound[size_t(number - 1)] : PString();
    }

private:
    std::vector<PString> mAll, mFound;
};

} // namespace

TEST(DialogDate, ShortcutKeysMoveTheDate)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fields(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogDateTextItem date(dialog, 3, CPMakeDate(15, 1, 2024), true);
    EXPECT_EQ(Text(peer, 3), "15/01/24");
    struct Case {
        unsigned char key;
        UInt16 modifiers;
        const char* shown;
    } cases[] = {
        {kCPPageUpKey, 0, "15/02/24"},   {kCPPageUpKey, 0x0800, "15/01/25"}, {kCPEndKey, 0, "31/01/24"},
        {kCPEndKey, 0x0800, "31/12/24"}, {kCPHomeKey, 0, "01/01/24"},       {kCPHomeKey, 0x0800, "01/01/24"},
        {kCPPageDownKey, 0, "15/12/23"}, {kCPPageDownKey, 0x0800, "15/01/23"}, {'+', 0, "16/01/24"},
        {kCPUpArrowKey, 0x0800, "22/01/24"}, {'-', 0, "14/01/24"},          {kCPDownArrowKey, 0x0800, "08/01/24"},
        {'j', 0, "10/02/24"},            {' ', 0, "10/02/24"},              {'m', 0, "15/02/24"},
        {'A', 0, "15/01/24"},
    };
    for (const Case& c : cases) {
        date.SetDate(CPMakeDate(15, 1, 2024));
        unsigned char key = c.key;
        EXPECT_FALSE(date.FilterKey(c.modifiers, key)) << int(c.key);
        EXPECT_EQ(Text(peer, 3), c.shown) << int(c.key) << " " << c.modifiers;
        EXPECT_FALSE(date.IsDirty());
    }
    // Typing keys go in and mark the field changed; others beep.
    for (unsigned char key : {(unsigned char)'7', (unsigned char)'/', (unsigned char)kCPBackspaceKey,
                              (unsigned char)kCPLeftArrowKey, (unsigned char)kCPTabKey}) {
        unsigned char k = key;
        EXPECT_TRUE(date.FilterKey(0, k)) << int(key);
    }
    EXPECT_TRUE(date.IsDirty());
    const int beeps = TestServices().beeps;
    unsigned char x = 'x';
    EXPECT_FALSE(date.FilterKey(0, x));
    EXPECT_EQ(TestServices().beeps, beeps + 1);

    CPDialogDateTextItem empty(dialog, 3, 0, false);
    EXPECT_EQ(Text(peer, 3), "");
    unsigned char plus = '+';
    empty.FilterKey(0, plus);
    EXPECT_EQ(Text(peer, 3), "02/01/04");
    empty.SetDate(0);
    unsigned char j = 'j';
    empty.FilterKey(0, j);
    EXPECT_EQ(Text(peer, 3), "10/02/24");
}

TEST(DialogDate, ValidationRules)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fields(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogDateTextItem date(dialog, 3, 0, false);
    PString message;

    // Required and empty: refused, then today is shown and accepted.
    date.SetNotEmpty(true);
    EXPECT_FALSE(date.Validate(message));
    EXPECT_EQ(message.ToUTF8(), "La date doit être saisie.");
    EXPECT_EQ(Text(peer, 3), "10/02/24");
    EXPECT_TRUE(date.Validate(message));

    peer.Item(3)->setStringValue(P("xyz"));
    EXPECT_FALSE(date.Validate(message));
    EXPECT_EQ(message.ToUTF8(), "La date est incorrecte.");
    peer.Item(3)->setStringValue(P("   "));
    EXPECT_FALSE(date.Validate(message));
    EXPECT_EQ(message.ToUTF8(), "La date ne peut être nulle.");

    date.SetNotEmpty(false);
    date.SetMinDate(CPMakeDate(1, 1, 2024));
    date.SetMaxDate(CPMakeDate(31, 12, 2024));
    peer.Item(3)->setStringValue(P(""));
    EXPECT_TRUE(date.Validate(message)) << "an empty date that may stay empty has no bound to break";
    date.SetDate(CPMakeDate(31, 12, 2023));
    EXPECT_FALSE(date.Validate(message));
    EXPECT_EQ(message.ToUTF8(), "La date doit être supérieure ou égale au 01/01/24");
    date.SetDate(CPMakeDate(1, 1, 2025));
    EXPECT_FALSE(date.Validate(message));
    EXPECT_EQ(message.ToUTF8(), "La date doit être inférieure ou égale au 31/12/24");
    date.SetDate(CPMakeDate(1, 1, 2024));
    EXPECT_TRUE(date.Validate(message));
    date.SetDate(CPMakeDate(31, 12, 2024));
    EXPECT_TRUE(date.Validate(message));
}

TEST(DialogDate, RequiredDateRefusesOkThenAccepts)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fields(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogDateTextItem date(dialog, 3, 0, false);
    date.SetNotEmpty(true);
    TestServices().ExpectAlert("La date doit être saisie.");
    EXPECT_FALSE(dialog.HandleItemHit(1));
    EXPECT_EQ(Text(peer, 3), "10/02/24");
    EXPECT_TRUE(dialog.HandleItemHit(1));
}

TEST(DialogPassword, StartsEmptyOnTheSecureField)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fields(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    peer.Item(4)->setStringValue(P("ancien"));
    CPDialogPasswordItem password(dialog, 4, true, 8);
    EXPECT_EQ(peer.Item(4)->kind, "password");
    EXPECT_EQ(Text(peer, 4), "");
    EXPECT_TRUE(peer.Item(4)->editing);
    peer.Script([](FakeDialogPeer& p) { p.Type(4, "secret-trop-long"); });
    dialog.WaitForAction();
    PString text;
    password.GetText(text);
    EXPECT_EQ(text.ToUTF8(), "secret-t");
    for (const std::string& line : TestServices().logLines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(DialogAutoText, CompletesAndStepsThroughTheCandidates)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Fields(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    Labels labels(dialog, 5, {"Loyer", "Loyer garage", "Électricité"});
    EXPECT_TRUE(labels.IsCompletionOn());
    peer.Focus(5);
    FakeDialogItemPeer* field = peer.Item(5);

    EXPECT_FALSE(peer.Key(5, 'L'));
    EXPECT_EQ(field->text.ToUTF8(), "Loyer");
    PString selected;
    labels.GetSelectedText(selected);
    EXPECT_EQ(selected.ToUTF8(), "oyer");
    peer.Key(5, kCPDownArrowKey);
    EXPECT_EQ(field->text.ToUTF8(), "Loyer garage");
    peer.Key(5, kCPDownArrowKey);
    EXPECT_EQ(field->text.ToUTF8(), "Loyer");
    peer.Key(5, kCPUpArrowKey);
    EXPECT_EQ(field->text.ToUTF8(), "Loyer garage");
    labels.GetSelectedText(selected);
    EXPECT_EQ(selected.ToUTF8(), "oyer garage");

    // Typing on replaces the completed part; backspace goes back to the prefix.
    peer.Key(5, 'o');
    EXPECT_EQ(labels.GetTypedPrefix().ToUTF8(), "Lo");
    EXPECT_EQ(field->text.ToUTF8(), "Loyer");
    EXPECT_FALSE(peer.Key(5, kCPBackspaceKey));
    EXPECT_EQ(field->text.ToUTF8(), "L");
    EXPECT_EQ(labels.GetCurrentCandidate(), 0);
    peer.Key(5, 'z');
    EXPECT_EQ(field->text.ToUTF8(), "Lz");   // no candidate: the prefix alone
    EXPECT_TRUE(labels.IsCompletionOn());

    // A click into the middle, then a key: completion stops and the key goes in.
    labels.SetCompletion(true, true);
    peer.Key(5, 'l');
    EXPECT_EQ(field->text.ToUTF8(), "Loyer");
    field->setSelection(2, 2);
    EXPECT_TRUE(peer.Key(5, 'X'));
    EXPECT_FALSE(labels.IsCompletionOn());
    EXPECT_EQ(field->text.ToUTF8(), "LoXyer");

    CPDialogAutoTextItem given(dialog, 5, P("Déjà là"));
    EXPECT_FALSE(given.IsCompletionOn());
}
