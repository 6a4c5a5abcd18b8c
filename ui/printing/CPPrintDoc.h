// CPPrintDoc: one printed document, its grid of pages (across x down) and the range
// printed. Begin starts it on the platform; a document that is never begun serves for
// rendering pages elsewhere (a preview).
#pragma once

#include <memory>

#include "core/text/PString.h"
#include "ui/printing/CPPrintFormat.h"

class CPPrintDoc {
public:
    CPPrintDoc(const CPPrintFormat& format, SInt16 across, SInt16 down, SInt16 first, SInt16 last);
    virtual ~CPPrintDoc();   // abandons a document begun and not ended
    CPPrintDoc(const CPPrintDoc&) = delete;
    CPPrintDoc& operator=(const CPPrintDoc&) = delete;

    const CPPrintFormat& GetFormat() const { return mFormat; }
    SInt16 GetPageCount() const;   // across x down
    SInt16 GetPagesAcross() const { return mAcross; }
    SInt16 GetPagesDown() const { return mDown; }
    SInt16 GetFirstPage() const { return mFirst; }
    SInt16 GetLastPage() const { return mLast; }
    // Starts the platform document; throws CPException when the platform refuses.
    virtual bool Begin();
    // Ends it (cancelled: abandoned); throws when the output could not be written.
    virtual void End(bool cancelled);
    bool IsBegun() const { return mPeer != nullptr; }
    // The title the platform document is begun under (none at first).
    void SetTitle(const PString& title) { mTitle = title; }
    const PString& GetTitle() const { return mTitle; }
    CPPrintDocPeer* GetPeer() const { return mPeer.get(); }

private:
    CPPrintFormat mFormat;
    SInt16 mAcross, mDown, mFirst, mLast;
    PString mTitle;
    std::unique_ptr<CPPrintDocPeer> mPeer;
};
