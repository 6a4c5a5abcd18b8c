// The application's preference form in its dialog over settings in memory: its frames,
// the untouched dialog, "Par défaut" keeping the browser, the five values written by
// "OK", the days it refuses; and the buttons strip.
#include <gtest/gtest.h>

#include "preferences/ZEBApplicationSettings.h"
#include "preferences/ZEBPreferencesFormView.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPFormViewDialog.h"
#include "ui/forms/CPFormViewItem.h"

namespace {

class MemorySettings : public ZEBApplicationSettings {
public:
    bool check = true, sound = true, agent = false;
    SInt16 delay = 7, browser = 1;
    std::vector<std::string> written;

    bool GetCheckNewVersion() override { return check; }
    void SetCheckNewVersion(bool v) override { check = v, written.push_back("check"); }
    SInt16 GetCheckDelay() override { return delay; }
    void SetCheckDelay(SInt16 v) override { delay = v, written.push_back("delay"); }
    bool GetWelcomeSound() override { return sound; }
    void SetWelcomeSound(bool v) override { sound = v, written.push_back("sound"); }
    bool GetHasUserAgent() override { return agent; }
    void SetHasUserAgent(bool v) override { agent = v, written.push_back("agent"); }
    SInt16 GetUserAgentBrowser() override { return browser; }
    void SetUserAgentBrowser(SInt16 v) override { browser = v, written.push_back("browser"); }
};

using Dialog = CPFormViewDialog_T<ZEBPreferencesFormView>;

class ApplicationPrefsFormTest : public ServicesTest {
protected:
    FakePlatform platform;
    MemorySettings settings;
    Dialog* dialog = nullptr;

    void TearDown() override
    {
        while (CPWindow* left = CPWindow::GetModalHead())
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        ServicesTest::TearDown();
    }
    ZEBPreferencesFormView* Open()
    {
        dialog = new Dialog(static_cast<ZEBApplicationSettings*>(&settings), PString::FromUTF8("Préférences ZEB Money"),
                            nullptr);
        dialog->Run();
        return dialog->GetTypedForm();
    }
    CPPane* Pane(UInt32 id) { return dialog->GetTypedForm()->FindItem(id)->GetPane(); }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    FakeButtonPeer& Button(UInt32 id) { return Button(Pane(id)); }
    bool Open_() const { return CPWindow::GetModalHead() != nullptr; }
};

} // namespace

TEST_F(ApplicationPrefsFormTest, ItemsStandWhereTheyShould)
{
    ZEBPreferencesFormView* form = Open();
    struct Case {
        UInt32 id;
        SInt16 left, top, width, height;
    } cases[] = {{10, 15, 19, 315, 20}, {11, 345, 17, 30, 22}, {12, 385, 20, 100, 17}, {13, 15, 51, 500, 20},
                 {14, 15, 83, 390, 20}, {15, 420, 80, 80, 26},  {1, 380, 121, 120, 24}, {2, 255, 121, 120, 24},
                 {3, 130, 121, 120, 24}};
    for (const Case& c : cases) {
        Rect r;
        Pane(c.id)->GetFrame(r);
        EXPECT_EQ(r.left, c.left) << c.id;
        EXPECT_EQ(r.top, c.top) << c.id;
        EXPECT_EQ(CPRectWidth(r), c.width) << c.id;
        EXPECT_EQ(CPRectHeight(r), c.height) << c.id;
    }
    EXPECT_EQ(platform.ControlPeerOf<FakePopUpPeer>(Pane(15))->Menu()->Titles(),
              (std::vector<std::string>{"Safari", "Firefox", "Opera", "Chrome"}));
    EXPECT_EQ(platform.PeerOf(dialog->GetWindow())->mTitle.ToUTF8(), "Préférences ZEB Money");
    EXPECT_EQ(Button(form->GetOKButton()).keyEquivalent(), '\r');
    EXPECT_EQ(Button(form->GetCancelButton()).keyEquivalent(), 0x1B);
    Button(form->GetCancelButton()).SendClick();
}

TEST_F(ApplicationPrefsFormTest, UntouchedReturnDoesNothingAndEscapeWritesNothing)
{
    ZEBPreferencesFormView* form = Open();
    EXPECT_FALSE(Button(form->GetOKButton()).isEnabled());
    Button(form->GetOKButton()).SendClick();
    EXPECT_TRUE(Open_());
    Button(form->GetCancelButton()).SendClick();
    EXPECT_FALSE(Open_());
    EXPECT_TRUE(settings.written.empty());
}

TEST_F(ApplicationPrefsFormTest, DefaultsKeepTheBrowserAndOKWritesAllFive)
{
    settings.agent = true;
    settings.browser = 3;
    ZEBPreferencesFormView* form = Open();
    EXPECT_EQ(Button(14).intVal, 1);
    EXPECT_EQ(platform.ControlPeerOf<FakePopUpPeer>(Pane(15))->selected, 2);
    Button(form->GetDefaultsButton()).SendClick();
    EXPECT_EQ(Button(14).intVal, 0);
    EXPECT_EQ(platform.ControlPeerOf<FakePopUpPeer>(Pane(15))->selected, 2);
    ASSERT_TRUE(Button(form->GetOKButton()).isEnabled());
    Button(form->GetOKButton()).SendClick();
    EXPECT_FALSE(Open_());
    EXPECT_EQ(settings.written, (std::vector<std::string>{"check", "delay", "sound", "agent", "browser"}));
    EXPECT_EQ(settings.browser, 3);
    EXPECT_FALSE(settings.agent);
}

TEST_F(ApplicationPrefsFormTest, DefaultsEqualToTheStoredValuesChangeNothing)
{
    ZEBPreferencesFormView* form = Open();
    Button(form->GetDefaultsButton()).SendClick();
    EXPECT_FALSE(Button(form->GetOKButton()).isEnabled());
    Button(form->GetCancelButton()).SendClick();
    settings.sound = false;
    form = Open();
    Button(form->GetDefaultsButton()).SendClick();
    EXPECT_TRUE(Button(form->GetOKButton()).isEnabled());
    Button(form->GetCancelButton()).SendClick();
    EXPECT_TRUE(settings.written.empty());
}

TEST_F(ApplicationPrefsFormTest, TheIntervalStaysWithinWhatTheSettingsReadBack)
{
    struct Case {
        const char* text;
        bool saves;
    } cases[] = {{"70000", false}, {"-1", false}, {"32768", false}, {"32767", true}, {"0", true}, {"30", true}};
    for (const Case& c : cases) {
        ZEBPreferencesFormView* form = Open();
        FakeTextFieldPeer* field = platform.ControlPeerOf<FakeTextFieldPeer>(Pane(11));
        field->SendFocus();
        field->selStart = 0;
        field->selEnd = field->content.size();
        field->SendType(c.text);
        EXPECT_EQ(Button(form->GetOKButton()).isEnabled(), c.saves) << c.text;
        Button(form->GetCancelButton()).SendClick();
    }
    ZEBPreferencesFormView* form = Open();
    FakeTextFieldPeer* field = platform.ControlPeerOf<FakeTextFieldPeer>(Pane(11));
    field->SendFocus();
    field->selStart = 0;
    field->selEnd = field->content.size();
    field->SendType("30");
    Button(form->GetOKButton()).SendClick();
    EXPECT_EQ(settings.delay, 30);
}

TEST_F(ApplicationPrefsFormTest, TheButtonsStripSendsItsCommandsToTheForm)
{
    CPWindow window(nullptr, kCPDocumentWindow, nullptr, 0, nullptr);
    auto* form = new ZEBPreferencesFormView(&settings, nullptr, &window, nullptr, 1, 0, 0, 600, 200, 12, nullptr);
    form->Initialize();
    ZEBPrefsButtonsView strip(form, &window, nullptr, 2, 0, 200, 600, 34, 16);
    struct Case {
        CPButton* button;
        const char* title;
        SInt16 left;
        CPCommand command;
    } cases[] = {{strip.GetSaveButton(), "Enregistrer", 500, 800},
                 {strip.GetRevertButton(), "Revenir", 400, 803},
                 {strip.GetDefaultsButton(), "Par défaut", 300, 804}};
    for (const Case& c : cases) {
        Rect r;
        c.button->GetFrame(r);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, 5);
        EXPECT_EQ(CPRectWidth(r), 100);
        EXPECT_EQ(CPRectHeight(r), 24);
        EXPECT_EQ(c.button->GetAutoresize(), 2u);
        EXPECT_EQ(Button(c.button).title.ToUTF8(), c.title);
        EXPECT_EQ(Button(c.button).commandNumber, SInt32(c.command));
    }
    EXPECT_FALSE(Button(strip.GetSaveButton()).isEnabled());
    EXPECT_FALSE(Button(strip.GetRevertButton()).isEnabled());
    settings.check = false;
    Button(form->FindItem(13)->GetPane()).SendClick();   // the sound off: a change
    ASSERT_TRUE(Button(strip.GetRevertButton()).isEnabled());
    Button(strip.GetRevertButton()).SendClick();   // the stored values again
    EXPECT_EQ(Button(form->FindItem(10)->GetPane()).intVal, 0);
    EXPECT_EQ(Button(form->FindItem(13)->GetPane()).intVal, 1);
    EXPECT_FALSE(Button(strip.GetSaveButton()).isEnabled());
    Button(strip.GetDefaultsButton()).SendClick();   // the check on again
    ASSERT_TRUE(Button(strip.GetSaveButton()).isEnabled());
    Button(strip.GetSaveButton()).SendClick();
    EXPECT_TRUE(settings.check);
    RecordingGraphicEnv env;
    strip.Draw(env, Rect{0, 0, 34, 600});
    ASSERT_EQ(env.calls.size(), 1u);
    EXPECT_NE(env.calls[0].find("viewtoolbar_background.png"), std::string::npos) << env.calls[0];
    form->RemoveFromParent();
    delete form;
}
