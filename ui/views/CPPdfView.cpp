#include "ui/views/CPPdfView.h"

#include "ui/CPGeometry.h"
#include "ui/CPPlatform.h"

CPPdfView::CPPdfView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                     SInt32 height, UInt32 autoresize)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPPdfView(*this, CPRectFromFrame(left, top, width, height)),
                        mPdfPeer, window, container, id, left, top, width, height, autoresize);
}

CPPdfView::~CPPdfView()
{
    mPdfPeer = nullptr;
    ReleasePeer();
}

bool CPPdfView::OpenFile(const CPFileSpec& file)
{
    mOpen = false;
    if (!mPdfPeer || CPIsEmptyFileSpec(file))
        return false;
    mOpen = mPdfPeer->openFile(StringWithFileSpec(file));
    if (mOpen)
        mPdfPeer->zoomToWidth();
    return mOpen;
}

void CPPdfView::CloseFile()
{
    mOpen = false;
    if (mPdfPeer)
        mPdfPeer->closeFile();
}

SInt32 CPPdfView::CountPages() { return mOpen && mPdfPeer ? mPdfPeer->pageCount() : 0; }

SInt32 CPPdfView::GetCurrentPage() { return mOpen && mPdfPeer ? mPdfPeer->currentPage() : 0; }

void CPPdfView::GoToPage(SInt32 page)
{
    if (mOpen && mPdfPeer && page >= 1 && page <= mPdfPeer->pageCount())
        mPdfPeer->goToPage(page);
}

void CPPdfView::ZoomToWidth()
{
    if (mOpen && mPdfPeer)
        mPdfPeer->zoomToWidth();
}
