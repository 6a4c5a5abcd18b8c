#include "cocoa/CocoaPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <QScreen>

#include "cocoa/CocoaCustomView.h"
#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaScrollerViewController.h"
#include "cocoa/CocoaSplitViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "graphics/CPQuartzGraphicEnv.h"

CocoaPlatform::CocoaPlatform() = default;
CocoaPlatform::~CocoaPlatform() = default;

std::unique_ptr<CPPanePeer> CocoaPlatform::initWithCPCustomView(CPView& view, const Rect& frame)
{
    return std::make_unique<CocoaCustomViewController>(view, frame);
}

std::unique_ptr<CPPanePeer> CocoaPlatform::initWithCPContainerView(CPContainerView& view, const Rect& frame)
{
    return std::make_unique<CocoaContainerViewController>(view, frame);
}

std::unique_ptr<CPScrollerPeer> CocoaPlatform::initWithCPScrollerView(CPScrollerView& view, const Rect& frame)
{
    return std::make_unique<CocoaScrollerViewController>(view, frame);
}

std::unique_ptr<CPSplitPeer> CocoaPlatform::initWithCPSplitView(CPSplitView& view, const Rect& frame, UInt8 direction)
{
    return std::make_unique<CocoaSplitViewController>(view, frame, direction);
}

std::unique_ptr<CPWindowPeer> CocoaPlatform::initWithCPWindow(CPWindow& window, UInt8 kind, UInt32 attributes)
{
    return std::make_unique<CocoaWindowController_>(window, kind, attributes);
}

Rect CocoaPlatform::mainScreenFrame()
{
    if (mScreen)
        return *mScreen;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? CocoaToRect(screen->geometry()) : Rect{0, 0, 0, 0};
}

Rect CocoaPlatform::mainScreenVisibleFrame()
{
    if (mVisible)
        return *mVisible;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? CocoaToRect(screen->availableGeometry()) : Rect{0, 0, 0, 0};
}

void CocoaPlatform::SetScreenRects(const Rect& frame, const Rect& visible)
{
    mScreen = frame;
    mVisible = visible;
}

namespace {
QPointer<QWidget> gCursorWidget;
}

void CocoaPlatform::SetCursorWidget(QWidget* widget)
{
    gCursorWidget = widget;
}

void CocoaPlatform::setCursor(SInt16 kind)
{
    QWidget* w = gCursorWidget.data();
    if (!w)
        return;
    switch (kind) {
    case kCPArrowCursor:
    case kCPTableArrowCursor:
        w->setCursor(Qt::ArrowCursor);
        break;
    case kCPColumnResizeCursor:
        w->setCursor(Qt::SplitHCursor);
        break;
    case kCPRowResizeCursor:
        w->setCursor(Qt::SplitVCursor);
        break;
    default:
        w->setCursor(Qt::ForbiddenCursor);
    }
}

namespace {
// A painter on a small image, so that texts can be measured outside any paint event.
struct MeasuringSurface {
    QImage image{4, 4, QImage::Format_ARGB32_Premultiplied};
    QPainter painter{&image};
};

class CocoaMeasuringEnv : private MeasuringSurface, public CPQuartzGraphicEnv {
public:
    CocoaMeasuringEnv() : CPQuartzGraphicEnv(&painter, Rect{0, 0, 4, 4}, true) {}
};
} // namespace

std::unique_ptr<CPGraphicEnv> CocoaPlatform::newMeasuringEnv()
{
    return std::make_unique<CocoaMeasuringEnv>();
}

void CocoaPlatform::stopModal()
{
    // The application-modal framework window stops being modal.
    CocoaWindowController_* modal = CocoaWindowController_::ModalController();
    if (QWidget* w = modal ? modal->window() : nullptr) {
        bool visible = w->isVisible();
        if (visible)
            w->hide();
        w->setWindowModality(Qt::NonModal);
        if (visible)
            w->show();
    }
}

bool CocoaPlatform::isDarkMode()
{
    QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}
