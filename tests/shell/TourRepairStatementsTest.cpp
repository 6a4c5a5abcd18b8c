// A user's tour, offscreen, through the real start-up path: a damaged copy of an account
// opened and repaired, then bank statements read from the account's Internet
// reconciliation page (the same OFX twice, again after the filter
// date is reset, an OFX with a line older than the filter date, a CSV of no known
// layout). Every question and alert is a real message box, answered as the user would
// and read; the windows are grabbed under /tmp/ui68/tour-repair.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cocoa/CocoaCommands.h"
#include "core/CPDate.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "tests/statements/OFXFixtures.h"

namespace {

const QString kDir = qEnvironmentVariableIsEmpty("ZEB_TOUR_DIR") ? QString("/tmp/ui68/tour-repair")
                                                                 : qEnvironmentVariable("ZEB_TOUR_DIR") + "-repair";

constexpr CPCommand kResetFilterDate = 3421;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Answers the modal windows as they come: a message box is read, grabbed and answered
// with its first button (OK, "Réparer"...); any other window is closed.
class Answerer : public QObject {
public:
    QStringList messages;

    Answerer()
    {
        mTimer.setInterval(20);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] { Tick(); });
        mTimer.start();
    }

private:
    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            // The box's typography puts no-break spaces before the colons and question marks.
            QString text = box->text();
            text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
            messages << text;
            tour::Save(box, kDir, QString("message-%1").arg(++mShown, 2, 10, QChar('0')));
            const QList<QAbstractButton*> buttons = box->buttons();
            QAbstractButton* first = box->defaultButton() ? box->defaultButton() : buttons.value(0);
            if (first)
                QTimer::singleShot(0, first, [first] { first->click(); });
            return;
        }
        // Anything else is not part of this tour: its close box.
        if (!modal->property("answered").toBool()) {
            modal->setProperty("answered", true);
            messages << "window: " + modal->windowTitle();
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
        }
    }

    QTimer mTimer;
    int mShown = 0;
};

class RepairStatementsTour : public ShellTest {
protected:
    ZEBCocoaApplication* application = nullptr;
    std::unique_ptr<Answerer> answerer;
    std::vector<std::string> labels;
    bool toured = false;

    ZEBMainWindow* Main() { return application->GetMainWindow(1); }
    QWidget* Native() { return NativeOf(Main()); }
    ZEBCompte* Shown() { return Main()->GetAccountOf(Main()->GetSelectedDocument()); }

    // The group "Famille" with "Compte courant": 12 operations, the third split in two
    // before the fourth is made, a category, the bank's account number.
    void MakeFixture()
    {
        ASSERT_TRUE(application->OpenGroupFile(Spec("Famille.zebgroupe")));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(application->CreateAccountFile(Spec("Compte courant.zebcompte"), false, false, account));
        AddTestCategory(*account, "Alimentation");
        for (int i = 0; i < 12; ++i) {
            const std::string label = "Opération " + std::to_string(i + 1);
            Operation op = MakeOperation(label.c_str(), -10.0 * (i + 1), OpStatus(i % 3),
                                         CPMakeDate(SInt16(i + 1), 2, 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
            labels.push_back(label);
            if (i == 2)
                for (double amount : {-10.0, -20.0}) {
                    SousOperation sop = MakeSousOperation(amount);
                    UInt32 sid = 0;
                    account->AddSousOperation(id, sop, sid);
                }
        }
        ZEBCompteBanqueInfos bank;
        account->GetBankRecord(bank);
        PString("12345678").CopyTo(bank.numeroCompte);
        account->SetBankRecord(bank);
        ZEBCompteInternetPrefs prefs;
        account->GetInternetPrefs(prefs);
        prefs.askImportSolde = 0;
        account->SetInternetPrefs(prefs);
        application->Group()->GetAccounts().AddAccount(Spec("Compte courant.zebcompte"), 0);
        application->CloseAccount(account);
        Main()->RebuildTree();
    }

    // A copy of the account with 200 random bytes at 1,948 (two operation slots) is
    // opened: the repair is offered and accepted; the copy opens without the two
    // operations, says so, and the damaged original is kept beside it.
    void DamagedAccount()
    {
        const std::string data = ReadAll(folder.Path("Compte courant.zebcompte"));
        const std::string side = ReadAll(folder.Path("Compte courant.zebcompte.rsrc"));
        ASSERT_GT(data.size(), 1948u + 200u);
        std::string damaged = data;
        std::mt19937 random(1948);
        for (size_t i = 1948; i < 1948 + 200; ++i)
            damaged[i] = char(random() & 0xFF);
        WriteAll(folder.Path("Copie.zebcompte"), damaged);
        WriteAll(folder.Path("Copie.zebcompte.rsrc"), side);

        answerer->messages.clear();
        ASSERT_TRUE(application->OpenDocument(Spec("Copie.zebcompte")));
        QApplication::processEvents();
        ASSERT_EQ(answerer->messages.size(), 2) << answerer->messages.join(" | ").toStdString();
        EXPECT_EQ(answerer->messages[0].toStdString(), "Le compte « Copie » est endommagé, le réparer ?");
        EXPECT_EQ(answerer->messages[1].toStdString(),
                  std::string("Le compte est réparé : 2 opérations endommagées ont été retirées. L'original "
                                    "endommagé est gardé à côté du compte sous le nom « Copie (endommagé).zebcompte »."));
        ZEBCompte* copy = Shown();
        ASSERT_NE(copy, nullptr);
        std::vector<std::string> expected = labels;
        expected.erase(expected.begin() + 3, expected.begin() + 5);   // the fourth and fifth
        EXPECT_EQ(OperationLabels(*copy), expected);
        double sum = 0;
        for (int i = 0; i < 12; ++i)
            if (i != 3 && i != 4)
                sum += -10.0 * (i + 1);
        EXPECT_NEAR(copy->GetTotal().Total(), sum, 1e-9);
        EXPECT_EQ(ReadAll(folder.Path("Copie (endommagé).zebcompte")), damaged) << "the damaged original is kept whole";

        // The list page shows what the repair kept.
        Main()->ShowPage(kZEBAccountListPage);
        QApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Main()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        tour::Save(Native(), kDir, "01-repaired-list");
        application->CloseAccount(copy);
        QApplication::processEvents();

        // Repaired, it opens again without a question.
        answerer->messages.clear();
        ASSERT_TRUE(application->OpenDocument(Spec("Copie.zebcompte")));
        QApplication::processEvents();
        EXPECT_TRUE(answerer->messages.isEmpty()) << answerer->messages.join(" | ").toStdString();
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(OperationLabels(*Shown()), expected);
        application->CloseAccount(Shown());
        QApplication::processEvents();
    }

    ZEBMainWindowCompteInternetDisplay* InternetPage()
    {
        return dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Main()->GetCurrentDisplay());
    }

    // The statement the statement assistant chose, read by the page; the messages it gave.
    QStringList Read(const std::string& name)
    {
        answerer->messages.clear();
        InternetPage()->ReadStatement(Spec(name));
        QApplication::processEvents();
        return answerer->messages;
    }

    UInt32 Lines() { return InternetPage() ? InternetPage()->GetAllLines().GetCount() : 0; }

    void Statements()
    {
        using namespace ofxfixtures;
        ASSERT_TRUE(application->OpenDocument(Spec("Compte courant.zebcompte")));
        Main()->ShowPage(kZEBAccountInternetPage);
        QApplication::processEvents();
        ASSERT_NE(InternetPage(), nullptr);
        EXPECT_EQ(Lines(), 0u);

        // Read once: its three lines.
        WriteAll(folder.Path("releve.ofx"), OFXBankSGML("\r\n"));
        QStringList said = Read("releve.ofx");
        EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
        EXPECT_EQ(Lines(), 3u);
        const std::string once = "OPER\t15/03/24\tCB CARREFOUR 14/03\t-12,34\t\t\r"
                                 "OPER\t16/03/24\tCHEQUE\t-12,50\t1234567\t\r"
                                 "OPER\t18/03/24\tVIR SALAIRE MARS\t1500,00\t\t\r";
        // The new filter date goes with the lines, in the same write, until the next rewrite.
        const std::string dated = once + "FILT\t18/03/24\r";
        EXPECT_EQ(ReadAll(folder.Path("Compte courant.zebcompte (Tel)")), dated);
        tour::Save(Native(), kDir, "02-statement-read");

        // Read twice: the filter date leaves its lines out and says so.
        said = Read("releve.ofx");
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_TRUE(said[0].startsWith(QString::fromUtf8(
            "3 écritures du relevé « releve.ofx », datées du 18/03/24 ou d'avant (la date de filtrage), n'ont "
            "pas été ajoutées.")))
            << said[0].toStdString();
        EXPECT_EQ(Lines(), 3u);

        // Without the filter date, the lines the store holds (same FITID) are not added
        // again, and the user is told how many.
        answerer->messages.clear();
        CocoaCommands::Run(kResetFilterDate, Main()->GetWindow());
        QApplication::processEvents();
        said = Read("releve.ofx");
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_TRUE(said[0].startsWith(QString::fromUtf8(
            "3 écritures du relevé « releve.ofx », de même date, même montant et même libellé que des écritures "
            "déjà reçues (à pointer ou pointées), n'ont pas été ajoutées.")))
            << said[0].toStdString();
        EXPECT_EQ(Lines(), 3u);
        EXPECT_EQ(ReadAll(folder.Path("Compte courant.zebcompte (Tel)")), dated);

        // A new line older than the filter date: left out, counted, with the date.
        WriteAll(folder.Path("suite.ofx"), SGML({BankStatement("00012345678",
                                                               {{"DEBIT", "20240317", "-4.00", "RETARD", "", ""},
                                                                {"DEBIT", "20240320", "-6.00", "NOUVEAU", "", ""}},
                                                               "100.00", false)},
                                                "\r\n"));
        said = Read("suite.ofx");
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_TRUE(said[0].startsWith(QString::fromUtf8(
            "1 écriture du relevé « suite.ofx », datée du 18/03/24 ou d'avant (la date de filtrage), n'a pas "
            "été ajoutée.")))
            << said[0].toStdString();
        EXPECT_EQ(Lines(), 4u);
        tour::Save(Native(), kDir, "03-statement-filtered");

        // A CSV whose titles match no layout: refused, naming the formats recognised; the
        // lines stay as they were and the file is kept.
        WriteAll(folder.Path("banque.csv"), "Date;Libellé;Montant\r\n01/04/2024;Boulangerie;-3,20\r\n");
        said = Read("banque.csv");
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_EQ(said[0].toStdString(), std::string("Le fichier « banque.csv » n'a pas été importé : son contenu n'est dans "
                                             "aucun des formats de relevé reconnus : OFX, QIF, ou les exports CSV "
                                             "et texte tabulé des banques dont la disposition est connue (la ligne "
                                             "de titres comprise)."));
        EXPECT_EQ(Lines(), 4u);
        EXPECT_TRUE(std::filesystem::exists(folder.Path("banque.csv")));
    }

    void Tour_()
    {
        QWidget* native = Native();
        native->resize(1280, 800);
        Main()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
        QApplication::setActiveWindow(native);
        MakeFixture();
        answerer = std::make_unique<Answerer>();
        DamagedAccount();
        Statements();
        toured = true;
    }
};

} // namespace

TEST_F(RepairStatementsTour, ADamagedAccountIsRepairedAndStatementsNeitherDropNorDoubleLines)
{
    QDir(kDir).removeRecursively();
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.started = [&](ZEBCocoaApplication& started) {
        application = &started;
        QTimer::singleShot(0, [&] {
            Tour_();
            answerer.reset();
            CocoaCommands::Run(kZEBQuitCommand);
        });
    };
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(toured);
}
