#include "cocoa/CocoaPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "cocoa/CocoaGeometry.h"

CocoaPlatform::CocoaPlatform() = default;
CocoaPlatform::~CocoaPlatform() = default;

std::unique_ptr<CPPanePeer> CocoaPlatform::initWithCPCustomView(CPView& view, const Rect& frame)
{
    return CPPlatform::initWithCPCustomView(view, frame);
}

std::unique_ptr<CPPanePeer> CocoaPlatform::initWithCPContainerView(CPContainerView& view, const Rect& frame)
{
    return CPPlatform::initWithCPContainerView(view, frame);
}

std::unique_ptr<CPScrollerPeer> CocoaPlatform::initWithCPScrollerView(CPScrollerView& view, const Rect& frame)
{
    return CPPlatform::initWithCPScrollerView(view, frame);
}

std::unique_ptr<CPSplitPeer> CocoaPlatform::initWithCPSplitView(CPSplitView& view, const Rect& frame, UInt8 direction)
{
    return CPPlatform::initWithCPSplitView(view, frame, direction);
}

std::unique_ptr<CPWindowPeer> CocoaPlatform::initWithCPWindow(CPWindow& window, UInt8 kind, UInt32 attributes)
{
    return CPPlatform::initWithCPWindow(window, kind, attributes);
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

void CocoaPlatform::setCursor(SInt16 kind)
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (kind != kCPArrowCursor)
        QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
}

void CocoaPlatform::stopModal() {}

bool CocoaPlatform::isDarkMode()
{
    QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}
