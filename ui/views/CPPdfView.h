// CPPdfView: a pane showing a PDF file page by page, through the platform's PDF view
// (CPPdfViewPeer). It shows nothing until a file opens; a file that does not read as a
// PDF leaves it empty and OpenFile answers false.
#pragma once

#include "core/files/CPFileSpec.h"
#include "ui/views/CPPane.h"

class CPPdfViewPeer;

class CPPdfView : public CPPane {
public:
    CPPdfView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
              SInt32 height, UInt32 autoresize);
    ~CPPdfView() override;

    // The file shown, its pages as wide as the view; false when it does not read.
    virtual bool OpenFile(const CPFileSpec& file);
    virtual void CloseFile();
    bool HasFile() const { return mOpen; }
    virtual SInt32 CountPages();
    // 1-based; 0 without a file.
    virtual SInt32 GetCurrentPage();
    virtual void GoToPage(SInt32 page);
    virtual void ZoomToWidth();

    CPPdfViewPeer* GetPdfView() const { return mPdfPeer; }

private:
    CPPdfViewPeer* mPdfPeer = nullptr;
    bool mOpen = false;
};
