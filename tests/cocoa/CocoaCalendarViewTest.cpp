// The month view on Qt as its user sees it: February 2024 with today pink and the days
// of January and March pale, then a day picked with the mouse.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"
#include "ui/views/CPCalendarView.h"

TEST(CocoaCalendarView, FebruaryAsTheUserSeesItAndADayPickedWithTheMouse)
{
    TestCocoaPlatform();
    ScriptedServices services;   // today: 10/02/2024
    CPCalendarView view(nullptr, nullptr, nullptr, 1, 0, 0, 700, 22 + 6 * 60, 0);
    QWidget* widget = static_cast<CocoaNativeView*>(view.GetView())->widget();
    ASSERT_NE(widget, nullptr);
    widget->resize(700, 22 + 6 * 60);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QImage month = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    month.save("/tmp/t41/calendar-february.png");
    // The first cell (29 January) is pale blue, today's (column 6, row 2) pink, the
    // strip grey, a day of February white.
    EXPECT_EQ(month.pixel(50, 70), qRgb(0xC5, 0xCC, 0xDD));
    EXPECT_EQ(month.pixel(550, 130), qRgb(0xF8, 0xD0, 0xD0));
    EXPECT_EQ(QColor(month.pixel(250, 5)).red(), QColor(month.pixel(250, 5)).blue());
    EXPECT_EQ(month.pixel(450, 130), qRgb(255, 255, 255));

    // A click on 21 February (Wednesday, row 4) selects it and tints its cell.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(250, 22 + 3 * 60 + 40));
    EXPECT_EQ(view.GetSelectedDay(), CPMakeDate(21, 2, 2024));
    QApplication::processEvents();
    QImage picked = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picked.save("/tmp/t41/calendar-picked.png");
    EXPECT_NE(picked.pixel(250, 22 + 3 * 60 + 40), month.pixel(250, 22 + 3 * 60 + 40));
    EXPECT_EQ(picked.pixel(450, 130), month.pixel(450, 130));
}
