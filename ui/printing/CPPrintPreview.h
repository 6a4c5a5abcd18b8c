// CPPrintPreview: the print preview of a printable in a window: the pages are counted
// once on the copied format's page rectangle and recorded once by the platform's
// preview (CPPrintPreviewPeer), shown one at a time at a zoom. Commands: 931 first
// page, 932 last, 933 previous, 934 next, 935 zoom in, 936 zoom out, 937 200 %, 938
// 100 %, 939 50 %, 940 fit, 8 page setup (the pages are recorded again), 9 print
// (through the print job of the copied format), 6 save as PDF.
#pragma once

#include <memory>
#include <string>

#include "core/text/PString.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/CPWindowOwner.h"

class CPPane;
class CPPrintPreview;

constexpr CPCommand kCPSaveAsCommand = 6;
constexpr CPCommand kCPPreviewFirstPage = 931;
constexpr CPCommand kCPPreviewLastPage = 932;
constexpr CPCommand kCPPreviewPreviousPage = 933;
constexpr CPCommand kCPPreviewNextPage = 934;
constexpr CPCommand kCPPreviewZoomIn = 935;
constexpr CPCommand kCPPreviewZoomOut = 936;
constexpr CPCommand kCPPreviewZoom200 = 937;
constexpr CPCommand kCPPreviewZoom100 = 938;
constexpr CPCommand kCPPreviewZoom50 = 939;
constexpr CPCommand kCPPreviewZoomFit = 940;

// The platform's side: the recorded pages and the view that shows them in the
// preview's window.
class CPPrintPreviewPeer {
public:
    virtual ~CPPrintPreviewPeer();
    // Records every page of the preview once (CPPrintPreview::DrawPage).
    virtual void render() = 0;
    virtual void showPage(SInt16 page) = 0;
    // Zoom 1 is 100 %; 0 fits the page in the view.
    virtual void setZoom(double zoom) = 0;
    // The scale the page is shown at (the fit's under zoom 0); 1 by default.
    virtual double shownScale() { return 1; }
    // The recorded pages as a PDF at path; throws CPException when it cannot be written.
    virtual void writePDF(const std::string& path) = 0;
};

// Holds the preview's own copy of the format before the print handler takes it.
struct CPPrintPreviewFormat {
    explicit CPPrintPreviewFormat(const CPPrintFormat& format) : mOwnFormat(format) {}
    CPPrintFormat mOwnFormat;
};

class CPPrintPreview : private CPPrintPreviewFormat, public CPWindowOwner, public CPPrintHandler {
public:
    CPPrintPreview(void* data, CPPrintable& printable, const CPPrintFormat& format, ConstStr255Param title);
    ~CPPrintPreview() override;

    // Counts and records the pages in the window and shows page 1 (the toolbar
    // "PrintPreview" is the peer's).
    virtual void Open(CPWindow* window, CPPane* container, bool flag);

    const PString& GetTitle() const { return mTitle; }
    SInt16 CountPages() const { return mPages; }
    SInt16 GetCurrentPage() const { return mCurrent; }
    // Clipped to the pages.
    void GoToPage(SInt16 page);
    double GetZoom() const { return mZoom; }   // 0: fit
    void SetZoom(double zoom);
    // The zoom as shown: the fit's scale under zoom 0.
    double ShownZoom() const;
    // Draws page n (1-based) into env on the paper's rectangle.
    void DrawPage(SInt16 number, CPGraphicEnv& env);
    Rect GetPaperRect() const { return GetPrintFormat().GetPaperSize(); }
    // The save panel, then the PDF; false when cancelled.
    bool SaveAsPDF();
    CPPrintPreviewPeer* GetPeer() const { return mPeer.get(); }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

protected:
    // Counts the pages again and records them.
    void Render();

private:
    PString mTitle;
    std::unique_ptr<CPPrintPreviewPeer> mPeer;
    SInt16 mPages = 0, mAcross = 1, mDown = 1, mCurrent = 0;
    bool mAcrossFirst = false;
    double mZoom = 1;
};
