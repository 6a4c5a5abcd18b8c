#include "cocoa/CocoaPlatform.h"
#include "cocoa/printing/CocoaPageSetupDialog.h"
#include "ui/printing/CPPageSetupDialog.h"
#include "cocoa/views/CocoaViewAnimation.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <QScreen>

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

#include "cocoa/views/CocoaBoxViewController.h"
#include "cocoa/CocoaClickTracking.h"
#include "cocoa/views/CocoaCustomView.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaPageTabsViewController.h"
#include "cocoa/views/CocoaTabViewController.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "cocoa/CocoaGeometry.h"
#include "cocoa/views/CocoaHierarchicViewController.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/views/CocoaScrollerViewController.h"
#include "cocoa/views/CocoaSplitViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/CocoaWindowFocus.h"
#include "graphics/CPQuartzGraphicEnv.h"

CocoaPlatform::CocoaPlatform()
{
    // Views draw the application's own images by name.
    CPQuartzGraphicEnv::SetImageProvider(&CocoaFindImage);
    // The page setup with added boxes is our own dialog.
    CPPageSetupDialog::SetRunner(&CocoaRunPageSetupDialog);
    CPPrintJobDialog::SetRunner(&CocoaRunPrintJobDialog);
    // A closing dialog, panel or alert gives the keyboard back to the window under it.
    CocoaWindowFocus::Install();
}

CocoaPlatform::~CocoaPlatform()
{
    CocoaWindowFocus::Uninstall();
}

std::unique_ptr<CPPanePeer> CocoaPlatform::initWithCPCustomView(CPView& view, const Rect& frame)
{
    auto controller = std::make_unique<CocoaCustomViewController>(view, frame);
    // Presses report their later kinds (held, dragged) to the view.
    CocoaClickTracking::Attach(controller->widget());
    return controller;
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

std::unique_ptr<CPBoxPeer> CocoaPlatform::initWithCPBoxView(CPBoxView& box, const Rect& frame, SInt16 type)
{
    return std::make_unique<CocoaBoxViewController>(box, frame, type);
}

std::unique_ptr<CPTabPeer> CocoaPlatform::initWithCPTabView(CPTabView& tabs, const Rect& frame)
{
    return std::make_unique<CocoaTabViewController>(tabs, frame);
}

std::unique_ptr<CPPanePeer> CocoaPlatform::initWithCPPageTabsView(CPPageTabsView& view, const Rect& frame)
{
    return std::make_unique<CocoaPageTabsViewController>(view, frame);
}

namespace {
int gFadeDuration = 250;

// Fades widget from one opacity to the other, then drops the effect (hiding the widget
// at the end of a fade-out).
void Fade(CocoaNativeView* view, bool in)
{
    QWidget* widget = view->widget();
    if (!widget)
        return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(in ? 0.0 : 1.0);
    widget->setGraphicsEffect(effect);
    if (in)
        view->setHidden(false);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(gFadeDuration);
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    QPointer<QWidget> target = widget;
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [target, in] {
        if (!target)
            return;
        if (CocoaNativeView* v = in ? nullptr : CocoaNativeView::Of(target))
            v->setHidden(true);
        target->setGraphicsEffect(nullptr);
    });
    animation->start();
}
} // namespace

void CocoaPlatform::SetFadeDuration(int milliseconds)
{
    gFadeDuration = std::max(0, milliseconds);
}

int CocoaPlatform::FadeDuration()
{
    return gFadeDuration;
}

bool CocoaPlatform::animateFade(CPNativeView* oldView, CPNativeView* newView)
{
    if (gFadeDuration <= 0)
        return false;
    if (oldView)
        Fade(static_cast<CocoaNativeView*>(oldView), false);
    if (newView)
        Fade(static_cast<CocoaNativeView*>(newView), true);
    return true;
}

std::unique_ptr<CPViewAnimationPeer> CocoaPlatform::newViewAnimation()
{
    return std::make_unique<CocoaViewAnimation>();
}

std::unique_ptr<CPHierarchicPeer> CocoaPlatform::initWithCPHierarchicView(CPHierarchicView& view, const Rect& frame)
{
    return std::make_unique<CocoaHierarchicViewController>(view, frame);
}

std::unique_ptr<CPListPeer> CocoaPlatform::initWithCPListView(CPListView& list, CPListHeader* header, const Rect& frame)
{
    return std::make_unique<CocoaListViewController>(list, header, frame);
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

int CocoaPlatform::CursorShapeOf(SInt16 kind)
{
    switch (kind) {
    case kCPArrowCursor:
    case kCPTableArrowCursor:
        return Qt::ArrowCursor;
    case kCPDisappearingItemCursor:
        // A click acts on the item under the mouse.
        return Qt::PointingHandCursor;
    case kCPOpenHandCursor:
        return Qt::OpenHandCursor;
    case kCPClosedHandCursor:
        return Qt::ClosedHandCursor;
    case kCPColumnResizeCursor:
        return Qt::SplitHCursor;
    case kCPRowResizeCursor:
        return Qt::SplitVCursor;
    default:
        return Qt::ForbiddenCursor;
    }
}

void CocoaPlatform::setCursor(SInt16 kind)
{
    if (QWidget* w = gCursorWidget.data())
        w->setCursor(Qt::CursorShape(CursorShapeOf(kind)));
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

std::unique_ptr<CPDialogPeer> CocoaPlatform::initWithCPDialog(CPDialog& dialog)
{
    return std::make_unique<CocoaDialogController>(dialog);
}
