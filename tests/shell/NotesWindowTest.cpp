// The notes over the Qt bridge: the account's "Notes" page of the main window and the
// module's own window "<account> (Notes)", typed into, saved and opened again with
// their styles; grabbed as the user sees them.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>

#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaTextViewController.h"
#include "modules/notes/ZEBCompteNotes.h"
#include "modules/notes/ZEBNotesView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "storage/CPResourceSet.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/printing/CPPrintHandler.h"
#include "tests/support/StyledNoteFixture.h"

namespace {

QPlainTextEdit* EditOf(ZEBNotesView* view)
{
    return qobject_cast<QPlainTextEdit*>(static_cast<CocoaNativeView*>(view->GetView())->widget());
}

QTextCharFormat FormatAt(QPlainTextEdit* edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Typed at the end of the text (ASCII) with the keyboard.
void TypeAtEnd(QPlainTextEdit* edit, const char* text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Typed as the keyboard sends it, accents included.
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QAbstractButton* ButtonWithTip(QWidget* window, const QString& tip)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->toolTip() == tip && b->isVisible())
            return b;
    return nullptr;
}

std::string Stored(CPResourceSet& set, ResID id)
{
    auto data = set.ReadData(id);
    return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string("<none>");
}

class NotesWindows : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    ResID styled = 0;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteNotesDisplay::Register();
    }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountNotesPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }
    // The main window shown, on the account's notes page.
    ZEBMainWindowCompteNotesDisplay* ShowNotesPage(QWidget*& native)
    {
        native = NativeOf(Window());
        native->resize(900, 560);
        Window()->GetWindow()->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(native));
        Window()->ShowPage(kZEBAccountNotesPage);
        return dynamic_cast<ZEBMainWindowCompteNotesDisplay*>(Window()->GetCurrentDisplay());
    }
    // The module in a window of its own, shown.
    ZEBCompteNotes* OpenOwnWindow(QWidget*& native)
    {
        auto* module = new ZEBCompteNotes(*account);
        module->OpenNotes(nullptr);
        native = static_cast<CocoaWindowController_*>(module->GetWindow()->GetController())->window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(native));
        return module;
    }
    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        const std::string text = styled_note::Text(), record = styled_note::Record();
        styled = account->GetNotesText()->UniqueID();
        account->GetNotesText()->WriteOrAdd(styled, PString::FromUTF8("Courses"), text.data(), SInt32(text.size()));
        account->GetNotesStyleSet()->WriteOrAdd(styled, PString::FromUTF8("Courses"), record.data(),
                                                SInt32(record.size()));
        const std::string plain = "Appeler la banque";
        const ResID other = account->GetNotesText()->UniqueID();
        account->GetNotesText()->WriteOrAdd(other, PString::FromUTF8("Banque"), plain.data(), SInt32(plain.size()));
    }
};

} // namespace

TEST_F(NotesWindows, TheModulesOwnWindowKeepsTheStylesOfWhatIsTyped)
{
    OpenFixture();
    QWidget* native = nullptr;
    auto* module = OpenOwnWindow(native);
    EXPECT_EQ(native->windowTitle(), "Courant (Notes)");
    module->ShowNote(styled);
    QPlainTextEdit* edit = EditOf(module->GetTextView());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(FormatAt(edit, 2).fontWeight(), QFont::Bold);

    // Typed in the italic run with the keyboard.
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(20);
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit, "tout ");
    QCoreApplication::processEvents();
    QImage shot = native->grab().toImage();
    shot.save("/tmp/n57/notes-own-window.png");
    EXPECT_GE(ButtonWithTip(native, QString::fromUtf8("Ins\u00E9rer l'heure courante"))->geometry().right(), 0);

    delete module;   // closing writes the note back
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<CPTextStyleRun> runs;
    const std::string record = Stored(*account->GetNotesStyleSet(), styled);
    ASSERT_TRUE(CPReadStyleRecord(record.data(), UInt32(record.size()), 81, runs));
    std::vector<CPTextStyleRun> expected = styled_note::Runs();
    expected[3].start += 5;
    expected[4].start += 5;
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(Stored(*account->GetNotesText(), styled).substr(16, 10), "\xCB patout y");

    // Opened again: the same formats, and saved unchanged the same bytes.
    module = new ZEBCompteNotes(*account);
    module->OpenNotes(nullptr);
    EXPECT_EQ(module->GetCurrentNote(), styled);
    edit = EditOf(module->GetTextView());
    EXPECT_TRUE(FormatAt(edit, 21).fontItalic());
    EXPECT_EQ(FormatAt(edit, 21).fontPointSize(), 14);
    EXPECT_TRUE(FormatAt(edit, 35).fontUnderline());
    delete module;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Stored(*account->GetNotesStyleSet(), styled), record);
}

TEST_F(NotesWindows, TheNotesPageOfTheMainWindow)
{
    OpenFixture();
    QWidget* native = nullptr;
    auto* page = ShowNotesPage(native);
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();

    // The pop-up lists the notes in order; "Notes" is in the menu bar.
    auto* combo = native->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"Banque", "Courses"}));
    EXPECT_EQ(combo->width(), 200);
    QStringList menus;
    for (QAction* action : static_cast<QMainWindow*>(native)->menuBar()->actions())
        if (action->isVisible())
            menus << action->text().remove('&');
    // The page's menu after the group's and the account's, the application menu last.
    EXPECT_EQ(menus, (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte", "Notes", "ZEB Money"}))
        << menus.join(",").toStdString();
    QMenu* notesMenu = nullptr;
    for (QAction* action : static_cast<QMainWindow*>(native)->menuBar()->actions())
        if (action->text().remove('&') == "Notes")
            notesMenu = action->menu();
    ASSERT_NE(notesMenu, nullptr);
    QStringList notesItems;
    for (QAction* action : notesMenu->actions())
        notesItems << CocoaFromControlText(action->text());
    EXPECT_EQ(notesItems, (QStringList{QString::fromUtf8("Nouvelle note\u2026"), QString::fromUtf8("Supprimer la note\u2026"),
                                       QString::fromUtf8("Renommer la note\u2026")}));
    for (const char* tip : {"Ajouter une nouvelle note", "Supprimer la note", "Renommer la note",
                            "Ins\u00E9rer la date courante", "Ins\u00E9rer l'heure courante"})
        EXPECT_NE(ButtonWithTip(native, QString::fromUtf8(tip)), nullptr) << tip;

    // A new note through its button, typed into.
    services.ExpectAskText("Nom de la nouvelle note", "Vacances");
    QTest::mouseClick(ButtonWithTip(native, QString::fromUtf8("Ajouter une nouvelle note")), Qt::LeftButton);
    services.VerifyAllConsumed();
    ZEBCompteNotes* notes = page->GetNotes();
    EXPECT_EQ(notes->GetCurrentName().ToUTF8(), "Vacances");
    QPlainTextEdit* edit = EditOf(notes->GetTextView());
    edit->setFocus();
    Type(edit, QString::fromUtf8("Réserver le gîte"));
    QCoreApplication::processEvents();
    native->grab().save("/tmp/n57/notes-page.png");
    const ResID vacances = notes->GetCurrentNote();

    // Another note chosen in the pop-up: the one typed is kept, the styled one shown.
    EXPECT_EQ(combo->currentIndex(), 2);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(notes->GetCurrentNote(), styled);
    EXPECT_EQ(Stored(*account->GetNotesText(), vacances), "R\x8Eserver le g\x94te");
    EXPECT_FALSE(account->GetNotesStyleSet()->Exists(vacances));
    edit = EditOf(notes->GetTextView());
    EXPECT_EQ(FormatAt(edit, 2).fontWeight(), QFont::Bold);
    EXPECT_EQ(combo->currentText(), "Courses");
    native->grab().save("/tmp/n57/notes-page-styled.png");

    // Leaving the page keeps the text.
    TypeAtEnd(edit, " !");
    Window()->ShowPage(kZEBAccountListPage);
    EXPECT_EQ(Stored(*account->GetNotesText(), styled), styled_note::Text() + " !");
    for (QAction* action : static_cast<QMainWindow*>(native)->menuBar()->actions())
        EXPECT_NE(action->text().remove('&'), "Notes");
    EXPECT_TRUE(account->GetNotesStyleSet()->Exists(styled));
}

TEST_F(NotesWindows, ThePagesButtonsDateTimeRenameAndDelete)
{
    OpenFixture();
    services.SetNow(2026, 12, 28, 9, 5, 7);
    QWidget* native = nullptr;
    auto* page = ShowNotesPage(native);
    ASSERT_NE(page, nullptr);
    ZEBCompteNotes* notes = page->GetNotes();
    const ResID banque = notes->GetCurrentNote();
    EXPECT_EQ(notes->GetCurrentName().ToUTF8(), "Banque");
    QPlainTextEdit* edit = EditOf(notes->GetTextView());
    TypeAtEnd(edit, " le ");
    QTest::mouseClick(ButtonWithTip(native, QString::fromUtf8("Ins\u00E9rer la date courante")), Qt::LeftButton);
    QTest::keyClicks(edit, " a ");
    QTest::mouseClick(ButtonWithTip(native, QString::fromUtf8("Ins\u00E9rer l'heure courante")), Qt::LeftButton);
    EXPECT_EQ(edit->toPlainText(), "Appeler la banque le 28/12/26 a 09:05:07");

    services.ExpectAskText("Renommer la note", "Courses")
        .ExpectAlert("Nom de note d\u00E9j\u00E0 existant !")
        .ExpectAskText("Renommer la note", "Agence");
    QTest::mouseClick(ButtonWithTip(native, "Renommer la note"), Qt::LeftButton);
    services.VerifyAllConsumed();
    auto* combo = native->findChild<QComboBox*>();
    EXPECT_EQ(combo->itemText(0), "Agence");
    EXPECT_EQ(combo->currentText(), "Agence");

    services.ExpectAsk("Confirmez-vous la suppression de la note ?", true);
    QTest::mouseClick(ButtonWithTip(native, "Supprimer la note"), Qt::LeftButton);
    services.VerifyAllConsumed();
    EXPECT_FALSE(account->GetNotesText()->Exists(banque));
    EXPECT_EQ(notes->GetCurrentNote(), styled);
    EXPECT_EQ(combo->count(), 1);
    native->grab().save("/tmp/n57/notes-page-after-delete.png");
}

TEST_F(NotesWindows, ClosingTheOwnWindowKeepsTheNote)
{
    OpenFixture();
    QWidget* native = nullptr;
    auto* module = OpenOwnWindow(native);
    const ResID shown = module->GetCurrentNote();
    QPlainTextEdit* edit = EditOf(module->GetTextView());
    TypeAtEnd(edit, " vite");
    QPointer<QWidget> alive(native);
    native->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Notes), nullptr);   // the module went with its window
    EXPECT_EQ(Stored(*account->GetNotesText(), shown), "Appeler la banque vite");
}

TEST_F(NotesWindows, ANotePrintsOnPagesWithTheStrips)
{
    OpenFixture();
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Ligne " + std::to_string(i) + " de la note\r";
    const ResID longue = account->GetNotesText()->UniqueID();
    account->GetNotesText()->WriteOrAdd(longue, PString::FromUTF8("Longue"), text.data(), SInt32(text.size()));
    auto* module = new ZEBCompteNotes(*account);
    module->OpenNotes(nullptr);
    module->ShowNote(longue);
    QPlainTextEdit* edit = EditOf(module->GetTextView());
    TypeAtEnd(edit, "Fin");
    const std::string path = folder.Path("Note.pdf");
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 400, 300));
    CPPrintHandler handler(*module, format);
    handler.Print(false);
    // Saved before printing.
    EXPECT_EQ(Stored(*account->GetNotesText(), longue), text + "Fin");
    const int pages = PdfPageCount(path);
    ASSERT_GE(pages, 2);
    const std::string first = PdfPageText(path, 1), last = PdfPageText(path, pages);
    EXPECT_NE(first.find("Courant"), std::string::npos);
    EXPECT_NE(first.find("Ligne 1 de la note"), std::string::npos);
    EXPECT_NE(first.find("Page 1/" + std::to_string(pages)), std::string::npos);
    EXPECT_NE(last.find("Fin"), std::string::npos);
    EXPECT_EQ(last.find("Ligne 1 de la note"), std::string::npos);
    PdfToPng(path, "/tmp/n57/note-print");

    // The styled note prints in its styles.
    module->ShowNote(styled);
    const std::string styledPath = folder.Path("Courses.pdf");
    CPPrintFormat styledFormat(PdfPrintInfo(QString::fromStdString(styledPath), 400, 300));
    CPPrintHandler styledHandler(*module, styledFormat);
    styledHandler.Print(false);
    ASSERT_EQ(PdfPageCount(styledPath), 1);
    const std::string styledText = PdfPageText(styledPath, 1);
    EXPECT_NE(styledText.find("Courses de No\xC3\xABl"), std::string::npos) << styledText;
    EXPECT_NE(styledText.find("d\xC3\xA9" "clarer avant le 31."), std::string::npos) << styledText;
    const PdfBox title = PdfWordBox(styledPath, 1, "Courses"), rappel = PdfWordBox(styledPath, 1, "Rappel");
    EXPECT_GT(title.yMax - title.yMin, 1.5 * (rappel.yMax - rappel.yMin));   // 18 points over 10
    PdfToPng(styledPath, "/tmp/n57/note-print-styled");
    delete module;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NotesWindows, ClosingTheAccountUnderThePageKeepsTheNote)
{
    OpenFixture();
    QWidget* native = nullptr;
    auto* page = ShowNotesPage(native);
    ASSERT_NE(page, nullptr);
    const ResID shown = page->GetNotes()->GetCurrentNote();
    QPlainTextEdit* edit = EditOf(page->GetNotes()->GetTextView());
    TypeAtEnd(edit, " demain");
    // The account deletes the module first, then the window leaves the page.
    app->CloseAccount(account);
    account = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(dynamic_cast<ZEBMainWindowCompteNotesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    EXPECT_EQ(Stored(*account->GetNotesText(), shown), "Appeler la banque demain");
}
