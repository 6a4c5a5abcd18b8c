// The set-up assistant's panels through the Qt bridge, offscreen: each panel grabbed,
// its texts whole in their frames and no two items overlapping.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <string>

#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "cocoa/CocoaWindowController_.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/CPWindow.h"

namespace {

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SetupAssistantWindowTest : public AccountTest {
protected:
    void SetUp() override { CPSetPlatform(&TestCocoaPlatform()); }
    void TearDown() override { Settle(); }
};

// The item widgets of the panel (the views the framework made), in window coordinates.
std::vector<std::pair<QWidget*, QRect>> Items(QWidget* window)
{
    std::vector<std::pair<QWidget*, QRect>> items;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty())
            continue;
        // Clipped by the window (the title line is drawn 600 wide from 150).
        items.emplace_back(w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersected(window->rect()));
    }
    return items;
}

} // namespace

TEST_F(SetupAssistantWindowTest, EveryPanelFitsItsTextsAndNothingOverlaps)
{
    std::unique_ptr<ZEB3Compte> account = Create();
    ZEBCompteSetupAssistantForm* form = ZEBCompteSetupAssistantForm::Open(*account);
    QPointer<QWidget> native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    for (SInt16 n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        Settle();
        ASSERT_EQ(form->GetCurrentPanelNumber(), n);
        const auto items = Items(native);
        for (const auto& [widget, rect] : items) {
            std::string text = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text().toStdString()
                                                             : qobject_cast<QAbstractButton*>(widget)->text().toStdString();
            SCOPED_TRACE(text);
            EXPECT_LE(rect.bottom(), 420);
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                EXPECT_LE(needed, label->height());
            } else {
                EXPECT_LE(CocoaTextWidthNeeded(widget), std::min(rect.width(), 600 - rect.left()));
            }
            for (const auto& [other, otherRect] : items)
                if (other != widget && !other->isAncestorOf(widget) && !widget->isAncestorOf(other)) {
                    EXPECT_FALSE(rect.intersects(otherRect))
                        << "overlaps " << (qobject_cast<QLabel*>(other) ? qobject_cast<QLabel*>(other)->text().toStdString()
                                                                         : qobject_cast<QAbstractButton*>(other)->text().toStdString());
                }
        }
        native->grab().toImage().save(QString("/tmp/zeb_setup_%1.png").arg(n));
        form->RunCommand(n < 12 ? kCPAssistantNextItem : kCPAssistantQuitItem);
    }
    Settle();
    EXPECT_FALSE(native);
}
