// The send-balances assistant on the recording platform over a real group: the way
// chosen, the e-mail fields, the outcome panels, what is stored on "Fin" and what is
// dropped on "Quitter", and the phone key asked of the container.
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBUserSendSoldesAssistantForm.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "core/CPCalendar.h"
#include "core/CPMailSender.h"
#include "core/CPServices.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

std::string Utf8(const PString& s) { return s.ToUTF8(); }

// A calendar whose new to-dos get the ids "todo-1", "todo-2"...
struct CountingCalendar : CPCalendar {
    static inline int made = 0;
    struct ToDo : CPCalendarToDo {
        std::string id = "todo-" + std::to_string(++made);
        void GetID(PString& out) override { CPSetPString(out.Data(), id); }
        void SetDueDate(CPDate) override {}
        void SetTitle(ConstStr255Param) override {}
        void SetNotes(ConstStr255Param) override {}
        bool Save() override { return true; }
    };
    bool Open() override { return true; }
    SInt32 CountToDos() override { return 0; }
    bool GetToDo(SInt32, std::unique_ptr<CPCalendarToDo>&) override { return false; }
    bool NewToDo(std::unique_ptr<CPCalendarToDo>& out) override
    {
        out = std::make_unique<ToDo>();
        return true;
    }
};

// The mail transport of these tests: nothing leaves; the servers asked are kept.
struct RecordingTransport {
    static inline bool answer = false;
    static inline std::vector<std::string> servers;
    static bool Send(const CPSMTPSettings& settings, const std::string&, const std::vector<std::string>&,
                     const std::string&, std::string& error)
    {
        servers.push_back(settings.server);
        if (!answer)
            error = "Le serveur «\u00A0" + settings.server + "\u00A0» refuse le message, sa réponse : «\u00A0550 Refusé\u00A0».";
        return answer;
    }
};

class PhoneContainer : public AccountsContainer {
public:
    bool RequestPhoneBalancesKey(PString& key) override
    {
        ++asked;
        if (answer.empty())
            return false;
        key = PString::FromUTF8(answer);
        return true;
    }
    std::string answer;
    int asked = 0;
};

class SendSoldesAssistantTest : public AccountsGroupTest {
protected:
    FakePlatform platform;

    SendSoldesAssistantTest()
    {
        services.SetNow(2024, 2, 10, 9, 30);
        container.reset();
        container = std::make_unique<PhoneContainer>();
        OpenGroup();
        CPSetSystemCalendarMaker([](ConstStr255Param, ConstStr255Param) { return std::make_unique<CountingCalendar>(); });
        RecordingTransport::answer = false;
        RecordingTransport::servers.clear();
        previousTransport = CPSetMailTransport(&RecordingTransport::Send);
    }
    ~SendSoldesAssistantTest() override
    {
        CPSetSystemCalendarMaker({});
        CPSetMailTransport(previousTransport);
    }
    CPMailTransport previousTransport = nullptr;
    void TearDown() override
    {
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr) << "a window is left";
        services.VerifyAllConsumed();
        AccountsGroupTest::TearDown();
    }
    PhoneContainer& Phone() { return static_cast<PhoneContainer&>(*container); }

    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    FakeTextFieldPeer& Text(CPPane* pane) { return *platform.ControlPeerOf<FakeTextFieldPeer>(pane); }
    void Press(CPAssistantForm* form, UInt32 id) { Button(form->GetNavigationButton(id)).SendClick(); }
    bool NextEnabled(CPAssistantForm* form) { return Button(form->GetNavigationButton(kCPAssistantNextItem)).enabled; }
    std::string Title(CPAssistantForm* form)
    {
        return Utf8(platform.ControlPeerOf<FakeControlPeer>(form->GetTitleText())->title);
    }
    template <class Panel>
    Panel* PanelOf(CPAssistantForm* form)
    {
        auto* panel = dynamic_cast<Panel*>(form->GetCurrentPanel());
        EXPECT_NE(panel, nullptr) << "panel " << form->GetCurrentPanelNumber();
        return panel;
    }
    ZEBUserSendSoldesPrefs Stored()
    {
        ZEBUserSendSoldesPrefs p;
        G().GetSendBalancesPrefs(p);
        return p;
    }
};

} // namespace

TEST_F(SendSoldesAssistantTest, ItOpensOnThePhoneWayAndQuittingStoresNothing)
{
    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    EXPECT_EQ(platform.PeerOf(form->GetWindow())->mTitle, PString::FromUTF8("Envoyer les soldes"));
    EXPECT_EQ(Title(form), "Où que vous soyez, gardez un oeil sur vos soldes !");
    auto* main = PanelOf<ZEBUserSendSoldesMainPanel>(form);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Radio(4)->GetValue(), 1);
    EXPECT_EQ(main->Radio(1)->GetValue(), 0);
    Button(main->Radio(1)).SendClick();   // e-mail
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    Press(form, kCPAssistantQuitItem);
    EXPECT_EQ(Stored().sendMethod, 4);
}

TEST_F(SendSoldesAssistantTest, TheEMailWayNeedsBothFieldsAndReportsItsOutcome)
{
    ZEBUserSendSoldesPrefs stored = Stored();
    stored.sendMethod = 1;
    CPSetPString(stored.email, "ancien@exemple.fr");
    G().SetSendBalancesPrefs(stored);

    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    auto* mail = PanelOf<ZEBUserSendSoldesEmailPanel>(form);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(Title(form), "Envoi des soldes par email");
    auto& address = Text(mail->Address());
    EXPECT_EQ(address.content, "ancien@exemple.fr");
    address.SendFocus();
    address.selectAllText();
    address.SendType("moi@exemple.fr");
    EXPECT_FALSE(NextEnabled(form));   // no server yet
    auto& server = Text(mail->Server());
    server.SendFocus();
    server.SendType("127.0.0.1");
    EXPECT_TRUE(NextEnabled(form));
    address.selectAllText();
    address.SendKey(8);
    EXPECT_FALSE(NextEnabled(form));
    address.SendType("moi@exemple.fr");
    // The server refuses: the next panel says so.
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(RecordingTransport::servers, std::vector<std::string>{"127.0.0.1"});
    auto* done = PanelOf<ZEBUserSendSoldesEmailDonePanel>(form);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(form->Failed());
    EXPECT_EQ(Title(form), "Une erreur est intervenue lors de l'envoi de l'email !");
    ASSERT_NE(done->Cause(), nullptr);   // and why
    EXPECT_EQ(Utf8(platform.ControlPeerOf<FakeControlPeer>(done->Cause())->title),
              "Le serveur «\u00A0127.0.0.1\u00A0» refuse le message, sa réponse : «\u00A0550 Refusé\u00A0».");
    // A next date of 0 shows the day after now.
    EXPECT_EQ(done->NextDate()->GetDate(), CPMakeDate(11, 2, 2024));
    EXPECT_EQ(done->Delay()->GetValue(), 8);

    // "Quitter" keeps the old address although the new one was used.
    Press(form, kCPAssistantQuitItem);
    EXPECT_EQ(StringWithPString(Stored().email), "ancien@exemple.fr");

    // Again, to the end: the fields, the date and the interval are stored.
    form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    mail = PanelOf<ZEBUserSendSoldesEmailPanel>(form);
    ASSERT_NE(mail, nullptr) << form->GetCurrentPanelNumber();
    Text(mail->Server()).SendFocus();
    Text(mail->Server()).SendType("smtp.exemple.fr");
    RecordingTransport::answer = true;
    Press(form, kCPAssistantNextItem);
    done = PanelOf<ZEBUserSendSoldesEmailDonePanel>(form);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(form->Failed());
    EXPECT_EQ(done->Cause(), nullptr);
    EXPECT_EQ(Title(form), "L'email a été envoyé avec succès.");
    auto& delay = Text(done->Delay());
    delay.SendFocus();
    delay.selectAllText();
    delay.SendType("15");
    CPWindow* window = form->GetWindow();
    Press(form, kCPAssistantNextItem);   // "Fin"
    EXPECT_EQ(platform.PeerOf(window), nullptr);
    const ZEBUserSendSoldesPrefs after = Stored();
    EXPECT_EQ(StringWithPString(after.email), "ancien@exemple.fr");
    EXPECT_EQ(StringWithPString(after.emailSMTP), "smtp.exemple.fr");
    EXPECT_EQ(after.emailDelay, 15);
    EXPECT_EQ(after.emailNextDate, CPMakeDate(11, 2, 2024));
}

// A next date its month does not have is refused with the date fields' message; the
// panel stays and nothing is stored until a real date is typed.
TEST_F(SendSoldesAssistantTest, ANextDateThatIsNoDateIsRefusedOnFin)
{
    ZEBUserSendSoldesPrefs stored = Stored();
    stored.sendMethod = 1;
    CPSetPString(stored.email, "moi@exemple.fr");
    CPSetPString(stored.emailSMTP, "smtp.exemple.fr");
    G().SetSendBalancesPrefs(stored);
    RecordingTransport::answer = true;
    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    Press(form, kCPAssistantNextItem);
    auto* done = PanelOf<ZEBUserSendSoldesEmailDonePanel>(form);
    ASSERT_NE(done, nullptr);
    auto& date = Text(done->NextDate());
    CPWindow* window = form->GetWindow();
    for (const char* typed : {"31/02/27", "29/02/2027", "31/04/27", "32/01/27"}) {
        SCOPED_TRACE(typed);
        date.SendFocus();
        date.selectAllText();
        date.SendType(typed);
        services.ExpectAlert("La date est incorrecte.");
        Press(form, kCPAssistantNextItem);   // "Fin"
        services.VerifyAllConsumed();
        ASSERT_NE(platform.PeerOf(window), nullptr) << "the assistant ended";
        EXPECT_EQ(form->GetCurrentPanelNumber(), 4);
        EXPECT_EQ(Stored().emailNextDate, CPDate(0));
    }
    date.selectAllText();
    date.SendType("28/02/27");
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(platform.PeerOf(window), nullptr);
    EXPECT_EQ(Stored().emailNextDate, CPMakeDate(28, 2, 2027));
}

TEST_F(SendSoldesAssistantTest, QuittingAfterACalendarSendingKeepsTheStoredTaskID)
{
    ZEBUserSendSoldesPrefs stored = Stored();
    stored.sendMethod = 3;
    CPSetPString(stored.taskID, "ancienne");
    G().SetSendBalancesPrefs(stored);
    CountingCalendar::made = 0;

    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    auto* done = PanelOf<ZEBUserSendSoldesCalendarDonePanel>(form);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(form->Failed());
    EXPECT_EQ(Title(form), "Le calendrier a été mis à jour avec succès.");
    EXPECT_EQ(StringWithPString(form->Settings().taskID), "todo-1");
    Press(form, kCPAssistantQuitItem);
    EXPECT_EQ(StringWithPString(Stored().taskID), "ancienne");

    // "Fin" with the box ticked stores the new id and the flag.
    form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    done = PanelOf<ZEBUserSendSoldesCalendarDonePanel>(form);
    ASSERT_NE(done, nullptr);
    Button(done->Auto()).SendClick();
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(StringWithPString(Stored().taskID), "todo-2");
    EXPECT_TRUE(Stored().taskUpdateAuto);

    // The address book keeps nothing: its panel says so.
    stored = Stored();
    stored.sendMethod = 2;
    G().SetSendBalancesPrefs(stored);
    form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 5);
    EXPECT_EQ(Title(form), "Erreur lors de la mise à jour du répertoire !");
    Press(form, kCPAssistantQuitItem);
}

TEST_F(SendSoldesAssistantTest, ThePhoneKeyIsAskedOnceAndStoredAtOnce)
{
    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 7);
    // Refused: the alert, and the assistant stays.
    services.ExpectAlert("Désolé, impossible d'obtenir la clé, veuillez réessayer plus tard.");
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 7);
    EXPECT_EQ(Phone().asked, 1);
    // Given: stored at once, kept though the assistant is quit.
    Phone().answer = "20240210";
    Press(form, kCPAssistantNextItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 8);
    EXPECT_EQ(StringWithPString(Stored().text1037), "20240210");
    Press(form, kCPAssistantQuitItem);
    EXPECT_EQ(StringWithPString(Stored().text1037), "20240210");

    // A valid stored key is used again, unless Option is held.
    form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(Phone().asked, 2);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 8);
    Press(form, kCPAssistantBackItem);
    Phone().answer = "99";
    services.modifiers = kCPOptionKey;
    Press(form, kCPAssistantNextItem);
    services.modifiers = 0;
    EXPECT_EQ(Phone().asked, 3);
    EXPECT_EQ(StringWithPString(Stored().text1037), "99");
    Press(form, kCPAssistantQuitItem);

    // A stored key that is not all digits is replaced.
    ZEBUserSendSoldesPrefs stored = Stored();
    CPSetPString(stored.text1037, "12a4");
    G().SetSendBalancesPrefs(stored);
    Phone().answer = "4242";
    form = ZEBUserSendSoldesAssistantForm::Open(G());
    Press(form, kCPAssistantNextItem);
    Press(form, kCPAssistantNextItem);
    EXPECT_EQ(Phone().asked, 4);
    EXPECT_EQ(StringWithPString(Stored().text1037), "4242");
    Press(form, kCPAssistantQuitItem);
}

TEST_F(SendSoldesAssistantTest, TheAccountsListCommandOpensItOrSendsAtOnceWithOption)
{
    ZEBInstallAssistants();
    ZEBUserComptes module(&G());
    bool enabled = false, marked = false;
    EXPECT_TRUE(module.GetCommandState(kZEBSendBalancesCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    // Without Option: the assistant (quit at once).
    EXPECT_TRUE(module.RunCommand(kZEBSendBalancesCommand));
    CPWindow* head = CPWindow::GetModalHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(platform.PeerOf(head)->mTitle, PString::FromUTF8("Envoyer les soldes"));
    auto* owner = dynamic_cast<CPAssistantForm*>(head->GetOwner());
    ASSERT_NE(owner, nullptr);
    Press(owner, kCPAssistantQuitItem);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);

    // With Option, the stored calendar way sends at once and keeps its to-do's id.
    ZEBUserSendSoldesPrefs stored = Stored();
    stored.sendMethod = 3;
    G().SetSendBalancesPrefs(stored);
    CountingCalendar::made = 0;
    services.modifiers = kCPOptionKey;
    EXPECT_TRUE(module.RunCommand(kZEBSendBalancesCommand));
    services.modifiers = 0;
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(StringWithPString(Stored().taskID), "todo-1");
    // The phone way cannot send here: a beep, nothing opens.
    stored.sendMethod = 4;
    G().SetSendBalancesPrefs(stored);
    const int beeps = services.beeps;
    services.modifiers = kCPOptionKey;
    module.RunCommand(kZEBSendBalancesCommand);
    services.modifiers = 0;
    EXPECT_EQ(services.beeps, beeps + 1);
}
