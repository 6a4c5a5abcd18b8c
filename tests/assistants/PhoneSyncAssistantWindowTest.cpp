// The phone synchronisation assistant through the Qt bridge, offscreen, opened from the
// group's "Synchroniser" command: every panel grabbed, its texts whole in their frames
// and no two items overlapping.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/sync/PhoneUploadMaker.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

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

class PhoneSyncAssistantWindowTest : public AccountsGroupTest {
protected:
    TempFolder home;
    EnvScope homeScope{"HOME", home.Path()};
    TempFolder data;
    EnvScope dataHome{"XDG_DATA_HOME", data.Path()};
    std::function<void(ZEBUserPreferences&, bool)> saved = ZEBUserPreferences::PhoneSyncAssistantOpener();

    void SetUp() override
    {
        CPSetPlatform(&TestCocoaPlatform());
        ZEBContainer::SetCurrent(container.get());
        ZEBInstallAssistants();
    }
    void TearDown() override
    {
        Settle();
        ZEBUserPreferences::PhoneSyncAssistantOpener() = saved;
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }
    void AddAccount(const std::string& name)
    {
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container->CreateAccountFile(Spec(name), false, false, account));
        container->CloseAccount(account);
        A().AddAccount(Spec(name), 0);
    }

    // The panel's texts fit and do not overlap; saved as /tmp/zeb_phonesync_<n>.png.
    void Check(CPAssistantForm* form)
    {
        SCOPED_TRACE(form->GetCurrentPanelNumber());
        Settle();
        QWidget* native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
        std::vector<std::pair<QWidget*, QRect>> items;
        for (QWidget* w : native->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty())
                continue;
            items.emplace_back(w, QRect(w->mapTo(native, QPoint(0, 0)), w->size()).intersected(native->rect()));
        }
        EXPECT_GE(items.size(), 5u);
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
        // The lists' titles whole.
        EXPECT_TRUE(tour::CutHeaders(native).isEmpty()) << tour::CutHeaders(native).join(" | ").toStdString();
        native->grab().toImage().save(
            QString::fromStdString("/tmp/zeb_phonesync_" + std::to_string(form->GetCurrentPanelNumber()) + ".png"));
    }
};

} // namespace

TEST_F(PhoneSyncAssistantWindowTest, OpenedFromSynchroniserEveryPanelFits)
{
    AddAccount("Courant.zebcompte");
    AddAccount("Livret A.zebcompte");
    AddAccount("Compte joint.zebcompte");
    ASSERT_TRUE(G().RunCommand(2033));   // no synchronizer: the assistant
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* form = dynamic_cast<ZEBSynchroiOSAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 1);
    Check(form);
    form->RunCommand(kCPAssistantNextItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 2);
    Check(form);
    std::filesystem::create_directories(home.Path("Dropbox"));
    form->RunCommand(kCPAssistantNextItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 3);
    Check(form);
    form->RunCommand(kCPAssistantNextItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 4);
    Check(form);
    form->RunCommand(kCPAssistantBackItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 3);
    form->RunCommand(kCPAssistantQuitItem);
    Settle();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);

    // Two groups the phones uploaded: the upload panel first.
    const std::string groupes = home.Path("Dropbox/ZEB Money/Synchro/Groupes");
    ASSERT_TRUE(MakePhoneUpload(groupes, "Famille-ABCDE", "iPhone de Paul"));
    ASSERT_TRUE(MakePhoneUpload(groupes, "Vacances-FGHIJ", "iPad de Marie"));
    form = ZEBSyncOpenAssistant(&G(), true);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 5);
    Check(form);
    form->RunCommand(kCPAssistantQuitItem);
    Settle();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}
