#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "core/CPHandle.h"
#include "cocoa/views/CocoaTextViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "ui/CPGraphicEnv.h"
#include "ui/views/CPTextView.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"
#include "ui/views/ZEBSlidingPanels.h"

namespace {

PString MacRoman(const char* utf8)
{
    PString s;
    StringToPString(utf8, s);
    return s;
}

QWidget* WidgetOf(CPPane& pane)
{
    return static_cast<CocoaNativeView*>(pane.GetView())->widget();
}

// Three panels of three boxes each: a title and an amount per box.
class BalancesStrip : public ZEBSlidingPanels {
public:
    BalancesStrip(CPWindow* window, SInt32 width, SInt32 height)
        : ZEBSlidingPanels(window, nullptr, 1, 0, 0, width, height, 0)
    {
        LayoutPanels();
    }
    SInt16 CountPanels() override { return 3; }
    SInt16 GetFirstShownPanel() override { return shown; }
    void SetFirstShownPanel(SInt16 panel) override
    {
        asked.push_back(panel);
        shown = panel;
        SlideToPanel(panel, 30);
    }
    void DrawPanelContent(CPGraphicEnv& env, SInt16 panel, const Rect* r) override
    {
        static const char* titles[3][3] = {{"Solde", "Pointé", "Prévu"},
                                           {"Débits", "Crédits", "Total"},
                                           {"Janvier", "Février", "Mars"}};
        static const char* amounts[3][3] = {{"1 234,50", "980,00", "2 010,75"},
                                            {"-312,40", "1 500,00", "1 187,60"},
                                            {"120,00", "85,30", "64,10"}};
        for (SInt16 box = 1; box <= 3; ++box) {
            DrawPanel(env, *r, box, 3);
            Rect b;
            GetPanelRect(r, box, 3, b);
            env.RGBForeColor(RGBColor{0x4444, 0x4444, 0x4444});
            env.SetFont(0, 10, kCPPlainFace, 0);
            env.DrawStringAt(b.left + 8, b.top + 16, MacRoman(titles[panel - 1][box - 1]));
            env.RGBForeColor(RGBColor{0, 0, 0});
            env.SetFont(0, 12, kCPBoldFace, 0);
            env.DrawStringAt(b.left + 8, b.top + 34, MacRoman(amounts[panel - 1][box - 1]));
        }
    }
    void AdjustPanelCursor(SInt16, const Rect*, Point, Rect&) override {}
    SInt32 HandlePanelClick(const Point*, SInt16, const Rect*, Point, SInt16, SInt16, UInt32) override { return 0; }
    bool GetPanelToolTip(const Point*, SInt16, const Rect*, Point, PString&, Rect&) override { return false; }

    SInt16 shown = 1;
    std::vector<SInt16> asked;
};

struct StripWindow {
    CPWindowOwner* owner = new CPWindowOwner(nullptr);
    CPWindow* window;
    explicit StripWindow(Rect frame)
    {
        PString title = MacRoman("Soldes");
        window = new CPWindow(owner, 1, &title, 14, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
    }
    ~StripWindow()
    {
        window->RemoveAllPanes();
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void Mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    QPointF local(x, 30), global(w->mapToGlobal(QPoint(x, 30)));
    QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(CocoaSlidingPanels, StripAfterASlideToPanel2)
{
    ZEBSlidingPanels::SetStepDelay(0);
    StripWindow w(Rect{100, 100, 160, 400});
    BalancesStrip strip(w.window, 300, 60);
    w.window->Show();
    QWidget* widget = WidgetOf(strip);
    (void)QTest::qWaitForWindowExposed(widget->window());

    strip.SlideToPanel(2, 30);
    strip.shown = 2;
    SInt16 h, v;
    strip.GetScrollOffset(h, v);
    EXPECT_EQ(h, 292);
    QImage shot = widget->grab().toImage();
    shot.save("/tmp/zeb_sliding_strip.png");
    ASSERT_EQ(shot.width(), 300);
    // The gaps show the background, the panels their white boxes.
    QColor gap = shot.pixelColor(4, 30), box = shot.pixelColor(60, 40);
    EXPECT_LT(gap.lightness(), box.lightness());
    EXPECT_GT(box.lightness(), 240);

    // A drag at the gap to the right by 20 turns back to panel 1.
    Mouse(widget, QEvent::MouseButtonPress, 4, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, 10, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, 24, Qt::LeftButton);
    strip.GetScrollOffset(h, v);
    EXPECT_EQ(h, 272);
    Mouse(widget, QEvent::MouseButtonRelease, 24, Qt::NoButton);
    EXPECT_EQ(strip.asked, std::vector<SInt16>{1});
    strip.GetScrollOffset(h, v);
    EXPECT_EQ(h, 0);

    // Wheel notches: up goes one panel back, down one forward; half notches add up.
    auto wheel = [widget](int dy) {
        QPointF at(100, 30);
        QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &e);
    };
    wheel(-120);
    wheel(-60);
    wheel(-60);
    wheel(120);
    EXPECT_EQ(strip.asked, (std::vector<SInt16>{1, 2, 3, 2}));
    w.window->RemovePane(&strip);
    ZEBSlidingPanels::SetStepDelay(8);
}

TEST(CocoaTextView, HoldsANote)
{
    StripWindow w(Rect{100, 100, 340, 460});
    CPTextView view(nullptr, w.window, nullptr, 1, 0, 0, -1, -1, 48);
    w.window->Show();
    auto* edit = qobject_cast<CocoaCustomTextView*>(WidgetOf(view));
    ASSERT_NE(edit, nullptr);
    (void)QTest::qWaitForWindowExposed(edit->window());
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit->font().pointSize(), 14);

    const std::string note = CPUTF8ToMacRomanKeeping(
        "Rendez-vous à la banque jeudi : apporter les relevés de février et le RIB du compte "
        "épargne.\rVérifier le prélèvement EDF (82,40 €) qui a été passé deux fois.\rNoël : "
        "prévoir 300 € sur le compte joint.");
    view.SetTextBytes(note.data(), UInt32(note.size()));
    EXPECT_EQ(edit->textCursor().position(), edit->document()->characterCount() - 1);
    EXPECT_FALSE(view.HasSelectedText());
    CPText back;
    view.GetText(back);
    std::string read(*back.GetTextHandle(), CPGetHandleSize(back.GetTextHandle()));
    // Lines come back with the platform's line ends.
    std::string expected = note;
    std::replace(expected.begin(), expected.end(), '\r', '\n');
    EXPECT_EQ(read, expected);

    // Typing: what Mac Roman holds goes in, the rest is refused.
    edit->setFocus();
    for (const char* typed : {"\u00E9", "t", "\u2192", "\u00E9"}) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(edit, &key);
    }
    EXPECT_TRUE(edit->toPlainText().endsWith(QString::fromUtf8("joint.\u00E9t\u00E9")));
    // A paste holding such a character is refused whole.
    QApplication::clipboard()->setText(QString::fromUtf8("a \u2192 b"));
    view.Paste();
    EXPECT_TRUE(edit->toPlainText().endsWith(QString::fromUtf8("\u00E9t\u00E9")));

    // A character that still gets in reads as "?".
    edit->setPlainText(QString::fromUtf8("x \u2192 y"));
    CPText lossy;
    view.GetText(lossy);
    EXPECT_EQ(std::string(*lossy.GetTextHandle(), CPGetHandleSize(lossy.GetTextHandle())), "x ? y");

    view.SetText(CPText());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    view.SetTextBytes(note.data(), UInt32(note.size()));
    view.SetBackgroundColor(RGBColor{0xFFFF, 0xFBFB, 0xE0E0});
    edit->moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    QImage shot = w.window ? edit->grab().toImage() : QImage();
    shot.save("/tmp/zeb_text_note.png");
    EXPECT_EQ(edit->horizontalScrollBar()->isVisible(), false);
    w.window->RemovePane(&view);
}
