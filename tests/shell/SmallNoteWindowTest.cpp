// The small-note windows of operations, offscreen: the list's "show note" opens the
// owner's window through the application (once per note), placed and tinted from the
// note's infos; closing it writes the note back when it changed; closing the account
// writes it too; removing the note closes its window without writing it back.
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "account/ZEBCompteAttachments.h"
#include "core/CPDate.h"
#include "core/text/CPText.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "modules/list/ZEBCompteListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBSmallNoteWindow.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/StyledNoteFixture.h"
#include "ui/views/CPTextView.h"
#include "ui/views/CPTextViewStyles.h"

namespace {

Handle HandleOf(const std::string& bytes)
{
    Handle h = NewHandle(UInt32(bytes.size()));
    if (!bytes.empty())
        BlockMove(bytes.data(), *h, UInt32(bytes.size()));
    return h;
}

std::string BytesOf(Handle h) { return GetHandleSize(h) ? std::string(*h, GetHandleSize(h)) : std::string(); }

struct StoredNote {
    bool exists = false;
    std::string text;
    std::string style;
    ZEBSmallNoteInfos infos;
};

StoredNote ReadNote(ZEBCompte& account, UInt32 op, UInt32 sous = 0)
{
    StoredNote note;
    Handle text = NewHandle(0);
    Handle style = NewHandle(0);
    note.exists = ZEBGetSmallNote(account, op, sous, &text, &style, note.infos);
    note.text = BytesOf(text);
    note.style = BytesOf(style);
    DisposeHandle(text);
    DisposeHandle(style);
    return note;
}

QWidget* NativeOfNote(ZEBSmallNoteWindow* note)
{
    return static_cast<CocoaWindowController_*>(note->GetWindow()->GetController())->window();
}

class SmallNotes : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;
    UInt32 loyer = 0, courses = 0;
    // A style block the window does not read: it must come back as it was.
    const std::string kStyle = std::string("\x00\x01\x00\x00\x00\x00\x00\x0c\x00\x0a\x00\x00\x00\x00\x00\x0c", 16);

    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }

    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        Operation op = MakeOperation("Loyer", -650.0, 1, CPMakeDate(5, 3, 2026));
        account->AddOperation(op, loyer);
        op = MakeOperation("Courses", -42.0, 1, CPMakeDate(6, 3, 2026));
        account->AddOperation(op, courses);
        ZEBSmallNoteInfos infos;
        infos.position = CPRect{150, 200, 330, 460};
        infos.color = 129;
        Handle text = HandleOf("Payer avant le 5");
        Handle style = HandleOf(kStyle);
        ZEBSetSmallNote(*account, loyer, 0, text, style, infos);
        DisposeHandle(text);
        DisposeHandle(style);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        list = page->GetList();
        list->ShowAllAndRebuild();
    }

    // The list's "show note" on one operation, as the note column's double click sends it.
    void ShowNoteOf(UInt32 id)
    {
        UInt32 row = 0;
        ASSERT_TRUE(list->FindRow(id, row));
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        page->GetListView()->SelectOneLine(SInt32(row - 1));
        list->PostAction(new ZEBCompteListShowNoteAction(*list));
        QCoreApplication::processEvents();
    }
    ZEBSmallNoteWindow* NoteOf(UInt32 id)
    {
        return dynamic_cast<ZEBSmallNoteWindow*>(app->FindSmallNote({account, kZEBNoteOfOperation, SInt32(id), 0}));
    }
    static std::string TextOf(ZEBSmallNoteWindow* note)
    {
        CPText text;
        note->GetTextView()->GetText(text);
        return BytesOf(text.GetTextHandle());
    }
    static QPlainTextEdit* EditorOf(ZEBSmallNoteWindow* note)
    {
        return NativeOfNote(note)->findChild<QPlainTextEdit*>();
    }
    void TypeAtEnd(ZEBSmallNoteWindow* note, const char* text)
    {
        QPlainTextEdit* editor = EditorOf(note);
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromUtf8(text));
    }
    void CloseByItsBox(ZEBSmallNoteWindow* note)
    {
        NativeOfNote(note)->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(SmallNotes, ShowNoteOpensOneWindowPlacedAndTintedFromItsInfos)
{
    OpenFixture();
    ShowNoteOf(loyer);
    ASSERT_EQ(app->CountSmallNotes(), 1u);
    ZEBSmallNoteWindow* note = NoteOf(loyer);
    ASSERT_NE(note, nullptr);
    PString title;
    note->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Loyer");
    EXPECT_EQ(TextOf(note), "Payer avant le 5");
    const Rect frame = note->GetWindow()->GetFrame();
    EXPECT_EQ(CPRectWidth(frame), 260);
    EXPECT_EQ(CPRectHeight(frame), 180);
    QWidget* native = NativeOfNote(note);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    QPlainTextEdit* editor = EditorOf(note);
    ASSERT_NE(editor, nullptr);
    const QColor base = editor->palette().color(QPalette::Base);
    const RGBColor blue = ZEBSmallNoteColor(129);
    EXPECT_EQ(base.red(), blue.red >> 8);
    EXPECT_EQ(base.blue(), blue.blue >> 8);
    native->grab().save("/tmp/zeb_small_note.png");

    // Asked again: the same window, brought forward.
    ShowNoteOf(loyer);
    EXPECT_EQ(app->CountSmallNotes(), 1u);
    EXPECT_EQ(NoteOf(loyer), note);

    // Typed into and closed by its close box: written back; the malformed block went
    // with the edit.
    TypeAtEnd(note, " (virement)");
    CloseByItsBox(note);
    EXPECT_EQ(app->CountSmallNotes(), 0u);
    StoredNote stored = ReadNote(*account, loyer);
    ASSERT_TRUE(stored.exists);
    EXPECT_EQ(stored.text, "Payer avant le 5 (virement)");
    EXPECT_EQ(stored.style, "");
    EXPECT_EQ(stored.infos.color, 129);
}

TEST_F(SmallNotes, AnUntouchedNoteKeepsItsStyleAndAMovedOneItsNewPlace)
{
    OpenFixture();
    ShowNoteOf(loyer);
    ZEBSmallNoteWindow* note = NoteOf(loyer);
    ASSERT_NE(note, nullptr);
    note->RunCommand(kCPCloseCommand);   // closed untouched
    QCoreApplication::processEvents();
    StoredNote stored = ReadNote(*account, loyer);
    EXPECT_EQ(stored.style, kStyle);
    EXPECT_EQ(stored.infos.position.top, 150);
    EXPECT_EQ(stored.infos.position.left, 200);

    ShowNoteOf(loyer);
    note = NoteOf(loyer);
    ASSERT_NE(note, nullptr);
    note->GetWindow()->SetFrame(Rect{220, 300, 420, 620});
    QCoreApplication::processEvents();
    const Rect moved = note->GetWindow()->GetFrame();
    CloseByItsBox(note);
    stored = ReadNote(*account, loyer);
    EXPECT_EQ(stored.text, "Payer avant le 5");
    EXPECT_EQ(stored.style, kStyle) << "the runs stay byte for byte";
    EXPECT_EQ(stored.infos.position.top, moved.top);
    EXPECT_EQ(stored.infos.position.left, moved.left);
    EXPECT_EQ(stored.infos.position.bottom, moved.bottom);
    EXPECT_EQ(stored.infos.position.right, moved.right);
}

TEST_F(SmallNotes, ANewNoteIsWrittenWhenItsAccountCloses)
{
    OpenFixture();
    ShowNoteOf(courses);
    ZEBSmallNoteWindow* note = NoteOf(courses);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(TextOf(note), "");
    EXPECT_EQ(ReadNote(*account, courses).exists, false);
    TypeAtEnd(note, "Rendre le ticket");
    app->CloseAccount(account);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->CountSmallNotes(), 0u);

    ZEBCompte* reopened = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), reopened));
    StoredNote stored = ReadNote(*reopened, courses);
    ASSERT_TRUE(stored.exists);
    EXPECT_EQ(stored.text, "Rendre le ticket");
    Operation op;
    reopened->GetOperation(courses, op);
    EXPECT_NE(op.note, 0);
}

TEST_F(SmallNotes, ARemovedNoteClosesItsWindowWithoutWritingItBack)
{
    OpenFixture();
    ShowNoteOf(loyer);
    ZEBSmallNoteWindow* note = NoteOf(loyer);
    ASSERT_NE(note, nullptr);
    TypeAtEnd(note, " encore");
    services.ExpectAsk("Confirmez-vous la suppression de la note ?", true);
    list->PostAction(new ZEBCompteListRemoveNoteAction(*list));
    QCoreApplication::processEvents();
    EXPECT_EQ(app->CountSmallNotes(), 0u);
    EXPECT_FALSE(ReadNote(*account, loyer).exists);
    Operation op;
    account->GetOperation(loyer, op);
    EXPECT_EQ(op.note, 0);
}

// An emptied note is removed when its window closes.
TEST_F(SmallNotes, AnEmptiedNoteGoesAway)
{
    OpenFixture();
    ShowNoteOf(loyer);
    ZEBSmallNoteWindow* note = NoteOf(loyer);
    ASSERT_NE(note, nullptr);
    QPlainTextEdit* editor = EditorOf(note);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    CloseByItsBox(note);
    EXPECT_FALSE(ReadNote(*account, loyer).exists);
    Operation op;
    account->GetOperation(loyer, op);
    EXPECT_EQ(op.note, 0);
}

// A styled note: untouched, its text and 'styl' record come back byte for byte; edited,
// the runs are written again from what the view shows.
TEST_F(SmallNotes, AStyledNoteKeepsItsRunsAndAnEditedOneIsRewritten)
{
    OpenFixture();
    {
        ZEBSmallNoteInfos infos;
        infos.position = CPRect{120, 160, 340, 520};
        Handle text = HandleOf(styled_note::Text());
        Handle style = HandleOf(styled_note::Record());
        ZEBSetSmallNote(*account, courses, 0, text, style, infos);
        DisposeHandle(text);
        DisposeHandle(style);
    }
    ShowNoteOf(courses);
    ZEBSmallNoteWindow* note = NoteOf(courses);
    ASSERT_NE(note, nullptr);
    QWidget* native = NativeOfNote(note);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    native->grab().save("/tmp/zeb_small_note_styled.png");
    note->RunCommand(kCPCloseCommand);
    QCoreApplication::processEvents();
    StoredNote stored = ReadNote(*account, courses);
    EXPECT_EQ(stored.text, styled_note::Text());
    EXPECT_EQ(stored.style, styled_note::Record()) << "byte for byte";

    ShowNoteOf(courses);
    note = NoteOf(courses);
    ASSERT_NE(note, nullptr);
    TypeAtEnd(note, " Merci.");
    QTest::keyClick(EditorOf(note), Qt::Key_Return);
    QTest::keyClicks(EditorOf(note), QStringLiteral("Fin"));
    CloseByItsBox(note);
    stored = ReadNote(*account, courses);
    EXPECT_EQ(stored.text, styled_note::Text() + " Merci.\rFin") << "CR line ends, typed ones too";
    std::vector<CPTextStyleRun> runs;
    ASSERT_TRUE(CPReadStyleRecord(stored.style.data(), UInt32(stored.style.size()), UInt32(stored.text.size()), runs));
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].face & kCPFaceBold, kCPFaceBold);
    EXPECT_EQ(runs[0].size, 18);
}
