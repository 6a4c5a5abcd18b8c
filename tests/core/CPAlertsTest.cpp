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
    void ProgressEnd() override { ++progressEnds; }
    void SetBusyCursor(bool b) override { busy = b; }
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
