// The PDF pane on the fake PDF peer: a file that reads shows its pages as wide as the
// view from the first; one that does not leaves the pane empty; pages past the end are
// not gone to.
#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"
#include "tests/ui/support/FakePdfView.h"
#include "ui/views/CPPdfView.h"
#include "ui/views/CPView.h"

namespace {

TEST(PdfView, AFileThatReadsShowsItsPagesFromTheFirst)
{
    FakePlatform platform;
    TempFolder folder;
    CPContainerView holder(nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    CPPdfView view(nullptr, &holder, 1, 0, 0, -1, -1, 48);
    auto& peer = *static_cast<FakePdfViewPeer*>(view.GetPdfView());
    EXPECT_EQ(view.CountPages(), 0);
    EXPECT_EQ(view.GetCurrentPage(), 0);

    folder.Write("12.pdf", "%PDF-1.4\n1 0 obj << /Type /Pages /Count 2 >>\n2 0 obj << /Type /Page >>\n"
                           "3 0 obj << /Type /Page >>\n%%EOF\n");
    ASSERT_TRUE(view.OpenFile(folder.Spec("12.pdf")));
    EXPECT_EQ(peer.opened.back(), folder.Path("12.pdf"));
    EXPECT_EQ(platform.log.back(), "pdf.zoomToWidth");
    EXPECT_EQ(view.CountPages(), 2);
    EXPECT_EQ(view.GetCurrentPage(), 1);
    view.GoToPage(2);
    EXPECT_EQ(view.GetCurrentPage(), 2);
    for (SInt32 page : {0, 3, -1})
        view.GoToPage(page);
    EXPECT_EQ(view.GetCurrentPage(), 2);

    folder.Write("13.pdf", "<html>pas un PDF</html>");
    EXPECT_FALSE(view.OpenFile(folder.Spec("13.pdf")));
    EXPECT_FALSE(view.HasFile());
    EXPECT_EQ(view.CountPages(), 0);
    EXPECT_FALSE(view.OpenFile(CPFileSpec()));
}

} // namespace
