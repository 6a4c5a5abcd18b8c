// The column-mapping dialog (961) on Qt, offscreen, as start-up installs it: a text
// import and a paste with Option show it; the user answers with the mouse, and the
// titles answer decides whether the first line is imported.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/CPPlatformBridges.h"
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
        if (b->text() == text)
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

std::vector<std::string> Labels(ZEBCompte& account)
{
    std::vector<std::string> labels;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted)
            labels.push_back(PString(op.libelle).ToUTF8());
    std::sort(labels.begin(), labels.end());
    return labels;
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
        okText = ok ? ok->text() : QString();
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
