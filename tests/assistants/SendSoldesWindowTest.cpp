// The send-balances assistant through the Qt bridge, offscreen: the panels of every
// way grabbed, their texts whole and no two items overlapping.
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBUserSendSoldesAssistantForm.h"
#include "cocoa/CocoaNetworkWait.h"
#include "cocoa/CocoaPlatform.h"
#include "core/CPMailSender.h"
#include "ui/forms/CPFormViewButton.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/support/SilentLoopbackServer.h"
#include "ui/CPWindow.h"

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

class KeyContainer : public AccountsContainer {
public:
    bool RequestPhoneBalancesKey(PString& key) override
    {
        key = PString("73925510");
        return true;
    }
};

// Nothing leaves: every mail is taken.
bool TakeMail(const CPSMTPSettings&, const std::string&, const std::vector<std::string>&, const std::string&,
              std::string&)
{
    return true;
}

class SendSoldesWindowTest : public AccountsGroupTest {
protected:
    SendSoldesWindowTest()
    {
        container.reset();
        container = std::make_unique<KeyContainer>();
        OpenGroup();
        previousTransport = CPSetMailTransport(&TakeMail);
    }
    ~SendSoldesWindowTest() override { CPSetMailTransport(previousTransport); }
    CPMailTransport previousTransport = nullptr;
    void SetUp() override { CPSetPlatform(&TestCocoaPlatform()); }
    void TearDown() override
    {
        Settle();
        AccountsGroupTest::TearDown();
    }
};

} // namespace

TEST_F(SendSoldesWindowTest, ThePanelsOfEachWayFitTheirTexts)
{
    for (UInt8 method : {1, 3, 4}) {
        ZEBUserSendSoldesPrefs prefs;
        G().GetSendBalancesPrefs(prefs);
        prefs.sendMethod = method;
        CPSetPString(prefs.email, "moi@exemple.fr");
        CPSetPString(prefs.emailSMTP, "smtp.exemple.fr");
        G().SetSendBalancesPrefs(prefs);
        auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
        QPointer<QWidget> native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
        for (int step = 1; native && step <= 3; ++step) {
            Settle();
            const SInt16 panel = form->GetCurrentPanelNumber();
            SCOPED_TRACE(panel);
            std::vector<std::pair<QWidget*, QRect>> items;
            for (QWidget* w : native->findChildren<QWidget*>())
                if (w->isVisible() && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) &&
                    !TextOf(w).empty())
                    items.emplace_back(w, QRect(w->mapTo(native, QPoint(0, 0)), w->size()).intersected(native->rect()));
            for (const auto& [widget, rect] : items) {
                SCOPED_TRACE(TextOf(widget));
                if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
                    EXPECT_LE(label->heightForWidth(label->width()), label->height());
                else
                    EXPECT_LE(CocoaTextWidthNeeded(widget), std::min(rect.width(), 600 - rect.left()));
                for (const auto& [other, otherRect] : items)
                    if (other != widget && !other->isAncestorOf(widget) && !widget->isAncestorOf(other)) {
                        EXPECT_FALSE(rect.intersects(otherRect)) << "overlaps " << TextOf(other);
                    }
            }
            if (panel == 8) {
                bool keyShown = false;
                for (QLabel* label : native->findChildren<QLabel*>())
                    keyShown = keyShown || (label->isVisible() && label->text() == "73925510");
                EXPECT_TRUE(keyShown);
            }
            native->grab().toImage().save(QString("/tmp/zeb_soldes_%1.png").arg(panel));
            const bool last = panel == 4 || panel == 6 || panel == 8;
            form->GetNavigationButton(last ? kCPAssistantQuitItem : kCPAssistantNextItem)->Click();
            if (last)
                break;
        }
        Settle();
        EXPECT_FALSE(native);
    }
}

// In the window: a next date its month lacks, typed and followed by a click on the last
// panel's end button,
// is said once and the panel stays with the text selected.
TEST_F(SendSoldesWindowTest, ANextDateThatIsNoDateIsSaidOnceInTheWindow)
{
    services.SetNow(2024, 2, 10, 9, 30);
    ZEBUserSendSoldesPrefs prefs;
    G().GetSendBalancesPrefs(prefs);
    prefs.sendMethod = 1;
    CPSetPString(prefs.email, "moi@exemple.fr");
    CPSetPString(prefs.emailSMTP, "smtp.exemple.fr");
    G().SetSendBalancesPrefs(prefs);
    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    QPointer<QWidget> native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    native->show();
    native->activateWindow();
    form->GetNavigationButton(kCPAssistantNextItem)->Click();
    Settle();
    form->GetNavigationButton(kCPAssistantNextItem)->Click();
    Settle();
    ASSERT_EQ(form->GetCurrentPanelNumber(), 4);
    QLineEdit* date = nullptr;
    for (QLineEdit* edit : native->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->text() == "11/02/24")
            date = edit;
    ASSERT_NE(date, nullptr);
    QPushButton* fin = nullptr;
    for (QPushButton* button : native->findChildren<QPushButton*>())
        if (button->isVisible() && (button->text() == "Fin" || button->text() == "Suite"))
            fin = button;
    ASSERT_NE(fin, nullptr);
    QTest::mouseClick(date, Qt::LeftButton);
    date->selectAll();
    QTest::keyClicks(date, "31/02/27");
    // One click on the button: the date said wrong once, the panel kept.
    const auto refusedOnce = [&] {
        services.ExpectAlert("La date est incorrecte.");
        QTest::mouseClick(fin, Qt::LeftButton);
        Settle();
        services.VerifyAllConsumed();
        return native && form->GetCurrentPanelNumber() == 4;
    };
    ASSERT_TRUE(refusedOnce());
    EXPECT_EQ(date->text().toStdString(), "31/02/27");
    native->grab().toImage().save("/tmp/zeb_soldes_refused_date.png");
    // Clicked again without a change: said again, never a silent refusal.
    ASSERT_TRUE(refusedOnce());
    ZEBUserSendSoldesPrefs after;
    G().GetSendBalancesPrefs(after);
    EXPECT_EQ(after.emailNextDate, CPDate(0));
    form->GetNavigationButton(kCPAssistantQuitItem)->Click();
    Settle();
    EXPECT_FALSE(native);
}

// A server that takes the connection and never answers: the wait's window says the
// sending is under way, the program serves its events (timers run, the window repaints)
// and a click on "Annuler" ends the sending at once; the outcome panel says it was
// cancelled and the server got nothing.
TEST_F(SendSoldesWindowTest, AServerThatNeverAnswersLeavesTheWindowsLiveAndTheSendingCancellable)
{
    SilentLoopbackServer server;
    CPSetMailTransport(previousTransport);   // the real sending, to loopback only
    services.networkWait = &CocoaRunNetworkWait;
    ZEBUserSendSoldesPrefs prefs;
    G().GetSendBalancesPrefs(prefs);
    prefs.sendMethod = 1;
    CPSetPString(prefs.email, "moi@exemple.fr");
    CPSetPString(prefs.emailSMTP, ("127.0.0.1:" + std::to_string(server.Port())).c_str());
    G().SetSendBalancesPrefs(prefs);
    auto* form = ZEBUserSendSoldesAssistantForm::Open(G());
    QPointer<QWidget> native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    native->show();
    form->GetNavigationButton(kCPAssistantNextItem)->Click();
    Settle();
    ASSERT_EQ(form->GetCurrentPanelNumber(), 3);

    // While the sending waits: ticks counted, the wait's window looked at, then cancelled.
    int ticks = 0;
    std::string shown;
    bool modal = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticks;
        QDialog* wait = CocoaNetworkWaitWindow();
        if (!wait || !wait->isVisible() || server.Connections() == 0 || ticks < 10)
            return;
        for (QLabel* label : wait->findChildren<QLabel*>())
            shown += label->text().toStdString();
        modal = wait->isModal() && QApplication::activeModalWidget() == wait;
        wait->grab().toImage().save("/tmp/zeb_soldes_sending.png");
        for (QPushButton* button : wait->findChildren<QPushButton*>())
            if (button->text() == "Annuler")
                QTest::mouseClick(button, Qt::LeftButton);
        watch.stop();
    });
    watch.start(20);
    QElapsedTimer clock;
    clock.start();
    form->GetNavigationButton(kCPAssistantNextItem)->Click();
    const qint64 elapsed = clock.elapsed();
    watch.stop();
    Settle();
    EXPECT_GE(ticks, 10);
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(shown, "Envoi en cours au serveur «\u00A0127.0.0.1\u00A0»...");
    EXPECT_TRUE(modal);
    EXPECT_EQ(CocoaNetworkWaitWindow(), nullptr);
    ASSERT_TRUE(native);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 4);
    std::string why;
    for (QLabel* label : native->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(QString::fromUtf8("annulé")))
            why = label->text().toStdString();
    EXPECT_EQ(why, "L'envoi au serveur «\u00A0127.0.0.1\u00A0» a été annulé.");
    native->grab().toImage().save("/tmp/zeb_soldes_cancelled.png");
    EXPECT_EQ(server.BytesReceived(), 0);
    form->GetNavigationButton(kCPAssistantQuitItem)->Click();
    Settle();
}
