// CocoaGraphView: the Qt peer of a CPBridgeGraphView. Each loadChart replaces the drawn
// chart view inside its widget by a new one of the kind (graphicClassicalView for kinds 0
// to 3, graphicChartsView for 4, none for a pie), configured and filled from the
// description; a description with a message shows the message instead. The drawn view's
// own pick signal is connected to this peer alone, which tells its framework view.
// Rebuilds asked by model changes run once on the next turn of the event loop.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "cocoa/views/CocoaViewController.h"
#include "graphics/charts/graphicBaseView.h"

class CPBridgeGraphView;

class CocoaGraphViewWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setMessage(const QString& message);
    const QString& message() const { return mMessage; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString mMessage;
};

class CocoaGraphView : public CocoaViewController, public CPChartPeer {
    Q_OBJECT
public:
    // initWithCPChartView:withFrame:
    CocoaGraphView(CPBridgeGraphView& view, const Rect& frame);
    ~CocoaGraphView() override;
    void setCPPane(CPPane* pane) override;

    void loadChart(const CPChartDescription& description) override;
    void scheduleLoad() override;
    bool hasChart() override { return !mChart.isNull(); }
    SInt32 elementCount() override;
    void setDisplayValues(bool on) override;
    bool displayValues() override;
    void setPourcentages(bool on) override;
    bool pourcentages() override;
    void selectElement(SInt32 element, SInt16 serie) override;
    bool pickedElement(SInt16& serie, SInt16& item, SInt16& clicks) override;
    void drawChart(CPGraphicEnv& env, const Rect& r) override;

    // The drawn view of the current chart, none without one.
    graphicBaseView* chartView() const { return mChart.data(); }
    CocoaGraphViewWidget* graphWidget() const;
    // The drawn views made so far.
    int builds() const { return mBuilds; }

private:
    void handleChangeDate(graphicElementsCharts* element, int serie);

    CPBridgeGraphView* mView;
    QPointer<graphicBaseView> mChart;
    bool mScheduled = false;
    int mBuilds = 0;
};
