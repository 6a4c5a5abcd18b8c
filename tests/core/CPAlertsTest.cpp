#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPAlerts.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Also records the kind and button texts of questions and the progress window.
class RecordingServices : public ScriptedServices {
public:
    std::vector<std::string> buttons;
    std::vector<CPAlertKind> kinds;
    std::vector<int> progress;
    bool busy = true;
    int progressEnds = 0;

    void Alert(CPAlertKind kind, const PString& message) override
    {
        kinds.push_back(kind);
        ScriptedServices::Alert(kind, message);
    }
    bool Ask(CPAlertKind kind, const PString& message, const PString& ok, const PString& cancel) override
    {
        kinds.push_back(kind);
        buttons.push_back(ok.ToUTF8() + "|" + cancel.ToUTF8());
        return ScriptedServices::Ask(kind, message, ok, cancel);
    }
    bool AskText(const PString& message, PString& text, bool secret) override
    {
        text = PString("scribbled");  // an interface may touch the field even on cancel
        return ScriptedServices::AskText(message, text, secret);
    }
    void ProgressSet(int percent) override { progress.push_back(percent); }
    void ProgressShow() override { shownAt.push_back(int(progress.size())); }
    void ProgressText(const PString& text) override { progressTexts.push_back(text.ToUTF8()); }
    void ProgressEnd() override { ++progressEnds; }
    void SetBusyCursor(bool b) override { busy = b; }
    void SetCursor(SInt16 kind) override
    {
        cursors.push_back(kind);
        ScriptedServices::SetCursor(kind);
    }
    // Moves the pinned clock on by ticks.
    void Advance(int ticks) { now += std::chrono::milliseconds(ticks * 1000 / 60); }

    std::vector<int> shownAt;   // the number of bar moves before each showing
    std::vector<std::string> progressTexts;
    std::vector<SInt16> cursors;
};

class CPAlertsTest : public ::testing::Test {
protected:
    RecordingServices services;
    void TearDown() override { services.VerifyAllConsumed(); }
};

PString U(const char* utf8) { return PString::FromUTF8(utf8); }

} // namespace

TEST_F(CPAlertsTest, ErrorAlertText)
{
    EXPECT_EQ(CPErrorAlertText(-43, U("Fichier absent !").Data()).ToUTF8(), "Erreur : -43, Fichier absent\u00A0!");
    EXPECT_EQ(CPErrorAlertText(5, U("Déjà fait\u00A0!").Data()).ToUTF8(), "Erreur : 5, Déjà fait\u00A0!");
    EXPECT_EQ(CPErrorAlertText(5, U("OK").Data()).ToUTF8(), "Erreur : 5, OK");
    EXPECT_EQ(CPErrorAlertText(5, PString().Data()).ToUTF8(), "Erreur : 5, ");

    PString longMessage(std::string(300, 'm').c_str(), 255);
    PString text = CPErrorAlertText(1, longMessage.Data());
    EXPECT_EQ(text.GetLength(), 255);
    EXPECT_EQ(text.Bytes().substr(0, 12), "Erreur : 1, ");
}

TEST_F(CPAlertsTest, AlertsShowTheirTexts)
{
    services.ExpectAlert("Erreur : 7, Une erreur est intervenue");
    CPErrorAlertFromList(7, 258, 1);
    services.ExpectAlert("Montant incorrect");
    CPAlertFromList(258, 11);
    services.ExpectAlert("Attention");
    CPAlert(PString("Attention").Data());
    ASSERT_EQ(services.kinds.size(), 3u);
    EXPECT_EQ(services.kinds[0], CPAlertKind::Warning);
    EXPECT_EQ(services.messages[1], "Montant incorrect\u00A0!");
}

TEST_F(CPAlertsTest, Questions)
{
    services.ExpectAsk("Continuer", true).ExpectAsk("Continuer", false);
    EXPECT_TRUE(CPConfirm(PString("Continuer ?").Data()));
    EXPECT_FALSE(CPConfirm(PString("Continuer ?").Data()));
    services.ExpectAsk("Date incorrecte", true);
    EXPECT_TRUE(CPConfirmFromList(258, 9));
    services.ExpectAsk("Remplacer", true).ExpectAsk("Une erreur est intervenue", false);
    EXPECT_TRUE(CPAskYesNo(PString("Remplacer ?").Data()));
    EXPECT_FALSE(CPAskYesNoFromList(258, 1));
    ASSERT_EQ(services.buttons.size(), 5u);
    EXPECT_EQ(services.buttons[0], "OK|Annuler");
    EXPECT_EQ(services.buttons[2], "OK|Annuler");
    EXPECT_EQ(services.buttons[3], "Oui|Non");
    EXPECT_EQ(services.kinds[0], CPAlertKind::Note);
}

TEST_F(CPAlertsTest, TextPromptCopiesBackOnlyOnOK)
{
    PString text("ancien");
    services.ExpectAskText("Date incorrecte", "", false);
    EXPECT_FALSE(CPAskTextFromList(258, 9, text));
    EXPECT_EQ(text.Bytes(), "ancien");

    services.ExpectAskText("Nom", "Épargne");
    EXPECT_TRUE(CPAskText(PString("Nom :").Data(), text));
    EXPECT_EQ(text.ToUTF8(), "Épargne");

    PString shortText(PString().Data(), 3);
    services.ExpectAskText("Nom", "Épargne");
    EXPECT_TRUE(CPAskText(PString("Nom :").Data(), shortText));
    EXPECT_EQ(shortText.ToUTF8(), "Épa");  // the answer keeps to the text's capacity
}

TEST_F(CPAlertsTest, ProgressMovesBySteps)
{
    {
        CPDialDialog dial(PString("Importation").Data(), 0, 0);
        for (int p : {1, 2, 3, 5, 6, 100})
            dial.SetProgress(p);
        services.busy = true;
    }
    EXPECT_EQ(services.progress, (std::vector<int>{2, 5, 100}));
    EXPECT_EQ(services.progressEnds, 1);
    EXPECT_FALSE(services.busy);  // the arrow cursor is back
}

TEST_F(CPAlertsTest, NotesAndPasswords)
{
    services.ExpectAlert("Importation terminée");
    CPNote(PString::FromUTF8("Importation terminée").Data());
    services.ExpectAlert("Montant incorrect");
    CPNoteFromList(258, 11);
    EXPECT_EQ(services.kinds, (std::vector<CPAlertKind>{CPAlertKind::Note, CPAlertKind::Note}));

    // Cancel leaves the caller's password as it was; OK writes what was typed.
    PString password("secret");
    services.ExpectAskText("Mot de passe", "autre", false);
    EXPECT_FALSE(CPAskPassword(PString("Mot de passe :").Data(), password));
    EXPECT_EQ(password.Bytes(), "secret");
    EXPECT_TRUE(services.lastAskTextSecret);
    services.ExpectAskText("Une erreur", "autre");
    EXPECT_TRUE(CPAskPasswordFromList(258, 1, password));
    EXPECT_EQ(password.Bytes(), "autre");
}

TEST_F(CPAlertsTest, ProgressShowsOnceItsDelayHasPassed)
{
    {
        CPDialDialog dial(PString("Calcul").Data(), 0, 180);   // three seconds
        EXPECT_FALSE(dial.ShowWhenDue());
        services.Advance(170);
        dial.SetProgress(10);
        EXPECT_TRUE(services.shownAt.empty());
        services.Advance(20);
        dial.SetProgress(20);
        EXPECT_EQ(services.shownAt, (std::vector<int>{1}));   // shown before the bar went to 20
        EXPECT_TRUE(dial.ShowWhenDue());
        dial.SetTextFromList(270, 11);
        EXPECT_EQ(services.shownAt.size(), 1u);
    }
    EXPECT_EQ(services.progressTexts, (std::vector<std::string>{"Calcul", "Traitement en cours..."}));
    {
        CPDialDialog now(PString("Tout de suite").Data(), 0, 0);
        EXPECT_EQ(services.shownAt.size(), 2u);
    }
    {
        CPDialDialog never(PString("Jamais").Data(), 0, -1);
        services.Advance(6000);
        never.SetProgress(50);
        EXPECT_FALSE(never.ShowWhenDue());
        EXPECT_EQ(services.shownAt.size(), 2u);
    }
    EXPECT_EQ(services.progressEnds, 3);
}

TEST_F(CPAlertsTest, AStalledBarStillShowsWhenDue)
{
    // A loop calling once per record with the bar at the same place.
    CPDialDialog dial(PString("Lecture").Data(), 0, 60);
    services.Advance(70);
    for (int i = 0; i < 10; ++i)
        dial.SetProgress(0);
    EXPECT_TRUE(services.shownAt.empty());   // the clock is not read at every call
    for (int i = 0; i < 60; ++i)
        dial.SetProgress(1);
    EXPECT_EQ(services.shownAt.size(), 1u);
    EXPECT_TRUE(services.progress.empty());   // the bar never moved
}

TEST_F(CPAlertsTest, ProgressStepsAndRange)
{
    CPDialDialog dial(PString("Export").Data(), 0, 0);
    for (int p : {10, 11, 12})
        dial.SetProgress(p);
    EXPECT_EQ(services.progress, (std::vector<int>{10, 12}));
    EXPECT_EQ(dial.GetProgress(), 12);

    dial.SetRange(20, 80);
    dial.SetProgress(50);
    EXPECT_EQ(dial.GetProgress(), 50);
    dial.SetProgress(100);
    EXPECT_EQ(dial.GetProgress(), 80);

    dial.SetRange(-5, 300);   // back to 0..100
    dial.SetProgress(150);
    EXPECT_EQ(dial.GetProgress(), 100);
    dial.SetProgress(-40);
    EXPECT_EQ(dial.GetProgress(), 0);
}

TEST_F(CPAlertsTest, ProgressTurnsTheWatchOncePerSecond)
{
    {
        CPDialDialog dial(PString("Copie").Data(), 0, 0);
        EXPECT_EQ(services.cursors, (std::vector<SInt16>{2}));
        EXPECT_TRUE(services.busy);
        dial.SetProgress(10);
        services.Advance(60);   // not later than a second
        dial.SetProgress(20);
        EXPECT_EQ(services.cursors.size(), 1u);
        for (int i = 0; i < 8; ++i) {
            services.Advance(61);
            dial.AnimateCursor();
        }
    }
    EXPECT_EQ(services.cursors, (std::vector<SInt16>{2, 100, 101, 102, 103, 104, 105, 106, 2, 1}));
    EXPECT_FALSE(services.busy);
}
