// The column-mapping dialog (961) on Qt, offscreen, as start-up installs it: a text
// import and a paste with Option show it; the user answers with the mouse, and the
// titles answer decides whether the first line is imported.
#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPPlatformBridges.h"
#include "dialogs/CPColumnChoosersEntry.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "editors/ZEBEditorsInstall.h"
#include "exchange/CPImportDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

QWidget* OpenDialogTitled(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    return nullptr;
}

QPushButton* ButtonTitled(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (CocoaFromControlText(b->text()) == text)
            return b;
    return nullptr;
}

QCheckBox* TitlesBox(QWidget* dialog) { return dialog->findChild<QCheckBox*>(); }

// The texts of the visible lists, left to right.
std::vector<QStringList> ListTexts(QWidget* dialog)
{
    std::vector<std::pair<int, QStringList>> lists;
    for (QTableView* table : dialog->findChildren<QTableView*>()) {
        if (!table->isVisible())
            continue;
        QStringList rows;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            QString text;
            for (int c = 0; c < table->model()->columnCount(); ++c)
                text += table->model()->index(r, c).data().toString();
            rows << text;
        }
        lists.emplace_back(table->mapTo(dialog, QPoint(0, 0)).x(), rows);
    }
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QStringList> out;
    for (auto& [x, rows] : lists)
        out.push_back(rows);
    return out;
}

// The visible lists, left to right: data, links, fields.
std::vector<QTableView*> Tables(QWidget* dialog)
{
    std::vector<QTableView*> tables;
    for (QTableView* table : dialog->findChildren<QTableView*>())
        if (table->isVisible())
            tables.push_back(table);
    std::sort(tables.begin(), tables.end(), [dialog](QTableView* a, QTableView* b) {
        return a->mapTo(dialog, QPoint(0, 0)).x() < b->mapTo(dialog, QPoint(0, 0)).x();
    });
    return tables;
}

// Runs the steps one after the other, each once the events of the one before are handled.
void Steps(std::vector<std::function<void()>> steps, size_t next = 0)
{
    if (next >= steps.size())
        return;
    QTimer::singleShot(30, [steps, next] {
        steps[next]();
        Steps(steps, next + 1);
    });
}

// Runs once the dialog of that title shows (polling the event loop).
void WhenShown(const QString& title, std::function<void(QWidget*)> action, int tries = 200)
{
    QTimer::singleShot(10, [=] {
        if (QWidget* dialog = OpenDialogTitled(title)) {
            action(dialog);
            return;
        }
        if (tries > 0)
            WhenShown(title, action, tries - 1);
    });
}

// A text of each live operation of the account, sorted.
template <class Text> std::vector<std::string> SortedTexts(ZEBCompte& account, Text text)
{
    std::vector<std::string> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted)
            out.push_back(text(op));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Labels(ZEBCompte& account)
{
    return SortedTexts(account, [](const Operation& op) { return PString(op.libelle).ToUTF8(); });
}

class ImportMappingWindow : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBInstallEditors();
    }
    void TearDown() override
    {
        CPImportDialog::SetRunner(nullptr);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }
    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        list = page->GetList();
    }
    void PutScrapUTF8(const std::string& utf8)
    {
        const std::string bytes(PString::FromUTF8(utf8).Bytes());
        CPPutScrap('TEXT', bytes.data(), UInt32(bytes.size()));
    }
};

} // namespace

TEST_F(ImportMappingWindow, ATextImportShowsTheMappingOfItsColumns)
{
    EXPECT_TRUE(CPImportDialog::HasRunner()) << "start-up installs the runner";
    OpenFixture();
    folder.Write("releve.txt", std::string("Date\tLibell\x8E\tMontant\r\n"
                                           "05/03/2026\tLoyer\t-650,00\r\n"
                                           "06/03/2026\tCourses\t-42,00\r\n"));
    std::vector<QStringList> lists;
    bool ticked = false;
    QString okText;
    WhenShown(QStringLiteral("Import"), [&](QWidget* dialog) {
        dialog->grab().save("/tmp/zeb_import_mapping.png");
        lists = ListTexts(dialog);
        ticked = TitlesBox(dialog) && TitlesBox(dialog)->isChecked();
        QPushButton* ok = ButtonTitled(dialog, QStringLiteral("Importer"));
        okText = ok ? CocoaFromControlText(ok->text()) : QString();
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(list->ImportFile(Spec("releve.txt"), false));
    EXPECT_EQ(okText, QStringLiteral("Importer"));
    EXPECT_TRUE(ticked) << "the first line names fields";
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].mid(0, 3), (QStringList{"Date", "Libellé", "Montant"}));
    EXPECT_EQ(lists[2].mid(0, 3), (QStringList{"Date", "Libellé", "Montant"}));
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Courses", "Loyer"}));
}

// Pasting with Option: "Format de collage", "Coller"; ticked, the titles line is
// skipped; unticked by the user, it is pasted as an operation too.
TEST_F(ImportMappingWindow, APasteWithOptionHonoursTheTitlesAnswer)
{
    OpenFixture();
    services.modifiers = kCPOptionKey;
    PutScrapUTF8("Libellé\tMontant\r\nCafé\t-2,5\r\n");
    WhenShown(QStringLiteral("Format de collage"), [](QWidget* dialog) {
        QCheckBox* box = TitlesBox(dialog);
        QPushButton* ok = ButtonTitled(dialog, QStringLiteral("Coller"));
        if (box && box->isChecked() && ok)
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Café"}));

    WhenShown(QStringLiteral("Format de collage"), [](QWidget* dialog) {
        QCheckBox* box = TitlesBox(dialog);
        if (box)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTimer::singleShot(20, [dialog] {
            if (QPushButton* ok = ButtonTitled(dialog, QStringLiteral("Coller")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
    });
    services.ExpectAlert("Impossible d'importer Montant dans Montant");
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Café", "Café", "Libellé"}));
}

// The user steps with ">" and ">>" through the file, back with "<<", scrolls one list
// (the two others follow), then imports: the titles line is still skipped.
TEST_F(ImportMappingWindow, TheUserStepsThroughTheLinesAndTheListsScrollTogether)
{
    OpenFixture();
    folder.Write("releve.txt", std::string("Date\tLibell\x8E\tMontant\r\n"
                                           "05/03/2026\tLoyer\t-650,00\r\n"
                                           "06/03/2026\tCourses\t-42,00\r\n"
                                           "07/03/2026\tPrime\t120,00\r\n"));
    QStringList second, last, first;
    bool nextOnLast = true, lastOnLast = true, firstOnLast = false, previousOnFirst = true;
    int scrolled = -1, fieldsScroll = -2, linksScroll = -3, backScroll = -4, dataScroll = -5;
    int dataTop = -1, linksTop = -2;
    WhenShown(QStringLiteral("Import"), [&](QWidget* dialog) {
        auto click = [dialog](const char* title) {
            if (QPushButton* b = ButtonTitled(dialog, QString::fromUtf8(title)))
                QTest::mouseClick(b, Qt::LeftButton);
        };
        Steps({
            [=] { click(">"); },
            [&, dialog, click] {
                second = ListTexts(dialog)[0].mid(0, 3);
                click(">>");
            },
            [&, dialog] {
                last = ListTexts(dialog)[0].mid(0, 3);
                nextOnLast = ButtonTitled(dialog, ">")->isEnabled();
                lastOnLast = ButtonTitled(dialog, ">>")->isEnabled();
                firstOnLast = ButtonTitled(dialog, "<<")->isEnabled();
                dialog->grab().save("/tmp/zeb_import_mapping_last.png");
                // The wheel over the data list, as far as it goes.
                std::vector<QTableView*> tables = Tables(dialog);
                dataTop = tables[0]->mapTo(dialog, QPoint(0, 0)).y();
                linksTop = tables[1]->mapTo(dialog, QPoint(0, 0)).y();
                QScrollBar* data = tables[0]->verticalScrollBar();
                data->setValue(data->maximum());
                scrolled = data->value();
                linksScroll = tables[1]->verticalScrollBar()->value();
                fieldsScroll = tables[2]->verticalScrollBar()->value();
                dialog->grab().save("/tmp/zeb_import_mapping_scrolled.png");
                // Then the fields' list back up by two rows.
                tables[2]->verticalScrollBar()->setValue(fieldsScroll - 2);
                backScroll = tables[2]->verticalScrollBar()->value();
                dataScroll = tables[0]->verticalScrollBar()->value();
            },
            [=] { click("<<"); },
            [&, dialog, click] {
                first = ListTexts(dialog)[0].mid(0, 3);
                previousOnFirst = ButtonTitled(dialog, "<")->isEnabled();
                click("Importer");
            },
        });
    });
    ASSERT_TRUE(list->ImportFile(Spec("releve.txt"), false));
    EXPECT_EQ(second, (QStringList{"05/03/2026", "Loyer", "-650,00"}));
    EXPECT_EQ(last, (QStringList{"07/03/2026", "Prime", "120,00"}));
    EXPECT_EQ(first, (QStringList{"Date", "Libellé", "Montant"}));
    EXPECT_FALSE(nextOnLast);
    EXPECT_FALSE(lastOnLast);
    EXPECT_TRUE(firstOnLast);
    EXPECT_FALSE(previousOnFirst);
    EXPECT_EQ(linksTop, dataTop) << "the link column's rows beside the data rows";
    EXPECT_GT(scrolled, 0) << "eighteen fields do not fit: the lists scroll";
    EXPECT_EQ(linksScroll, scrolled);
    EXPECT_EQ(fieldsScroll, scrolled);
    EXPECT_EQ(backScroll, scrolled - 2);
    EXPECT_EQ(dataScroll, backScroll);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Courses", "Loyer", "Prime"}));
}

// A file of LF line ends (what Linux programs write): the user steps to its last line and
// every line is imported.
TEST_F(ImportMappingWindow, AFileOfLineFeedsShowsAndImportsEveryLine)
{
    OpenFixture();
    folder.Write("releve-lf.txt", std::string("Date\tLibell\x8E\tMontant\n"
                                              "05/03/2026\tLoyer\t-650,00\n"
                                              "06/03/2026\tCourses\t-42,00\n"
                                              "07/03/2026\tPrime\t120,00"));
    QStringList last;
    bool nextOnLast = true;
    WhenShown(QStringLiteral("Import"), [&](QWidget* dialog) {
        auto click = [dialog](const char* title) {
            if (QPushButton* b = ButtonTitled(dialog, QString::fromUtf8(title)))
                QTest::mouseClick(b, Qt::LeftButton);
        };
        Steps({
            [=] { click(">>"); },
            [&, dialog, click] {
                last = ListTexts(dialog)[0].mid(0, 3);
                nextOnLast = ButtonTitled(dialog, ">")->isEnabled();
                dialog->grab().save("/tmp/zeb_import_mapping_lf_last.png");
                click("Importer");
            },
        });
    });
    ASSERT_TRUE(list->ImportFile(Spec("releve-lf.txt"), false));
    EXPECT_EQ(last, (QStringList{"07/03/2026", "Prime", "120,00"}));
    EXPECT_FALSE(nextOnLast);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Courses", "Loyer", "Prime"}));
}

namespace {

// What one operation of a list holds, its records by name: the export and the import
// both name them.
std::string Described(ZEBCompte& account, const Operation& op)
{
    auto named = [](CPResourceSet* set, ResID id) {
        Str255 name = {};
        if (set && id != 0)
            set->GetName(id, name);
        return PString(name).ToUTF8();
    };
    Str255 date = {}, pointed = {};
    CPDateToString(op.date, date);
    CPDateToString(op.datePointe, pointed);
    return PString(op.libelle).ToUTF8() + " | " + PString(date).ToUTF8() + " | " + PString(pointed).ToUTF8() + " | " +
           named(account.GetCategories(), op.categorie) + " | " + named(account.GetModes(), op.mode) + " | mois " +
           std::to_string(op.mois) + " | no " + PString(op.noCheque).ToUTF8() + " | statut " +
           std::to_string(op.status) + " | " + std::to_string(op.montant) + " | relevé " +
           PString(op.releve).ToUTF8() + " | fictive " + std::to_string(int(op.fictive));
}

std::vector<std::string> DescribedOperations(ZEBCompte& account)
{
    return SortedTexts(account, [&account](const Operation& op) { return Described(account, op); });
}

} // namespace

// "Exporter…" in "Texte / Tabulation (UTF-8)", then "Importer…" of that file into an
// empty account of the group, both through their dialogs: the titles name their fields,
// and every operation comes back as it was, field by field.
TEST_F(ImportMappingWindow, TheListsTextExportReadsBackIntoAnEmptyAccount)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Vide.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    ZEBCompte* courant = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(courant, nullptr);
    const char* const categories[] = {"Alimentation", "Santé", "Loisirs & sorties"};
    std::vector<ResID> categoryIds;
    for (const char* name : categories) {
        Categorie category;
        Categorie::Init(category);
        categoryIds.push_back(courant->GetCategories()->UniqueID());
        courant->GetCategories()->AddRecord(categoryIds.back(), PString::FromUTF8(name), category, nullptr);
    }
    Mode cheque;
    Mode::Init(cheque);
    const ResID chequeMode = courant->GetModes()->UniqueID();
    courant->GetModes()->AddRecord(chequeMode, PString::FromUTF8("Chèque"), cheque, nullptr);
    const char* const labels[] = {"Café crème", "Épicerie fine", "Pharmacie", "Cinéma", "Boulangerie",
                                  "Médecin", "Théâtre", "Marché", "Opéra", "Crèche"};
    for (int i = 0; i < 10; ++i) {
        Operation op;
        Operation::InitForCompte(op, *courant, false);
        op.date = CPMakeDate(SInt16(1 + 2 * i), 3, 2024);
        op.mois = 3;
        op.montant = -(12.5 + i);
        op.status = OpStatus(i % 3);
        if (op.status == kOpPointe) {
            op.datePointe = CPMakeDate(SInt16(2 + 2 * i), 3, 2024);
            PString("12").CopyTo(op.releve);
        }
        op.categorie = categoryIds[size_t(i % 3)];
        if (i % 4 == 0) {
            op.mode = chequeMode;
            PString(std::to_string(1234560 + i).c_str()).CopyTo(op.noCheque);
        }
        PString::FromUTF8(labels[i]).CopyTo(op.libelle);
        UInt32 id = 0;
        courant->AddOperation(op, id);
    }
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);

    CPColumnChoosersEntry choosers;
    QString format;
    WhenShown(QString::fromUtf8("Exportation d'opérations..."), [&](QWidget* dialog) {
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            format = box->currentText();
        if (QPushButton* ok = ButtonTitled(dialog, QStringLiteral("Exporter")))
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    services.ExpectSaveFile(folder.Path("operations"));
    ASSERT_TRUE(page->GetList()->Export());
    EXPECT_EQ(format, QStringLiteral("Texte / Tabulation (UTF-8)"));
    ASSERT_TRUE(std::filesystem::exists(folder.Path("operations.txt")));

    ASSERT_TRUE(app->OpenDocument(Spec("Vide.zebcompte")));
    ZEBCompte* vide = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(vide, nullptr);
    ASSERT_NE(vide, courant);
    page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    std::vector<QStringList> lists;
    bool ticked = false;
    WhenShown(QStringLiteral("Import"), [&](QWidget* dialog) {
        dialog->grab().save("/tmp/zeb_import_own_export.png");
        lists = ListTexts(dialog);
        ticked = TitlesBox(dialog) && TitlesBox(dialog)->isChecked();
        if (QPushButton* ok = ButtonTitled(dialog, QStringLiteral("Importer")))
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(page->GetList()->ImportFile(Spec("operations.txt"), false));
    EXPECT_TRUE(ticked) << "the first line names the fields";
    ASSERT_EQ(lists.size(), 3u);
    const QStringList titles{"Date", "Date pointé", "Libellé", "Catégorie"};
    EXPECT_EQ(lists[0].mid(0, 4), titles) << "the file's titles as written";
    EXPECT_EQ(lists[2].mid(0, 4), titles) << "each on its field";
    const std::vector<std::string> before = DescribedOperations(*courant), after = DescribedOperations(*vide);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after, before);
}

