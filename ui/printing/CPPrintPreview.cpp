#include "ui/printing/CPPrintPreview.h"

#include "ui/printing/CPPrintPreviewView.h"

#include <algorithm>
#include <cmath>

#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileSpec.h"
#include "ui/CPKeyMap.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/printing/CPPrintPreviewView.h"

CPPrintPreviewPeer::~CPPrintPreviewPeer() = default;

CPPrintPreview::CPPrintPreview(void* data, CPPrintable& printable, const CPPrintFormat& format,
                               ConstStr255Param title)
    : CPPrintPreviewFormat(format), CPWindowOwner(data), CPPrintHandler(printable, mOwnFormat), mTitle(title)
{
}

CPPrintPreview::~CPPrintPreview()
{
    // The recorded pages go before the window they are shown in.
    mPeer.reset();
}

void CPPrintPreview::Open(CPWindow* window, CPPane*, bool)
{
    if (window)
        mPeer = CPGetPlatform().initPrintPreview(*this, *window);
    Render();
}

void CPPrintPreview::RegroupStrip(SInt16& across, SInt16& down, bool acrossFirst, SInt32 count)
{
    if (!((across == 1 && down > 10) || (across >= 11 && down == 1)) || count <= 0)
        return;
    SInt32 k = SInt32(std::sqrt(double(count)));
    if (k * k < count)
        ++k;
    SInt32 other = count / k;
    if (other * k < count)
        ++other;
    if (acrossFirst) {
        across = SInt16(k);
        down = SInt16(other);
    } else {
        down = SInt16(k);
        across = SInt16(other);
    }
}

void CPPrintPreview::Render()
{
    CPPushCursor(kCPDisappearingItemCursor);
    {
        // Counted and recorded on the side the job would print on; the shared settings
        // are put back once the pages are recorded.
        const CPPrintFormat& format = GetPrintFormat();
        const JobOrientation oriented(GetPrintable(), format.GetPrintInfo());
        mPageRect = format.GetPageRect();
        mPaper = format.GetPaperSize();
        mLandscape = format.IsLandscape();
        SInt16 across = 1, down = 1;
        bool acrossFirst = false;
        GetPrintable().GetPageCount(mPageRect, across, down, acrossFirst);
        const SInt32 count = SInt32(std::max<SInt16>(across, 0)) * std::max<SInt16>(down, 0);
        mAcross = std::max<SInt16>(across, 1);
        mDown = std::max<SInt16>(down, 1);
        mAcrossFirst = acrossFirst;
        mPages = 0;
        mPrintAcross = mAcross;
        mPrintDown = mDown;
        if (count > kCPMaxPrintPages) {
            CPCatchAndAlert([] { CPThrowPageTotalTooLarge(); });
        } else {
            mPages = SInt16(count);
            RegroupStrip(mAcross, mDown, mAcrossFirst, count);
        }
        if (mPeer && mPages > 0) {
            // A page that fails leaves those recorded before it, shown after the alert.
            if (!CPCatchAndAlert([this] { mPeer->render(); }))
                mPages = mPeer->countRecorded();
        }
    }
    if (mPeer)
        mPeer->zoomed(GetScale(), GetScale());
    NotifyListeners(kCPPreviewMessage, kCPPreviewRendered, nullptr);   // the page view's size
    mCurrent = 0;
    GoToPage(1);
    CPPopCursor();
}

void CPPrintPreview::RecordPage(SInt16 number, CPGraphicEnv& env)
{
    // Each page is drawn at its place in the printable's own grid, whatever the grid it
    // is shown in.
    CPPrintDoc doc(GetPrintFormat(), mPrintAcross, mPrintDown, 1, mPages);
    SInt16 column = 1, row = 1;
    PagePosition(number, mPrintAcross, mPrintDown, mAcrossFirst, column, row);
    CPPrintPage page(doc, number, column, row);
    RenderPage(doc, page, env, mPageRect);
}

void CPPrintPreview::DrawPage(SInt16 number, CPGraphicEnv& env, const Rect& r)
{
    if (number < 1 || number > mPages)
        return;
    if (mPeer && mPeer->drawRecorded(number, env, r))
        return;
    RecordPage(number, env);
}

SInt16 CPPrintPreview::GetCurrentPage() const
{
    if (mPageView && mPages > 0) {
        const SInt16 shown = mPageView->CurrentPage();
        if (shown > 0)
            return std::min(shown, mPages);
    } else if (mPeer && mPages > 0) {
        const SInt16 shown = mPeer->currentPage();
        if (shown > 0)
            return std::min(shown, mPages);
    }
    return mCurrent;
}

void CPPrintPreview::GoToPage(SInt16 page)
{
    if (mPages <= 0) {
        mCurrent = 0;
    } else {
        mCurrent = std::clamp<SInt16>(page, 1, mPages);
        if (mPageView) {
            mPageView->ScrollToPage(mCurrent);
        } else if (mPeer) {
            SInt32 h = 0, v = 0;
            GetPagePosition(mCurrent, h, v);
            mPeer->scrollTo(h, v);
        }
    }
    NotifyListeners(kCPPreviewMessage, kCPPreviewPageChanged, nullptr);
}

bool CPPrintPreview::CanZoom(bool in) const { return in ? mZoom < 2 : mZoom >= 0; }

void CPPrintPreview::Zoom(bool in)
{
    SetZoom(in ? SInt16(std::min(mZoom + 1, 2)) : SInt16(std::max(mZoom - 1, -1)));
}

void CPPrintPreview::SetZoom(SInt16 level)
{
    const double before = GetScale();
    mZoom = std::clamp<SInt16>(level, -1, 2);
    if (mPeer)
        mPeer->zoomed(before, GetScale());
    SInt64 h = 0, v = 0;
    if (mPageView)
        mPageView->GetScrollOffset(h, v);
    NotifyListeners(kCPPreviewMessage, kCPPreviewZoomChanged, nullptr);
    // The same place stays in view.
    if (mPageView && before > 0)
        mPageView->ScrollTo(SInt32(double(h) * GetScale() / before), SInt32(double(v) * GetScale() / before), true);
}

void CPPrintPreview::PageSetup()
{
    if (GetPrintFormat().RunPageLayout(GetWindow()))
        Render();
    NotifyListeners(kCPPreviewMessage, kCPPreviewPageSetupRun, nullptr);
}

void CPPrintPreview::GetContentSize(SInt32& width, SInt32& height) const
{
    const double s = GetScale();
    width = SInt32((double(mPaper.right - mPaper.left) + kCPPreviewGap) * mAcross * s);
    height = SInt32((double(mPaper.bottom - mPaper.top) + kCPPreviewGap) * mDown * s);
}

bool CPPrintPreview::GetPageFrames(SInt16 page, Rect& paper, Rect& area) const
{
    if (page < 1 || page > mPages)
        return false;
    SInt16 column = 1, row = 1;
    PagePosition(page, mAcross, mDown, mAcrossFirst, column, row);
    const double s = GetScale();
    const SInt32 pw = SInt32((mPaper.right - mPaper.left) * s), ph = SInt32((mPaper.bottom - mPaper.top) * s);
    const SInt32 aw = SInt32((mPageRect.right - mPageRect.left) * s);
    const SInt32 ah = SInt32((mPageRect.bottom - mPageRect.top) * s);
    const SInt32 columnStride = SInt32(pw + kCPPreviewGap * s), rowStride = SInt32(ph + kCPPreviewGap * s);
    const SInt32 x = kCPPreviewMargin + (column - 1) * columnStride;
    const SInt32 y = kCPPreviewMargin + (row - 1) * rowStride;
    paper = CPMakeRect(y, x, int64_t(y) + ph, int64_t(x) + pw);
    // The printable area where it prints on the paper, at the scale.
    const SInt32 left = x + SInt32((mPageRect.left - mPaper.left) * s);
    const SInt32 top = y + SInt32((mPageRect.top - mPaper.top) * s);
    area = CPMakeRect(top, left, int64_t(top) + ah, int64_t(left) + aw);
    return true;
}

void CPPrintPreview::GetPagePosition(SInt16 page, SInt32& h, SInt32& v) const
{
    h = v = 0;
    if (mPages < 1)
        return;
    SInt16 column = 1, row = 1;
    PagePosition(std::clamp<SInt16>(page, 1, mPages), mAcross, mDown, mAcrossFirst, column, row);
    const double s = GetScale();
    h = SInt32((column - 1) * (double(mPaper.right - mPaper.left) + kCPPreviewGap) * s);
    v = SInt32((row - 1) * (double(mPaper.bottom - mPaper.top) + kCPPreviewGap) * s);
}

SInt16 CPPrintPreview::PageAt(SInt32 h, SInt32 v, SInt32 visibleWidth, SInt32 visibleHeight) const
{
    if (mPages < 1)
        return 0;
    SInt32 width = 0, height = 0;
    GetContentSize(width, height);
    const double s = GetScale();
    const double columnWidth = (double(mPaper.right - mPaper.left) + kCPPreviewGap) * s;
    const double rowHeight = (double(mPaper.bottom - mPaper.top) + kCPPreviewGap) * s;
    SInt32 column = columnWidth > 0 ? SInt32((h + kCPPreviewMargin) / columnWidth) : 0;
    SInt32 row = rowHeight > 0 ? SInt32((v + kCPPreviewMargin) / rowHeight) : 0;
    // Scrolled to the end: the last column or row.
    if (h + visibleWidth >= width)
        column = mAcross < 2 ? 0 : mAcross - 1;
    if (v + visibleHeight >= height)
        row = mDown < 2 ? 0 : mDown - 1;
    column = std::clamp<SInt32>(column, 0, mAcross - 1);
    row = std::clamp<SInt32>(row, 0, mDown - 1);
    const SInt32 page = mAcrossFirst ? column + mAcross * row + 1 : row + mDown * column + 1;
    return SInt16(std::clamp<SInt32>(page, 1, mPages));
}

bool CPPrintPreview::SaveAsPDF()
{
    if (mPages <= 0)
        return false;
    CPFileSpec file;
    bool replacing = false;
    PString name(mTitle);
    name += PString::FromUTF8(".pdf");
    if (!CPChooseSaveFile(PString::FromUTF8("Enregistrer l'aperçu en PDF :"), name, nullptr, 'PDF ', file, replacing))
        return false;
    std::string path = StringWithFileSpec(file);
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".pdf") != 0)
        path += ".pdf";
    if (mPeer)
        mPeer->writePDF(path);
    return true;
}

SInt16 CPPrintPreview::RecordedPages::ChoosePrintOrientation(const Rect&, const Rect&)
{
    return mPreview.mLandscape ? kCPPrintLandscape : kCPPrintPortrait;
}

void CPPrintPreview::RecordedPages::GetPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = mPreview.mPages;
    acrossFirst = false;
}

bool CPPrintPreview::RecordedPages::DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    mPreview.DrawPage(page.GetNumber(), env, rect);
    return true;
}

bool CPPrintPreview::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    const SInt16 current = GetCurrentPage();
    marked = false;
    switch (command) {
    case kCPPreviewFirstPage:
    case kCPPreviewPreviousPage: enabled = current > 1; return true;
    case kCPPreviewLastPage:
    case kCPPreviewNextPage: enabled = current < mPages; return true;
    case kCPPreviewZoomIn: enabled = CanZoom(true); return true;
    case kCPPreviewZoomOut: enabled = CanZoom(false); return true;
    case kCPPreviewZoom200: enabled = true; marked = mZoom == 2; return true;
    case kCPPreviewZoom100: enabled = true; marked = mZoom == 1; return true;
    case kCPPreviewZoom50: enabled = true; marked = mZoom == 0; return true;
    case kCPPreviewZoom33: enabled = true; marked = mZoom == -1; return true;
    case kCPPageSetupCommand:
    case kCPPrintPreviewCommand: enabled = false; return true;
    case kCPPrintCommand:
    case kCPSaveAsCommand: enabled = mPages > 0; return true;
    default: return CPWindowOwner::GetCommandState(command, enabled, marked);
    }
}

bool CPPrintPreview::RunCommand(CPCommand command)
{
    const SInt16 current = GetCurrentPage();
    switch (command) {
    case kCPPreviewFirstPage: GoToPage(1); return true;
    case kCPPreviewLastPage: GoToPage(mPages); return true;
    case kCPPreviewPreviousPage: GoToPage(SInt16(current - 1)); return true;
    case kCPPreviewNextPage: GoToPage(SInt16(current + 1)); return true;
    case kCPPreviewZoomIn: Zoom(true); return true;
    case kCPPreviewZoomOut: Zoom(false); return true;
    case kCPPreviewZoom200: SetZoom(2); return true;
    case kCPPreviewZoom100: SetZoom(1); return true;
    case kCPPreviewZoom50: SetZoom(0); return true;
    case kCPPreviewZoom33: SetZoom(-1); return true;
    case kCPPageSetupCommand: PageSetup(); return true;
    case kCPPrintPreviewCommand: return true;
    case kCPPrintCommand:
        CPCatchAndAlert([this] { CPPrintHandler(mRecorded, mOwnFormat).Print(true); });
        return true;
    case kCPSaveAsCommand: CPCatchAndAlert([this] { SaveAsPDF(); }); return true;
    default: return CPWindowOwner::RunCommand(command);
    }
}

bool CPPrintPreview::HandleKey(UInt16 key, UInt32 modifiers)
{
    CPCommand command = 0;
    switch (key) {
    case kCPHomeKey: command = kCPPreviewFirstPage; break;
    case kCPEndKey: command = kCPPreviewLastPage; break;
    case kCPPageUpKey:
    case kCPLeftArrowKey:
    case kCPUpArrowKey: command = kCPPreviewPreviousPage; break;
    case kCPPageDownKey:
    case kCPRightArrowKey:
    case kCPDownArrowKey: command = kCPPreviewNextPage; break;
    default: return CPWindowOwner::HandleKey(key, modifiers);
    }
    bool enabled = false, marked = false;
    if (GetCommandState(command, enabled, marked) && enabled)
        RunCommand(command);
    return true;
}
