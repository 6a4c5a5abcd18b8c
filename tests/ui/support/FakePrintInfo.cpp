#include "tests/ui/support/FakePrintInfo.h"

#include "core/CPException.h"

namespace {
class FakePrintDoc : public CPPrintDocPeer {
public:
    explicit FakePrintDoc(FakePrintInfo& info) : mInfo(info) {}
    ~FakePrintDoc() override
    {
        if (!mEnded)
            mInfo.log.push_back("abandon");
    }
    CPGraphicEnv& beginPage() override
    {
        const SInt16 n = ++mPages;
        if (n == mInfo.failingPage)
            throw CPException(mInfo.failCode);
        mInfo.log.push_back("page " + std::to_string(n));
        mInfo.pages.push_back(std::make_unique<RecordingGraphicEnv>());
        return *mInfo.pages.back();
    }
    void endPage() override { mInfo.log.push_back("endPage"); }
    void endDocument(bool cancelled) override
    {
        mEnded = true;
        mInfo.log.push_back(cancelled ? "abandon" : "endDocument");
    }

private:
    FakePrintInfo& mInfo;
    bool mEnded = false;
    SInt16 mPages = 0;
};
} // namespace

bool FakePrintInfo::getPaperRect(Rect& r)
{
    r = paper;
    return knowsRects;
}

bool FakePrintInfo::getPageRect(Rect& r)
{
    r = page;
    return knowsRects;
}

bool FakePrintInfo::runPageLayout()
{
    log.push_back("pageLayout");
    return layoutAnswer;
}

bool FakePrintInfo::runPrintPanel()
{
    log.push_back("panel " + std::to_string(first) + " " + std::to_string(last));
    if (panelAnswer && panelFirst != 0) {
        first = panelFirst;
        last = panelLast;
    }
    return panelAnswer;
}

void FakePrintInfo::setPageRange(SInt16 f, SInt16 l)
{
    first = f;
    last = l;
}

std::unique_ptr<CPPrintDocPeer> FakePrintInfo::beginDocument()
{
    if (refuseDocument)
        throw CPException(SInt16(-61));
    log.push_back("document " + std::to_string(first) + " " + std::to_string(last));
    return std::make_unique<FakePrintDoc>(*this);
}

bool FakePrintInfo::getPageFormat(CPPageFormatRecord& r)
{
    if (!knowsRects)
        return false;
    const SInt16 width = SInt16(paper.right - paper.left), height = SInt16(paper.bottom - paper.top);
    r.paperID = 9;
    r.landscape = landscape;
    r.width = UInt16(landscape ? height : width);
    r.height = UInt16(landscape ? width : height);
    r.left = UInt16(page.left - paper.left);
    r.top = UInt16(page.top - paper.top);
    r.right = UInt16(paper.right - page.right);
    r.bottom = UInt16(paper.bottom - page.bottom);
    return true;
}

bool FakePrintInfo::setPageFormat(const CPPageFormatRecord& r)
{
    log.push_back("setPageFormat");
    landscape = r.landscape;
    const SInt16 width = SInt16(r.landscape ? r.height : r.width), height = SInt16(r.landscape ? r.width : r.height);
    paper = Rect{0, 0, height, width};
    page = Rect{SInt16(r.top), SInt16(r.left), SInt16(height - r.bottom), SInt16(width - r.right)};
    knowsRects = true;
    return true;
}
