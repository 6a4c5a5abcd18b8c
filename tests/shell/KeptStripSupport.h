// What the kept-strip tests compare: a strip's widget tree as the user sees it, its
// items' places and a segmented control as the framework reads them.
#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPView.h"
#include "ui/views/CPPane.h"
#include "ui/views/CPViewToolbarView.h"

inline QWidget* WidgetOf(CPPane* pane)
{
    auto* view = pane ? static_cast<CocoaNativeView*>(pane->GetView()) : nullptr;
    return view ? view->widget() : nullptr;
}

// Everything the user sees of a widget tree, child by child: kinds, frames, shown,
// enabled, fonts, tool tips, texts, checked states, items and focus.
inline std::string Look(QWidget* root)
{
    std::ostringstream out;
    std::function<void(QWidget*, int)> walk = [&](QWidget* w, int depth) {
        const QRect g = w->geometry();
        out << std::string(size_t(depth) * 2, ' ') << w->metaObject()->className() << " " << g.x() << "," << g.y()
            << " " << g.width() << "x" << g.height() << " shown=" << w->isVisibleTo(root)
            << " enabled=" << w->isEnabled() << " focus=" << w->hasFocus() << "/" << int(w->focusPolicy())
            << " tip=" << w->toolTip().toStdString() << " font=" << w->font().toString().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w))
            out << " text=" << label->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            out << " text=" << button->text().toStdString() << " checkable=" << button->isCheckable()
                << " checked=" << button->isChecked() << " down=" << button->isDown()
                << " icon=" << !button->icon().isNull();
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            out << " items=";
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i).toStdString() << ";";
            out << " current=" << combo->currentIndex();
        }
        out << "\n";
        for (QObject* child : w->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                walk(widget, depth + 1);
    };
    walk(root, 0);
    return out.str();
}

// A segmented control's selected segment, whether it and each segment are enabled.
inline void WriteSegments(std::ostream& out, CPSegmentedControl& control)
{
    out << "selected=" << control.GetSelectedSegment() << " enabled=" << control.IsEnabled() << " segments=";
    for (SInt16 s = 1; s <= control.CountSegments(); ++s)
        out << control.IsSegmentEnabled(s);
    out << "\n";
}

// An item's frame, whether it is shown and its bindings.
inline void WritePlace(std::ostream& out, CPPane& item)
{
    Rect r{};
    item.GetFrame(r);
    out << r.left << "," << r.top << "," << r.right << "," << r.bottom << " shown=" << item.IsVisible()
        << " bindings=" << item.GetAutoresize() << "\n";
}

// The strip in the frame's top pane where a fresh one stands: id 21, at the top, full
// width, 34 high, its width following the pane.
inline void ExpectStripPlaced(CPViewToolbarView* strip, ZEBMainWindowReportFrame& frame)
{
    EXPECT_EQ(frame.GetStrip(), strip);
    EXPECT_EQ(strip->GetParent(), frame.GetTopPane());
    EXPECT_EQ(frame.GetTopPane()->GetPaneID(strip), 21);
    EXPECT_EQ(strip->GetAutoresize(), kCPFlexibleWidth);
    Rect r{};
    strip->GetFrame(r);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(CPRectHeight(r), 34);
    EXPECT_EQ(CPRectWidth(r), CPRectWidth(frame.GetTopPane()->GetContainerRect()));
}
