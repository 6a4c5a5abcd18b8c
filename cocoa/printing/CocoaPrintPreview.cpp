#include "cocoa/printing/CocoaPrintPreview.h"

#include <cstdio>
#include <functional>

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "cocoa/CocoaGuard.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaPlatform.h"
#include "core/CPStatus.h"
#include "graphics/CPQtPrintInfo.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/CPWindow.h"

namespace {
// A picture replayed on a device of another resolution comes scaled by their ratio:
// undone, so one unit stays one point.
void DrawRecorded(QPainter& painter, const QPaintDevice& device, const QPicture& picture)
{
    painter.save();
    painter.scale(double(picture.logicalDpiX()) / device.logicalDpiX(),
                  double(picture.logicalDpiY()) / device.logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}
} // namespace

// The page: white paper with a thin frame, the recorded picture scaled.
class CocoaPrintPreview::PageView : public QWidget {
public:
    explicit PageView(CocoaPrintPreview& owner) : mOwner(owner) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (mOwner.mPage < 1 || size_t(mOwner.mPage) > mOwner.mPages.size())
            return;
        const double s = mOwner.scale();
        const QRectF paper(kMargin, kMargin, mOwner.mPaper.width() * s, mOwner.mPaper.height() * s);
        p.fillRect(paper, Qt::white);
        p.setPen(QColor(64, 64, 64));
        p.drawRect(paper.adjusted(-0.5, -0.5, 0.5, 0.5));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(paper.topLeft());
        p.scale(s, s);
        DrawRecorded(p, *this, mOwner.mPages[size_t(mOwner.mPage - 1)]);
    }

public:
    static constexpr int kMargin = 12;

private:
    CocoaPrintPreview& mOwner;
};

namespace {

struct ToolItem {
    const char* text;
    CPCommand command;
};

// The toolbar "PrintPreview".
const ToolItem kTools[] = {
    {"Début", kCPPreviewFirstPage},        {"Précédente", kCPPreviewPreviousPage},
    {"Suivante", kCPPreviewNextPage},      {"Fin", kCPPreviewLastPage},
    {"Zoom +", kCPPreviewZoomIn},          {"Zoom −", kCPPreviewZoomOut},
    {"200 %", kCPPreviewZoom200},          {"100 %", kCPPreviewZoom100},
    {"50 %", kCPPreviewZoom50},            {"Ajuster", kCPPreviewZoomFit},
    {"Mise en page…", kCPPageSetupCommand}, {"Imprimer…", kCPPrintCommand},
    {"PDF…", kCPSaveAsCommand},
};

// Refits the page when the scroll area is resized.
class ResizeWatcher : public QObject {
public:
    explicit ResizeWatcher(std::function<void()> onResize, QObject* parent)
        : QObject(parent), mOnResize(std::move(onResize))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            mOnResize();
        return false;
    }

private:
    std::function<void()> mOnResize;
};

} // namespace

CocoaPrintPreview::CocoaPrintPreview(CPPrintPreview& preview, QWidget* content) : mPreview(preview)
{
    mRoot = new QWidget(content);
    mRoot->setObjectName("PrintPreview");
    auto* layout = new QVBoxLayout(mRoot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mToolBar = new QToolBar(mRoot);
    mToolBar->setObjectName("PrintPreview");
    for (const ToolItem& item : kTools) {
        QAction* action = mToolBar->addAction(QString::fromUtf8(item.text));
        action->setData(int(item.command));
        const CPCommand command = item.command;
        QObject::connect(action, &QAction::triggered, mRoot, [this, command] {
            CocoaGuard("CocoaPrintPreview::triggered", [&] { mPreview.RunCommand(command); });
            UpdateStates();
        });
        if (command == kCPPreviewLastPage || command == kCPPreviewZoomFit)
            mToolBar->addSeparator();
    }
    mPageLabel = new QLabel(mToolBar);
    mPageLabel->setContentsMargins(12, 0, 8, 0);
    mToolBar->addWidget(mPageLabel);
    layout->addWidget(mToolBar);
    mScroller = new QScrollArea(mRoot);
    mScroller->setWidgetResizable(false);
    mScroller->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mScroller->setBackgroundRole(QPalette::Dark);
    mPageView = new PageView(*this);
    mScroller->setWidget(mPageView);
    mScroller->viewport()->installEventFilter(new ResizeWatcher([this] {
        if (mZoom == 0)
            Relayout();
    }, mScroller));
    layout->addWidget(mScroller, 1);
    if (content) {
        if (!content->layout()) {
            auto* outer = new QVBoxLayout(content);
            outer->setContentsMargins(0, 0, 0, 0);
        }
        content->layout()->addWidget(mRoot);
    }
    mRoot->show();
}

CocoaPrintPreview::~CocoaPrintPreview() { delete mRoot.data(); }

void CocoaPrintPreview::render()
{
    const Rect paper = mPreview.GetPaperRect();
    mPaper = QSizeF(paper.right - paper.left, paper.bottom - paper.top);
    mPages.clear();
    mPages.resize(size_t(std::max<SInt16>(mPreview.CountPages(), 0)));
    for (size_t i = 0; i < mPages.size(); ++i) {
        QPainter painter(&mPages[i]);
        CPQuartzGraphicEnv env(&painter, paper);
        mPreview.DrawPage(SInt16(i + 1), env);
    }
    if (mPage > SInt16(mPages.size()))
        mPage = SInt16(mPages.size());
    Relayout();
}

void CocoaPrintPreview::showPage(SInt16 page)
{
    mPage = page;
    if (mPageView)
        mPageView->update();
    UpdateStates();
}

void CocoaPrintPreview::setZoom(double zoom)
{
    mZoom = zoom;
    Relayout();
}

double CocoaPrintPreview::scale() const
{
    if (mZoom > 0 || !mScroller || mPaper.isEmpty())
        return mZoom > 0 ? mZoom : 1;
    const QSize room = mScroller->viewport()->size() - QSize(2 * PageView::kMargin, 2 * PageView::kMargin);
    return std::max(0.05, std::min(room.width() / mPaper.width(), room.height() / mPaper.height()));
}

void CocoaPrintPreview::Relayout()
{
    if (!mPageView)
        return;
    const double s = scale();
    mPageView->resize(int(mPaper.width() * s) + 2 * PageView::kMargin, int(mPaper.height() * s) + 2 * PageView::kMargin);
    mPageView->update();
    UpdateStates();
}

void CocoaPrintPreview::UpdateStates()
{
    if (!mToolBar)
        return;
    for (QAction* action : mToolBar->actions()) {
        if (!action->data().isValid())
            continue;
        bool enabled = false, marked = false;
        mPreview.GetCommandState(CPCommand(action->data().toInt()), enabled, marked);
        action->setEnabled(enabled);
        action->setCheckable(marked);
        action->setChecked(marked);
    }
    if (mPageLabel)
        mPageLabel->setText(mPages.empty() ? QString::fromUtf8("Aucune page")
                                           : QString::fromUtf8("Page %1/%2").arg(mPage).arg(mPages.size()));
}

void CocoaPrintPreview::writePDF(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    const QString temp = file + QStringLiteral(".part");
    {
        QPdfWriter writer(temp);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(mPaper, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("ZEB Money"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            QFile::remove(temp);
            CPQtThrowPrintError(file, ioErr);
        }
        for (size_t i = 0; i < mPages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            DrawRecorded(painter, writer, mPages[i]);
        }
        painter.end();
    }
    // The whole file takes the name's place at once.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temp);
        CPQtThrowPrintError(file, ioErr);
    }
}

std::unique_ptr<CPPrintPreviewPeer> CocoaPlatform::initPrintPreview(CPPrintPreview& preview, CPWindow& window)
{
    auto* content = dynamic_cast<CocoaNativeView*>(window.GetContentView());
    return std::make_unique<CocoaPrintPreview>(preview, content ? content->widget() : nullptr);
}
