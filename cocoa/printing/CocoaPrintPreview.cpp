#include "cocoa/printing/CocoaPrintPreview.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>
#include <QVBoxLayout>

#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaScrollerViewController.h"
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

// Runs the preview's page keys before the scroll area scrolls with them, and gives the
// wheel to the framework's scroller (one notch as many lines as the desktop says).
class EventFilter : public QObject {
public:
    EventFilter(CocoaPrintPreview& owner, CPPrintPreview& preview, QObject* parent)
        : QObject(parent), mOwner(owner), mPreview(preview)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            mWheelRest += static_cast<QWheelEvent*>(event)->angleDelta();
            const bool vertical = mWheelRest.y() != 0 || mWheelRest.x() == 0;
            const int notches = (vertical ? mWheelRest.y() : mWheelRest.x()) / 120;
            if (notches != 0) {
                mWheelRest = QPoint();
                if (CPPrintPreviewScrollerView* scroller = mOwner.scrollerPane())
                    CocoaGuard("CocoaPrintPreview::scrollWheel", [&] {
                        scroller->HandleScroll(0, 0, vertical, notches * QApplication::wheelScrollLines());
                    });
            }
            return true;
        }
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
    QPoint mWheelRest;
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
        // Tab reaches the tools as every control of the desktop; a click leaves the
        // keyboard on the page.
        if (QWidget* tool = mToolBar->widgetForAction(action))
            tool->setFocusPolicy(Qt::TabFocus);
        if (command == kCPPrintCommand || command == kCPPreviewLastPage)
            mToolBar->addSeparator();
    }
    mPageLabel = new QLabel(mToolBar);
    mPageLabel->setContentsMargins(12, 0, 8, 0);
    mToolBar->addWidget(mPageLabel);
    layout->addWidget(mToolBar);
    // The framework's scroller and page view, their widgets below the toolbar.
    mScrollerPane = std::make_unique<CPPrintPreviewScrollerView>(mPreview, nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    mScrollerPane->SetBackgroundColor(kCPPreviewGround, kCPPreviewGround, kCPPreviewGround);
    mPageViewPane = std::make_unique<CPPrintPreviewView>(mPreview, nullptr, mScrollerPane.get(), 2, 0, 0, -1, -1, 0);
    mScrollerPane->SetScrolledView(mPageViewPane.get());
    mPreview.AttachListener(this);
    QAbstractScrollArea* area = scrollArea();
    area->setParent(mRoot);
    auto* keys = new EventFilter(*this, mPreview, area);
    area->installEventFilter(keys);
    area->viewport()->installEventFilter(keys);
    if (QWidget* page = pageView()) {
        page->installEventFilter(keys);
        page->setCursor(Qt::OpenHandCursor);
    }
    // The states follow the user's scrolling.
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, mRoot, [this] { UpdateStates(); });
    layout->addWidget(area, 1);
    if (content) {
        if (!content->layout()) {
            auto* outer = new QVBoxLayout(content);
            outer->setContentsMargins(0, 0, 0, 0);
        }
        content->layout()->addWidget(mRoot);
    }
    mRoot->show();
}

CocoaPrintPreview::~CocoaPrintPreview()
{
    // The page view leaves its scroller first, then both go before their widgets' parent.
    if (mScrollerPane)
        mScrollerPane->SetScrolledView(nullptr);
    mPageViewPane.reset();
    mScrollerPane.reset();
    delete mRoot.data();
}

QAbstractScrollArea* CocoaPrintPreview::scrollArea() const
{
    auto* controller = mScrollerPane ? dynamic_cast<CocoaScrollerViewController*>(mScrollerPane->GetScrollerController())
                                     : nullptr;
    return controller ? controller->scrollArea() : nullptr;
}

QWidget* CocoaPrintPreview::pageView() const
{
    auto* native = mPageViewPane ? dynamic_cast<CocoaNativeView*>(mPageViewPane->GetView()) : nullptr;
    return native ? native->widget() : nullptr;
}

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

// The page view follows the zoom and goes to the pages itself ('PREV' 2, 3 and 1).
void CocoaPrintPreview::zoomed(double, double) {}

void CocoaPrintPreview::scrollTo(SInt32 h, SInt32 v)
{
    if (mPageViewPane)
        mPageViewPane->ScrollTo(h, v, true);
}

SInt16 CocoaPrintPreview::currentPage() { return mPageViewPane ? mPageViewPane->CurrentPage() : 0; }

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

void CocoaPrintPreview::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(&mPreview) && kind == kCPPreviewMessage)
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
    }
    if (mPageLabel)
        mPageLabel->setText(mPreview.CountPages() <= 0
                                ? QString::fromUtf8("Aucune page")
                                : QString::fromUtf8("Page %1/%2").arg(mPreview.GetCurrentPage()).arg(mPreview.CountPages()));
}

void CocoaPrintPreview::writePDF(const std::string& path)
{
    CPWritePrintablePDF(mPreview.GetRecordedPages(), mPreview.GetPrintFormat(), path, mPreview.GetTitle().ToUTF8());
}

std::unique_ptr<CPPrintPreviewPeer> CocoaPlatform::initPrintPreview(CPPrintPreview& preview, CPWindow& window)
{
    auto* content = dynamic_cast<CocoaNativeView*>(window.GetContentView());
    return std::make_unique<CocoaPrintPreview>(preview, content ? content->widget() : nullptr);
}
