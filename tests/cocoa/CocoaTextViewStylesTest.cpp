#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaTextViewController.h"
#include "core/CPHandle.h"
#include "tests/support/StyledNoteFixture.h"
#include "ui/views/CPTextView.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

namespace {

std::string Bytes(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string(); }

struct NoteWindow {
    CPWindowOwner* owner = new CPWindowOwner(nullptr);
    CPWindow* window;
    CPTextView* view;
    CocoaCustomTextView* edit;
    NoteWindow()
    {
        PString title;
        StringToPString("Note", title);
        Rect frame{100, 100, 400, 560};
        window = new CPWindow(owner, 1, &title, 14, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
        view = new CPTextView(nullptr, window, nullptr, 1, 0, 0, -1, -1, 48);
        window->Show();
        edit = qobject_cast<CocoaCustomTextView*>(static_cast<CocoaNativeView*>(view->GetView())->widget());
    }
    ~NoteWindow()
    {
        window->RemoveAllPanes();
        delete view;
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Open(const std::string& text, const std::string& record)
    {
        CPText t(text.data(), UInt32(text.size()));
        Handle styles = CPNewHandleFromBytes(record.data(), UInt32(record.size()));
        view->SetTextAndStyles(t, styles);
        CPDisposeHandle(&styles);
    }
    std::pair<std::string, std::string> Save()
    {
        CPText text;
        Handle styles = nullptr;
        view->GetTextAndStyles(text, styles);
        std::pair<std::string, std::string> out{Bytes(text.GetTextHandle()), Bytes(styles)};
        CPDisposeHandle(&styles);
        return out;
    }
    QTextCharFormat FormatAt(int position)
    {
        QTextCursor cursor(edit->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
};

} // namespace

TEST(CocoaTextViewStyles, RunsBecomeCharacterFormatsAndComeBack)
{
    NoteWindow w;
    ASSERT_NE(w.edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.edit->window()));
    w.Open(styled_note::Text(), styled_note::Record());
    EXPECT_EQ(w.edit->toPlainText(), QString::fromUtf8("Courses de Noël\nÀ payer : loyer, électricité.\nRappel : "
                                                       "déclarer avant le 31."));
    const QTextCharFormat title = w.FormatAt(2);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.fontPointSize(), 18);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"Helvetica"});
    const QTextCharFormat italic = w.FormatAt(18);
    EXPECT_TRUE(italic.fontItalic());
    EXPECT_EQ(italic.fontPointSize(), 14);
    EXPECT_EQ(italic.foreground().color().rgba64(), QColor::fromRgba64(0xDD00, 0x0800, 0x0600).rgba64());
    const QTextCharFormat big = w.FormatAt(30);
    EXPECT_TRUE(big.fontUnderline());
    EXPECT_EQ(big.fontPointSize(), 24);
    const QTextCharFormat last = w.FormatAt(60);
    EXPECT_TRUE(last.fontItalic());
    EXPECT_EQ(last.fontWeight(), QFont::Bold);
    EXPECT_EQ(last.fontFamilies().toStringList(), QStringList{"Courier"});

    // The formats alone give the record back, the run on the line end included.
    auto* controller = dynamic_cast<CocoaTextViewController*>(w.view->GetTextPeer());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->styleRuns(), styled_note::Runs());
    EXPECT_EQ(CPWriteStyleRecord(controller->styleRuns()), styled_note::Record());
    const auto saved = w.Save();
    EXPECT_EQ(saved.first, styled_note::Text());
    EXPECT_EQ(saved.second, styled_note::Record());
    w.edit->grab().save("/tmp/n57/styled-note.png");
}

TEST(CocoaTextViewStyles, TypedTextTakesTheStyleBeforeIt)
{
    NoteWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.edit->window()));
    w.Open(styled_note::Text(), styled_note::Record());
    w.edit->setFocus();
    QTextCursor cursor = w.edit->textCursor();
    cursor.setPosition(20);   // in the italic run
    w.edit->setTextCursor(cursor);
    QTest::keyClicks(w.edit, "ab");
    const auto saved = w.Save();
    std::vector<CPTextStyleRun> runs;
    ASSERT_TRUE(CPReadStyleRecord(saved.second.data(), UInt32(saved.second.size()), 78, runs));
    std::vector<CPTextStyleRun> expected = styled_note::Runs();
    expected[3].start += 2;
    expected[4].start += 2;
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(saved.first.size(), 78u);
    // Edited, the note keeps the CR line ends it came with.
    EXPECT_EQ(saved.first[15], '\r');
    EXPECT_EQ(saved.first.find('\n'), std::string::npos);
    EXPECT_TRUE(w.FormatAt(21).fontItalic());

    // Made bold by hand: that run is measured again, the others stay as they were.
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    cursor.mergeCharFormat(plain);
    const std::vector<CPTextStyleRun> changed = dynamic_cast<CocoaTextViewController*>(w.view->GetTextPeer())->styleRuns();
    ASSERT_EQ(changed.size(), 6u);
    EXPECT_EQ(changed[0].face, 0);
    EXPECT_EQ(changed[0].font, 21);
    EXPECT_EQ(changed[0].size, 18);
    EXPECT_GT(changed[0].height, 0);
    EXPECT_EQ(changed[1].start, 5);
    CPTextStyleRun firstAt5 = styled_note::Runs()[0];
    firstAt5.start = 5;
    EXPECT_EQ(changed[1], firstAt5);
}

TEST(CocoaTextViewStyles, AMalformedRecordShowsPlainText)
{
    NoteWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.edit->window()));
    const std::string broken = styled_note::Record().substr(0, 41);
    w.Open(styled_note::Text(), broken);
    EXPECT_FALSE(w.FormatAt(2).hasProperty(QTextFormat::FontPointSize));
    EXPECT_EQ(w.Save(), std::make_pair(styled_note::Text(), broken));
    w.edit->setFocus();
    QTest::keyClicks(w.edit, "!");
    const auto edited = w.Save();
    EXPECT_EQ(edited.second, "");
    EXPECT_EQ(edited.first.back(), '!');
}

TEST(CocoaTextViewStyles, APlainTextAfterAStyledOneIsPlain)
{
    NoteWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.edit->window()));
    w.Open(styled_note::Text(), styled_note::Record());
    CPText plain("Banque", 6);
    w.view->SetTextAndStyles(plain, nullptr);
    auto* controller = dynamic_cast<CocoaTextViewController*>(w.view->GetTextPeer());
    EXPECT_TRUE(controller->styleRuns().empty());
    EXPECT_FALSE(w.FormatAt(1).hasProperty(QTextFormat::FontPointSize));
    w.edit->setFocus();
    QTest::keyClicks(w.edit, "x");
    EXPECT_TRUE(controller->styleRuns().empty());
    EXPECT_EQ(w.Save(), std::make_pair(std::string("Banquex"), std::string()));
}

TEST(CocoaTextViewStyles, ACRLFPairIsOneLineEndForTheRuns)
{
    NoteWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.edit->window()));
    std::vector<CPTextStyleRun> runs = {styled_note::Runs()[1], styled_note::Runs()[0]};
    runs[0].start = 0;
    runs[1].start = 4;   // "Cd" in "Ab\r\nCd"
    const std::string record = CPWriteStyleRecord(runs);
    w.Open("Ab\r\nCd", record);
    EXPECT_EQ(w.edit->toPlainText(), "Ab\nCd");
    EXPECT_NE(w.FormatAt(1).fontWeight(), QFont::Bold);
    EXPECT_EQ(w.FormatAt(3).fontWeight(), QFont::Bold);
    EXPECT_EQ(w.Save(), std::make_pair(std::string("Ab\r\nCd"), record));
}
