#include "tests/ui/support/FakePdfView.h"

#include <fstream>
#include <iterator>

std::unique_ptr<CPPdfViewPeer> FakePlatform::initWithCPPdfView(CPPdfView& view, const Rect& frame)
{
    CheckFailure("pdf");
    return std::make_unique<FakePdfViewPeer>(*this, view, frame);
}

FakePdfViewPeer::FakePdfViewPeer(FakePlatform& p, CPPdfView& view, const Rect& frame)
    : FakePanePeerState(p, "pdf", &view, frame)
{
}

void FakePdfViewPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p)
        detached = true;
    pane = p;
}

bool FakePdfViewPeer::openFile(const std::string& path)
{
    opened.push_back(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    pages = 0;
    page = 0;
    if (bytes.compare(0, 5, "%PDF-") != 0)
        return false;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    pages = pages > 0 ? pages : 1;
    page = 1;
    return true;
}

void FakePdfViewPeer::closeFile()
{
    pages = 0;
    page = 0;
}
