// QIF files (UTF-8 here) into the operations list.
#include "records/Titre.h"
#include "tests/modules/ListTestSupport.h"
#include "tests/statements/StatementFiles.h"
#include "tests/support/Fixtures.h"

class QIFImportTest : public ListTest {
protected:
    CPFileSpec QIF(const std::string& name, const std::string& utf8)
    {
        folder.Write(name, utf8);
        return Spec(name);
    }
    std::vector<std::string> CategoryNames()
    {
        std::vector<std::string> out;
        for (SInt16 p = 1; p <= Categories()->Count(); ++p) {
            Str255 name = {};
            Categories()->NameAt(p, name);
            out.push_back(PString(name).ToUTF8());
        }
        return out;
    }
};

TEST_F(QIFImportTest, BankFileWithAnOpeningBalanceLabelsAndCategories)
{
    const CPFileSpec file = QIF("banque.QIF",
                                "!Type:Bank\n"
                                "D15/02/2024\nT1000.00\nPOpening Balance\n^\n"
                                "D16/02/2024\nT-45.50\nPCarrefour\nMCourses semaine\nLAlimentation\nN123\n^\n"
                                "D20/02/2024\nT-12.00\nMSeulement le mémo\nLAlimentation\n^\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Label(), "Carrefour Courses semaine");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -45.5);
    EXPECT_EQ(ops[0].op.status, kOpPointe);
    EXPECT_EQ(CPDate{ops[0].op.datePointe}, CPDate{ops[0].op.date});
    EXPECT_EQ(CPGetDay(ops[0].op.date), 16);
    EXPECT_EQ(ops[0].op.mois, 2);
    EXPECT_EQ(PString(ops[0].op.noCheque).ToUTF8(), "123");
    EXPECT_EQ(ops[1].Label(), "Seulement le mémo");
    // The category is made once and used again.
    EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Alimentation"});
    EXPECT_NE(ops[0].op.categorie, 0);
    EXPECT_EQ(ops[1].op.categorie, ops[0].op.categorie);
    const MontantSet report = account->GetReport();
    EXPECT_DOUBLE_EQ(report.prevu, 0);
    EXPECT_DOUBLE_EQ(report.engage, 0);
    EXPECT_DOUBLE_EQ(report.pointe, 1000);
    EXPECT_EQ(account->GetAccountType(), kCompteCheque);

    // One undo takes back the operations and the carried-forward amounts.
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_TRUE(Labels(*account).empty());
    EXPECT_DOUBLE_EQ(account->GetReport().pointe, 0);
    ASSERT_TRUE(list->GetUndoHandler().Redo());
    EXPECT_EQ(Labels(*account).size(), 2u);
    EXPECT_DOUBLE_EQ(account->GetReport().pointe, 1000);
}

TEST_F(QIFImportTest, AccountBalanceGivesTheReconciledBalance)
{
    account->SetReport(MontantSet(0, 0, 100));
    const CPFileSpec file = QIF("compte.qif",
                                "!Account\nNCompte courant\nTBank\n$500.00\n^\n"
                                "!Type:Bank\n"
                                "D15/02/2024\nT-50.00\nPLoyer\n^\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Loyer"});
    EXPECT_DOUBLE_EQ(account->GetBalances().pointe, 500);
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_DOUBLE_EQ(account->GetReport().pointe, 100);
}

TEST_F(QIFImportTest, SplitsBecomeSubOperations)
{
    const CPFileSpec file = QIF("split.qif",
                                "!Type:Bank\n"
                                "D15/02/2024\nT-100.00\nPHyper\nLCourses\n"
                                "SAlimentation\nEViande\n$-60.00\n"
                                "SHygi\xE8ne\nESavon\n$-40.00\n^\n");   // Windows text
    ASSERT_TRUE(list->ImportFile(file, false));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    ASSERT_EQ(ops[0].sops.size(), 2u);
    EXPECT_EQ(PString(ops[0].sops[0].libelle).ToUTF8(), "Viande");
    EXPECT_DOUBLE_EQ(ops[0].sops[1].montant, -40);
    EXPECT_EQ(NameOf(Categories(), ops[0].sops[1].categorie), "Hygiène");
    EXPECT_EQ(NameOf(Categories(), ops[0].op.categorie), "Courses");
    EXPECT_DOUBLE_EQ(ops[0].op.montantSousOp, -100);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Hyper", "  Viande", "  Savon"}));
}

TEST_F(QIFImportTest, OneUndoRestoresTheAccountTypeAndSecuritiesFlag)
{
    account->SetAccountType(kCompteCheque);
    ASSERT_FALSE(account->IsSecuritiesAccount());
    const CPFileSpec file = QIF("titres.qif", "!Type:Invst\nD15/02/2024\nNDiv\nYTotal SA\nT25.00\n^\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    ASSERT_EQ(account->GetAccountType(), kComptePlacement);
    ASSERT_TRUE(account->IsSecuritiesAccount());
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_EQ(account->GetAccountType(), kCompteCheque);
    EXPECT_FALSE(account->IsSecuritiesAccount());
    EXPECT_TRUE(LiveOperations(*account).empty());
    ASSERT_TRUE(list->GetUndoHandler().Redo());
    EXPECT_EQ(account->GetAccountType(), kComptePlacement);
    EXPECT_TRUE(account->IsSecuritiesAccount());
    EXPECT_EQ(LiveOperations(*account).size(), 1u);
}

TEST_F(QIFImportTest, InvestmentSectionMakesASecuritiesAccount)
{
    const CPFileSpec file = QIF("titres.qif",
                                "!Type:Invst\n"
                                "D15/02/2024\nNDiv\nYTotal SA\nT25.00\n^\n"
                                "D16/02/2024\nNBuy\nYTotal SA\nI60.50\nQ10\nT605.00\n^\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    EXPECT_EQ(account->GetAccountType(), kComptePlacement);
    EXPECT_TRUE(account->IsSecuritiesAccount());
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Label(), "Dividendes Total SA");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -25);
    EXPECT_TRUE(ops[0].op.isATitre);
    EXPECT_EQ(ops[1].op.titre, ops[0].op.titre);
    EXPECT_DOUBLE_EQ(ops[1].op.quantity, 10);
    EXPECT_EQ(ops[1].Label().rfind("Achat de 10", 0), 0u);
    Titre titre;
    account->GetTitres()->Read(ops[1].op.titre, &titre, sizeof titre);
    EXPECT_DOUBLE_EQ(titre.coursAchat, 60.5);
    EXPECT_DOUBLE_EQ(titre.coursVente, 0);
    EXPECT_EQ(NameOf(account->GetTitres(), ops[1].op.titre), "Total SA");
}

TEST_F(QIFImportTest, UpdatePricesTakesThePriceOfTheTransactions)
{
    const CPFileSpec file = QIF("titres.qif",
                                "!Type:Invst\n"
                                "D16/02/2024\nNBuy\nYAir SA\nI99\nQ4\nT400.00\n^\n");
    ASSERT_TRUE(list->ImportFile(file, true));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    Titre titre;
    account->GetTitres()->Read(ops[0].op.titre, &titre, sizeof titre);
    EXPECT_DOUBLE_EQ(titre.coursAchat, 100);
    EXPECT_DOUBLE_EQ(titre.coursVente, 100);
}

TEST_F(QIFImportTest, SectionHeadersSetTheAccountTypeAndListsAreNoOperations)
{
    const CPFileSpec file = QIF("caisse.qif",
                                "!Type:Cat\nNAlimentation\nDNourriture\nE\n^\n"
                                "!Type:Cash\n"
                                "D15/02/2024\nT-5.00\nPPain\n^\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Pain"});
    EXPECT_EQ(account->GetAccountType(), kCompteCaisse);
    account->SetAccountType(kCompteCheque);   // no closing warning
}

TEST_F(QIFImportTest, FileThatIsNoQIFImportsNothing)
{
    // Records without their "!Type:" line: read only when the user says they are a bank's.
    services.ExpectAsk("Le fichier « faux.qif » ne dit pas de quel compte sont ses opérations", false);
    EXPECT_FALSE(list->ImportFile(QIF("faux.qif", "D15/02/2024\nT-5.00\n^\n"), false));
    EXPECT_TRUE(Labels(*account).empty());
    EXPECT_FALSE(list->GetUndoHandler().CanUndo());
}

TEST_F(QIFImportTest, OpeningBalanceAloneIsAnUndoStep)
{
    ASSERT_TRUE(list->ImportFile(QIF("solde.qif", "!Type:Bank\nD15/02/2024\nT250.00\nPSolde initial\n^\n"), false));
    EXPECT_TRUE(Labels(*account).empty());
    EXPECT_DOUBLE_EQ(account->GetReport().pointe, 250);
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_DOUBLE_EQ(account->GetReport().pointe, 0);
}

// A QIF in UTF-8 with its byte-order mark reads as UTF-8 throughout, as the mark says,
// whatever its first record holds.
TEST_F(QIFImportTest, AFileInUTF8WithItsMarkReadsAsUTF8)
{
    ASSERT_TRUE(list->ImportFile(QIF("marque.qif", QIFWithByteOrderMark()), false));
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Chèque 1234567", "Prélèvement ÉDF"}));
    ASSERT_TRUE(list->ImportFile(QIF("ensuite.qif", "\xEF\xBB\xBF!Type:Bank\nD01/03/2024\nT-1\nPSANS ACCENT\n^\n"
                                                    "D02/03/2024\nT-2\nPD\xC3\xA9j\xC3\xA0 vu\n^\n"),
                                 false));
    EXPECT_EQ(Labels(*account),
              (std::vector<std::string>{"Chèque 1234567", "Prélèvement ÉDF", "SANS ACCENT", "Déjà vu"}));
}

// QIF as the banks, Quicken and Money write it, into the list: blank lines before the
// header, split lines before the total (the T line the amount, the payee and the parts'
// categories kept, a part "$=" of the total's sign), Quicken's lists and its list of
// accounts no operations.
TEST_F(QIFImportTest, QIFAsQuickenAndMoneyWriteIt)
{
    struct Part {
        std::string category;
        double amount;
    };
    struct Expected {
        std::string label;
        double amount;
        std::vector<Part> parts;
    };
    struct Case {
        const char* seed;
        std::vector<Expected> operations;
    };
    const std::vector<Case> cases = {
        {"qif-premiere-ligne-vide.qif", {{"CARTE MONOPRIX", -45.10, {}}, {"VIR SALAIRE", 1500, {}}}},
        {"qif-ventilation-avant-total.qif", {{"HYPERMARCHE", -75, {{"Alimentation", -60}, {"Habillement", -15}}}}},
        {"qif-ventilation-reste.qif",
         {{"AGENCE DU PARC", -746.36, {{"Loyer", -600}, {"Charges", -146.36}}},
          {"AGENCE DU PARC", -746.36, {{"Logement", -746.36}}}}},
        {"qif-listes-quicken.qif", {{"Marché", -12.5, {}}, {"Cantine", -8, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        ASSERT_TRUE(list->ImportFile(QIF(c.seed, ReadSeed("qif", c.seed)), false));
        const auto ops = LiveOperations(*account);
        ASSERT_EQ(ops.size(), c.operations.size());
        for (size_t i = 0; i < ops.size(); ++i) {
            const Expected& e = c.operations[i];
            EXPECT_EQ(ops[i].Label(), e.label);
            EXPECT_NEAR(ops[i].op.montant, e.amount, 1e-9);
            ASSERT_EQ(ops[i].sops.size(), e.parts.size());
            for (size_t k = 0; k < e.parts.size(); ++k) {
                EXPECT_EQ(NameOf(Categories(), ops[i].sops[k].categorie), e.parts[k].category);
                EXPECT_NEAR(ops[i].sops[k].montant, e.parts[k].amount, 1e-9);
            }
        }
        ASSERT_TRUE(list->GetUndoHandler().Undo());
        ASSERT_TRUE(LiveOperations(*account).empty());
    }
    // Quicken's categories list made no operation; the cash records' categories are its.
    const std::vector<std::string> names = CategoryNames();
    for (const char* listed : {"food", "food:lu"})
        EXPECT_NE(std::find(names.begin(), names.end(), listed), names.end()) << listed;
    account->SetAccountType(kCompteCheque);   // no closing warning
}
