// The group assistants through the Qt bridge, offscreen: every panel grabbed, its texts
// whole in their frames and no two items overlapping.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assistants/ZEBNewGroupAssistantForm.h"
#include "assistants/ZEBUserConvertDeviseAssistantForm.h"
#include "assistants/ZEBUserDevisesUpdater.h"
#include "assistants/ZEBUserNewComptesAssistantForm.h"
#include "assistants/ZEBUserSendSoldesAssistantForm.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPMailSender.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/support/EnvScope.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

#include <filesystem>

namespace {

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string TextOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().toStdString();
    return qobject_cast<QAbstractButton*>(w)->text().toStdString();
}

class GroupAssistantsWindowTest : public AccountsGroupTest {
protected:
    TempFolder data;
    EnvScope dataHome{"XDG_DATA_HOME", data.Path()};
    void SetUp() override
    {
        CPSetPlatform(&TestCocoaPlatform());
        ZEBContainer::SetCurrent(container.get());
    }
    void TearDown() override
    {
        Settle();
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    // Each panel of the form checked and saved as /tmp/zeb_<name>_<n>.png, then the
    // next one (the last quits).
    void Walk(CPAssistantForm* form, const std::string& name, SInt16 panels)
    {
        QPointer<QWidget> native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
        for (SInt16 n = 1; n <= panels; ++n) {
            SCOPED_TRACE(n);
            Settle();
            std::vector<std::pair<QWidget*, QRect>> items;
            for (QWidget* w : native->findChildren<QWidget*>()) {
                if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                    continue;
                if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty())
                    continue;
                items.emplace_back(w, QRect(w->mapTo(native, QPoint(0, 0)), w->size()).intersected(native->rect()));
            }
            for (const auto& [widget, rect] : items) {
                SCOPED_TRACE(TextOf(widget));
                EXPECT_LE(rect.bottom(), 420);
                if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
                    EXPECT_LE(label->heightForWidth(label->width()), label->height());
                else
                    EXPECT_LE(CocoaTextWidthNeeded(widget), std::min(rect.width(), 600 - rect.left()));
                for (const auto& [other, otherRect] : items) {
                    if (other != widget && !other->isAncestorOf(widget) && !widget->isAncestorOf(other)) {
                        EXPECT_FALSE(rect.intersects(otherRect)) << "overlaps " << TextOf(other);
                    }
                }
            }
            native->grab().toImage().save(QString::fromStdString("/tmp/zeb_" + name + "_" + std::to_string(n) + ".png"));
            form->RunCommand(n < panels ? kCPAssistantNextItem : kCPAssistantQuitItem);
        }
        Settle();
    }
};

} // namespace

TEST_F(GroupAssistantsWindowTest, TheFirstAccountsPanelsFit)
{
    Walk(ZEBUserNewComptesAssistantForm::Open(nullptr), "firstaccounts", 4);   // 1, 2, 5, 6
}

TEST_F(GroupAssistantsWindowTest, TheImportAndNewGroupPanelsFit)
{
    Walk(ZEBUserImportComptesAssistantForm::Open(nullptr), "import", 2);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    Walk(ZEBNewGroupAssistantForm::Open(&G()), "newgroup", 6);
    Walk(ZEBUserConvertDeviseAssistantForm::Open(G(), &G()), "reference", 1);
}

// The same panels over the lists shipped with the program.
TEST_F(GroupAssistantsWindowTest, TheNewGroupPanelsFitTheShippedLists)
{
    const std::filesystem::path models = std::filesystem::path(data.Path()) / "zebmoney" / "Mod\u00E8les";
    std::filesystem::create_directories(models);
    std::filesystem::copy(std::filesystem::path(ZEB_SHIPPED_MODELS_DIR), models,
                          std::filesystem::copy_options::recursive);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    Walk(ZEBNewGroupAssistantForm::Open(&G()), "newgroup_shipped", 6);
}

TEST_F(GroupAssistantsWindowTest, TheUpdatePanelsFit)
{
    ZEBUserDevisesUpdater updater(G(), &G(), false);
    updater.Start(nullptr);
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* form = dynamic_cast<CPAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(form, nullptr);
    Walk(form, "update", 2);
}

TEST_F(GroupAssistantsWindowTest, TheSendBalancesFailurePanelSaysWhyAndFits)
{
    ZEBUserSendSoldesPrefs settings;
    G().GetSendBalancesPrefs(settings);
    settings.sendMethod = 1;   // e-mail
    CPSetPString(settings.email, "moi@exemple.fr");
    CPSetPString(settings.emailSMTP, "smtp.exemple.invalid");
    G().SetSendBalancesPrefs(settings);
    const CPMailTransport previous = CPSetMailTransport(
        [](const CPSMTPSettings& smtp, const std::string&, const std::vector<std::string>&, const std::string&,
           std::string& error) {
            error = CPMailFailureText(67, smtp, 535, "535 5.7.8 Identifiants refusés");   // the login refused
            return false;
        });
    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    form->RunCommand(kCPAssistantNextItem);
    form->RunCommand(kCPAssistantNextItem);
    auto* done = dynamic_cast<ZEBUserSendSoldesEmailDonePanel*>(form->GetCurrentPanel());
    ASSERT_NE(done, nullptr);
    ASSERT_NE(done->Cause(), nullptr);
    Walk(form, "sendsoldes_failed", 1);
    CPSetMailTransport(previous);
}
