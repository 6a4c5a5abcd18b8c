// The base of the drawn chart views: the elements, the legend of up to three series, the
// value and legend fonts, the pseudo-3D depth and tilt, the display options, the
// selection, and the drawing routine shared by the curve and bar views. The drawing is
// done by paintChart on any QPainter (this widget, a QImage, a printed page) in y-up
// points from the lower left corner of the rectangle given; a click on a drawn value
// selects it and emits picked once.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "graphics/CPChartGeometry.h"
#include "graphics/charts/graphicElementsCharts.h"

class graphicBaseView : public QWidget {
    Q_OBJECT
public:
    explicit graphicBaseView(QWidget* parent = nullptr);
    ~graphicBaseView() override;

    // A text drawn by the last drawing, for the tests and the printed charts' checks.
    struct DrawnText {
        std::string text;
        ChartPoint at;
        double angle = 0;
        bool bold = false;
    };
    const std::vector<DrawnText>& drawnTexts() const { return mDrawn; }
    // The last drawing's plot (its depth included) and legend box, y up; empty when
    // not drawn.
    const QRectF& drawnPlot() const { return mDrawnPlot; }
    const QRectF& drawnLegend() const { return mDrawnLegend; }

    void setFont(const std::string& family);
    void setFontSize(double size);
    void setFontTitle(const std::string& family);
    void setSizeTitle(double size);
    const std::string& font() const { return mFont; }
    double fontSize() const { return mSize; }
    const std::string& fontTitle() const { return mFontTitle; }
    double sizeTitle() const { return mSizeTitle; }

    void setDecrochage(int tilt);
    int decrochage() const { return int(mTilt); }
    void setProfondeur(int depth);
    int profondeur() const { return mDepth; }
    void setDisplayValues(bool on);
    bool displayValues() const { return mDisplayValues; }
    void setPourcentages(bool on);
    bool pourcentages() const { return mPourcentages; }
    void setShadowTitle(bool on) { mShadowTitle = on; }
    bool shadowTitle() const { return mShadowTitle; }

    // Legend texts and colours; the number of series shown follows the texts.
    void setTitle(const std::string& text);
    void setTitle2(const std::string& text);
    void setTitle3(const std::string& text);
    const std::string& title(int k = 1) const { return mLegend.Title(k); }
    void setColor(int k, ChartColor c);
    ChartColor titleColor(int k) const { return mLegend.Color(k); }
    int typeOfGraph() const { return mLegend.shown; }
    int period() const { return mPeriod; }

    // The view owns its elements.
    const std::vector<std::unique_ptr<graphicElementsCharts>>& elements() const { return mElements; }
    graphicElementsCharts& addElement(std::unique_ptr<graphicElementsCharts> element);
    void selectElement(graphicElementsCharts* element, int serie);
    graphicElementsCharts* selectedElement() const { return mSelected; }
    void resetGraph();
    // Selects the first value whose name is name (series 1, 2, 3 of each element).
    void rechercherName(const std::string& name);

    double ymax() const;
    double ymin() const;

    // The layout settings, given by the chart view before each chart.
    ChartLayout& layout() { return mLayout; }
    const ChartLayout& layout() const { return mLayout; }
    void setLayout(const ChartLayout& layout);

    // The enlargement for one drawing into a rectangle wider than the view.
    void setPrinting(const QRectF& r);
    void resetPrinting(const QRectF& r);
    bool printing() const { return mSaved != nullptr; }

    // The whole chart into r: enlargement, white fill, the chart, the legend.
    void paintChart(QPainter& painter, const QRectF& r);
    // The chart at 300 dpi (at most 16,384 pixels a side).
    const QImage& createImage();
    const QImage& getImage() const { return mImage; }

    // The click protocol on a point in view coordinates (y up), click count given.
    bool clickAt(ChartPoint p, int clicks);

signals:
    void picked(graphicElementsCharts* element, int serie);

protected:
    virtual void drawChart(QPainter& painter, const QRectF& r) = 0;
    // The series of an element a click tests, in order.
    std::vector<int> hitOrder(const graphicElementsCharts& e) const;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    ChartFrame frameFor(const QRectF& r) const;
    // The frame's axes, grid and element names; between the tick and the name of each
    // slot, slot(i) is called.
    void drawFrameParts(QPainter& p, const ChartFrame& f, const std::function<void(int)>& slot);
    void drawPlan(QPainter& p, const ChartFace& face, ChartColor c);
public:
    // What draw paints with the colour given (inside bounds, in p's coordinates), as a
    // shadow moved by offset: on a raster target drawn small, blurred over blur points
    // and scaled back; on any other target (a printer, a PDF) an offset copy.
    static void drawShadow(QPainter& p, QPointF offset, double blur, const QColor& colour, const QRectF& bounds,
                           const std::function<void(QPainter&, const QColor&)>& draw);
protected:
    void drawTextAngle(QPainter& p, const std::string& text, ChartPoint at, double angle,
                       bool bold = false);
    void drawText(QPainter& p, const std::string& text, ChartPoint at, const QFont& font);
    void drawTitle(QPainter& p, const QRectF& r);
    // The legend's box in a drawing of r (y up, reaching past the top edge), the widest
    // title and the line height; not shown without a first title.
    struct LegendBox {
        bool shown = false;
        QRectF box;
        double v = 0, h = 0;
    };
    LegendBox legendBox(const QRectF& r) const;
    QFont valueFont(bool bold = false) const;
    QFont titleFont(bool bold = false) const;
    double textHeight() const;
    double textWidth(const std::string& text) const;
    // A value label: the value at the element's precision or its percentage.
    std::string valueLabel(const graphicElementsCharts& e, int k) const;
    double labelNumber(const graphicElementsCharts& e, int k) const;

    std::vector<DrawnText> mDrawn;
    mutable QRectF mDrawnPlot;
    QRectF mDrawnLegend;

private:
    // A text shaped once for a font (its glyph runs, baseline at 0, and its advance),
    // reused at every paint until the texts or the fonts change.
    struct Shaped {
        QList<QGlyphRun> runs;
        double ascent = 0, advance = 0;
    };
    struct FontShapes {
        QFont font;
        std::unordered_map<std::string, Shaped> texts;
    };
    const Shaped& shaped(const QFont& font, const std::string& text) const;
    // Draws text with its baseline at (0, 0): its runs on a raster target, laid out
    // afresh on any other (a printer, a PDF).
    void drawShaped(QPainter& p, const QFont& font, const std::string& text) const;
    // The same in black with p's world transform set to place for the while.
    void drawPlaced(QPainter& p, const QTransform& place, const QFont& font, const std::string& text) const;
    mutable std::vector<FontShapes> mShapes;
    struct Saved;
    struct FontCache {
        std::string family;
        double size = -1;
        QFont normal, bold;
        double height = 0;
    };
    const FontCache& fonts() const;
    mutable FontCache mFonts;
    std::vector<std::unique_ptr<graphicElementsCharts>> mElements;
    ChartLegend mLegend;
    int mDepth = 50;
    double mTilt = 10;
    bool mPourcentages = false, mDisplayValues = true;
    std::string mFont = "Arial", mFontTitle = "Times";
    double mSize = 10, mSizeTitle = 12;
    bool mShadowTitle = true;
    graphicElementsCharts* mSelected = nullptr;
    QImage mImage;
    int mPeriod = 1;
    ChartLayout mLayout;
    std::unique_ptr<Saved> mSaved;
    double mPrintScale = 300.0 / 72.0;
};

// A chart image made at 300 dpi shown at its screen size, hung from the top left corner.
class EPSPDFView : public QWidget {
    Q_OBJECT
public:
    explicit EPSPDFView(QWidget* parent = nullptr) : QWidget(parent) {}
    void setImage(const QImage& image);
    const QImage& image() const { return mImage; }
    // Where the image goes in r (y up): shrunk to fit, its proportions kept, never enlarged.
    static ChartRect imagePlace(double imageWidth, double imageHeight, const ChartRect& r);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage mImage;
};
