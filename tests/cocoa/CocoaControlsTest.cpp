#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "cocoa/controls/CocoaControlController.h"
#include "cocoa/controls/CocoaMenuBar.h"
#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "cocoa/controls/CocoaTextFieldController.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPException.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/support/ScriptedServices.h"
#include "tests/cocoa/support/ControlsWindow.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPResourceSetPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/controls/CPTextField.h"
#include "ui/CPWindow.h"

ScriptedServices& TestServices();

namespace {

PString P(const char* utf8)
{
    return PString::FromUTF8(utf8);
}

struct Window : ControlsWindow {
    Window() : ControlsWindow("Contrôles", Rect{100, 100, 520, 620}) {}
    template <class W>
    static W* WidgetOf(CPPane& pane)
    {
        return qobject_cast<W*>(dynamic_cast<CocoaViewController*>(pane.GetController())->widget());
    }
};

class Letters : public CPTextField {
public:
    using CPTextField::CPTextField;
    std::vector<std::string> changes;
    int actions = 0;
    bool FilterKey(UInt32, ConstStr255Param key) override { return !(key[1] >= '0' && key[1] <= '9'); }
    void TextChanged(ConstStr255Param text) override
    {
        changes.push_back(PString(text).ToUTF8());
        CPTextField::TextChanged(text);
    }
    void HandleAction() override
    {
        ++actions;
        CPTextField::HandleAction();
    }
};

class Notes : public CPEditField {
public:
    using CPEditField::CPEditField;
    std::vector<std::string> changes;
    void TextChanged(ConstStr255Param text) override { changes.push_back(PString(text).ToUTF8()); }
};

} // namespace

TEST(CocoaControls, ButtonsRunTheirCommandsAndFailuresStayInside)
{
    Window w;
    w.target.states[10] = {true, false};
    w.target.onRun = [](CPCommand c) {
        if (c == 11)
            throw CPException(42, PString("refus"));
    };
    PString ok = P("OK"), fail = P("Échec");
    CPButton button(&w.target, nullptr, 10, w.window, nullptr, 1, 20, 20, 100, 28, 0, 0, &ok);
    CPButton failing(&w.target, nullptr, 11, w.window, nullptr, 2, 140, 20, 100, 28, 0, 0, &fail);
    w.window->Show();
    auto* push = Window::WidgetOf<QPushButton>(button);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), "OK");
    QTest::mouseClick(push, Qt::LeftButton);
    EXPECT_EQ(w.target.runs, std::vector<CPCommand>{10});

    TestServices().ExpectAlert("refus");
    QTest::mouseClick(Window::WidgetOf<QPushButton>(failing), Qt::LeftButton);
    EXPECT_EQ(w.target.runs.size(), 2u);

    // Return answers the default button.
    button.SetDefault(true);
    QApplication::setActiveWindow(w.Native());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.Native()));
    QTest::keyClick(w.Native(), Qt::Key_Return);
    QTest::qWait(250);   // a shortcut clicks the button after its animation
    EXPECT_EQ(w.target.runs.size(), 3u);
    button.SetDefault(false);
    EXPECT_TRUE(push->shortcut().isEmpty());

    // A detached controller no longer reaches the control.
    button.GetController()->setCPPane(nullptr);
    QTest::mouseClick(push, Qt::LeftButton);
    EXPECT_EQ(w.target.runs.size(), 3u);
}

TEST(CocoaControls, ButtonStatesAndCheckBoxes)
{
    Window w;
    PString t = P("Bascule"), c = P("Pointée");
    CPButton toggle(&w.target, nullptr, 10, w.window, nullptr, 1, 20, 20, 100, 28, 0, 1, &t);
    toggle.SetChecked(2);
    EXPECT_EQ(toggle.IsChecked(), 2);
    toggle.SetChecked(1);
    EXPECT_EQ(toggle.IsChecked(), 1);
    EXPECT_TRUE(Window::WidgetOf<QPushButton>(toggle)->isChecked());
    CPCheckBox box(&w.target, nullptr, 12, w.window, nullptr, 2, 20, 60, 100, 20, 0, &c, false);
    QTest::mouseClick(Window::WidgetOf<QCheckBox>(box), Qt::LeftButton);
    EXPECT_EQ(box.GetValue(), 1);
    EXPECT_EQ(w.target.runs, std::vector<CPCommand>{12});
}

TEST(CocoaControls, RadioGroupsOneToTwentyNineOnly)
{
    struct Case {
        SInt16 a, b;
        bool exclusive;
    };
    for (const Case& c : {Case{5, 5, true}, Case{0, 0, false}, Case{30, 30, false}, Case{3, 4, false}}) {
        Window w;
        PString ta = P("Dépense"), tb = P("Recette");
        CPRadioButton a(&w.target, nullptr, 1, w.window, nullptr, 1, 20, 20, 100, 20, 0, c.a, &ta, true);
        CPRadioButton b(&w.target, nullptr, 2, w.window, nullptr, 2, 20, 50, 100, 20, 0, c.b, &tb, false);
        w.window->Show();
        QTest::mouseClick(Window::WidgetOf<QRadioButton>(b), Qt::LeftButton);
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        EXPECT_EQ(b.GetValue(), 1);
        EXPECT_EQ(a.GetValue(), c.exclusive ? 0 : 1);
        QTest::mouseClick(Window::WidgetOf<QRadioButton>(b), Qt::LeftButton);
        EXPECT_EQ(b.GetValue(), 1);   // clicking again keeps it on
    }
}

TEST(CocoaControls, SegmentsRunTheClickedSegmentsCommand)
{
    Window w;
    CPSegmentedControl segments(&w.target, nullptr, w.window, nullptr, 1, 20, 20, 160, 24, 0, 1, 1);
    segments.AddLabelSegment(P("Jour"), 1001, false);
    segments.AddLabelSegment(P("Mois"), 1002, false);
    w.window->Show();
    auto* peer = dynamic_cast<CocoaSegmentedControlController*>(segments.GetController());
    QTest::mouseClick(peer->segment(1), Qt::LeftButton);
    EXPECT_EQ(w.target.runs, std::vector<CPCommand>{1002});
    EXPECT_EQ(segments.GetSelectedSegment(), 2);
    segments.SelectSegment(3);
    EXPECT_EQ(segments.GetSelectedSegment(), 2);
    segments.SelectSegment(1);
    EXPECT_EQ(segments.GetSelectedSegment(), 1);
}

TEST(CocoaControls, PopUpFollowsItsMenuAndValidatesBeforeOpening)
{
    Window w;
    w.target.states[20] = {true, false};
    CPPopUpButton months(14, &w.target, nullptr, 20, w.window, nullptr, 1, 20, 20, 160, 26, 0);
    auto* combo = Window::WidgetOf<QComboBox>(months);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->itemText(7), QString::fromUtf8("Août"));
    months.SetValue(3);
    EXPECT_EQ(combo->currentIndex(), 2);
    auto* peer = dynamic_cast<CocoaPopUpButtonController*>(months.GetController());
    peer->choose(4);
    EXPECT_EQ(months.GetValue(), 5);
    EXPECT_EQ(w.target.runs, std::vector<CPCommand>{20});

    w.target.states[20] = {false, false};
    peer->validate();
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(0)->isEnabled());
    peer->choose(1);
    EXPECT_EQ(w.target.runs.size(), 1u);
}

TEST(CocoaControls, ResourceSetPopUpShowsSeparatorsAndSpecialItems)
{
    Window w;
    CocoaResourceStorage storage;
    CPResourceSet set(&storage, 'DEVI', 4);
    UInt32 bytes = 0;
    for (const char* name : {"Euro", "Franc suisse", "Dollar US"}) {
        PString n = P(name);
        set.Add(set.UniqueID(), n, &bytes, 4, nullptr);
    }
    CPResourceSetPopUpButton popUp(set, 13, 8, &w.target, nullptr, 0, w.window, nullptr, 1, 20, 20, 200, 26, 0,
                                   set.IdAt(2));
    auto* combo = Window::WidgetOf<QComboBox>(popUp);
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemData(1, Qt::AccessibleDescriptionRole).toString(), "separator");
    EXPECT_EQ(combo->itemText(2), QString::fromUtf8("Non définie"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Franc suisse"));
}

TEST(CocoaControls, PullDownKeepsItsTitleFirst)
{
    Window w;
    w.target.states[30] = {true, false};
    CPPullDownButton actions(&w.target, nullptr, 30, w.window, nullptr, 1, 20, 20, 120, 26, 0);
    actions.SetText(P("Actions"));
    actions.AppendItem(P("Copier"), true, false, true);
    actions.AppendItem(P("Coller"), true, false, true);
    auto* tool = Window::WidgetOf<QToolButton>(actions);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), "Actions");
    QMenu* menu = tool->menu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_FALSE(menu->actions()[0]->isVisible());
    menu->actions()[2]->trigger();
    EXPECT_EQ(actions.GetValue(), 2);
    EXPECT_EQ(w.target.runs, std::vector<CPCommand>{30});
}

TEST(CocoaControls, TypingReportsTheNewTextAndHonoursFiltersAndLimits)
{
    Window w;
    Letters field(&w.target, nullptr, 40, w.window, nullptr, 1, 20, 20, 200, 24, 0, nullptr, false, 5);
    field.SetCommandOnAction(false);
    w.window->Show();
    auto* edit = Window::WidgetOf<QLineEdit>(field);
    edit->setFocus();
    QTest::keyClicks(edit, "ab1c");
    EXPECT_EQ(field.changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(w.target.runs.size(), 3u);
    EXPECT_GE(TestServices().beeps, 1);   // the digit
    QTest::keyClicks(edit, "dxyz");       // stops at five characters
    EXPECT_EQ(edit->text(), "abcdx");
    // Pasting stops there too, and what Mac Roman lacks never goes in.
    edit->clear();
    QApplication::clipboard()->setText(QString::fromUtf8("€ 12"));
    edit->paste();
    EXPECT_EQ(edit->text(), QString::fromUtf8("€ 12"));
    edit->clear();
    QApplication::clipboard()->setText(QString::fromUtf8("中文"));
    edit->paste();
    EXPECT_EQ(edit->text(), "");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(field.actions, 1);
    // One run per change: "a", "ab", "abc", "abcd", "abcdx" and the paste of "€ 12".
    EXPECT_EQ(w.target.runs.size(), 6u);
}

TEST(CocoaControls, SecureFieldHidesItsText)
{
    Window w;
    PString secret = P("motdepasse");
    CPSecureTextField field(&w.target, nullptr, 40, w.window, nullptr, 1, 20, 20, 200, 24, 0, &secret, false, -1);
    auto* edit = Window::WidgetOf<QLineEdit>(field);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    PString text;
    field.GetText(text, 255);
    EXPECT_EQ(text.ToUTF8(), "motdepasse");
}

TEST(CocoaControls, EditFieldReportsTheTextAfterTheChange)
{
    Window w;
    PString start = P("ab");
    Notes notes(&w.target, nullptr, 0, w.window, nullptr, 1, 20, 20, 300, 160, 0, &start, false, -1);
    w.window->Show();
    auto* edit = Window::WidgetOf<QPlainTextEdit>(notes);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->font().pointSize(), 14);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "c");
    ASSERT_FALSE(notes.changes.empty());
    EXPECT_EQ(notes.changes.back(), "abc");
    QApplication::clipboard()->setText(QString::fromUtf8("中"));
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), "abc");
}

TEST(CocoaControls, EditCommandsOnTheFocusedField)
{
    Window w;
    PString text = P("Loyer");
    CPTextField field(&w.target, nullptr, 40, w.window, nullptr, 1, 20, 20, 200, 24, 0, &text, false, -1);
    w.window->Show();
    QApplication::setActiveWindow(w.Native());
    auto* edit = Window::WidgetOf<QLineEdit>(field);
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->deselect();
    bool marked = false;
    EXPECT_FALSE(CocoaMenuBar::ValidateCommand(12, marked));
    EXPECT_FALSE(CocoaMenuBar::ValidateCommand(13, marked));
    EXPECT_TRUE(CocoaMenuBar::ValidateCommand(16, marked));
    CocoaMenuBar::RunCommand(16);
    EXPECT_EQ(edit->selectedText(), "Loyer");
    EXPECT_TRUE(CocoaMenuBar::ValidateCommand(12, marked));
    CocoaMenuBar::RunCommand(12);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "Loyer");
}

TEST(CocoaControls, AWindowOfControlsAsTheUserSeesIt)
{
    Window w;
    w.target.states[20] = {true, false};
    PString label = P("Libellé :"), ok = P("OK"), cancel = P("Annuler"), check = P("Opération pointée"),
            r1 = P("Dépense"), r2 = P("Recette"), text = P("Loyer d'août");
    CPStaticText l(&w.target, nullptr, 0, w.window, nullptr, 1, 20, 24, 80, 20, 0, &label);
    CPTextField f(&w.target, nullptr, 40, w.window, nullptr, 2, 110, 20, 240, 24, 0, &text, false, -1);
    CPCheckBox c(&w.target, nullptr, 41, w.window, nullptr, 3, 20, 60, 200, 20, 0, &check, true);
    CPRadioButton a(&w.target, nullptr, 42, w.window, nullptr, 4, 20, 90, 120, 20, 0, 1, &r1, true);
    CPRadioButton b(&w.target, nullptr, 43, w.window, nullptr, 5, 150, 90, 120, 20, 0, 1, &r2, false);
    CPPopUpButton months(14, &w.target, nullptr, 20, w.window, nullptr, 6, 20, 120, 160, 26, 0);
    months.SetValue(8);
    CPSegmentedControl seg(&w.target, nullptr, w.window, nullptr, 7, 20, 160, 200, 24, 0, 1, 1);
    seg.AddLabelSegment(P("Jour"), 1001, false);
    seg.AddLabelSegment(P("Mois"), 1002, false);
    seg.SelectSegment(2);
    CPSegmentedControl plain(&w.target, nullptr, w.window, nullptr, 8, 240, 160, 200, 24, 0, 1, 0);
    plain.AddLabelSegment(P("Semaine"), 1003, false);
    plain.AddLabelSegment(P("Année"), 1004, false);
    Notes notes(&w.target, nullptr, 0, w.window, nullptr, 9, 20, 200, 420, 120, 0, nullptr, false, -1);
    PString n = P("Note : payé par virement.");
    notes.SetText(n, -1, false);
    CPButton bCancel(&w.target, nullptr, 801, w.window, nullptr, 10, 300, 340, 100, 28, 0, 0, &cancel);
    CPButton bOk(&w.target, nullptr, 800, w.window, nullptr, 11, 410, 340, 100, 28, 0, 0, &ok);
    bOk.SetDefault(true);
    w.window->Show();
    QImage image = w.Native()->grab().toImage();
    EXPECT_TRUE(image.save("/tmp/zeb_cocoa_controls.png"));
    auto* labelWidget = Window::WidgetOf<QLabel>(l);
    EXPECT_EQ(labelWidget->text(), QString::fromUtf8("Libellé :"));
    EXPECT_LE(labelWidget->sizeHint().width(), labelWidget->width());
}

// A static text too wide for its frame ends with "…" where it is cut; one that fits is
// drawn whole. Compared by their pixels with the same texts drawn by Qt.
TEST(CocoaControls, AStaticTextTooWideEndsWithAnEllipsis)
{
    Window w;
    PString longText = P("Ces derniers jours"), shortText = P("Hier");
    CPStaticText cut(&w.target, nullptr, 0, w.window, nullptr, 1, 20, 24, 60, 20, 0, &longText);
    CPStaticText whole(&w.target, nullptr, 0, w.window, nullptr, 2, 20, 54, 200, 20, 0, &shortText);
    w.window->Show();
    auto* label = Window::WidgetOf<QLabel>(cut);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Native()));
    label->resize(60, label->height());   // narrower than its text, as a layout may make it
    auto draw = [](QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage shot = draw(*label);
    // The same label's text, elided by Qt, drawn on a label of the same size.
    QLabel reference;
    reference.setFont(label->font());
    reference.setPalette(label->palette());
    reference.resize(label->size());
    reference.setAlignment(label->alignment());
    reference.setText(label->fontMetrics().elidedText(label->text(), Qt::ElideRight, label->contentsRect().width()));
    ASSERT_TRUE(reference.text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(shot == draw(reference));
    draw(reference).save("/tmp/zeb_static_text_reference.png");
    shot.save("/tmp/zeb_static_text_cut.png");
    w.Native()->grab().save("/tmp/zeb_static_text_ellipsis.png");
    EXPECT_EQ(Window::WidgetOf<QLabel>(whole)->text(), "Hier");
}

// A static text sized to fit takes its own text's size in its own font, whatever the
// other texts measured before it (the same text in another size, another text in its
// size): as a fresh label of the same text and font would.
TEST(CocoaControls, AStaticTextFitsItsOwnTextAndFontWhateverWasMeasuredBefore)
{
    Window w;
    const PString period = PString::FromUTF8("Période du 01/01/2024 au 31/12/2024");
    const PString other = PString::FromUTF8("Période du 01/01/2024 au 31/03/2024 et plus");
    CPStaticText first(&w.target, nullptr, 0, w.window, nullptr, 1, 20, 24, 600, 20, 0, &period);
    CPStaticText second(&w.target, nullptr, 0, w.window, nullptr, 2, 20, 54, 600, 20, 0, &period);
    w.window->Show();
    auto* a = Window::WidgetOf<QLabel>(first);
    auto* b = Window::WidgetOf<QLabel>(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto fresh = [](const QLabel& label) {
        QLabel reference;
        reference.setFont(label.font());
        reference.setFrameShape(QFrame::NoFrame);
        reference.setText(label.text());
        return reference.sizeHint();
    };
    struct Step {
        SInt16 size;
        const PString* text;
    };
    const Step steps[] = {{14, &period}, {9, &period}, {14, &other}, {14, &period}, {11, &other}, {11, &period}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        first.SetTextAndFit(*step.text, false);
        first.SetFontSize(step.size, true);
        EXPECT_EQ(a->size(), fresh(*a));
        // The other label, measured after it, in the largest size.
        second.SetFontSize(14, true);
        EXPECT_EQ(b->size(), fresh(*b));
    }
    Rect small{}, large{};
    first.SetTextAndFit(period, false);
    first.SetFontSize(9, true);
    first.GetFrame(small);
    first.SetFontSize(14, true);
    first.GetFrame(large);
    EXPECT_LT(CPRectWidth(small), CPRectWidth(large));
}
