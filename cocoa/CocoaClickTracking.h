// CocoaClickTracking: the later click kinds of a custom view's primary press, without
// a blocking loop. An event filter on the view's widget feeds CPClickTracker with the
// press, the moves with the left button down and the release, and a single-shot timer
// tells it when the button was held 60 ticks (one second). Every call into the pane
// runs inside CocoaGuard and stops when the pane went away.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/CPClickTracker.h"

class CocoaClickTracking : public QObject {
    Q_OBJECT
public:
    // Tracks the presses of widget, a custom view made by the bridge (owned by it).
    static CocoaClickTracking* Attach(QWidget* widget);
    // The hold delay in milliseconds (1000; tests set less).
    static void SetHoldInterval(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CocoaClickTracking(QWidget* widget);
    template <class F> void WithPane(const char* where, F&& call);
    void held();

    QPointer<QWidget> mWidget;
    CPClickTracker mTracker;
    QTimer mHoldTimer;
};
