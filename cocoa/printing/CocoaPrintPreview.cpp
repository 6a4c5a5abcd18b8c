#include "cocoa/printing/CocoaPrintPreview.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaPlatform.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "graphics/CPQuartzPDFGraphicEnv.h"
#include "ui/CPKeyMap.h"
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

struct ToolItem {
    const char* label;
    const char* toolTip;
    const char* image;
    CPCommand command;
};

// The toolbar "PrintPreview".
const ToolItem kTools[] = {
    {"Imprimer", "Imprimer", "print.tiff", kCPPrintCommand},
    {"Première", "Première page", "tb_page_first.tiff", kCPPreviewFirstPage},
    {"Précédente", "Page précédente", "tb_page_previous.tiff", kCPPreviewPreviousPage},
    {"Suivante", "Page suivante", "tb_page_next.tiff", kCPPreviewNextPage},
    {"Dernière", "Dernière page", "tb_page_last.tiff", kCPPreviewLastPage},
    {"Zoom avant", "Zoom avant", "tb_zoom_in.tiff", kCPPreviewZoomIn},
    {"Zoom arrière", "Zoom arrière", "tb_zoom_out.tiff", kCPPreviewZoomOut},
};

// Runs the preview's page keys before the scroll area scrolls with them.
class KeyFilter : public QObject {
public:
    KeyFilter(CocoaPrintPreview& owner, CPPrintPreview& preview, QObject* parent)
        : QObject(parent), mOwner(owner), mPreview(preview)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const UInt16 key = CocoaNavigationCode(static_cast<QKeyEvent*>(event)->key());
        if (!key)
            return false;
        CocoaGuard("CocoaPrintPreview::keyDown", [&] { mPreview.HandleKey(key, 0); });
        mOwner.UpdateStates();
        return true;
    }

private:
    CocoaPrintPreview& mOwner;
    CPPrintPreview& mPreview;
};
} // namespace

// The pages on a grey ground, each white paper framed black with its printable area.
class CocoaPrintPreview::PageView : public QWidget {
public:
    explicit PageView(CocoaPrintPreview& owner) : mOwner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Rect bounds{0, 0, CPSaturate16(int64_t(height())), CPSaturate16(int64_t(width()))};
        CPQuartzGraphicEnv env(&painter, bounds, true);
        CocoaGuard("CocoaPrintPreview::drawRect", [&] {
            CPPrintPreview& preview = mOwner.mPreview;
            env.ResetState();
            env.RGBForeColor(RGBColor{0x87AE, 0x87AE, 0x87AE});
            env.PaintRect(bounds);
            const QRect exposed = event->rect();
            for (SInt16 n = 1; n <= preview.CountPages(); ++n) {
                Rect paper, area;
                if (!preview.GetPageFrames(n, paper, area))
                    continue;
                if (!exposed.intersects(QRect(paper.left, paper.top, CPRectWidth(paper), CPRectHeight(paper))))
                    continue;
                env.ResetState();
                env.EraseRect(paper);
                env.FrameRect(paper);
                env.SaveState();
                env.ClipTo(paper);
                preview.DrawPage(n, env, area);
                env.RestoreState();
            }
        });
    }
    // The hand drag: the pages follow the pointer.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        setFocus(Qt::MouseFocusReason);
        mDrag = event->globalPosition().toPoint();
        mDragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!mDragging || !(event->buttons() & Qt::LeftButton))
            return;
        const QPoint now = event->globalPosition().toPoint();
        const QPoint delta = now - mDrag;
        mDrag = now;
        // The scroll bars stop at the origin and at the end.
        QScrollArea* scroller = mOwner.mScroller;
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->value() - delta.x());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->value() - delta.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        mDragging = false;
        setCursor(Qt::OpenHandCursor);
        mOwner.UpdateStates();
    }

private:
    CocoaPrintPreview& mOwner;
    QPoint mDrag;
    bool mDragging = false;
};

CocoaPrintPreview::CocoaPrintPreview(CPPrintPreview& preview, QWidget* content) : mPreview(preview)
{
    mRoot = new QWidget(content);
    mRoot->setObjectName("PrintPreview");
    auto* layout = new QVBoxLayout(mRoot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mToolBar = new QToolBar(mRoot);
    mToolBar->setObjectName("PrintPreview");
    mToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mToolBar->setIconSize(QSize(24, 24));
    for (const ToolItem& item : kTools) {
        QAction* action = mToolBar->addAction(QIcon(QPixmap::fromImage(CocoaFindImage(QString::fromUtf8(item.image)))),
                                              QString::fromUtf8(item.label));
        action->setToolTip(QString::fromUtf8(item.toolTip));
        action->setData(int(item.command));
        const CPCommand command = item.command;
        QObject::connect(action, &QAction::triggered, mRoot, [this, command] {
            CocoaGuard("CocoaPrintPreview::triggered", [&] {
                bool enabled = false, marked = false;
                if (mPreview.GetCommandState(command, enabled, marked) && enabled)
                    mPreview.RunCommand(command);
            });
            UpdateStates();
        });
        if (command == kCPPrintCommand || command == kCPPreviewLastPage)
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
    QPalette ground = mScroller->palette();
    ground.setColor(QPalette::Dark, QColor(0x87, 0x87, 0x87));
    mScroller->setPalette(ground);
    mPageView = new PageView(*this);
    mScroller->setWidget(mPageView);
    auto* keys = new KeyFilter(*this, mPreview, mScroller);
    mScroller->installEventFilter(keys);
    mPageView->installEventFilter(keys);
    for (QScrollBar* bar : {mScroller->horizontalScrollBar(), mScroller->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, mRoot, [this] {
            if (!mScrolling) {
                mUserScrolled = true;
                UpdateStates();
            }
        });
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

QWidget* CocoaPrintPreview::pageView() const { return mPageView; }

void CocoaPrintPreview::render()
{
    const Rect paper = mPreview.GetPaperRect();
    mPages.clear();
    const SInt16 count = std::max<SInt16>(mPreview.CountPages(), 0);
    mPages.reserve(size_t(count));
    for (SInt16 i = 1; i <= count; ++i) {
        QPicture picture;
        {
            QPainter painter(&picture);
            CPQuartzGraphicEnv env(&painter, paper, true);
            mPreview.RecordPage(i, env);
        }
        mPages.push_back(std::move(picture));
    }
}

void CocoaPrintPreview::zoomed(double oldScale, double newScale)
{
    if (!mScroller)
        return;
    QScrollBar* h = mScroller->horizontalScrollBar();
    QScrollBar* v = mScroller->verticalScrollBar();
    const double factor = oldScale > 0 ? newScale / oldScale : 1;
    const int x = int(h->value() * factor), y = int(v->value() * factor);
    Relayout();
    mScrolling = true;
    h->setValue(x);
    v->setValue(y);
    mScrolling = false;
    UpdateStates();
}

void CocoaPrintPreview::scrollTo(SInt32 h, SInt32 v)
{
    if (!mScroller)
        return;
    mScrolling = true;
    mScroller->horizontalScrollBar()->setValue(h);
    mScroller->verticalScrollBar()->setValue(v);
    mScrolling = false;
    mUserScrolled = false;
    if (mPageView)
        mPageView->update();
    UpdateStates();
}

SInt16 CocoaPrintPreview::currentPage()
{
    if (!mUserScrolled || !mScroller)
        return 0;
    const QSize visible = mScroller->viewport()->size();
    return mPreview.PageAt(mScroller->horizontalScrollBar()->value(), mScroller->verticalScrollBar()->value(),
                           visible.width(), visible.height());
}

bool CocoaPrintPreview::drawRecorded(SInt16 number, CPGraphicEnv& env, const Rect& r)
{
    auto* quartz = dynamic_cast<CPQuartzGraphicEnv*>(&env);
    QPainter* painter = quartz ? quartz->GetContext() : nullptr;
    if (!painter || number < 1 || size_t(number) > mPages.size())
        return false;
    // The recorded page rectangle lands on r.
    const Rect page = mPreview.GetStoredPageRect();
    const double pw = std::max(1, page.right - page.left), ph = std::max(1, page.bottom - page.top);
    const double sx = CPRectWidth(r) / pw, sy = CPRectHeight(r) / ph;
    painter->save();
    painter->translate(r.left - page.left * sx, r.top - page.top * sy);
    painter->scale(sx, sy);
    DrawRecorded(*painter, *painter->device(), mPages[size_t(number - 1)]);
    painter->restore();
    return true;
}

void CocoaPrintPreview::Relayout()
{
    if (!mPageView)
        return;
    SInt32 width = 0, height = 0;
    mPreview.GetContentSize(width, height);
    mPageView->resize(std::max(1, width), std::max(1, height));
    mPageView->update();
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
    }
    if (mPageLabel)
        mPageLabel->setText(mPreview.CountPages() <= 0
                                ? QString::fromUtf8("Aucune page")
                                : QString::fromUtf8("Page %1/%2").arg(mPreview.GetCurrentPage()).arg(mPreview.CountPages()));
}

void CocoaPrintPreview::writePDF(const std::string& path)
{
    CPWritePrintablePDF(mPreview.GetRecordedPages(), mPreview.GetPrintFormat(), path);
}

std::unique_ptr<CPPrintPreviewPeer> CocoaPlatform::initPrintPreview(CPPrintPreview& preview, CPWindow& window)
{
    auto* content = dynamic_cast<CocoaNativeView*>(window.GetContentView());
    return std::make_unique<CocoaPrintPreview>(preview, content ? content->widget() : nullptr);
}
