// The standard list offscreen over an account file written and opened again: its header
// sections, the cell texts of its rows, the corner button, and a screenshot.
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/controls/CocoaMenuController.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/lists/ZEBStdListDisplayView.h"
#include "ui/lists/ZEBStdListHeader.h"
#include "ui/lists/ZEBStdListView.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// The module side: every operation of one account as a row, sorted by the owner's sort.
struct AccountRows : ZEBStdListOwner {
    ZEBStdListSort sort{0, 1, 15, 1};
    std::vector<ZEBStdListData> rows;
    bool GetSort(SInt16& k1, bool& a1, SInt16& k2, bool& a2) override
    {
        k1 = sort.key1, a1 = sort.ascending1, k2 = sort.key2, a2 = sort.ascending2;
        return true;
    }
    void SetSort(SInt16 k1, bool a1, SInt16 k2, bool a2) override
    {
        sort = ZEBStdListSort{UInt8(k1), UInt8(a1), UInt8(k2), UInt8(a2)};
        Sort();
        ZEBStdListOwner::SetSort(k1, a1, k2, a2);
    }
    void Sort()
    {
        std::stable_sort(rows.begin(), rows.end(), [this](const ZEBStdListData& a, const ZEBStdListData& b) {
            return CompareSortKeys(a, b, sort) < 0;
        });
    }
    CPResourceSet* GetGroupColumnSets() override { return nullptr; }
    CPResourceSet* GetAccountColumnSets() override { return nullptr; }
    void GetCurrencyName(PString& text) override { text = PString("EUR"); }
};

struct RowsList : ZEBStdListView {
    RowsList(AccountRows* owner, ZEBStdListHeader* header)
        : ZEBStdListView(owner, nullptr, nullptr, 1, 0, 0, 760, 220, 0, header), mRows(owner)
    {
    }
    bool GetRow(SInt32 line, ZEBStdListData& row) override
    {
        if (line < 1 || size_t(line) > mRows->rows.size())
            return false;
        row = mRows->rows[size_t(line - 1)];
        return true;
    }
    bool FindRow(const ZEBStdListData& row, SInt32& line) override
    {
        for (size_t i = 0; i < mRows->rows.size(); ++i)
            if (ZEBStdListOwner::EqualKeys(mRows->rows[i], row)) {
                line = SInt32(i + 1);
                return true;
            }
        return false;
    }
    AccountRows* mRows;
};

ResID AddNamed(CPResourceSet& set, const char* name, const void* bytes, SInt32 size)
{
    ResID id = set.UniqueID();
    PString n = P(name);
    set.Add(id, n, bytes, size, nullptr);
    return id;
}

class CocoaStdList : public AccountTest {
protected:
    void SetUp() override { TestCocoaPlatform(); }

    void WriteAccount()
    {
        std::unique_ptr<ZEB3Compte> account = Create();
        Categorie food;
        Mode card;
        CPResourceSet& categories = *account->GetCategories();
        CPResourceSet& modes = *account->GetModes();
        const ResID courses = AddNamed(categories, "Alimentation", &food, sizeof food);
        const ResID salary = AddNamed(categories, "Salaire", &food, sizeof food);
        const ResID cb = AddNamed(modes, "Carte bancaire", &card, sizeof card);
        struct Line {
            const char* label;
            double amount;
            OpStatus status;
            SInt16 day;
            ResID category;
            bool note;
        };
        const Line lines[] = {
            {"Supermarché", -12.5, 2, 3, courses, false},
            {"Salaire de janvier", 2150, 2, 28, salary, true},
            {"Boulangerie", -4.2, 1, 5, courses, false},
            {"Loyer", -650, 0, 1, 0, false},
        };
        for (const Line& l : lines) {
            Operation op = MakeOperation(l.label, l.amount, l.status, CPMakeDate(l.day, 1, 2024));
            op.categorie = l.category;
            op.mode = cb;
            op.mois = 1;
            op.note = l.note ? 1 : 0;
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
    }
};

}  // namespace

TEST_F(CocoaStdList, ShowsTheOperationsOfAnAccountFile)
{
    WriteAccount();
    std::unique_ptr<ZEB3Compte> account = Reopen();
    AccountRows owner;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        owner.rows.push_back(ZEBStdListData{1, account.get(), SInt32(id), 0, 0});
    owner.Sort();
    ASSERT_EQ(owner.rows.size(), 4u);

    ZEBStdListHeader header(&owner);
    header.ColumnsChanged();
    RowsList list(&owner, &header);
    ZEBStdListDisplayView corner(&owner, &list, nullptr, nullptr, 2);
    owner.SetFontSize(12);
    list.SetLineCount(4);
    auto* controller = dynamic_cast<CocoaListViewController*>(list.GetListController());
    ASSERT_NE(controller, nullptr);
    CocoaNSTableView* table = controller->table();
    table->resize(760, 220);
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    controller->resetAllColumns();

    // The visible catalogue: short titles in the header.
    std::vector<QString> titles;
    for (int s = 0; s < controller->model()->columnCount(); ++s)
        titles.push_back(controller->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
    ASSERT_GE(titles.size(), 8u);
    EXPECT_EQ(titles[1], QStringLiteral("Date"));
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Libellé")), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Mode")), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Montant")), titles.end());

    // Rows by date: Loyer (1st), Supermarché (3rd), Boulangerie, Salaire.
    auto cell = [&](SInt32 line, CPListHeaderColumnID column) {
        list.PrepareLine(line);
        PString text;
        list.GetCellText(line, column, text);
        return text.ToUTF8();
    };
    EXPECT_EQ(cell(1, 7), "Loyer");
    EXPECT_EQ(cell(1, 20), "-650,00");
    EXPECT_EQ(cell(1, 23), "?");
    EXPECT_EQ(cell(2, 7), "Supermarché");
    EXPECT_EQ(cell(2, 2), "03/01/24");
    EXPECT_EQ(cell(2, 8), "Alimentation");
    EXPECT_EQ(cell(2, 9), "Carte bancaire");
    EXPECT_EQ(cell(2, 10), "Janvier");
    EXPECT_EQ(cell(4, 20), "2 150,00");
    EXPECT_EQ(cell(4, 4), "N");

    // A click on the title "Libellé" sorts by the label.
    const auto it = std::find(titles.begin(), titles.end(), QStringLiteral("Libellé"));
    emit table->horizontalHeader()->sectionClicked(int(it - titles.begin()));
    EXPECT_EQ(owner.sort.key1, 3);
    EXPECT_EQ(cell(1, 7), "Boulangerie");
    EXPECT_TRUE(table->horizontalHeader()->isSortIndicatorShown());

    table->viewport()->update();
    QImage shot = table->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_std_list.png"));
    EXPECT_FALSE(shot.isNull());
    list.SelectOneLine(1);
    table->setFocus();
    QTest::qWait(20);
    EXPECT_TRUE(table->grab().save("/tmp/zeb_std_list_selected.png"));
}

TEST_F(CocoaStdList, TheCornerMenuOffersItsColumnsEnabledAndTogglesThePickedOne)
{
    WriteAccount();
    std::unique_ptr<ZEB3Compte> account = Reopen();
    AccountRows owner;
    ZEBStdListHeader header(&owner);
    header.ColumnsChanged();
    RowsList list(&owner, &header);
    ZEBStdListDisplayView corner(&owner, &list, nullptr, nullptr, 2);
    const UInt32 mode = header.IndexOfColumnId(9);
    ASSERT_NE(mode, 0u);
    const bool shown = header.IsColumnVisible(mode);

    std::vector<QString> items;
    bool enabled = false;
    CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
        QAction* pick = nullptr;
        for (QAction* a : menu.actions()) {
            items.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == QStringLiteral("Mode de paiement [Mode]"))
                pick = a;
        }
        enabled = pick && pick->isEnabled();
        menu.adjustSize();
        menu.grab().save("/tmp/zeb_std_list_corner_menu.png");
        return pick;
    });
    corner.RunColumnsMenu();
    CocoaMenuController::SetChooser(nullptr);
    // The columns, a separator, then the fonts and sizes; the picked one enabled.
    EXPECT_TRUE(enabled);
    EXPECT_NE(std::find(items.begin(), items.end(), QStringLiteral("Libellé")), items.end());
    const auto separator = std::find(items.begin(), items.end(), QStringLiteral("-"));
    ASSERT_NE(separator, items.end());
    ASSERT_LT(separator + 2, items.end());
    EXPECT_EQ(*(separator + 1), QStringLiteral("Police"));
    EXPECT_EQ(*(separator + 2), QStringLiteral("Taille"));
    EXPECT_EQ(header.IsColumnVisible(header.IndexOfColumnId(9)), !shown);
}

TEST_F(CocoaStdList, PrintsItsTitlesAndLinesToAPdf)
{
    WriteAccount();
    std::unique_ptr<ZEB3Compte> account = Reopen();
    AccountRows owner;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        owner.rows.push_back(ZEBStdListData{1, account.get(), SInt32(id), 0, 0});
    owner.Sort();
    ZEBStdListHeader header(&owner);
    header.ColumnsChanged();
    RowsList list(&owner, &header);
    owner.SetFontSize(12);
    list.SetLineCount(4);
    const std::string path = folder.Path("liste.pdf");
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 760, 500));
    CPPrintHandler handler(list, format);
    handler.Print(false);
    ASSERT_EQ(PdfPageCount(path), 1);
    const std::string text = PdfPageText(path, 1);
    for (const char* expected : {"Libellé", "Montant", "Loyer", "Supermarché", "-650,00", "2 150,00", "Janvier"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    PdfToPng(path, "/tmp/zeb_std_list_print");
    EXPECT_FALSE(list.IsPrinting());
    // The page starts at the 20-point margin, not twice that: the titles' frame is drawn
    // from the page rectangle's corner and the first line's date just under the titles.
    const PdfBox title = PdfWordBox(path, 1, "Date");
    const PdfBox date = PdfWordBox(path, 1, "01/01/24");
    ASSERT_GE(title.xMin, 0);
    ASSERT_GE(date.xMin, 0);
    EXPECT_NEAR(title.xMin, 39.0, 1.5);
    EXPECT_LT(title.yMin, 40.0);
    EXPECT_GT(title.yMin, 20.0);
    EXPECT_GT(date.yMin, title.yMax);
    EXPECT_NEAR(date.xMin, 40.0, 1.5);
}
