#include "ui/printing/CPPrintPreview.h"

#include <algorithm>

#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileSpec.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"

namespace {
constexpr double kZoomStep = 1.5;
constexpr double kZoomMax = 4;
constexpr double kZoomMin = 0.25;
} // namespace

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

void CPPrintPreview::Render()
{
    const Rect page = GetPrintFormat().GetPageRect();
    mAcross = mDown = 1;
    mAcrossFirst = false;
    GetPrintable().GetPageCount(page, mAcross, mDown, mAcrossFirst);
    mPages = SInt16(std::max<SInt32>(SInt32(mAcross) * std::max<SInt16>(mDown, 0), 0));
    mCurrent = mPages > 0 ? std::clamp<SInt16>(mCurrent, 1, mPages) : 0;
    if (mPeer) {
        mPeer->render();
        mPeer->setZoom(mZoom);
        if (mCurrent)
            mPeer->showPage(mCurrent);
    }
}

void CPPrintPreview::GoToPage(SInt16 page)
{
    if (mPages <= 0)
        return;
    mCurrent = std::clamp<SInt16>(page, 1, mPages);
    if (mPeer)
        mPeer->showPage(mCurrent);
}

void CPPrintPreview::SetZoom(double zoom)
{
    mZoom = zoom <= 0 ? 0 : std::clamp(zoom, kZoomMin, kZoomMax);
    if (mPeer)
        mPeer->setZoom(mZoom);
}

void CPPrintPreview::DrawPage(SInt16 number, CPGraphicEnv& env)
{
    CPPrintDoc doc(GetPrintFormat(), mAcross, std::max<SInt16>(mDown, 1), 1, mPages);
    SInt16 column = 1, row = 1;
    PagePosition(number, mAcross, mDown, mAcrossFirst, column, row);
    CPPrintPage page(doc, number, column, row);
    RenderPage(doc, page, env, page.GetPageRect());
}

double CPPrintPreview::ShownZoom() const
{
    if (mZoom > 0)
        return mZoom;
    // From the fit, the steps go on from the scale the page is shown at.
    const double shown = mPeer ? mPeer->shownScale() : 1;
    return shown > 0 ? shown : 1;
}

bool CPPrintPreview::SaveAsPDF()
{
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

bool CPPrintPreview::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    const double zoom = mZoom;
    switch (command) {
    case kCPPreviewFirstPage:
    case kCPPreviewPreviousPage: enabled = mCurrent > 1; return true;
    case kCPPreviewLastPage:
    case kCPPreviewNextPage: enabled = mCurrent < mPages; return true;
    case kCPPreviewZoomIn: enabled = ShownZoom() < kZoomMax; return true;
    case kCPPreviewZoomOut: enabled = ShownZoom() > kZoomMin; return true;
    case kCPPreviewZoom200: enabled = true; marked = zoom == 2; return true;
    case kCPPreviewZoom100: enabled = true; marked = zoom == 1; return true;
    case kCPPreviewZoom50: enabled = true; marked = zoom == 0.5; return true;
    case kCPPreviewZoomFit: enabled = true; marked = zoom == 0; return true;
    case kCPPageSetupCommand: enabled = true; return true;
    case kCPPrintCommand:
    case kCPSaveAsCommand: enabled = mPages > 0; return true;
    default: return CPWindowOwner::GetCommandState(command, enabled, marked);
    }
}

bool CPPrintPreview::RunCommand(CPCommand command)
{
    switch (command) {
    case kCPPreviewFirstPage: GoToPage(1); return true;
    case kCPPreviewLastPage: GoToPage(mPages); return true;
    case kCPPreviewPreviousPage: GoToPage(SInt16(mCurrent - 1)); return true;
    case kCPPreviewNextPage: GoToPage(SInt16(mCurrent + 1)); return true;
    case kCPPreviewZoomIn: SetZoom(ShownZoom() * kZoomStep); return true;
    case kCPPreviewZoomOut: SetZoom(ShownZoom() / kZoomStep); return true;
    case kCPPreviewZoom200: SetZoom(2); return true;
    case kCPPreviewZoom100: SetZoom(1); return true;
    case kCPPreviewZoom50: SetZoom(0.5); return true;
    case kCPPreviewZoomFit: SetZoom(0); return true;
    case kCPPageSetupCommand:
        if (GetPrintFormat().RunPageLayout(GetWindow()))
            Render();
        return true;
    case kCPPrintCommand: CPCatchAndAlert([this] { Print(true); }); return true;
    case kCPSaveAsCommand: CPCatchAndAlert([this] { SaveAsPDF(); }); return true;
    default: return CPWindowOwner::RunCommand(command);
    }
}
