// The group's "Détail" page (1500) and find page (1501) offscreen, over a group of two
// accounts made by the test: the search over both, the jump to an account's list, the
// history and what tells the two pages apart. The criteria dialog answers through its
// seam. Screenshots under /tmp.
#include <QTest>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "modules/details/ZEBCompteDetail.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Categorie.h"
#include "reports/details/ZEBUserDetail.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeDetailDisplay.h"
#include "tests/reports/DetailCellsSupport.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/lists/CPListView.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class GroupDetailPage : public ShellTest {
protected:
    ZEBCompte* courant = nullptr;
    ZEBCompte* epargne = nullptr;
    UInt32 loyer = 0, virement = 0, interets = 0;
    int asked = 0;
    std::string askedTitle;
    std::string answer;   // the label searched, a cancel when empty

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowGroupeDetailDisplay::Register();
        ZEBGetUserSelectionMaskEditor() = [this](ZEBUserPreferences*, StringPtr name, ZEBSelectionMask& mask,
                                                 SInt16) {
            ++asked;
            askedTitle = PString(name).ToUTF8();
            if (answer.empty())
                return false;
            PString::FromUTF8(answer.c_str()).CopyTo(mask.libelle);
            mask.libelleMode = 4;
            return true;
        };
    }
    void TearDown() override
    {
        ZEBGetUserSelectionMaskEditor() = nullptr;
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                            kZEBGroupDetailPage, kZEBGroupFindPage})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    UInt32 Add(ZEBCompte* account, const char* label, double amount, CPDate date)
    {
        Operation op = MakeOperation(label, amount, kOpEngage, date);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    bool Open()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Épargne.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return false;
        courant = Window()->GetAccountOf(Window()->GetSelectedDocument());
        if (!app->OpenDocument(Spec("Épargne.zebcompte")))
            return false;
        epargne = Window()->GetAccountOf(Window()->GetSelectedDocument());
        if (!courant || !epargne || courant == epargne)
            return false;
        loyer = Add(courant, "Loyer", -650, CPMakeDate(5, 1, 2024));
        Add(courant, "Virement épargne", -200, CPMakeDate(10, 1, 2024));
        virement = Add(epargne, "Virement reçu", 200, CPMakeDate(10, 1, 2024));
        interets = Add(epargne, "Intérêts", 12.5, CPMakeDate(31, 1, 2024));
        return ShowMainWindow();
    }
    ZEBMainWindowGroupeDetailDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowGroupeDetailDisplay*>(Window()->GetCurrentDisplay());
    }
    ZEBMainWindowGroupeDetailDisplay* Show(SInt32 page)
    {
        Window()->ShowGroupPage(page);
        QCoreApplication::processEvents();
        return Page();
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        if (Page() && Page()->GetDetail())
            for (const ZEBUserDetailRow& row : Page()->GetDetail()->GetRows())
                out.push_back(row.account.ToUTF8() + ": " + row.libelle.ToUTF8());
        return out;
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> out;
        ZEBUserDetailHeader& header = Page()->GetDetail()->GetHeader();
        for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
            PString title;
            header.GetColumnTitle(n, title);
            out.push_back(title.ToUTF8());
        }
        return out;
    }
    QWidget* WidgetWithTip(const QString& tip)
    {
        for (QWidget* w : NativeOf(Window())->findChildren<QWidget*>())
            if (w->toolTip() == tip && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(GroupDetailPage, SearchesEveryAccountAndShowsAnOperationInItsList)
{
    ASSERT_TRUE(Open());
    answer = "Virement";
    ASSERT_NE(Show(kZEBGroupDetailPage), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedTitle, "Détail");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Courant: Virement épargne", "Épargne: Virement reçu"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Compte", "Date", "Libellé", "Catégorie", "Montant", "Cumul"}));
    EXPECT_NE(WidgetWithTip(QString::fromUtf8("Ouvrir une nouvelle fenêtre de Détail")), nullptr);
    EXPECT_TRUE(BarTitles(Window()).contains(QString::fromUtf8("Détail")));
    NativeOf(Window())->grab().save("/tmp/zeb_group_detail_page.png");

    // "Voir dans la Liste" on the savings account's line.
    Page()->GetDetail()->GetListView()->SelectOneLine(1);
    ASSERT_TRUE(Page()->RunCommand(kZEBDetailShowInListCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
    EXPECT_EQ(Window()->GetAccountOf(Window()->GetSelectedDocument()), epargne);
    auto* list = dynamic_cast<ZEBCompteList*>(epargne->GetModule(ZEBCompteModuleKind::List));
    ASSERT_NE(list, nullptr);
    UInt32 row = 0;
    ASSERT_TRUE(list->GetFirstSelectedRow(row));
    EXPECT_EQ(UInt32{list->GetRow(row).data.op.op}, virement);
}

TEST_F(GroupDetailPage, HistoryKeepsTheFreshSearchAndTheSelection)
{
    ASSERT_TRUE(Open());
    answer = "e";
    ASSERT_NE(Show(kZEBGroupDetailPage), nullptr);
    ASSERT_EQ(Lines().size(), 4u);
    Page()->GetDetail()->GetListView()->SelectOneLine(2);
    Window()->SelectDocument(kZEBGroupDocument, true);
    epargne->DeleteOperation(interets);
    Window()->GoBack();
    QCoreApplication::processEvents();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Courant: Loyer", "Courant: Virement épargne",
                                                 "Épargne: Virement reçu"}));
    SInt32 line = -1;
    ASSERT_TRUE(Page()->GetDetail()->GetListView()->GetFirstSelected(line));
    EXPECT_EQ(line, 2);
}

// A state without criteria stands by its own lines: the page, empty at first, shows
// them again as the accounts hold them now, less an operation deleted since.
TEST_F(GroupDetailPage, AStateWithoutCriteriaBringsItsLinesBackLessThoseDeleted)
{
    ASSERT_TRUE(Open());
    Operation split = MakeOperation("Courses", -100, kOpEngage, CPMakeDate(20, 1, 2024));
    UInt32 splitId = 0;
    courant->AddOperation(split, splitId);
    SousOperation sop = MakeSousOperation(-60);
    UInt32 sid = 0;
    courant->AddSousOperation(splitId, sop, sid);
    answer = "e";
    ASSERT_NE(Show(kZEBGroupDetailPage), nullptr);
    const std::vector<std::string> searched = Lines();
    ASSERT_EQ(searched.size(), 5u);   // the split operation whole, as the search lists it
    std::unique_ptr<ZEBDisplayState> state = Page()->SaveDisplayState();
    ASSERT_NE(state, nullptr);
    state->page.hasCriteria = false;

    // A fresh page, its dialog cancelled, lists nothing; the state's lines come back.
    Window()->SelectDocument(kZEBGroupDocument, true);
    epargne->DeleteOperation(interets);
    answer.clear();
    ASSERT_NE(Show(kZEBGroupFindPage), nullptr);
    ASSERT_TRUE(Lines().empty());
    Page()->RestoreState(*state);
    std::vector<std::string> expected;
    for (const std::string& line : searched)
        if (line != "Épargne: Intérêts")
            expected.push_back(line);
    EXPECT_EQ(Lines(), expected);
    std::vector<double> amounts;
    for (const ZEBUserDetailRow& row : Page()->GetDetail()->GetRows())
        amounts.push_back(row.amount);
    std::vector<double> sorted = amounts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{-650, -200, -100, 200}));
    ASSERT_FALSE(Page()->GetDetail()->GetRows().empty());
    EXPECT_DOUBLE_EQ(Page()->GetDetail()->GetRows().back().cumul, -750);
}

TEST_F(GroupDetailPage, FindPageDiffersByItsTitleTipAndRunningTotal)
{
    ASSERT_TRUE(Open());
    // 2020 shows the find page.
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(2020, enabled, marked));
    EXPECT_TRUE(enabled);
    Window()->SelectDocument(kZEBGroupDocument, true);
    Window()->RunCommand(2020);
    QCoreApplication::processEvents();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->IsFindPage());
    EXPECT_EQ(askedTitle, "Recherche d'opérations");
    EXPECT_FALSE(Page()->GetDetail()->HasCriteria());
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(WidgetWithTip(QString::fromUtf8("Ouvrir une nouvelle fenêtre de Recherche")), nullptr);
    // 4400 on the empty page, then a search named "personnalisé" without Cumul.
    ASSERT_TRUE(Page()->GetCommandState(kZEBDetailCriteriaCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    answer = "Loyer";
    Page()->RunCommand(kZEBDetailCriteriaCommand);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Courant: Loyer"}));
    PString title;
    Page()->GetDetail()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "personnalisé");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Compte", "Date", "Libellé", "Catégorie", "Montant"}));
    NativeOf(Window())->grab().save("/tmp/zeb_group_find_page.png");
}

// What the page and a figure's detail window show of each line: the account, the date,
// the label (one too long to sit in a row among them), the category (each account's
// own), the amount; a split operation found whole by the search, in its parts in the
// figure's detail.
TEST_F(GroupDetailPage, TheLinesShowTheAccountsTextsAndTheFiguresDetailItsParts)
{
    ASSERT_TRUE(Open());
    const auto category = [](ZEBCompte* account, const char* name) {
        Categorie cat;
        Categorie::Init(cat);
        const ResID id = account->GetCategories()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetCategories()->AddRecord(id, text, cat, nullptr);
        return id;
    };
    const ResID food = category(courant, "Alimentation"), fun = category(courant, "Loisirs"),
                gifts = category(epargne, "Cadeaux");
    const char* const kLong = "Courses de la semaine au marché couvert et chez le boucher";
    Operation courses = MakeOperation(kLong, -100, kOpEngage, CPMakeDate(20, 1, 2024));
    courses.categorie = food;
    UInt32 coursesId = 0;
    courant->AddOperation(courses, coursesId);
    SousOperation sop = MakeSousOperation(-40);
    sop.categorie = fun;
    UInt32 sid = 0;
    courant->AddSousOperation(coursesId, sop, sid);
    Operation cadeau = MakeOperation("Cadeau et courses", -30, kOpEngage, CPMakeDate(25, 1, 2024));
    cadeau.categorie = gifts;
    UInt32 cadeauId = 0;
    epargne->AddOperation(cadeau, cadeauId);

    answer = "courses";
    ASSERT_NE(Show(kZEBGroupDetailPage), nullptr);
    ZEBUserDetailListView* list = Page()->GetDetail()->GetListView();
    const auto shown = [&](SInt32 line) {
        std::vector<std::string> out;
        for (CPListHeaderColumnID id : {kZEBDetailColumnCompte, kZEBDetailColumnDate, kZEBDetailColumnLibelle,
                                        kZEBDetailColumnCategorie, kZEBDetailColumnMontant}) {
            PString text;
            list->GetCellText(line, id, text);
            out.push_back(text.ToUTF8());
        }
        return out;
    };
    ASSERT_EQ(Page()->GetDetail()->GetRows().size(), 2u);
    EXPECT_EQ(shown(1), (std::vector<std::string>{"Courant", "20/01/2024", kLong, "Alimentation", "-100,00"}));
    EXPECT_EQ(shown(2), (std::vector<std::string>{"Épargne", "25/01/2024", "Cadeau et courses", "Cadeaux", "-30,00"}));
    NativeOf(Window())->grab().save("/tmp/zeb_group_detail_lines.png");

    // The committed operations of January, as the category report's figure opens them.
    for (SInt16 position = 1; position <= app->Group()->CountAccounts(); ++position)
        app->Group()->GetAccounts().SetModuleFlag(position, 5, true);
    ZEBUserDetail* detail = ZEBUserDetail::Open(
        app->Group(), std::make_unique<ZEBUserBilanMonthsDetailFilter>(app->Group(), 0, UInt8(1u << kOpEngage),
                                                                       kUserDetailBothSides, 1, 2024, 1, 2024, 0));
    ASSERT_NE(detail, nullptr);
    QCoreApplication::processEvents();
    const auto cells = [&](SInt16 row) { return DetailRowCells(*detail, row); };
    std::vector<std::vector<std::string>> rows;
    for (SInt16 row = 1; row <= SInt16(detail->GetRows().size()); ++row)
        rows.push_back(cells(row));
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"Courant", "05/01/24", "Loyer", "", "-650,00"},
                        {"Courant", "10/01/24", "Virement épargne", "", "-200,00"},
                        {"Épargne", "10/01/24", "Virement reçu", "", "200,00"},
                        {"Courant", "20/01/24", kLong, "Alimentation", "-60,00"},
                        {"Courant", "20/01/24", kLong, "Loisirs", "-40,00"},
                        {"Épargne", "25/01/24", "Cadeau et courses", "Cadeaux", "-30,00"},
                        {"Épargne", "31/01/24", "Intérêts", "", "12,50"},
                    }));
    CPWindow* window = app->GetModuleWindow(app->CountModuleWindows());
    ASSERT_EQ(window->GetOwner(), detail);
    static_cast<CocoaWindowController_*>(window->GetController())->window()->grab().save(
        "/tmp/zeb_group_figure_detail.png");
}

// "Détail global…" (2014) asks the criteria titled "Détail global", then opens a detail
// window of the group over the operations they keep; cancelled, nothing opens.
TEST_F(GroupDetailPage, GlobalDetailOpensAWindowOverTheCriteria)
{
    ASSERT_TRUE(Open());
    ZEBUserDetail::InstallDetailMaker();
    Window()->SelectDocument(kZEBGroupDocument, true);
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(2014, enabled, marked));
    EXPECT_TRUE(enabled);
    const UInt32 before = app->CountModuleWindows();
    answer.clear();
    Window()->RunCommand(2014);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedTitle, "Détail global");
    EXPECT_EQ(app->CountModuleWindows(), before);

    answer = "Virement";
    Window()->RunCommand(2014);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(app->CountModuleWindows(), before + 1);
    CPWindow* window = app->GetModuleWindow(app->CountModuleWindows());
    auto* detail = dynamic_cast<ZEBUserDetail*>(window->GetOwner());
    ASSERT_NE(detail, nullptr);
    std::vector<std::string> lines;
    for (const ZEBUserDetailRow& row : detail->GetRows())
        lines.push_back(row.account.ToUTF8() + ": " + row.libelle.ToUTF8());
    EXPECT_EQ(lines, (std::vector<std::string>{"Courant: Virement épargne", "Épargne: Virement reçu"}));
    EXPECT_TRUE(detail->HasCriteria());
    PString title;
    window->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "personnalisé");
    static_cast<CocoaWindowController_*>(window->GetController())->window()->grab().save("/tmp/zeb_global_detail.png");
    ZEBUserPreferences::DetailOpener() = nullptr;
    ZEBTableView::SetDetailMaker(nullptr);
}

} // namespace
