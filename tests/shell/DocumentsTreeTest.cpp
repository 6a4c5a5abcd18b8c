// The main window's document tree lists an open account's pages under it, offscreen:
// a click on a page's line shows the page, the page commands and the history move the
// selection to the page shown, and the lines come and go with the account.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "cocoa/views/CocoaHierarchicViewController.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowDocumentsView.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

class NamedPage : public ZEBMainWindowDisplay {
public:
    explicit NamedPage(const ZEBPageRequest& request)
        : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder),
          mDocument(request.document)
    {
    }
    void* GetDocument() override { return mDocument; }

private:
    void* mDocument;
};

constexpr SInt32 kBilanPage = 2101;   // "Bilan général", an analysis page

class DocumentsTree : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        for (SInt32 page : {kZEBAccountNotesPage, kBilanPage})
            ZEBPageFactory::Register(kZEBAccountKind, page, [](const ZEBPageRequest& request) {
                return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<NamedPage>(request));
            });
    }
    void TearDown() override
    {
        for (SInt32 page : {kZEBAccountListPage, kZEBAccountNotesPage, kBilanPage})
            ZEBPageFactory::Unregister(kZEBAccountKind, page);
        ShellTest::TearDown();
    }
    static SInt32 Line(SInt32 document, SInt32 page) { return ZEBMainWindowDocumentsView::PageLineId(document, page); }

    // The visible lines: indentation, title.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        ZEBMainWindowDocumentsView* tree = Window()->GetDocumentsView();
        for (SInt32 line = 1; line <= tree->CountItems(); ++line) {
            CPHierarchicItem item;
            SInt32 level = 0, ref = 0;
            bool expanded = false;
            if (tree->GetNthItem(line, item, level, expanded, ref))
                lines.push_back(std::string(size_t(2 * level), ' ') + PString(item.name).ToUTF8());
        }
        return lines;
    }
    SInt32 SelectedLine()
    {
        SInt64 id = 0;
        return Window()->GetDocumentsView()->GetSelectedID(id, nullptr) ? SInt32(id) : 0;
    }
    // A click on the line, as the user.
    void ClickLine(SInt32 id) { ASSERT_TRUE(ClickTreeLine(Window(), id)) << id; }
};

} // namespace

TEST_F(DocumentsTree, AnOpenAccountsPagesAreUnderItAndFollowWhatIsShown)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    ASSERT_TRUE(ShowMainWindow(900, 500));
    QWidget* native = NativeOf(Window());
    ASSERT_EQ(Window()->GetSelectedDocument(), 1001);

    // The list page is shown and its line selected; the analysis folder stays closed,
    // the closed account has no pages.
    const std::vector<std::string> shown = {"Accueil",   "Famille",         "  Courant", "    Liste des op\u00E9rations",
                                            "    Notes", "    Analyse",     "  Livret"};
    EXPECT_EQ(Lines(), shown);
    EXPECT_EQ(SelectedLine(), Line(1001, kZEBAccountListPage));

    // A click on "Notes" shows that page.
    ClickLine(Line(1001, kZEBAccountNotesPage));
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountNotesPage);
    EXPECT_EQ(SelectedLine(), Line(1001, kZEBAccountNotesPage));

    // "Bilan général" from the menu: its line inside the folder is selected, the folder
    // opened.
    ASSERT_TRUE(Window()->RunCommand(1104));
    EXPECT_EQ(Window()->GetCurrentPage(), kBilanPage);
    EXPECT_EQ(SelectedLine(), Line(1001, kBilanPage));
    EXPECT_EQ(Lines().size(), shown.size() + 1);
    native->grab().save("/tmp/zeb_tree_account_pages.png");

    // The history brings the selection back with the page; a click on the folder line
    // closes or opens it and shows no page.
    Window()->GoBack();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountNotesPage);
    EXPECT_EQ(SelectedLine(), Line(1001, kZEBAccountNotesPage));
    ClickLine(Line(1001, ZEBMainWindowDocumentsView::kAnalysisFolder));
    EXPECT_EQ(Lines(), shown);
    ClickLine(Line(1001, ZEBMainWindowDocumentsView::kAnalysisFolder));
    EXPECT_EQ(Lines().size(), shown.size() + 1);
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountNotesPage);
    EXPECT_EQ(SelectedLine(), Line(1001, kZEBAccountNotesPage));

    // Opening the other account keeps the first one's lines open and gives it its own.
    ClickLine(1002);
    ASSERT_EQ(Window()->GetSelectedDocument(), 1002);
    EXPECT_EQ(SelectedLine(), Line(1002, kZEBAccountListPage));
    SInt32 ref = 0;
    EXPECT_TRUE(Window()->GetDocumentsView()->FindByID(Line(1001, kBilanPage), ref, nullptr));
    const std::vector<std::string> both = {
        "Accueil",     "Famille",     "  Courant", "    Liste des op\u00E9rations", "    Notes", "    Analyse",
        "      Bilan g\u00E9n\u00E9ral", "  Livret", "    Liste des op\u00E9rations", "    Notes", "    Analyse"};
    EXPECT_EQ(Lines(), both);
    native->grab().save("/tmp/zeb_tree_two_accounts.png");

    // A page line of the first account shows its page there.
    ClickLine(Line(1001, kBilanPage));
    EXPECT_EQ(Window()->GetSelectedDocument(), 1001);
    EXPECT_EQ(Window()->GetCurrentPage(), kBilanPage);

    // Closed, an account loses its pages.
    app->CloseAccount(Window()->GetAccountOf(1002));
    EXPECT_FALSE(Window()->GetDocumentsView()->FindByID(Line(1002, kZEBAccountListPage), ref, nullptr));
    EXPECT_EQ(Window()->GetCurrentPage(), kBilanPage);
    EXPECT_EQ(SelectedLine(), Line(1001, kBilanPage));
}

// Going to an operation of an account the window shows but the group does not hold:
// false, and the window stays where it is.
TEST_F(DocumentsTree, GoingToAnOperationOfAnAccountOutsideTheGroupStaysPut)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    ZEBCompte* outside = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Autre.zebcompte"), false, false, outside));
    Operation op;
    Operation::Init(op);
    op.date = CPMakeDate(3, 3, 2014);
    op.montant = -12;
    UInt32 opId = 0;
    outside->AddOperation(op, opId);
    ASSERT_TRUE(app->OpenDocument(Spec("Autre.zebcompte")));
    const SInt32 other = Window()->GetSelectedDocument();
    EXPECT_GE(other, kZEBFirstOtherAccount);
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    ASSERT_EQ(Window()->GetSelectedDocument(), 1001);
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GoToOperation(*outside, opId));
    EXPECT_EQ(Window()->GetSelectedDocument(), 1001);
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
    // An account of the group is reached, its list shown.
    ZEBCompte* livret = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Livret.zebcompte"), livret));
    UInt32 livretOp = 0;
    livret->AddOperation(op, livretOp);
    EXPECT_TRUE(page->GoToOperation(*livret, livretOp));
    EXPECT_EQ(Window()->GetSelectedDocument(), 1002);
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
}
