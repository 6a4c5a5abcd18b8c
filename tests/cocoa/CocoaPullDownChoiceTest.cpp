// The command of a pull-down or pop-up reads the item the user chose: on Qt the choice
// is made before the command runs, and a choice the command takes stays taken.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/CocoaWindowController_.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/CPWindow.h"

namespace {

struct Window {
    CPWindow* window;
    Window()
    {
        PString title = PString::FromUTF8("Choix");
        Rect frame{100, 100, 300, 400};
        window = new CPWindow(nullptr, 1, &title, 14, &frame);
    }
    ~Window()
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST(CocoaPullDownChoice, TheCommandSeesTheChosenItemAndMayTakeIt)
{
    Window w;
    RecordingTarget target;
    target.states[40] = {true, false};
    CPPullDownButton button(&target, nullptr, 40, w.window, nullptr, 1, 10, 10, 120, 24, 0);
    button.SetText(PString("Actions"));
    for (const char* item : {"Un", "Deux", "Trois"})
        button.AppendItem(PString(item), true, false, true);
    std::vector<SInt32> seen;
    target.onRun = [&](CPCommand) {
        seen.push_back(button.GetValue());
        button.ClearChoice();
    };
    auto* tool = qobject_cast<QToolButton*>(
        dynamic_cast<CocoaPopUpButtonController*>(button.GetNSPopUpButton())->toolButton());
    ASSERT_NE(tool, nullptr);
    tool->menu()->actions()[3]->trigger();
    tool->menu()->actions()[1]->trigger();
    EXPECT_EQ(seen, (std::vector<SInt32>{3, 1}));
    EXPECT_EQ(button.GetValue(), 0);

    CPPopUpButton popUp(&target, nullptr, 40, w.window, nullptr, 2, 10, 40, 120, 24, 0);
    for (const char* item : {"Un", "Deux"})
        popUp.AppendItem(PString(item), true, false, true);
    seen.clear();
    target.onRun = [&](CPCommand) { seen.push_back(popUp.GetValue()); };
    auto* combo = dynamic_cast<CocoaPopUpButtonController*>(popUp.GetNSPopUpButton())->comboBox();
    ASSERT_NE(combo, nullptr);
    emit combo->activated(1);
    EXPECT_EQ(seen, std::vector<SInt32>{2});
    EXPECT_EQ(combo->currentIndex(), 1);
}

}  // namespace
