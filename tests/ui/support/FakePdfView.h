// The fake peer of a CPPdfView: a file "reads" when it begins with "%PDF-"; its page
// count is the number of "/Type /Page" entries that are not "/Pages" (at least 1). The
// files opened are recorded.
#pragma once

#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPPdfView.h"

class FakePdfViewPeer : public CPPdfViewPeer, public FakePanePeerState {
public:
    FakePdfViewPeer(FakePlatform& platform, CPPdfView& view, const Rect& frame);

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    bool openFile(const std::string& path) override;
    void closeFile() override;
    SInt32 pageCount() override { return pages; }
    SInt32 currentPage() override { return pages > 0 ? page : 0; }
    void goToPage(SInt32 p) override { page = p; }
    void zoomToWidth() override { Log("zoomToWidth"); }

    std::vector<std::string> opened;
    SInt32 pages = 0;
    SInt32 page = 0;
};
