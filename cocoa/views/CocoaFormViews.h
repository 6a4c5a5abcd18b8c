// CocoaFormViews: what forms need of Qt. The zoom: Qt cannot scale a widget tree. The form's
// widget keeps the scale; every framework widget inside it is laid out at its frame and
// font size times the scale, and keeps its unscaled frame, which is what the framework
// reads and sets (CocoaNativeView goes through LogicalFrame and PlaceLogical).
// The key-view loop of a window is the tab order of its widgets in reading order. A
// printed form is its widgets rendered on the page.
#pragma once

#include <QRect>

class QPainter;
class QWidget;

class CocoaFormViews {
public:
    // Scales the widgets inside root by factor more.
    static void Scale(QWidget* root, double factor);
    // The scale root's widgets are drawn at (1 outside a zoomed form).
    static double ScaleOf(const QWidget* widget);
    // The frame as the framework set it.
    static QRect LogicalFrame(const QWidget* widget);
    // Sets the frame, scaled when the widget is inside a zoomed form.
    static void PlaceLogical(QWidget* widget, const QRect& frame);
    // Tab order of the focusable widgets under top in reading order (rows top to
    // bottom, left to right in a row).
    static void OrderKeyViews(QWidget* top);
    // The widgets inside root drawn into rect (its top left), scaled down to fit.
    static void RenderInto(QWidget* root, QPainter& painter, const QRect& rect);
};
