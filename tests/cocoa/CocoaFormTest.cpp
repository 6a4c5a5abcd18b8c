#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaFormViews.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/views/CocoaViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "graphics/CPQtPrintInfo.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FormTestPage.h"
#include "ui/forms/CPFormViewDialog.h"
#include "ui/CPWindow.h"

ScriptedServices& TestServices();

namespace {

using PageDialog = CPFormViewDialogWithDataOwner_T<PageSettings, TestPageForm>;

template <class W>
W* WidgetOf(CPPane* pane)
{
    return qobject_cast<W*>(dynamic_cast<CocoaViewController*>(pane->GetController())->widget());
}

QWidget* NativeWindow(CPWindow* window)
{
    return static_cast<CocoaWindowController_*>(window->GetController())->window();
}

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class CocoaFormTest : public ::testing::Test {
protected:
    ScriptedServices& services = TestServices();
    void TearDown() override
    {
        Settle();
        services.VerifyAllConsumed();
    }
};

} // namespace

TEST_F(CocoaFormTest, TheDisplayPageInAFormDialog)
{
    PageSettings settings;
    settings.decimals[1] = 3;
    auto* dialog = new PageDialog(nullptr, &settings, PString::FromUTF8("Préférences de Famille"), nullptr);
    TestPageForm* form = dialog->GetTypedForm();
    CPWindow* window = dialog->GetWindow();
    QPointer<QWidget> native = NativeWindow(window);
    dialog->Run();
    Settle();
    ASSERT_TRUE(native);
    EXPECT_TRUE(native->isVisible());
    EXPECT_EQ(native->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Préférences de Famille"));

    auto* box = WidgetOf<QCheckBox>(form->thousands);
    auto* ok = WidgetOf<QPushButton>(form->ok);
    auto* field = WidgetOf<QLineEdit>(form->fields[1]);
    ASSERT_TRUE(box && ok && field);
    EXPECT_EQ(box->text(), QString::fromUtf8("Séparateur de milliers"));
    EXPECT_EQ(box->geometry(), QRect(15, 19, 400, 20));
    EXPECT_EQ(field->geometry(), QRect(350, 81, 30, 22));
    EXPECT_EQ(field->text(), "3");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(ok->isEnabled());
    // The first field has the focus with its text selected; Tab follows reading order.
    QWidget* first = WidgetOf<QLineEdit>(form->fields[0]);
    QApplication::setActiveWindow(native);
    EXPECT_EQ(WidgetOf<QLineEdit>(form->fields[0])->selectedText(), "2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), first);

    QImage before = native->grab().toImage();
    EXPECT_TRUE(before.save("/tmp/zeb_form_dialog.png"));

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));   // on its indicator
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(ok->isEnabled());
    // An invalid value disables OK again, a valid one enables it.
    field->selectAll();
    QTest::keyClicks(field, "7");
    EXPECT_FALSE(ok->isEnabled());
    field->selectAll();
    QTest::keyClicks(field, "1");
    EXPECT_TRUE(ok->isEnabled());

    // OK: the dialog deletes itself inside its own button's click.
    QTest::mouseClick(ok, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(native);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_FALSE(settings.thousands);
    EXPECT_EQ(settings.decimals[1], 1);
}

TEST_F(CocoaFormTest, CancelWritesNothing)
{
    PageSettings settings;
    auto* dialog = new PageDialog(nullptr, &settings, PString::FromUTF8("Préférences"), nullptr);
    TestPageForm* form = dialog->GetTypedForm();
    QPointer<QWidget> native = NativeWindow(dialog->GetWindow());
    dialog->Run();
    QTest::mouseClick(WidgetOf<QCheckBox>(form->thousands), Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(WidgetOf<QPushButton>(form->cancel), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(native);
    EXPECT_TRUE(settings.thousands);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST_F(CocoaFormTest, ZoomRelaysTheWidgetsAndKeepsTheirFrames)
{
    PageSettings settings;
    auto* dialog = new PageDialog(nullptr, &settings, PString::FromUTF8("Préférences"), nullptr);
    TestPageForm* form = dialog->GetTypedForm();
    dialog->Run();
    auto* box = WidgetOf<QCheckBox>(form->thousands);
    auto* label = WidgetOf<QWidget>(form->labels[0]);
    double pointSize = label->font().pointSizeF();

    form->SetZoom(150);
    EXPECT_EQ(box->geometry(), QRect(23, 29, 600, 30));   // 15, 19, 400, 20 times 1.5
    EXPECT_NEAR(label->font().pointSizeF(), pointSize * 1.5, 1e-6);
    Rect frame;
    form->thousands->GetFrame(frame);   // the framework keeps its own frame
    EXPECT_EQ(frame, CPRectFromFrame(15, 19, 400, 20));
    EXPECT_DOUBLE_EQ(CocoaFormViews::ScaleOf(box), 1.5);
    QImage zoomed = NativeWindow(dialog->GetWindow())->grab().toImage();
    EXPECT_TRUE(zoomed.save("/tmp/zeb_form_zoomed.png"));

    // A frame set while zoomed is kept and shown scaled.
    form->thousands->SetFrame(CPRectFromFrame(20, 20, 200, 20), false);
    EXPECT_EQ(box->geometry(), QRect(30, 30, 300, 30));
    form->SetZoom(100);
    EXPECT_EQ(box->geometry(), QRect(20, 20, 200, 20));
    EXPECT_NEAR(label->font().pointSizeF(), pointSize, 1e-6);
    dialog->RunCommand(kCPFormCancelCommand);
}

namespace {
// Accepts the next application-modal dialog once it shows, and tells its class.
void AcceptNextDialog(QString* className)
{
    QTimer::singleShot(50, [className] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            *className = modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->accept();
        }
    });
}
} // namespace

TEST_F(CocoaFormTest, PageSetupAndPrintingTheFormOnOnePage)
{
    PageSettings settings;
    auto* dialog = new PageDialog(nullptr, &settings, PString::FromUTF8("Préférences"), nullptr);
    TestPageForm* form = dialog->GetTypedForm();
    dialog->Run();
    Settle();
    const std::string path =
        (QDir::tempPath() + "/zeb-form-" + QString::number(QCoreApplication::applicationPid()) + ".pdf").toStdString();
    QFile::remove(QString::fromStdString(path));
    std::shared_ptr<CPQtPrintInfo> pdf = PdfPrintInfo(QString::fromStdString(path), 620, 820);
    TestCocoaPlatform().sharedPrintInfo();   // the panels run on the bridge's modal stack
    form->SetPrintFormat(CPPrintFormat(pdf));

    QString shown;
    AcceptNextDialog(&shown);
    EXPECT_TRUE(form->RunCommand(kCPFormPageSetupCommand));
    EXPECT_EQ(shown, "QPageSetupDialog");
    shown.clear();
    AcceptNextDialog(&shown);
    EXPECT_TRUE(form->RunCommand(kCPFormPrintCommand));
    EXPECT_EQ(shown, "QPrintDialog");
    EXPECT_EQ(PdfPageCount(path), 1);
    // The widgets are drawn at the page's top left, within it: ink in the form's area
    // (the top quarter), none below.
    PdfToPng(path, "/tmp/zeb_form_print");
    QImage page("/tmp/zeb_form_print-1.png");
    ASSERT_FALSE(page.isNull());
    auto inked = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x)
                n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(inked(0, page.height() / 4), 500);
    EXPECT_EQ(inked(page.height() / 3, page.height()), 0);
    QFile::remove(QString::fromStdString(path));
    dialog->RunCommand(kCPFormCancelCommand);
}
