// Geometry at the Qt boundary. Qt is top-left and y down like the framework, so frames
// convert as they are; values are truncated and saturated to 16 bits.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>

#include "ui/CPGeometry.h"

inline QRect CocoaToQRect(const Rect& r)
{
    return QRect(r.left, r.top, CPRectWidth(r), CPRectHeight(r));
}
inline Rect CocoaToRect(const QRect& r)
{
    return CPRectFromFrame(r.x(), r.y(), r.width(), r.height());
}
inline Rect CocoaToRect(const QRectF& r)
{
    return Rect{CPSaturate16(r.y()), CPSaturate16(r.x()), CPSaturate16(r.y() + r.height()),
                CPSaturate16(r.x() + r.width())};
}
inline Point CocoaToPoint(const QPoint& p)
{
    return CPMakePoint(p.y(), p.x());
}
inline QPoint CocoaToQPoint(const Point& p)
{
    return QPoint(p.h, p.v);
}
