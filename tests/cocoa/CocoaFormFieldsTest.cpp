#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaViewAnimation.h"
#include "cocoa/views/CocoaViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FieldsTestForm.h"
#include "ui/forms/CPFormViewAnimation.h"
#include "ui/CPWindow.h"

ScriptedServices& TestServices();

namespace {

template <class W>
W* WidgetOf(CPPane* pane)
{
    return qobject_cast<W*>(dynamic_cast<CocoaViewController*>(pane->GetController())->widget());
}

// The fields form in a shown, active window; the clock on 10/02/24, animations of 0 ms.
struct ShownForm {
    CPWindow* window;
    FieldsTestForm* form;
    ShownForm()
    {
        TestServices().SetNow(2024, 2, 10);
        CocoaViewAnimation::SetDuration(0);
        PString title = PString::FromUTF8("Saisie d'une opération");
        Rect frame{100, 100, 400, 520};
        window = new CPWindow(nullptr, 1, &title, 14, &frame);
        form = new FieldsTestForm(window, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
        window->Show();
        QApplication::setActiveWindow(Native());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Native()));
        form->Initialize();
    }
    ~ShownForm()
    {
        form->RemoveFromParent();
        delete form;
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CocoaViewAnimation::SetDuration(200);
    }
    QWidget* Native() { return static_cast<CocoaWindowController_*>(window->GetController())->window(); }
};

class CocoaFormFieldsTest : public ::testing::Test {
protected:
    ScriptedServices& services = TestServices();
    void TearDown() override { services.VerifyAllConsumed(); }
};

} // namespace

TEST_F(CocoaFormFieldsTest, TheUserTypesIntoTheFields)
{
    ShownForm s;
    auto* date = WidgetOf<QLineEdit>(s.form->date);
    auto* count = WidgetOf<QLineEdit>(s.form->count);
    auto* amount = WidgetOf<QLineEdit>(s.form->amount);
    ASSERT_TRUE(date && count && amount);
    // The first text field has the focus and its text selected.
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), "15/02/24");
    EXPECT_TRUE(count->alignment() & Qt::AlignRight);
    EXPECT_FALSE(date->alignment() & Qt::AlignRight);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    } steps[] = {
        {Qt::Key_End, Qt::NoModifier, "29/02/24"},
        {Qt::Key_Home, Qt::NoModifier, "01/02/24"},
        {Qt::Key_PageUp, Qt::NoModifier, "01/03/24"},
        {Qt::Key_PageDown, Qt::AltModifier, "01/03/23"},
        {Qt::Key_Up, Qt::NoModifier, "02/03/23"},
        {Qt::Key_Plus, Qt::AltModifier, "09/03/23"},
        {Qt::Key_J, Qt::NoModifier, "10/02/24"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        QTest::keyClick(date, step.key, step.modifiers);
        EXPECT_EQ(date->text(), step.expected);
        EXPECT_EQ(date->selectedText(), step.expected);
    }
    EXPECT_EQ(services.beeps, 0);
    QTest::keyClick(date, Qt::Key_X);
    EXPECT_EQ(date->text(), "10/02/24");
    EXPECT_EQ(services.beeps, 1);
    date->clear();
    QTest::keyClicks(date, "01/03/24");
    EXPECT_EQ(date->text(), "01/03/24");
    EXPECT_EQ(s.form->date->GetDate(), CPMakeDate(1, 3, 24));

    // The whole number refuses letters and the comma, the decimal takes both separators.
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "1a,-");
    EXPECT_EQ(count->text(), "1-");
    EXPECT_EQ(services.beeps, 3);
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "2,5.");
    EXPECT_EQ(amount->text(), "2,5.");
    QTest::keyClick(amount, Qt::Key_Backspace);
    EXPECT_EQ(amount->text(), "2,5");
    EXPECT_EQ(s.form->amount->GetNumber(), 2.5);
    EXPECT_TRUE(s.form->IsModified());

    // An invalid value at the end of editing: one alert, the text selected again.
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "7");
    const int ended = s.form->Count(kCPFormEditingEnded, s.form->count);   // leaving it for the amount
    services.ExpectAlert("Cette valeur doit être comprise entre 0 et 4.");
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(count->selectedText(), "7");
    EXPECT_EQ(s.form->Count(kCPFormEditingEnded, s.form->count), ended);
    count->setText("3");
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(s.form->Count(kCPFormEditingEnded, s.form->count), ended + 1);
}

TEST_F(CocoaFormFieldsTest, TheFormAsTheUserSeesIt)
{
    ShownForm s;
    QApplication::processEvents();
    auto* box = WidgetOf<QGroupBox>(s.form->box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QString::fromUtf8("Répartition"));
    auto* label = WidgetOf<QLabel>(s.form->dateLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("Date d'opération"));
    // Every label ends left of its field; the share is inside the box.
    for (auto [l, f] : {std::pair<CPPane*, CPPane*>{s.form->dateLabel, s.form->date},
                        {s.form->countLabel, s.form->count},
                        {s.form->amountLabel, s.form->amount}}) {
        QWidget* lw = dynamic_cast<CocoaViewController*>(l->GetController())->widget();
        QWidget* fw = dynamic_cast<CocoaViewController*>(f->GetController())->widget();
        EXPECT_LE(lw->geometry().right(), fw->geometry().left());
        EXPECT_GE(lw->width(), lw->sizeHint().width());
    }
    QWidget* share = WidgetOf<QLineEdit>(s.form->sub->share);
    ASSERT_NE(share, nullptr);
    QPoint inBox = share->mapTo(box, QPoint(0, 0));
    EXPECT_TRUE(box->rect().contains(QRect(inBox, share->size())));
    EXPECT_EQ(WidgetOf<QLineEdit>(s.form->sub->share)->text(), "50,00");

    QImage image = s.Native()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    image.save("/tmp/fields45_form.png");
}

TEST_F(CocoaFormFieldsTest, AnAnimationMovesAndFadesTogether)
{
    ShownForm s;
    QWidget* box = dynamic_cast<CocoaViewController*>(s.form->box->GetController())->widget();
    QWidget* amount = WidgetOf<QLineEdit>(s.form->amount);
    QRect boxBefore = box->geometry();
    CPFormViewAnimation animation(s.form, true);
    ASSERT_TRUE(animation.IsAnimated());
    animation.MoveBy(s.form->box, 0, 30, kCPAnimationNoEffect);
    animation.ShowOrHide(s.form->amount, kCPAnimationFadeOut);
    EXPECT_EQ(box->geometry(), boxBefore);
    EXPECT_TRUE(amount->isVisible());
    animation.Run();
    QTest::qWait(20);
    EXPECT_EQ(box->geometry(), boxBefore.translated(0, 30));
    EXPECT_FALSE(amount->isVisible());
    EXPECT_EQ(amount->graphicsEffect(), nullptr);
}
