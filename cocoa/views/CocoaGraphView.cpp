#include "cocoa/views/CocoaGraphView.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaStrings.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "graphics/charts/graphicChartsView.h"
#include "graphics/charts/graphicClassicalView.h"
#include "ui/charts/CPBridgeGraphView.h"

// Off by default.
Q_LOGGING_CATEGORY(lcLoadGraph, "zeb.charts.load", QtWarningMsg)

namespace {
const char* const kKindNames[] = {"cCourbeGraph", "cAreaGraph", "cPointGraph", "cPointOnlyGraph", "cBarGraph",
                                  "cSecteurs"};

ChartColor ToChartColor(const RGBColor& c)
{
    return ChartColor{c.red / 65536.0, c.green / 65536.0, c.blue / 65536.0, 0.8};
}

void Configure(graphicBaseView& chart, UInt8 kind, bool old)
{
    const int depth = old ? 0 : 50, tilt = old ? 0 : 20;
    if (auto* classical = dynamic_cast<graphicClassicalView*>(&chart)) {
        switch (kind) {
        case kCPCourbeGraph:
            classical->setGraphic3D(false);
            classical->setLine(true);
            classical->setGraphic2D(true);
            classical->setGraphic2D_Pointe(false);
            break;
        case kCPAreaGraph:
            classical->setGraphic2D_Pointe(false);
            classical->setGraphic3D(true);
            classical->setLine(false);
            break;
        case kCPPointGraph:
        case kCPPointOnlyGraph:
            classical->setGraphic3D(false);
            classical->setLine(kind == kCPPointGraph);
            classical->setGraphic2D(false);
            classical->setGraphic2D_Pointe(true);
            classical->setShadow(kind == kCPPointOnlyGraph);
            break;
        default: break;
        }
        classical->setShadow(!old);
    }
    chart.setProfondeur(depth);
    chart.setDecrochage(tilt);
}
} // namespace

void CocoaGraphViewWidget::setMessage(const QString& message)
{
    mMessage = message;
    update();
}

void CocoaGraphViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (mMessage.isEmpty())
        return;
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, mMessage);
}

void CocoaGraphViewWidget::resizeEvent(QResizeEvent* event)
{
    for (QObject* child : children())
        if (auto* chart = qobject_cast<graphicBaseView*>(child))
            chart->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

CocoaGraphView::CocoaGraphView(CPBridgeGraphView& view, const Rect& frame) : CocoaViewController(&view), mView(&view)
{
    auto* widget = new CocoaGraphViewWidget;
    widget->setGeometry(CocoaToQRect(frame));
    setView(widget);
}

CocoaGraphView::~CocoaGraphView()
{
    if (mChart)
        delete mChart.data();
}

void CocoaGraphView::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    if (!pane)
        mView = nullptr;
}

CocoaGraphViewWidget* CocoaGraphView::graphWidget() const { return static_cast<CocoaGraphViewWidget*>(widget()); }

void CocoaGraphView::loadChart(const CPChartDescription& d)
{
    if (mChart) {
        // A pick of the old view may still be on the stack: it goes once that is over.
        mChart->disconnect(this);
        mChart->hide();
        mChart->deleteLater();
        mChart = nullptr;
    }
    CocoaGraphViewWidget* host = graphWidget();
    if (!host)
        return;
    host->setMessage(d.message.IsEmpty() ? QString() : CocoaToQString(d.message));
    if (d.kind > kCPBarGraph || !d.message.IsEmpty())
        return;
    graphicBaseView* chart = nullptr;
    if (d.kind == kCPBarGraph)
        chart = new graphicChartsView(host);
    else
        chart = new graphicClassicalView(host);
    mChart = chart;
    ++mBuilds;
    chart->setGeometry(QRect(QPoint(0, 0), host->size()));
    chart->resetGraph();
    chart->setFont(CocoaToQString(d.font).toStdString());
    ChartLayout layout = chart->layout();
    layout.marginLeft = d.marginLeft;
    layout.marginRight = d.marginRight;
    layout.marginTop = d.marginTop;
    layout.marginBottom = d.marginBottom;
    chart->setLayout(layout);
    Configure(*chart, d.kind, d.old);
    qCDebug(lcLoadGraph) << "LoadGraph" << kKindNames[d.kind];
    const size_t n = d.legend.size();
    if (n >= 1 && n <= 3) {
        for (size_t k = n; k >= 1; --k) {
            const std::string title = CocoaToQString(d.legend[k - 1].title).toStdString();
            if (k == 3)
                chart->setTitle3(title);
            else if (k == 2)
                chart->setTitle2(title);
            else
                chart->setTitle(title);
            chart->setColor(int(k), ToChartColor(d.legend[k - 1].colour));
        }
        qCDebug(lcLoadGraph) << "LoadGraph Entries :" << d.elements.size() << "(" << n << "series)";
        for (const CPChartElementDescription& e : d.elements) {
            auto element = std::make_unique<graphicElementsCharts>();
            auto name = [&](int k) { return CocoaToQString(e.names[size_t(k)]).toStdString(); };
            auto colour = [&](int k) { return ToChartColor(e.colours[size_t(k)]); };
            switch (e.series) {
            case 1: element->createOneBar(name(0), e.values[0], colour(0)); break;
            case 2: element->createTwoBars(name(0), name(1), e.values[0], colour(0), e.values[1], colour(1)); break;
            default:
                element->createThreeBars(name(0), name(1), name(2), e.values[0], colour(0), e.values[1], colour(1),
                                         e.values[2], colour(2));
                break;
            }
            for (int k = 1; k <= e.series && k <= 3; ++k)
                element->setPourcentage(k, e.pourcentages[size_t(k - 1)]);
            element->setPrecision(e.precision);
            chart->addElement(std::move(element));
        }
    }
    connect(chart, &graphicBaseView::picked, this, &CocoaGraphView::handleChangeDate);
    chart->show();
}

void CocoaGraphView::scheduleLoad()
{
    if (mScheduled)
        return;
    mScheduled = true;
    QTimer::singleShot(0, this, [this] {
        mScheduled = false;
        if (CPBridgeGraphView* view = mView)
            CocoaGuard("LoadGraph", [view] { view->LoadPending(); });
    });
}

SInt32 CocoaGraphView::elementCount() { return mChart ? SInt32(mChart->elements().size()) : 0; }

void CocoaGraphView::setDisplayValues(bool on)
{
    if (mChart)
        mChart->setDisplayValues(on);
}

bool CocoaGraphView::displayValues() { return mChart && mChart->displayValues(); }

void CocoaGraphView::setPourcentages(bool on)
{
    if (mChart)
        mChart->setPourcentages(on);
}

bool CocoaGraphView::pourcentages() { return mChart && mChart->pourcentages(); }

void CocoaGraphView::selectElement(SInt32 element, SInt16 serie)
{
    if (!mChart)
        return;
    const auto& elements = mChart->elements();
    if (element >= 1 && size_t(element) <= elements.size())
        mChart->selectElement(elements[size_t(element - 1)].get(), serie);
    else
        mChart->selectElement(nullptr, 0);
}

bool CocoaGraphView::pickedElement(SInt16& serie, SInt16& item, SInt16& clicks)
{
    if (!mChart)
        return false;
    const auto& elements = mChart->elements();
    for (size_t i = 0; i < elements.size(); ++i)
        for (int k = 1; k <= 3; ++k)
            if (elements[i]->select(k)) {
                serie = SInt16(k);
                item = SInt16(i + 1);
                clicks = SInt16(elements[i]->nbOfClicks());
                return true;
            }
    return false;
}

void CocoaGraphView::drawChart(CPGraphicEnv& env, const Rect& r)
{
    auto* quartz = dynamic_cast<CPQuartzGraphicEnv*>(&env);
    if (!mChart || !quartz || !quartz->GetContext())
        return;
    // The chart enlarges its drawing for a rectangle of 300-dpi pixels (a printer's); a
    // drawing environment counts in points, so the chart is drawn in that many pixels a
    // point and scaled back: its texts and lines keep their sizes on the page.
    constexpr double kDots = 300.0 / 72.0;
    QPainter& painter = *quartz->GetContext();
    painter.save();
    painter.translate(r.left, r.top);
    painter.scale(1 / kDots, 1 / kDots);
    try {
        mChart->paintChart(painter, QRectF(0, 0, CPRectWidth(r) * kDots, CPRectHeight(r) * kDots));
    } catch (...) {
        painter.restore();
        throw;
    }
    painter.restore();
}

void CocoaGraphView::handleChangeDate(graphicElementsCharts*, int)
{
    if (CPBridgeGraphView* view = mView)
        CocoaGuard("handleChangeDate", [view] { view->HandleSelectionChange(); });
}

std::unique_ptr<CPChartPeer> CocoaPlatform::initWithCPChartView(CPBridgeGraphView& view, const Rect& frame)
{
    return std::make_unique<CocoaGraphView>(view, frame);
}
