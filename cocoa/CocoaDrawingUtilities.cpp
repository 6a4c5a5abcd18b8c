// The platform's drawing utilities: PDF documents, drawing on a pane outside its paint,
// the cursor stack, the pointer and mouse tracking.
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>

#include "cocoa/CocoaModalStack.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaPaneOverlay.h"
#include "cocoa/CocoaPlatform.h"
#include "graphics/CPQtPDFDocument.h"
#include "ui/views/CPPane.h"

std::unique_ptr<CPPDFDocument> CocoaPlatform::openPDFDocument(const std::string& path)
{
    return CPQtPDFDocument::Open(path);
}

std::unique_ptr<CPGraphicEnv> CocoaPlatform::newPaneGraphicEnv(CPPane& pane, bool& focusLocked)
{
    focusLocked = false;
    CPPanePeer* peer = pane.GetController();
    auto* native = peer ? dynamic_cast<CocoaNativeView*>(peer->view()) : nullptr;
    QWidget* widget = native ? native->widget() : nullptr;
    CocoaPaneOverlay* overlay = CocoaPaneOverlay::Of(widget, true);
    if (!overlay)
        return nullptr;
    focusLocked = widget->isVisible();
    return overlay->NewEnv(pane.GetBounds(), native->boundsOrigin());
}

namespace {
// Ends the loop at the next move with the primary button down (1) or at its release
// (0); both events are taken from the queue.
class StillDownFilter : public QObject {
public:
    explicit StillDownFilter(QEventLoop& loop) : mLoop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (mDone)
            return false;
        if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            Finish(1);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Finish(0);
            return true;
        }
        return false;
    }

private:
    void Finish(int code)
    {
        mDone = true;
        mLoop.exit(code);
    }
    QEventLoop& mLoop;
    bool mDone = false;
};
} // namespace

void CocoaPlatform::pushCursor(SInt16 kind)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CursorShape(CursorShapeOf(kind))));
}

void CocoaPlatform::popCursor()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

Point CocoaPlatform::mouseLocation()
{
    const QPoint where = QCursor::pos();
    return CPMakePoint(where.y(), where.x());
}

bool CocoaPlatform::mouseStillDown()
{
    // Nothing to wait for once the button is up.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return false;
    QEventLoop loop;
    StillDownFilter filter(loop);
    qApp->installEventFilter(&filter);
    const int code = CocoaModalStack::Run(loop, false);
    qApp->removeEventFilter(&filter);
    return code == 1;
}
