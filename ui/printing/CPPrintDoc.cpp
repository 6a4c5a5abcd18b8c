#include "ui/printing/CPPrintDoc.h"

CPPrintDoc::CPPrintDoc(const CPPrintFormat& format, SInt16 across, SInt16 down, SInt16 first, SInt16 last)
    : mFormat(format), mAcross(across), mDown(down), mFirst(first), mLast(last)
{
}

CPPrintDoc::~CPPrintDoc() = default;

SInt16 CPPrintDoc::GetPageCount() const
{
    return SInt16(mAcross * mDown);
}

bool CPPrintDoc::Begin()
{
    mPeer = mFormat.GetPrintInfo().beginTitledDocument(mTitle.ToUTF8());
    return mPeer != nullptr;
}

void CPPrintDoc::End(bool cancelled)
{
    std::unique_ptr<CPPrintDocPeer> peer = std::move(mPeer);
    if (peer)
        peer->endDocument(cancelled);
}
