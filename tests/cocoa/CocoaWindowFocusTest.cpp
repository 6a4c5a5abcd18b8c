// The keyboard after an alert, a file panel or a chooser closes, offscreen: the window it
// was opened over is active again and the field that had the caret takes the next keys,
// sent as a user's keyboard sends them (to QApplication::focusWidget()).
#include <functional>
#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaServices.h"
#include "cocoa/CocoaWindowFocus.h"
#include "core/CPAlerts.h"
#include "core/files/CPFilePanels.h"

namespace {

// Once a modal window shows and its wait runs, the key goes where the keyboard is.
void PressInModal(Qt::Key key)
{
    const int depth = CocoaModalStack::Depth();
    auto poll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [key, weak, depth] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && CocoaModalStack::Depth() > depth && QApplication::activeWindow() == modal &&
            QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), key);
            return;
        }
        if (auto again = weak.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

bool Active(QWidget& window)
{
    for (int i = 0; i < 50 && QApplication::activeWindow() != &window; ++i)
        QTest::qWait(10);
    return QApplication::activeWindow() == &window;
}

} // namespace

TEST(CocoaWindowFocus, TheKeyboardComesBackToTheFieldAfterEveryModalWindow)
{
    CocoaServices qt;
    CPServicesScope scope{&qt};
    QWidget window;
    window.setWindowTitle("Saisie");
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    auto* field = new QLineEdit;
    layout->addWidget(other);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(Active(window));
    field->setFocus();

    bool backInChooser = false;
    QWindow* chooserOver = nullptr;   // the chooser's transient parent, for the window manager
    struct Case {
        const char* what;
        Qt::Key answer;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"alert", Qt::Key_Return, [] { CPNote(PString::FromUTF8("Opération enregistrée.").Data()); }},
        {"question", Qt::Key_Escape, [] { CPConfirm(PString("Continuer ?").Data()); }},
        {"text prompt", Qt::Key_Return,
         [] {
             PString text;
             CPAskText(PString("Nom :").Data(), text);
         }},
        {"open panel", Qt::Key_Escape,
         [] {
             CPFileSpec out;
             CPChooseOpenFile(PString().Data(), nullptr, nullptr, 0, 0, out);
         }},
        {"chooser", Qt::Key_Return,
         [&qt] {
             int choice = 1;
             qt.ChooseItem(PString("Compte"), {PString("Courant"), PString("Livret")}, choice);
         }},
        {"alert over a chooser", Qt::Key_unknown,
         [&qt, &backInChooser, &chooserOver] {
             // Once the chooser waits, an alert opens over it; closed, the chooser has
             // the keyboard again, and Return there ends it.
             auto open = std::make_shared<std::function<void()>>();
             std::weak_ptr<std::function<void()>> weak = open;
             *open = [weak, &backInChooser, &chooserOver] {
                 QWidget* chooser = QApplication::activeModalWidget();
                 if (!chooser || QApplication::activeWindow() != chooser) {
                     if (auto again = weak.lock())
                         QTimer::singleShot(10, [again] { (*again)(); });
                     return;
                 }
                 chooserOver = chooser->windowHandle() ? chooser->windowHandle()->transientParent() : nullptr;
                 PressInModal(Qt::Key_Return);
                 CPNote(PString("Attention").Data());
                 QTest::qWait(30);
                 QWidget* focus = QApplication::focusWidget();
                 backInChooser = focus && focus->window() == chooser;
                 if (focus)
                     QTest::keyClick(focus, Qt::Key_Return);
             };
             QTimer::singleShot(0, [open] { (*open)(); });
             int choice = 1;
             qt.ChooseItem(PString("Compte"), {PString("Courant")}, choice);
         }},
    };
    QString typed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answer != Qt::Key_unknown)
            PressInModal(c.answer);
        c.run();
        QTest::qWait(30);
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), field);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        typed += "ab";
        EXPECT_EQ(field->text(), typed);
    }
    EXPECT_TRUE(other->text().isEmpty());
    EXPECT_TRUE(backInChooser);
    EXPECT_EQ(chooserOver, window.windowHandle());
}
