// camembert: the pie chart view of one to three pies, one domed wedge per item. The
// scene is rendered in software on a QImage (perspective camera, quads sorted back to
// front, back faces culled, the three directional lights of a fixed-function pipeline),
// drawn centred in the view with a faded mirrored reflection below it and a legend of
// the series along the top. A click renders the scene again in flat colours and reads
// the colour under the mouse; the element of that colour is selected in the series of
// the view's part clicked, and picked is emitted once.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "graphics/charts/graphicElementsCamemberts.h"

class camembert : public QWidget {
    Q_OBJECT
public:
    explicit camembert(QWidget* parent = nullptr);
    ~camembert() override;

    const std::vector<std::unique_ptr<graphicElementsCamemberts>>& elements() const { return mElements; }
    graphicElementsCamemberts& addElement(std::unique_ptr<graphicElementsCamemberts> element);
    void resetGraph();
    void selectElement(graphicElementsCamemberts* element, int serie);
    graphicElementsCamemberts* selectedElement() const { return mSelected; }
    int period() const { return mPeriod; }
    // The first element with that name in series 1, else 2, else 3 selected; no pick.
    void rechercherName(const std::string& name);

    void setTitle(const std::string& text);
    void setTitle2(const std::string& text);
    void setTitle3(const std::string& text);
    const std::string& title(int k = 1) const { return mTitles[size_t(std::clamp(k, 1, 3) - 1)]; }
    void setColor(int k, ChartColor c);
    // Pies shown: 1 to 3, after the legend texts.
    int typeOfGraph() const { return mType; }

    void setFont(const std::string& family) { mFont = family, update(); }
    void setSize(double size) { mSize = size, update(); }
    void setFontTitle(const std::string& family) { mFontTitle = family, update(); }
    void setSizeTitle(double size) { mSizeTitle = size, update(); }
    double sizeTitle() const { return mSizeTitle; }
    void setDisplayValues(bool on) { mDisplayValues = on; }
    bool displayValues() const { return mDisplayValues; }
    void setPourcentages(bool on) { mPourcentages = on, update(); }
    bool pourcentages() const { return mPourcentages; }
    void setShadowTitle(bool on) { mShadowTitle = on; }
    bool shadowTitle() const { return mShadowTitle; }
    void setBackColor(double red, double green, double blue);
    void setAngle(double angle) { mTheta = -angle, update(); }
    void setMarginTop(double margin) { mMarginTop = margin, update(); }

    // The vertical offset of the reflection: 50 for one pie, 30 for two, 0 for three.
    int reflectionOffset() const { return mType == 1 ? 50 : mType == 2 ? 30 : 0; }
    // The shift of a portion: a tenth of a unit along its middle angle when selected.
    static PieVertex portionShift(const graphicElementsCamemberts& e, int k);

    // The scene at side pixels: lit and labelled, or flat colours for picking.
    QImage renderScene(int side, bool hitTest, double labelSize) const;
    // The whole view into r of painter (y down): image, reflection, legend.
    void paintPie(QPainter& painter, const QRectF& r);
    // At 300 dpi: the view's larger side x 300 / 72 (at most 16,384 pixels).
    const QImage& createImage();
    const QImage& getImage() const { return mImage; }
    void setPrinting(const QRectF& r);
    void resetPrinting(const QRectF& r);
    // The click protocol at a point of the view (y down): true when a portion was hit.
    bool clickAt(QPointF p, int clicks);
    void purgeMemory();

signals:
    void picked(graphicElementsCharts* element, int serie);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRectF imageRect(const QRectF& r) const;
    void drawTitle(QPainter& p, const QRectF& r);

    std::vector<std::unique_ptr<graphicElementsCamemberts>> mElements;
    std::array<std::string, 3> mTitles;
    std::array<ChartColor, 3> mTitleColors{};
    std::string mFont = "Arial", mFontTitle = "Times";
    double mSize = 10, mSizeTitle = 12, mLineWidth = 1;
    bool mShadowTitle = true, mPourcentages = false, mDisplayValues = true;
    double mDepth = 0.25, mPhi = 1, mTheta = -25;
    std::array<double, 4> mBackground{0.43, 0.47, 0.65, 1};
    double mMarginTop = 50;
    graphicElementsCamemberts* mSelected = nullptr;
    int mPeriod = 1, mType = 1;
    QImage mImage;
    bool mScaled = false;
};
