// CocoaPaneOverlay: a transparent child widget over a pane's widget that shows what the
// pane's last CPGraphicContextBuilder drew (drag feedback) above the pane's own drawing:
// an image of what it drew in copy mode, and a mask of the exclusive-or drawing (white
// bits, invisible alone) shown by exclusive-or, so that it inverts the content below and a
// second drawing erases the first. Each new builder starts fresh ones. The overlay lets
// every mouse event through and follows the pane's size.
#pragma once

#include <memory>

#include <QImage>
#include <QWidget>

#include "ui/CPGraphicEnv.h"

class CocoaPaneOverlay : public QWidget {
    Q_OBJECT
public:
    // The overlay of pane (made when create), none without.
    static CocoaPaneOverlay* Of(QWidget* pane, bool create);
    // A fresh transparent image of the pane's size and an environment drawing into it in
    // the pane's coordinates (bounds), shown when the environment goes.
    std::unique_ptr<CPGraphicEnv> NewEnv(const Rect& bounds, const QPoint& boundsOrigin);
    // What the overlay shows now: the copy-mode image and the exclusive-or mask.
    const QImage& image() const { return *mImage; }
    const QImage& mask() const { return *mMask; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CocoaPaneOverlay(QWidget* pane);
    std::shared_ptr<QImage> mImage, mMask;
};
