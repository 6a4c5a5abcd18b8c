#include "cocoa/views/CocoaPaneOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include "graphics/CPQuartzGraphicEnv.h"

namespace {
// The environment of one builder: a painter on the overlay's image for its lifetime.
struct OverlayPainter {
    OverlayPainter(std::shared_ptr<QImage> image, std::shared_ptr<QImage> mask)
        : image(std::move(image)), mask(std::move(mask)), painter(this->image.get()), maskPainter(this->mask.get())
    {
    }
    std::shared_ptr<QImage> image, mask;
    QPainter painter, maskPainter;
};

class OverlayEnv : private OverlayPainter, public CPQuartzGraphicEnv {
public:
    OverlayEnv(std::shared_ptr<QImage> image, std::shared_ptr<QImage> mask, CocoaPaneOverlay* overlay,
               const Rect& bounds, const QPoint& origin)
        : OverlayPainter(std::move(image), std::move(mask)), CPQuartzGraphicEnv(&painter, bounds, true),
          mOverlay(overlay)
    {
        painter.translate(-origin);
        maskPainter.translate(-origin);
        SetXorPainter(&maskPainter);
    }
    ~OverlayEnv() override
    {
        painter.end();
        maskPainter.end();
        if (mOverlay)
            mOverlay->update();
    }

private:
    QPointer<CocoaPaneOverlay> mOverlay;
};
} // namespace

CocoaPaneOverlay::CocoaPaneOverlay(QWidget* pane)
    : QWidget(pane), mImage(std::make_shared<QImage>()), mMask(std::make_shared<QImage>())
{
    setObjectName("CocoaPaneOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(pane->rect());
    pane->installEventFilter(this);
    show();
}

CocoaPaneOverlay* CocoaPaneOverlay::Of(QWidget* pane, bool create)
{
    if (!pane)
        return nullptr;
    if (auto* overlay = pane->findChild<CocoaPaneOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        return overlay;
    return create ? new CocoaPaneOverlay(pane) : nullptr;
}

std::unique_ptr<CPGraphicEnv> CocoaPaneOverlay::NewEnv(const Rect& bounds, const QPoint& boundsOrigin)
{
    if (QWidget* pane = parentWidget())
        setGeometry(pane->rect());
    raise();
    // The image an earlier builder may still paint on is left to it.
    const QSize size(std::max(1, width()), std::max(1, height()));
    mImage = std::make_shared<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    mImage->fill(Qt::transparent);
    mMask = std::make_shared<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    mMask->fill(Qt::transparent);
    update();
    return std::make_unique<OverlayEnv>(mImage, mMask, this, bounds, boundsOrigin);
}

void CocoaPaneOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!mImage->isNull())
        painter.drawImage(QPoint(0, 0), *mImage);
    if (!mMask->isNull()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(QPoint(0, 0), *mMask);
    }
}

bool CocoaPaneOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
