// CPGraphView: the chart view that draws the whole chart itself through the drawing
// environment: a legend band of the series, the vertical axis with its graduations and
// grid, the item names, then curves, areas, points, bars or pies, with value labels,
// hit testing, tool tips ("<serie>,<item> : <value>") and the chart commands. It reads
// the model at every drawing; its layout fields describe the last computation.
#pragma once

#include "core/CPListener.h"
#include "ui/charts/CPAbstractGraphView.h"

class CPGraphView : public CPAbstractGraphView, public CPCommandHandler, public CPListener {
public:
    CPGraphView(CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPGraphView() override;

    void SetGraphKind(UInt8 kind) override;
    UInt8 GetGraphKind() override { return mKind; }
    void SetColorBySerie(UInt8 flag) override;
    UInt8 GetColorBySerie() override { return mColorBySerie; }
    void SetShowGrid(bool on) override;
    bool GetShowGrid() override { return mShowGrid; }
    void SetShowLegend(bool on) override;
    bool GetShowLegend() override { return mShowLegend; }
    void SetShowValuesTable(bool) override {}
    bool GetShowValuesTable() override { return false; }
    void SetDisplayValues(bool on) override;
    bool GetDisplayValues() override { return mDisplayValues; }
    void SetPourcentages(bool on) override;
    bool GetPourcentages() override { return mPourcentages; }
    // Nothing for the value already selected; else 'GRFV' 3.
    void SelectElement(SInt16 serie, SInt16 item) override;
    void ClearSelection() override;
    void OpenElement(SInt16 serie, SInt16 item) override;
    void SetSerieForeColor(CPGraphicEnv& env, SInt16 serie) override;
    void SetElementForeColor(CPGraphicEnv& env, SInt16 serie, SInt16 item) override;

    virtual void HandleSelectionChange() {}
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // The layout of a chart in rect (texts measured on env).
    virtual void ComputeLayout(CPGraphicEnv& env, const Rect& rect);
    void ComputeLayout(const Rect& rect);
    // The cell of pie serie in a grid over bounds (at least one row and one column);
    // false when bounds is empty.
    virtual bool GetPieRect(const Rect& bounds, SInt16 serie, Rect& out);
    virtual void DrawElement(CPGraphicEnv& env, SInt16 serie, SInt16 item, bool shadowPass);
    virtual void DrawPoint(CPGraphicEnv& env, SInt16 serie, SInt16 item, double value);
    virtual void DrawValueLabel(CPGraphicEnv& env, SInt16 serie, SInt16 item, SInt16 h, SInt16 v, double value);
    virtual void DrawChart(CPGraphicEnv& env, const Rect& rect);
    virtual void DrawPies(CPGraphicEnv& env, const Rect& rect);
    virtual bool HitTest(Point where, SInt16& serie, SInt16& item);
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // Kinds 0 to 4: the chart; kind 5: the pies.
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    // False where there is no value.
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    void UpdateCursor(Point where, Rect& area) override;

    SInt16 GetSelectedSerie() const { return mSelectedSerie; }
    SInt16 GetSelectedItem() const { return mSelectedItem; }

    // The layout of the last computation.
    struct Layout {
        Rect plotRect{0, 0, 0, 0};
        SInt16 labelWidth = 0, plotWidth = 0, groupWidth = 0, barWidth = 0, labelBand = 0, axisHeight = 0;
        bool verticalLabels = false;
        SInt16 zeroY = 0, unitHeight = 0;
        SInt16 pieCenterH = 0, pieCenterV = 0, pieRadius = 0;
        double scaleMin = 0, scaleMax = 0;
        SInt16 minMantissa = 0, maxMantissa = 0, scalePower = 0;
        double pixelsPerUnit = 0;
        SInt16 AxisLeft() const { return SInt16(plotRect.left + labelWidth); }
    };
    const Layout& GetLayout() const { return mLayout; }

private:
    bool Value(SInt16 serie, SInt16 item, double& value);
    SInt16 X(SInt16 item) const;
    SInt16 Y(double value) const;
    bool IsSelected(SInt16 serie, SInt16 item) const { return serie == mSelectedSerie && item == mSelectedItem; }
    void DrawGraduation(CPGraphicEnv& env, double k, SInt16 tick);

    UInt8 mKind = kCPBarGraph;
    UInt8 mColorBySerie = 1;
    bool mShowLegend = true, mDisplayValues = true, mPourcentages = false, mShadows = true;
    SInt16 mMargin = 5;
    bool mShowGrid = true;
    SInt16 mSelectedSerie = 0, mSelectedItem = 0;
    SInt16 mExplode = 15, mPointSize = 8;
    bool mColor = true;
    Layout mLayout;
};
