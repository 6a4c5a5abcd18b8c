// The fake peer of bridge chart views: keeps the last description loaded as the chart
// (no chart for kind 5, nor for a description with a message), the options, the
// selection and a pick a test sets; counts loads and asked rebuilds.
#pragma once

#include "tests/ui/support/FakePlatform.h"
#include "ui/charts/CPChartDescription.h"

class FakeChartPeer : public CPChartPeer, public FakePanePeerState {
public:
    FakeChartPeer(FakePlatform& platform, CPBridgeGraphView& view, const Rect& frame);
    ~FakeChartPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void loadChart(const CPChartDescription& description) override;
    void scheduleLoad() override { ++scheduled; }
    bool hasChart() override { return chart; }
    SInt32 elementCount() override { return chart ? SInt32(last.elements.size()) : 0; }
    void setDisplayValues(bool on) override { values = on; }
    bool displayValues() override { return values; }
    void setPourcentages(bool on) override { percents = on; }
    bool pourcentages() override { return percents; }
    void selectElement(SInt32 element, SInt16 serie) override;
    bool pickedElement(SInt16& serie, SInt16& item, SInt16& clicks) override;
    void drawChart(CPGraphicEnv& env, const Rect& r) override;

    // The pick the next pickedElement answers (item 0: none), as the drawn view would.
    void Pick(SInt16 serie, SInt16 item, SInt16 clicks);

    CPChartDescription last;
    bool chart = false;
    int loads = 0, scheduled = 0, draws = 0;
    bool values = true, percents = false;
    SInt32 selectedElement = 0;
    SInt16 selectedSerie = 0;
    SInt16 pickSerie = 0, pickItem = 0, pickClicks = 0;
};
