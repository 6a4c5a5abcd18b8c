#include <gtest/gtest.h>

#include "core/CPMemory.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/controls/CPStaticText.h"
#include "ui/controls/CPTextField.h"
#include "ui/views/CPView.h"

namespace {

// A field that takes digits only, as the form layer's numeric fields do.
class DigitsField : public CPTextField {
public:
    using CPTextField::CPTextField;
    bool FilterKey(UInt32, ConstStr255Param key) override { return key[0] == 1 && key[1] >= '0' && key[1] <= '9'; }
};

struct Fixture {
    FakePlatform platform;
    RecordingTarget target;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 400, 300, 0};

    std::unique_ptr<CPTextField> Field(const char* text = nullptr, SInt16 maxLength = -1)
    {
        PString t = PString::FromUTF8(text ? text : "");
        return std::make_unique<CPTextField>(&target, nullptr, 50, nullptr, &host, 2, 10, 10, 200, 22, 0,
                                             text ? &t : nullptr, false, maxLength);
    }
    FakeTextFieldPeer& Peer(CPPane& pane) { return *platform.ControlPeerOf<FakeTextFieldPeer>(&pane); }
};

} // namespace

TEST(TextField, ValidateRefusesOnlyBlankRequiredText)
{
    struct Case {
        const char* text;
        bool required;
        bool valid;
    };
    const Case cases[] = {{"   ", true, false}, {"", true, false}, {" Paris ", true, true}, {"   ", false, true}};
    for (const Case& c : cases) {
        Fixture f;
        auto field = f.Field(c.text);
        field->SetMustNotBeEmpty(c.required);
        PString message;
        EXPECT_EQ(field->Validate(message), c.valid) << "'" << c.text << "'";
        EXPECT_EQ(message.ToUTF8(), c.valid ? "" : "Cette zone de texte est obligatoire.");
        PString text;
        field->GetText(text, 255);
        EXPECT_EQ(text.ToUTF8(), c.text);   // the field's text is left as it is
    }
}

TEST(TextField, TextSelectionAndLimits)
{
    Fixture f;
    auto field = f.Field("Montant", 40);
    PString text;
    field->GetText(text, 3);
    EXPECT_EQ(text.ToUTF8(), "Mon");
    field->GetSelectedText(text);
    EXPECT_EQ(text.ToUTF8(), "");
    field->SetText(PString("abc"), -1, true);
    EXPECT_EQ(field->GetMaxLength(), 40);
    field->GetSelectedText(text);
    EXPECT_EQ(text.ToUTF8(), "abc");
    field->SetSelection(1, 2);
    field->InsertChar('X');
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "aXc");
    SInt16 start = 0, end = 0;
    EXPECT_TRUE(field->GetSelection(start, end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
    field->Clear();
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "");
}

TEST(TextField, CommandRunsOnReturnOrOnEveryChange)
{
    struct Case {
        bool onAction;
        size_t afterTyping, afterReturn;
    };
    for (const Case& c : {Case{false, 3, 3}, Case{true, 0, 1}}) {
        Fixture f;
        auto field = f.Field("");
        field->SetCommandOnAction(c.onAction);
        auto& peer = f.Peer(*field);
        peer.SendFocus();
        peer.SendType("abc");
        EXPECT_EQ(f.target.runs.size(), c.afterTyping) << c.onAction;
        peer.SendReturn();
        EXPECT_EQ(f.target.runs.size(), c.afterReturn) << c.onAction;
    }
}

TEST(TextField, ChangesReportTheWholeNewText)
{
    Fixture f;
    auto field = f.Field("ab");
    std::vector<std::string> seen;
    struct Spy : CPTextField {
        using CPTextField::CPTextField;
        std::vector<std::string>* seen = nullptr;
        void TextChanged(ConstStr255Param text) override { seen->push_back(PString(text).ToUTF8()); }
    };
    Spy spy(&f.target, nullptr, 50, nullptr, &f.host, 3, 0, 0, 100, 22, 0, nullptr, false, -1);
    spy.seen = &seen;
    f.Peer(spy).SendType("ab");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab"}));
}

TEST(TextField, RefusedKeysBeepAndInsertNothing)
{
    Fixture f;
    DigitsField digits(&f.target, nullptr, 50, nullptr, &f.host, 3, 0, 0, 100, 22, 0, nullptr, false, -1);
    auto& peer = f.Peer(digits);
    peer.SendType("1a2");
    PString text;
    digits.GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "12");
    EXPECT_EQ(TestServices().beeps, 1);
}

TEST(TextField, TypingAndPastingStopAtTheMaximumLength)
{
    Fixture f;
    auto field = f.Field("", 4);
    auto& peer = f.Peer(*field);
    peer.SendType("abcdef");
    PString text;
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "abcd");
    EXPECT_EQ(TestServices().beeps, 2);
    peer.selectText(0, 2);
    peer.SendPaste("xyz");   // 2 replaced by 3: 5 > 4, refused
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "abcd");
    peer.SendPaste("xy");
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "xycd");
    field->SetMaxLength(10);
    EXPECT_EQ(peer.maxLength, 10);
}

TEST(TextField, CharactersMacRomanLacksAreRefused)
{
    Fixture f;
    auto field = f.Field("");
    auto& peer = f.Peer(*field);
    peer.SendType("é€中ü");
    PString text;
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "é€ü");
    peer.SendPaste("Prix : 3 ₹");
    field->GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "é€ü");
    EXPECT_EQ(TestServices().beeps, 2);
}

TEST(TextField, SecureFieldAndFocus)
{
    Fixture f;
    CPSecureTextField secret(&f.target, nullptr, 51, nullptr, &f.host, 3, 0, 0, 100, 22, 0, nullptr, true, 12);
    auto& peer = f.Peer(secret);
    EXPECT_TRUE(peer.secure);
    EXPECT_EQ(peer.maxLength, 12);
    EXPECT_FALSE(secret.IsFirstResponder());
    peer.SendFocus();
    EXPECT_TRUE(secret.IsFirstResponder());
    EXPECT_TRUE(secret.IsEditing());
    secret.EditingEnded(PString());
    EXPECT_FALSE(secret.IsEditing());
}

TEST(EditField, HandlesCarryLongTexts)
{
    Fixture f;
    CPEditField notes(&f.target, nullptr, 0, nullptr, &f.host, 4, 0, 0, 300, 200, 0, nullptr, false, -1);
    EXPECT_EQ(notes.GetCommand(), 0);
    std::string text(1000, 'n');
    text[500] = char(0x8E);   // é in Mac Roman
    Handle h = nullptr;
    PtrToHand(text.data(), &h, UInt32(text.size()));
    notes.SetTextFromHandle(h, -1, false);
    DisposeHandle(h);
    auto* peer = f.platform.ControlPeerOf<FakeEditFieldPeer>(&notes);
    EXPECT_EQ(peer->content.size(), 1000u);
    Handle back = notes.GetTextAsHandle();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetHandleSize(back), 1000u);
    EXPECT_EQ(std::string(*back, 1000), text);
    DisposeHandle(back);
    // The edit field is not limited while typing.
    EXPECT_EQ(peer->maxLength, 0);
}

TEST(StaticText, FitsItsText)
{
    Fixture f;
    PString solde("Solde");
    CPStaticText label(&f.target, nullptr, 0, nullptr, &f.host, 5, 10, 10, 200, 40, 0, nullptr);
    label.SetTextAndFit(solde, true);
    Rect frame;
    label.GetFrame(frame);
    EXPECT_LT(CPRectWidth(frame), 200);
    PString text;
    label.GetText(text);
    EXPECT_EQ(text.ToUTF8(), "Solde");
}
