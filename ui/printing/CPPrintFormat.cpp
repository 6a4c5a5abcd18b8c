#include "ui/printing/CPPrintFormat.h"

#include "ui/CPPlatform.h"

CPPrintDocPeer::~CPPrintDocPeer() = default;
CPPrintInfo::~CPPrintInfo() = default;

CPPrintFormat::CPPrintFormat() = default;
CPPrintFormat::CPPrintFormat(std::shared_ptr<CPPrintInfo> info) : mInfo(std::move(info)) {}
CPPrintFormat::~CPPrintFormat() = default;

std::shared_ptr<CPPrintInfo> CPPrintFormat::GetSharedPrintInfo() const
{
    if (!mInfo)
        mInfo = CPGetPlatform().sharedPrintInfo();
    return mInfo;
}

CPPrintInfo& CPPrintFormat::GetPrintInfo() const
{
    return *GetSharedPrintInfo();
}

bool CPPrintFormat::RunPageLayout(CPWindow*)
{
    return GetPrintInfo().runPageLayout();
}

Rect CPPrintFormat::GetPaperSize() const
{
    Rect paper;
    if (!GetPrintInfo().getPaperRect(paper))
        return Rect{0, 0, 400, 600};
    return Rect{0, 0, SInt16(paper.bottom - paper.top), SInt16(paper.right - paper.left)};
}

Rect CPPrintFormat::GetPageRect() const
{
    Rect paper, page;
    if (!GetPrintInfo().getPaperRect(paper) || !GetPrintInfo().getPageRect(page))
        return Rect{20, 20, 380, 580};
    return page;
}

bool CPPrintFormat::IsLandscape() const
{
    return GetPrintInfo().isLandscape();
}
