#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBRepairAssistantForm.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/views/CocoaViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

std::string Utf8(const PString& s) { return s.ToUTF8(); }

// ---- on the recording platform -----------------------------------------------------------

class RepairAssistantTest : public ServicesTest {
protected:
    FakePlatform platform;
    FakeButtonPeer& Peer(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    std::string Text(CPPane* pane) { return Utf8(platform.ControlPeerOf<FakeControlPeer>(pane)->title); }
};

} // namespace

TEST_F(RepairAssistantTest, TheWelcomePanelAsksWhichRepair)
{
    for (UInt32 button : {2u, 3u}) {
        SCOPED_TRACE(button);
        ZEBRepairAssistantForm* form = ZEBRepairAssistantForm::Open(nullptr);
        CPWindow* window = form->GetWindow();
        EXPECT_EQ(Utf8(platform.PeerOf(window)->mTitle), "Assistant de réparation de compte");
        EXPECT_EQ(CPWindow::GetModalHead(), window);
        EXPECT_EQ(Text(form->GetTitleText()), "Bienvenue dans l'assistant de réparation de compte");
        auto* panel = dynamic_cast<ZEBRepairAssistantWelcomePanel*>(form->GetCurrentPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text(panel->GetDescription()), "Cet assistant va vous permettre de réparer un compte...");
        // The question (item 6) under the 36-high description, the radio under it.
        auto* question = dynamic_cast<CPAssistantFormStaticText*>(panel->FindItem(6));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(Text(question), "Quel type d'intervention souhaitez-vous effectuer ?");
        Rect q;
        question->GetFrame(q);
        EXPECT_EQ(q, (Rect{67, 17, 85, 414}));
        CPAssistantFormRadioBtn* radio = panel->GetOpenRadio();
        EXPECT_EQ(radio->GetId(), 50u);
        EXPECT_EQ(Text(radio), "Ouvrir le compte et recalculer les totaux");
        EXPECT_EQ(Peer(radio).intVal, 1);
        Rect r;
        radio->GetFrame(r);
        EXPECT_EQ(r, (Rect{85, 17, 105, 414}));

        EXPECT_EQ(Text(form->GetNavigationButton(2)), "Suite");
        EXPECT_TRUE(Peer(form->GetNavigationButton(2)).enabled);
        EXPECT_FALSE(Peer(form->GetNavigationButton(4)).enabled);
        EXPECT_TRUE(Peer(form->GetNavigationButton(3)).enabled);
        // "Suite" and "Quitter" both just close it.
        Peer(form->GetNavigationButton(button)).SendClick();
        EXPECT_EQ(platform.PeerOf(window), nullptr);
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
}

// ---- through the Qt bridge, offscreen ----------------------------------------------------

namespace {

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class W>
W* WidgetOf(CPPane* pane)
{
    return qobject_cast<W*>(dynamic_cast<CocoaViewController*>(pane->GetController())->widget());
}

class RepairAssistantWindowTest : public ::testing::Test {
protected:
    void SetUp() override { CPSetPlatform(&TestCocoaPlatform()); }
    void TearDown() override
    {
        Settle();
        TestServices().VerifyAllConsumed();
    }
    QWidget* Native(CPWindow* window)
    {
        return static_cast<CocoaWindowController_*>(window->GetController())->window();
    }
};

} // namespace

TEST_F(RepairAssistantWindowTest, TheWindowMeasuredGrabbedAndClosedFromTheKeyboard)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        ZEBRepairAssistantForm* form = ZEBRepairAssistantForm::Open(nullptr);
        QPointer<QWidget> native = Native(form->GetWindow());
        Settle();
        ASSERT_TRUE(native);
        EXPECT_TRUE(native->isVisible());
        EXPECT_EQ(native->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Assistant de réparation de compte"));
        EXPECT_EQ(native->size(), QSize(600, 445));

        auto* panel = dynamic_cast<ZEBRepairAssistantWelcomePanel*>(form->GetCurrentPanel());
        ASSERT_NE(panel, nullptr);
        auto* radio = WidgetOf<QRadioButton>(panel->GetOpenRadio());
        auto* next = WidgetOf<QPushButton>(form->GetNavigationButton(2));
        auto* back = WidgetOf<QPushButton>(form->GetNavigationButton(4));
        auto* quit = WidgetOf<QPushButton>(form->GetNavigationButton(3));
        ASSERT_TRUE(radio && next && back && quit);
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(radio->text(), QString::fromUtf8("Ouvrir le compte et recalculer les totaux"));
        EXPECT_EQ(next->text(), "Suite");
        EXPECT_FALSE(back->isEnabled());
        EXPECT_TRUE(quit->isEnabled());
        // In window coordinates: the buttons at 330 in the panel at (150, 45).
        EXPECT_EQ(next->mapTo(native, QPoint(0, 0)), QPoint(481, 375));
        EXPECT_EQ(next->size(), QSize(100, 24));
        EXPECT_EQ(quit->mapTo(native, QPoint(0, 0)), QPoint(281, 375));
        EXPECT_EQ(radio->mapTo(native, QPoint(0, 0)), QPoint(167, 130));
        // Every text fits its label.
        for (QLabel* label : native->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_LE(label->heightForWidth(label->width()) > 0 ? label->heightForWidth(label->width())
                                                                 : label->sizeHint().height(),
                      label->height());
        }

        QImage shot = native->grab().toImage();
        EXPECT_TRUE(shot.save("/tmp/zeb_repair_assistant.png"));
        // The picture covers the window down to 420: the band on the left is blue.
        QColor band = shot.pixelColor(20, 400);
        EXPECT_GT(band.blue(), band.red() + 40);

        // The key's button clicks itself (after its press is shown).
        QApplication::setActiveWindow(native);
        Settle();
        QTest::keyClick(radio, key);
        for (int i = 0; i < 50 && native; ++i) {
            QTest::qWait(10);
            Settle();
        }
        EXPECT_FALSE(native);
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
}

namespace {

// Two panels, a text field on the first; the text reaches the form on "Suite".
class TwoStepAssistant : public CPAssistantForm {
public:
    explicit TwoStepAssistant(int& ended) : CPAssistantForm(nullptr, PString("Deux pas")), mEnded(ended) {}
    CPAssistantFormPanel* CreatePanel(SInt16 n) override;
    bool GetNextPanel(SInt16& n) override
    {
        n = n == 1 ? 2 : -1;
        return true;
    }
    bool GetPreviousPanel(SInt16& n) override
    {
        if (n != 2)
            return false;
        n = 1;
        return true;
    }
    void End(bool finished) override
    {
        int& ended = mEnded;
        CPAssistantForm::End(finished);
        ended = finished ? 1 : 2;
    }
    PString name;

private:
    int& mEnded;
};

class NamePanel : public CPAssistantFormPanel {
public:
    explicit NamePanel(TwoStepAssistant* form) : CPAssistantFormPanel(form, 54), mForm(form)
    {
        SetTitle(PString::FromUTF8("Étape 1 sur 2 : le nom"));
        SetDescription(PString::FromUTF8("Indiquez le nom du compte, il sera repris dans la liste des comptes."));
        new CPAssistantFormStaticText(this, 3, 0, 60, 10, 10, 22, PString("Nom :"));
        field = new CPAssistantFormEditText(this, 14, 8, 200, 19, 0, 22, mForm->name, true);
    }
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override
    {
        if (item && item->GetId() == kCPAssistantNextItem)
            mForm->name = field->GetFieldText();
        CPAssistantFormPanel::DataChanged(origin, item, code);
    }
    CPAssistantFormEditText* field;

private:
    TwoStepAssistant* mForm;
};

CPAssistantFormPanel* TwoStepAssistant::CreatePanel(SInt16 n)
{
    if (n == 1)
        return new NamePanel(this);
    auto* panel = new CPAssistantFormPanel(this, 54);
    panel->SetTitle(PString::FromUTF8("Étape 2 sur 2 : c'est fini"));
    return panel;
}

} // namespace

TEST_F(RepairAssistantWindowTest, StepsBuiltInsideTheirButtonsClicksAndAWindowManagerClose)
{
    int ended = 0;
    auto* form = new TwoStepAssistant(ended);
    form->Run(true);
    QPointer<QWidget> native = Native(form->GetWindow());
    Settle();
    auto* field = WidgetOf<QLineEdit>(dynamic_cast<NamePanel*>(form->GetCurrentPanel())->field);
    ASSERT_TRUE(field);
    // A long typed name reaches the form cut to 255 bytes.
    field->setFocus();
    field->insert(QString::fromUtf8("é"));
    QTest::keyClicks(field, QString(299, u'a'));
    QTest::mouseClick(WidgetOf<QPushButton>(form->GetNavigationButton(2)), Qt::LeftButton);
    Settle();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    EXPECT_EQ(form->name.GetLength(), 255);
    EXPECT_EQ(form->name[1], 0x8E);   // "é" in Mac Roman
    EXPECT_EQ(form->name[255], 'a');
    auto* back = WidgetOf<QPushButton>(form->GetNavigationButton(4));
    ASSERT_TRUE(back && back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    Settle();
    ASSERT_EQ(form->GetCurrentPanelNumber(), 1);
    field = WidgetOf<QLineEdit>(dynamic_cast<NamePanel*>(form->GetCurrentPanel())->field);
    EXPECT_EQ(field->text().size(), 255);
    EXPECT_EQ(field->selectedText().size(), 255);   // shown again, selected
    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_assistant_steps.png"));
    // The window manager's close is "Quitter".
    native->close();
    Settle();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(native);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}
