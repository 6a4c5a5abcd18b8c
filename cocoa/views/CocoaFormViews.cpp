#include "cocoa/views/CocoaFormViews.h"
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>
#include <QVariant>
#include <QWidget>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "graphics/CPQuartzGraphicEnv.h"

namespace {
constexpr const char* kScale = "cpFormZoomScale";
constexpr const char* kBase = "cpFormZoomFrame";
constexpr const char* kFont = "cpFormZoomFont";

// Whether a form was ever zoomed: until then no widget holds a scale or a logical
// frame, and placing a view looks up none (each lookup walks the view's ancestors).
bool gAnyZoomed = false;

QRect Scaled(const QRect& r, double s)
{
    return QRect(int(std::lround(r.x() * s)), int(std::lround(r.y() * s)), int(std::lround(r.width() * s)),
                 int(std::lround(r.height() * s)));
}

// The nearest ancestor that is a zoomed form, none when none.
const QWidget* ZoomRoot(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->property(kScale).isValid())
            return w;
    return nullptr;
}
} // namespace

double CocoaFormViews::ScaleOf(const QWidget* widget)
{
    if (!gAnyZoomed)
        return 1.0;
    const QWidget* root = ZoomRoot(widget);
    return root ? root->property(kScale).toDouble() : 1.0;
}

QRect CocoaFormViews::LogicalFrame(const QWidget* widget)
{
    if (!gAnyZoomed)
        return widget->geometry();
    QVariant base = widget->property(kBase);
    return base.isValid() ? base.toRect() : widget->geometry();
}

void CocoaFormViews::PlaceLogical(QWidget* widget, const QRect& frame)
{
    double s = ScaleOf(widget);
    if (s == 1.0 && (!gAnyZoomed || !widget->property(kBase).isValid())) {
        widget->setGeometry(frame);
        return;
    }
    widget->setProperty(kBase, frame);
    widget->setGeometry(Scaled(frame, s));
}

void CocoaFormViews::Scale(QWidget* root, double factor)
{
    if (!root || factor <= 0)
        return;
    gAnyZoomed = true;
    QVariant old = root->property(kScale);
    double s = (old.isValid() ? old.toDouble() : 1.0) * factor;
    root->setProperty(kScale, s);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!CocoaNativeView::Of(w))
            continue;   // widgets of a control's own making follow their control
        if (!w->property(kBase).isValid())
            w->setProperty(kBase, w->geometry());
        w->setGeometry(Scaled(w->property(kBase).toRect(), s));
        if (!w->property(kFont).isValid())
            w->setProperty(kFont, w->font().pointSizeF());
        double size = w->property(kFont).toDouble();
        if (size > 0) {
            QFont font = w->font();
            font.setPointSizeF(size * s);
            w->setFont(font);
        }
    }
    root->update();
}

void CocoaFormViews::OrderKeyViews(QWidget* top)
{
    if (!top)
        return;
    struct Key {
        QWidget* widget;
        QPoint at;
    };
    std::vector<Key> keys;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        keys.push_back({w, QPoint(r.left(), r.center().y())});
    }
    // Views that hold key views (the form itself, a box) are not stops of their own.
    std::vector<Key> leaves;
    for (const Key& k : keys)
        if (std::none_of(keys.begin(), keys.end(),
                         [&](const Key& o) { return o.widget != k.widget && k.widget->isAncestorOf(o.widget); }))
            leaves.push_back(k);
    keys.swap(leaves);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.at.y() < b.at.y(); });
    // Rows: centres within 10 pixels of the row's first; left to right inside a row.
    for (size_t start = 0; start < keys.size();) {
        size_t end = start + 1;
        while (end < keys.size() && keys[end].at.y() - keys[start].at.y() < 10)
            ++end;
        std::stable_sort(keys.begin() + long(start), keys.begin() + long(end),
                         [](const Key& a, const Key& b) { return a.at.x() < b.at.x(); });
        start = end;
    }
    for (size_t i = 1; i < keys.size(); ++i)
        QWidget::setTabOrder(keys[i - 1].widget, keys[i].widget);
    // A panel (an assistant, a form dialog) whose keyboard is nowhere starts in its first
    // text field, else on its first control; the form may then choose its own field.
    QWidget* focus = top->focusWidget();
    if (!qobject_cast<CocoaPanel*>(top) || keys.empty() || (focus && focus->isVisibleTo(top)))
        return;
    QWidget* first = keys.front().widget;
    for (const Key& k : keys)
        if (qobject_cast<QLineEdit*>(k.widget) && k.widget->isVisibleTo(top) && k.widget->isEnabled()) {
            first = k.widget;
            break;
        }
    first->setFocus(Qt::OtherFocusReason);
}

void CocoaPlatform::scaleUnitSquareToSize(CPNativeView& view, double sx, double)
{
    if (auto* native = dynamic_cast<CocoaNativeView*>(&view))
        CocoaFormViews::Scale(native->widget(), sx);
}

void CocoaPlatform::recalculateKeyViewLoop(CPWindowPeer& window)
{
    if (auto* controller = dynamic_cast<CocoaWindowController_*>(&window))
        CocoaFormViews::OrderKeyViews(controller->window());
}

void CocoaFormViews::RenderInto(QWidget* root, QPainter& painter, const QRect& rect)
{
    if (!root || root->width() <= 0 || root->height() <= 0)
        return;
    double s = std::min({1.0, double(rect.width()) / root->width(), double(rect.height()) / root->height()});
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(s, s);
    root->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

bool CocoaPlatform::drawViewContent(CPNativeView& view, CPGraphicEnv& env, const Rect& rect)
{
    auto* native = dynamic_cast<CocoaNativeView*>(&view);
    auto* quartz = dynamic_cast<CPQuartzGraphicEnv*>(&env);
    if (!native || !native->widget() || !quartz || !quartz->GetContext())
        return false;
    CocoaFormViews::RenderInto(native->widget(), *quartz->GetContext(), CocoaToQRect(rect));
    return true;
}
