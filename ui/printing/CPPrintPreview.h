// CPPrintPreview: the print preview of a printable in a window. The pages are counted
// once on the copied format's page rectangle (long strips regrouped into a squarer grid)
// and recorded once by the platform's preview (CPPrintPreviewPeer), both on the side the
// printable chooses as for a print job (the shared settings put back after), then shown side by
// side in that grid on a grey ground, each page's printable area placed in its paper, at
// one of four zoom levels: 2, 1, 0 and -1 (scales 2, 1, 1/2 and 1/3). Printing from the
// preview prints the recorded pages (1 across, one down per page, on their side), each drawn into the
// printed page's rectangle; saving writes them so as a PDF. Messages 'PREV': 1 the current
// page changed, 2 the zoom changed, 3 the pages were recorded, 4 the page setup ran.
// Commands: 931 first page, 932 last, 933 previous, 934 next, 935 zoom in, 936 zoom out,
// 937 to 940 levels 2, 1, 0 and -1 (marked when current), 9 print and 6 save as PDF
// (with pages), 8 and 930 never enabled. Home, End, Page Up, Page Down and the arrows run
// 931 to 934.
#pragma once

#include <memory>
#include <string>

#include "core/CPBroadcaster.h"
#include "core/text/PString.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/CPWindowOwner.h"

class CPPane;
class CPPrintPreview;
class CPPrintPreviewView;
class CPPrintPreviewScrollerView;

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
constexpr CPCommand kCPPreviewZoom33 = 940;

constexpr OSType kCPPreviewMessage = 'PREV';
constexpr SInt32 kCPPreviewPageChanged = 1;
constexpr SInt32 kCPPreviewZoomChanged = 2;
constexpr SInt32 kCPPreviewRendered = 3;   // the pages recorded again
constexpr SInt32 kCPPreviewPageSetupRun = 4;

// The margin around the grid and the gap between pages, in paper units before the zoom.
constexpr SInt32 kCPPreviewMargin = 10;
constexpr SInt32 kCPPreviewGap = 20;

// The platform's side: the recorded pages and the view that shows them in the
// preview's window.
class CPPrintPreviewPeer {
public:
    virtual ~CPPrintPreviewPeer();
    // Records every page of the preview once (CPPrintPreview::RecordPage); a page that
    // throws ends the recording, the pages before it kept (the exception goes on).
    virtual void render() = 0;
    // How many pages are recorded.
    virtual SInt16 countRecorded() const = 0;
    // The zoom changed from oldScale to newScale: the view resizes, its scroll position
    // multiplied by newScale / oldScale.
    virtual void zoomed(double oldScale, double newScale) = 0;
    // Scrolls so that (h, v) of the content is at the top left.
    virtual void scrollTo(SInt32 h, SInt32 v) = 0;
    // The page under the view's scroll position (CPPrintPreview::PageAt).
    virtual SInt16 currentPage() = 0;
    // Draws recorded page number scaled into r of env; false when it cannot.
    virtual bool drawRecorded(SInt16 number, CPGraphicEnv& env, const Rect& r) = 0;
    // The recorded pages as a PDF at path, atomically; throws CPException when it cannot
    // be written.
    virtual void writePDF(const std::string& path) = 0;
};

// Holds the preview's own copy of the format before the print handler takes it.
struct CPPrintPreviewFormat {
    explicit CPPrintPreviewFormat(const CPPrintFormat& format) : mOwnFormat(format) {}
    CPPrintFormat mOwnFormat;
};

class CPPrintPreview : private CPPrintPreviewFormat,
                       public CPWindowOwner,
                       public CPPrintHandler,
                       public CPBroadcaster {
public:
    CPPrintPreview(void* data, CPPrintable& printable, const CPPrintFormat& format, ConstStr255Param title);
    ~CPPrintPreview() override;

    // Counts and records the pages in the window and shows page 1 (the toolbar
    // "PrintPreview" is the peer's). A printable failing while recorded leaves the pages
    // recorded before and its alert.
    virtual void Open(CPWindow* window, CPPane* container, bool flag);

    const PString& GetTitle() const { return mTitle; }
    SInt16 CountPages() const { return mPages; }
    SInt16 GetPagesAcross() const { return mAcross; }
    SInt16 GetPagesDown() const { return mDown; }
    bool IsAcrossFirst() const { return mAcrossFirst; }
    // The view's current page (the last one gone to without a view).
    SInt16 GetCurrentPage() const;
    // Lowered to the page count; scrolls there and broadcasts 'PREV' 1.
    void GoToPage(SInt16 page);

    SInt16 GetZoom() const { return mZoom; }
    static double ZoomScale(SInt16 level) { return level > 0 ? double(level) : 1.0 / (2 - level); }
    double GetScale() const { return ZoomScale(mZoom); }
    // In: below level 2; out: at level 0 or more.
    bool CanZoom(bool in) const;
    void Zoom(bool in);
    // Clamped to -1 ... 2; the same place stays in view; broadcasts 'PREV' 2.
    void SetZoom(SInt16 level);
    // The page layout panel; broadcasts 'PREV' 4 whatever the answer (the pages are
    // recorded again after OK).
    void PageSetup();

    // Geometry at the current zoom, in the view's content coordinates.
    // The content: ((paper width + 20) x across, (paper height + 20) x down) x scale.
    void GetContentSize(SInt32& width, SInt32& height) const;
    // The paper and the printable area of page (1-based); false for no such page.
    bool GetPageFrames(SInt16 page, Rect& paper, Rect& area) const;
    // Where the view scrolls to show page (its column and row's corner).
    void GetPagePosition(SInt16 page, SInt32& h, SInt32& v) const;
    // The page at scroll position (h, v) of a view visibleWidth x visibleHeight.
    SInt16 PageAt(SInt32 h, SInt32 v, SInt32 visibleWidth, SInt32 visibleHeight) const;
    // A grid of one column or row of count pages made squarer: 1 across and more than 10
    // down, or 11 across and more and 1 down, become k = ceil(sqrt(count)) along the
    // numbering direction and as many as needed the other way.
    static void RegroupStrip(SInt16& across, SInt16& down, bool acrossFirst, SInt32 count);

    // Records page number (1-based) of the printable into env (for the peer).
    void RecordPage(SInt16 number, CPGraphicEnv& env);
    // Recorded page number into r of env: the peer's picture, else the printable's page.
    void DrawPage(SInt16 number, CPGraphicEnv& env, const Rect& r);
    // (0, 0, height, width) of the paper and the page rectangle, taken when recording on
    // the side the printable chooses for its job.
    Rect GetPaperRect() const { return mPaper; }
    Rect GetStoredPageRect() const { return mPageRect; }
    // The save panel, then the PDF; false when cancelled or without pages.
    bool SaveAsPDF();
    CPPrintPreviewPeer* GetPeer() const { return mPeer.get(); }
    // The framework's page view and scroller, which register themselves: with a page
    // view, going to a page, the current page and the zoom's scroll go through it.
    void SetPageView(CPPrintPreviewView* view) { mPageView = view; }
    CPPrintPreviewView* GetPageView() const { return mPageView; }
    void SetScrollerView(CPPrintPreviewScrollerView* view) { mScrollerView = view; }
    CPPrintPreviewScrollerView* GetScrollerView() const { return mScrollerView; }
    // The recorded pages as a printable: 1 across, one down per page.
    CPPrintable& GetRecordedPages() { return mRecorded; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 key, UInt32 modifiers) override;

protected:
    // Counts the pages again and records them.
    void Render();

private:
    class RecordedPages : public CPPrintable {
    public:
        explicit RecordedPages(CPPrintPreview& preview) : mPreview(preview) {}
        // The side the pages were recorded on.
        SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override;
        // The preview's title.
        void GetPrintTitle(PString& title) override { title = mPreview.GetTitle(); }
        void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
        bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    private:
        CPPrintPreview& mPreview;
    };

    PString mTitle;
    std::unique_ptr<CPPrintPreviewPeer> mPeer;
    CPPrintPreviewView* mPageView = nullptr;
    CPPrintPreviewScrollerView* mScrollerView = nullptr;
    RecordedPages mRecorded{*this};
    // The grid shown (long strips regrouped) and the printable's own.
    SInt16 mPages = 0, mAcross = 1, mDown = 1, mCurrent = 0;
    SInt16 mPrintAcross = 1, mPrintDown = 1;
    bool mAcrossFirst = false;
    bool mLandscape = false;   // the side the pages were recorded on
    SInt16 mZoom = 1;
    Rect mPaper{0, 0, 0, 0}, mPageRect{0, 0, 0, 0};
};
