// The recording print information of the headless tests: every document, page and
// panel is logged; each page draws on its own RecordingGraphicEnv, kept after the job.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/printing/CPPrintFormat.h"

class FakePrintInfo : public CPPrintInfo {
public:
    bool getPaperRect(Rect& r) override;
    bool getPageRect(Rect& r) override;
    bool isLandscape() override { return landscape; }
    bool runPageLayout() override;
    bool runPrintPanel() override;
    void setPageRange(SInt16 first, SInt16 last) override;
    SInt16 firstPage() override { return first; }
    SInt16 lastPage() override { return last; }
    void setCopies(SInt16 n) override { copyCount = n; }
    SInt16 copies() override { return copyCount; }
    std::unique_ptr<CPPrintDocPeer> beginDocument() override;
    // From and into the paper and page rectangles (paper id 9); none without rectangles.
    bool getPageFormat(CPPageFormatRecord& record) override;
    bool setPageFormat(const CPPageFormatRecord& record) override;

    // Settings.
    Rect paper{0, 0, 842, 595};
    Rect page{20, 20, 822, 575};
    bool knowsRects = true;
    bool landscape = false;
    bool panelAnswer = true;
    bool layoutAnswer = true;
    // The range the user picks in the panel (0: keep the range given).
    SInt16 panelFirst = 0, panelLast = 0;
    SInt16 first = 1, last = -1, copyCount = 1;
    // Failures: the document refuses to begin, its page n fails to begin (code failCode).
    bool refuseDocument = false;
    SInt16 failingPage = 0;
    SInt16 failCode = -34;

    // What happened: "document 1 -1", "page 1" (numbered in its document), "endPage", "endDocument", "abandon", "panel"...
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingGraphicEnv>> pages;
};
