// "Fichier › Importer…" of the operations list in the running program, offscreen: files
// cut short or holding bytes that are no text are refused whole, the file named with
// why; a file imported again says how many of its operations the account already holds
// and adds them again only when told to.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cocoa/CocoaStrings.h"
#include "core/files/CPFileOperations.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// A file the import was found mishandling, as it was found.
std::string Regression(const std::string& name)
{
    std::ifstream in(std::string(ZEB_LIST_IMPORT_REGRESSIONS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Figures {
    size_t operations = 0;
    double total = 0;
};

class ListImport : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        ASSERT_NE(dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay()), nullptr);
        ASSERT_TRUE(ShowMainWindow());
        QApplication::setActiveWindow(NativeOf(Window()));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    // "Importer…" of the bar's "Fichier" chosen as the user does, the file picked in its
    // panel, then what the import says (queued by then); false when the item is missing
    // or disabled.
    bool Import(const std::string& name, const std::function<void()>& then = {})
    {
        return ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Importer…"), name, then);
    }
    Figures Now()
    {
        Figures figures;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            ++figures.operations;
            figures.total += op.montant;
        }
        return figures;
    }
    // Another account of the group's folder with count operations, closed again.
    void MakeOtherAccount(const std::string& name, int count, const std::string& xmd)
    {
        ZEBCompte* other = nullptr;
        ASSERT_TRUE(app->CreateAccountFile(Spec(name), false, false, other));
        for (int i = 1; i <= count; ++i) {
            Operation op;
            Operation::Init(op);
            PString::FromUTF8("Virement " + std::to_string(i)).CopyTo(op.libelle);
            op.montant = 10.0 * i + 0.5;
            op.date = CPMakeDate(SInt16(1 + i % 28), 2, 2014);
            UInt32 id = 0;
            other->AddOperation(op, id);
        }
        if (!xmd.empty()) {
            services.ExpectSaveFile(folder.Path(xmd));
            other->ExportXMD(false);
        }
        app->CloseAccount(other);
    }
};

// A QIF of twenty transactions whose year adds up to 3 060,04.
std::string YearQIF()
{
    std::string text = "!Type:Bank\r\n";
    for (int i = 1; i <= 20; ++i) {
        const double amount = i == 20 ? 3060.04 - 19 * 150.0 : 150.0;
        char line[160];
        std::snprintf(line, sizeof line, "D%02d/%02d/2014\r\nT%.2f\r\nPVersement %d\r\n^\r\n", 1 + i % 28,
                      1 + i % 12, amount, i);
        text += line;
    }
    return text;
}

} // namespace

TEST_F(ListImport, CutAndBinaryFilesAreRefusedWholeNamingTheFile)
{
    folder.Write("liste-coupe.qif", Regression("liste-coupe.qif"));
    folder.Write("liste-binaire.qif", Regression("liste-binaire.qif"));
    folder.Write("liste-binaire.txt", Regression("liste-binaire.txt"));
    // An XMD text and an account file of fifty operations each, as the program writes
    // them, cut in half.
    MakeOtherAccount("Source.zebcompte", 50, "entier.xmd");
    const std::string xmd = folder.Read("entier.xmd");
    folder.Write("coupe.xmd", xmd.substr(0, xmd.size() / 2));
    const std::string data = folder.Read("Source.zebcompte");
    folder.Write("Coupe.zebcompte", data.substr(0, data.size() / 2));
    folder.Write(std::string("Coupe.zebcompte") + kCPResourceSideSuffix,
                 folder.Read(std::string("Source.zebcompte") + kCPResourceSideSuffix));

    const std::string binary = "son contenu n'est pas du texte : il contient des octets nuls.";
    const std::pair<const char*, std::string> cases[] = {
        {"liste-coupe.qif",
         "son relevé QIF est incomplet : le fichier s'arrête au milieu d'une opération, avant sa fin « ^ »."},
        {"liste-binaire.qif", binary},
        {"liste-binaire.txt", binary},
        {"coupe.xmd", "son compte XMD est incomplet : le fichier s'arrête avant « </COMPTE> »."},
        {"Coupe.zebcompte", "le compte qu'il contient est incomplet : le fichier s'arrête au milieu de ses opérations."},
    };
    const SInt16 categories = account->GetCategories()->Count();
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Import(name, [&, name = name, why = why] {
            services.ExpectAlert(std::string("Le fichier « ") + name + " » n'a pas été importé : " + why);
        }));
        EXPECT_EQ(Now().operations, 0u);
        EXPECT_EQ(account->GetCategories()->Count(), categories);
        EXPECT_EQ(account->GetAccountType(), kCompteCheque);
    }
    // Whole, the same texts go in, all fifty operations of each.
    ASSERT_TRUE(Import("entier.xmd", [&] { services.ExpectAlert("Import du compte terminé."); }));
    EXPECT_EQ(Now().operations, 50u);
    ASSERT_TRUE(Import("Source.zebcompte", [&] {
        services.ExpectAsk("Les 50 opérations du fichier « Source.zebcompte » sont déjà dans le compte", false);
    }));
    EXPECT_EQ(Now().operations, 50u);
}

TEST_F(ListImport, AFileImportedAgainSaysHowManyOperationsTheAccountHoldsAndAddsThemOnlyWhenTold)
{
    folder.Write("annee.qif", YearQIF());
    ASSERT_TRUE(Import("annee.qif"));
    EXPECT_EQ(Now().operations, 20u);
    EXPECT_NEAR(Now().total, 3060.04, 0.001);

    // Again: the user is told, and nothing is added unless he says so.
    ASSERT_TRUE(Import("annee.qif", [&] {
        services.ExpectAsk("Les 20 opérations du fichier « annee.qif » sont déjà dans le compte, de même date, même "
                           "montant et même libellé. Les ajouter à nouveau ?",
                           false);
    }));
    EXPECT_EQ(Now().operations, 20u);
    EXPECT_NEAR(Now().total, 3060.04, 0.001);
    ASSERT_TRUE(Import("annee.qif", [&] {
        services.ExpectAsk("Les 20 opérations du fichier « annee.qif » sont déjà dans le compte", true);
    }));
    EXPECT_EQ(Now().operations, 40u);
    EXPECT_NEAR(Now().total, 6120.08, 0.001);

    // A file of which some are held: answered no, the others only.
    std::string more = YearQIF();
    more += "D03/05/2014\r\nT-12.50\r\nPBoulangerie\r\n^\r\nD04/05/2014\r\nT-7.00\r\nPPresse\r\n^\r\n";
    folder.Write("plus.qif", more);
    ASSERT_TRUE(Import("plus.qif", [&] {
        services.ExpectAsk("20 des 22 opérations du fichier « plus.qif » sont déjà dans le compte, de même date, même "
                           "montant et même libellé. Les ajouter à nouveau ? Sinon, seules les 2 autres sont "
                           "ajoutées.",
                           false);
    }));
    EXPECT_EQ(Now().operations, 42u);
    EXPECT_NEAR(Now().total, 6120.08 - 19.5, 0.001);

    // The same of another account's file and of an XMD text.
    MakeOtherAccount("Autre.zebcompte", 3, "autre.xmd");
    ASSERT_TRUE(Import("Autre.zebcompte"));
    EXPECT_EQ(Now().operations, 45u);
    ASSERT_TRUE(Import("Autre.zebcompte", [&] {
        services.ExpectAsk("Les 3 opérations du fichier « Autre.zebcompte » sont déjà dans le compte", false);
    }));
    ASSERT_TRUE(Import("autre.xmd", [&] {
        services.ExpectAsk("Les 3 opérations du fichier « autre.xmd » sont déjà dans le compte", false);
        services.ExpectAlert("Import du compte terminé.");
    }));
    EXPECT_EQ(Now().operations, 45u);
}
