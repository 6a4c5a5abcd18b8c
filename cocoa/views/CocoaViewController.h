// CocoaViewController: the Qt peer of every pane. It owns the pane's native view (a
// CocoaNativeView over its widget, the widget held by QPointer and deleteLater()ed when
// the controller goes), keeps the back pointer (none after setCPPane(nullptr)), reports
// frame changes, runs the 100-ms idle timer and keeps the last mouse press for
// contextual menus. Every call into the pane goes through CocoaGuard.
#pragma once

#include <memory>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "cocoa/views/CocoaNativeView.h"
#include "ui/CPPlatform.h"

class QTimer;

class CocoaViewController : public QObject, public virtual CPPanePeer {
    Q_OBJECT
public:
    explicit CocoaViewController(CPPane* pane);
    ~CocoaViewController() override;

    CPNativeView* view() override { return mNative.get(); }
    CPPane* cp_pane() const override { return mPane; }
    void setCPPane(CPPane* pane) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerRunning() const;
    void rememberFocus() override;
    void restoreFocus() override;

    QWidget* widget() const { return mWidget.data(); }
    CocoaNativeView* nativeView() const { return mNative.get(); }
    // The controller of a widget made by the bridge (none for others).
    static CocoaViewController* Of(const QWidget* widget);
    // The nearest framework pane at or above widget (the route of commands and keys).
    static CPPane* PaneAt(const QWidget* widget);

    // The mouse press being handled (for contextual menus), in global coordinates.
    void setLastEvent(bool set, const QPoint& globalPosition = QPoint());
    bool hasLastEvent() const { return mHasLastEvent; }
    QPoint lastEventPosition() const { return mLastEvent; }

    // Idle interval in milliseconds (100).
    static constexpr int kIdleInterval = 100;

protected:
    // Takes the pane's widget: its native view, its registration and frame observation.
    void setView(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spendIdleTime();

    CPPane* mPane;
    QPointer<QWidget> mWidget;
    QPointer<QWidget> mFocus;   // remembered while set aside
    std::unique_ptr<CocoaNativeView> mNative;
    QTimer* mTimer = nullptr;
    bool mObserving = true;
    bool mHasLastEvent = false;
    QPoint mLastEvent;
};
