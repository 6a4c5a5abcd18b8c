// CocoaPdfViewController: the Qt peer of a CPPdfView, a QPdfView over a QPdfDocument of
// its own, its pages one under the other, as wide as the view.
#pragma once

#include "cocoa/views/CocoaViewController.h"
#include "ui/CPPlatform.h"

class CPPdfView;
class QPdfDocument;
class QPdfView;

class CocoaPdfViewController : public CocoaViewController, public CPPdfViewPeer {
    Q_OBJECT
public:
    // initWithCPPdfView:withFrame:
    CocoaPdfViewController(CPPdfView& view, const Rect& frame);
    ~CocoaPdfViewController() override;

    bool openFile(const std::string& path) override;
    void closeFile() override;
    SInt32 pageCount() override;
    SInt32 currentPage() override;
    void goToPage(SInt32 page) override;
    void zoomToWidth() override;

    QPdfView* pdfView() const;
    QPdfDocument* document() const { return mDocument; }

private:
    QPdfDocument* mDocument;
};
