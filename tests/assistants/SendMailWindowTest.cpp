// The compose dialog and its settings dialog through the Qt bridge, offscreen: each
// window grabbed, its labels and buttons whole and no two of them overlapping.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QAbstractScrollArea>
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBSendMailDialog.h"
#include "assistants/ZEBSendMailSetupDialog.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/CPWindow.h"

namespace {

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string TextOf(QWidget* w)
{
    if (qobject_cast<QAbstractScrollArea*>(w))
        return "(zone de texte)";
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().toStdString();
    return qobject_cast<QAbstractButton*>(w)->text().toStdString();
}

// The labels and buttons shown, in window coordinates.
std::vector<std::pair<QWidget*, QRect>> Items(QWidget* window)
{
    std::vector<std::pair<QWidget*, QRect>> items;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->isVisible()) {
            items.emplace_back(w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
            continue;
        }
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) || TextOf(w).empty())
            continue;
        items.emplace_back(w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    return items;
}

void CheckLayout(QWidget* window, std::vector<std::string> expected)
{
    const auto items = Items(window);
    for (const auto& [widget, rect] : items) {
        SCOPED_TRACE(TextOf(widget));
        EXPECT_TRUE(window->rect().contains(rect));
        if (!qobject_cast<QAbstractScrollArea*>(widget)) {
            EXPECT_LE(CocoaTextWidthNeeded(widget), rect.width());
        }
        for (const auto& [other, otherRect] : items)
            if (other != widget && !other->isAncestorOf(widget) && !widget->isAncestorOf(other)) {
                EXPECT_FALSE(rect.intersects(otherRect)) << "overlaps " << TextOf(other);
            }
        std::erase(expected, TextOf(widget));
    }
    EXPECT_TRUE(expected.empty()) << "missing " << (expected.empty() ? "" : expected.front());
}

class Variables : public ZEBSendMailVariables {
public:
    SInt32 CountVariables() override { return 1; }
    void GetVariable(SInt32, PString& name, PString& description) override
    {
        name = PString::FromUTF8("NOM");
        description = PString::FromUTF8("le nom");
    }
};

class SendMailWindowTest : public ServicesTest {
protected:
    void SetUp() override { CPSetPlatform(&TestCocoaPlatform()); }
    void TearDown() override { Settle(); }
};

} // namespace

TEST_F(SendMailWindowTest, BothWindowsShowTheirTextsWhole)
{
    TempFolder folder;
    folder.Write("Relance.xml", "<mail><subject>Relance</subject><body></body></mail>");
    Variables variables;
    ZEBSendMailDialogArgs args;
    args.title = PString::FromUTF8("Envoyer les relevés");
    args.sender = PString::FromUTF8("moi@exemple.fr");
    args.subject = PString::FromUTF8("Vos relevés de février");
    for (const char* a : {"paul@exemple.fr", "léa@exemple.fr"})
        args.addresses.push_back(PString::FromUTF8(a));
    args.message = PString::FromUTF8("Bonjour <NOM>,").ToStdString();
    args.variables = &variables;
    args.templates = true;
    args.templatesFolder = folder.Spec();
    args.server = PString::FromUTF8("smtp.exemple.fr");
    ZEBSendMailDialog* dialog = ZEBNewSendMailDialog(nullptr, args);
    QPointer<QWidget> compose = static_cast<CocoaWindowController_*>(dialog->GetWindow()->GetController())->window();
    Settle();
    CheckLayout(compose, {"Expéditeur", "Sujet", "Destinataires", "Message", "Variables", "Pièces jointes", "Modèles",
                          "Recevoir une copie des messages envoyés", "Envoyer", "Annuler", "Réglages", "Ajouter",
                          "Ouvrir"});
    compose->grab().toImage().save("/tmp/zeb_sendmail.png");

    auto* settingsButton = dialog->Settings();
    settingsButton->Click();
    ZEBSendMailSetupDialog* setup = dialog->OpenSettings();
    ASSERT_NE(setup, nullptr);
    QPointer<QWidget> settings = static_cast<CocoaWindowController_*>(setup->GetWindow()->GetController())->window();
    Settle();
    EXPECT_EQ(settings->windowTitle().toStdString(), "Paramètres d'envoi des emails");
    CheckLayout(settings, {"Serveur SMTP", "Port", "Port par défaut", "Authentification", "Active", "Identifiant",
                           "Mot de passe", "OK", "Annuler"});
    settings->grab().toImage().save("/tmp/zeb_smtp.png");

    dialog->RunCommand(kCPFormCancelCommand);
    Settle();
    EXPECT_FALSE(compose);
    EXPECT_FALSE(settings);
}
