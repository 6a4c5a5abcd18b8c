// The statement assistant's two pages through the Qt bridge, offscreen: each grabbed,
// its texts whole in their frames and no two items overlapping.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <string>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBReleveInternetAssistantForm.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/CPWindow.h"

namespace {

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PageModule : public ZEBCompteTel {
public:
    using ZEBCompteTel::ZEBCompteTel;
    CPPopUpButton* GetCardPopup() override { return nullptr; }
    CPPopUpButton* GetColorPopup() override { return nullptr; }
};

class StatementAssistantWindowTest : public AccountTest {
protected:
    void SetUp() override { CPSetPlatform(&TestCocoaPlatform()); }
    void TearDown() override { Settle(); }
};

std::string TextOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().toStdString();
    return qobject_cast<QAbstractButton*>(w)->text().toStdString();
}

} // namespace

TEST_F(StatementAssistantWindowTest, BothPagesFitTheirTextsAndNothingOverlaps)
{
    std::unique_ptr<ZEB3Compte> account = Create();
    PageModule module(*account);
    ZEBReleveInternetAssistantForm* form = ZEBReleveInternetAssistantForm::Open(*account, module);
    QPointer<QWidget> native = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    for (SInt16 n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        Settle();
        ASSERT_EQ(form->GetCurrentPanelNumber(), n);
        std::vector<std::pair<QWidget*, QRect>> items;
        for (QWidget* w : native->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty())
                continue;
            items.emplace_back(w, QRect(w->mapTo(native, QPoint(0, 0)), w->size()).intersected(native->rect()));
        }
        EXPECT_GE(items.size(), 5u);
        for (const auto& [widget, rect] : items) {
            SCOPED_TRACE(TextOf(widget));
            EXPECT_LE(rect.bottom(), 420);
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            else
                EXPECT_LE(CocoaTextWidthNeeded(widget), std::min(rect.width(), 600 - rect.left()));
            for (const auto& [other, otherRect] : items)
                if (other != widget && !other->isAncestorOf(widget) && !widget->isAncestorOf(other)) {
                    EXPECT_FALSE(rect.intersects(otherRect)) << "overlaps " << TextOf(other);
                }
        }
        native->grab().toImage().save(QString("/tmp/zeb_statement_assistant_%1.png").arg(n));
        form->RunCommand(n < 2 ? kCPAssistantNextItem : kCPAssistantQuitItem);
    }
    Settle();
    EXPECT_FALSE(native);
}
