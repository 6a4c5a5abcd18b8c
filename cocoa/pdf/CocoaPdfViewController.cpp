#include "cocoa/pdf/CocoaPdfViewController.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaGeometry.h"
#include "ui/views/CPPdfView.h"

std::unique_ptr<CPPdfViewPeer> CocoaPlatform::initWithCPPdfView(CPPdfView& view, const Rect& frame)
{
    return std::make_unique<CocoaPdfViewController>(view, frame);
}

CocoaPdfViewController::CocoaPdfViewController(CPPdfView& view, const Rect& frame) : CocoaViewController(&view)
{
    auto* pdf = new QPdfView;
    // The document is the controller's: the view, deleted later, lets it go first.
    mDocument = new QPdfDocument(this);
    setView(pdf);
    pdf->setGeometry(CocoaToQRect(frame));
    pdf->setPageMode(QPdfView::PageMode::MultiPage);
    pdf->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pdf->setDocument(mDocument);
}

CocoaPdfViewController::~CocoaPdfViewController()
{
    if (QPdfView* view = pdfView())
        view->setDocument(nullptr);
    delete mDocument;
    mDocument = nullptr;
}

QPdfView* CocoaPdfViewController::pdfView() const { return static_cast<QPdfView*>(widget()); }

bool CocoaPdfViewController::openFile(const std::string& path)
{
    mDocument->close();
    if (mDocument->load(QString::fromStdString(path)) != QPdfDocument::Error::None || mDocument->pageCount() < 1) {
        mDocument->close();
        return false;
    }
    return true;
}

void CocoaPdfViewController::closeFile() { mDocument->close(); }

SInt32 CocoaPdfViewController::pageCount() { return SInt32(mDocument->pageCount()); }

SInt32 CocoaPdfViewController::currentPage()
{
    QPdfView* view = pdfView();
    if (!view || mDocument->pageCount() < 1)
        return 0;
    return SInt32(view->pageNavigator()->currentPage() + 1);
}

void CocoaPdfViewController::goToPage(SInt32 page)
{
    if (QPdfView* view = pdfView(); view && page >= 1 && page <= mDocument->pageCount())
        view->pageNavigator()->jump(page - 1, QPointF(), view->pageNavigator()->currentZoom());
}

void CocoaPdfViewController::zoomToWidth()
{
    if (QPdfView* view = pdfView())
        view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}
