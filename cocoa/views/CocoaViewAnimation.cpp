#include "cocoa/views/CocoaViewAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/views/CocoaNativeView.h"

namespace {
int gDuration = 200;
} // namespace

void CocoaViewAnimation::SetDuration(int milliseconds) { gDuration = std::max(0, milliseconds); }
int CocoaViewAnimation::Duration() { return gDuration; }

void CocoaViewAnimation::addView(const CPViewAnimationEntry& entry)
{
    mEntries.push_back(entry);
}

void CocoaViewAnimation::startAnimation()
{
    auto* group = new QParallelAnimationGroup;
    struct Fade {
        QPointer<QWidget> widget;
        bool out;
    };
    auto fades = std::make_shared<std::vector<Fade>>();
    for (const CPViewAnimationEntry& e : mEntries) {
        QWidget* widget = static_cast<CocoaNativeView*>(e.view)->widget();
        if (!widget)
            continue;
        auto* geometry = new QPropertyAnimation(widget, "geometry", group);
        geometry->setDuration(gDuration);
        geometry->setStartValue(e.hasStart ? CocoaToQRect(e.start) : widget->geometry());
        geometry->setEndValue(CocoaToQRect(e.end));
        group->addAnimation(geometry);
        if (e.effect != 1 && e.effect != 2)
            continue;
        bool in = e.effect == 1;
        auto* opacity = new QGraphicsOpacityEffect(widget);
        opacity->setOpacity(in ? 0.0 : 1.0);
        widget->setGraphicsEffect(opacity);
        if (in)
            widget->setVisible(true);
        auto* fade = new QPropertyAnimation(opacity, "opacity", group);
        fade->setDuration(gDuration);
        fade->setStartValue(in ? 0.0 : 1.0);
        fade->setEndValue(in ? 1.0 : 0.0);
        group->addAnimation(fade);
        fades->push_back(Fade{widget, !in});
    }
    mEntries.clear();
    QObject::connect(group, &QAbstractAnimation::finished, [fades] {
        for (const Fade& f : *fades) {
            if (!f.widget)
                continue;
            if (f.out)
                f.widget->setVisible(false);
            f.widget->setGraphicsEffect(nullptr);
        }
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
