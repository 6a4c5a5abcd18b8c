// The copy and export actions over a list with columns on the fake platform.
#include <set>

#include "core/CPActionHandler.h"
#include "core/files/CPFileOperations.h"
#include "modules/base/ZEBListWithHeaderCopyAction.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/views/CPView.h"

namespace {

// Cells "<column>:<line>", with an accented one in column 3.
struct CellList : CPListWithHeaderView {
    using CPListWithHeaderView::CPListWithHeaderView;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override
    {
        text = id == 3 ? PString::FromUTF8("Épargne") : PString::FromUTF8(std::to_string(id) + ":" + std::to_string(line));
    }
};

struct ActionsFixture : ServicesTest {
    FakePlatform platform;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 400, 300, 0};
    CPListHeader header;
    std::unique_ptr<CellList> list;
    FakeListPeer* peer = nullptr;
    CPActionHandler handler;
    TempFolder folder;
    void SetUp() override
    {
        header.AddColumn(1, true, 60, 10, 200, PString::FromUTF8("Un"), 0);
        header.AddColumn(2, true, 40, 10, 200, PString::FromUTF8("Deux"), 1);
        header.AddColumn(3, false, 40, 10, 200, PString::FromUTF8("Trois"), 1);
        list = std::make_unique<CellList>(nullptr, &host, 2, 0, 0, 400, 100, 0, &header);
        peer = platform.ListPeerOf(list.get());
        ASSERT_NE(peer, nullptr);
        list->SetLineCount(3);
    }
    void Select(std::initializer_list<SInt32> rows) { peer->selection = std::set<SInt32>(rows); }
};

TEST_F(ActionsFixture, CopyPutsTheVisibleCellsOfTheSelectedLinesEndedByCR)
{
    Select({0, 2});
    EXPECT_TRUE(handler.SubmitAction(new ZEBListWithHeaderCopyAction(list.get())));
    EXPECT_EQ(services.pasteboard[kCPPasteboardTextType], "1:1\t2:1\r1:3\t2:3\r");

    // A shown column joins in its place; moving a column changes the order.
    header.SetColumnVisible(3, true);
    header.MoveColumn(1, 3);
    Select({1});
    handler.SubmitAction(new ZEBListWithHeaderCopyAction(list.get()));
    EXPECT_EQ(services.pasteboard[kCPPasteboardTextType], "2:2\tÉpargne\t1:2\r");

    // No selection: an empty text.
    Select({});
    handler.SubmitAction(new ZEBListWithHeaderCopyAction(list.get()));
    EXPECT_EQ(services.pasteboard[kCPPasteboardTextType], "");
}

TEST_F(ActionsFixture, ExportWritesEveryLineWhenNoneIsSelectedAndLeavesNoSelection)
{
    const std::string path = folder.Path("Famille.txt");
    services.ExpectSaveFile(path);
    header.SetColumnVisible(3, true);
    EXPECT_TRUE(handler.SubmitAction(new ZEBListWithHeaderExportAction(list.get(), folder.Spec("Famille"))));
    // In UTF-8 with CR LF, as other programs read text.
    EXPECT_EQ(folder.Read("Famille.txt"),
              "1:1\t2:1\t\xC3\x89pargne\r\n1:2\t2:2\t\xC3\x89pargne\r\n1:3\t2:3\t\xC3\x89pargne\r\n");
    EXPECT_TRUE(peer->selection.empty());

    // The selected lines only; a cancelled panel writes nothing.
    Select({1});
    services.ExpectSaveFile(path, true, true);
    handler.SubmitAction(new ZEBListWithHeaderExportAction(list.get(), folder.Spec("Famille")));
    EXPECT_EQ(folder.Read("Famille.txt"), "1:2\t2:2\t\xC3\x89pargne\r\n");
    EXPECT_EQ(peer->selection, std::set<SInt32>{1});
    services.ExpectSaveFile(folder.Path("Autre.txt"), false);
    EXPECT_FALSE(handler.SubmitAction(new ZEBListWithHeaderExportAction(list.get(), folder.Spec("Famille"))));
    EXPECT_FALSE(CPFileExists(folder.Spec("Autre.txt")));
}

} // namespace
