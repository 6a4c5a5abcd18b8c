// The account document: identity, currency, bank texts, balances, password, records
// and messages.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEBCompteModuleLink.h"
#include "core/files/CPFileStream.h"

#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/TestText.h"

namespace {

} // namespace

TEST_F(AccountTest, IbanIsGroupedByFourUpToTheTwentyEighthCharacter)
{
    struct Case {
        const char* compact;
        const char* grouped;
    };
    for (const Case& c : {Case{"FR7630002005500000123456789", "FR76 3000 2005 5000 0012 3456 789"},
                          Case{"FR76", "FR76"}, Case{"FR763", "FR76 3"}, Case{"", ""},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789", "ABCD EFGH IJKL MNOP QRST UVWX YZ12 3456789"}}) {
        Str255 out;
        ZEBGroupIBAN(P(c.compact), out);
        EXPECT_EQ(PString(out).ToUTF8(), c.grouped) << c.compact;
    }

    auto account = Create();
    ZEBCompteBanqueInfos bank;
    SetUTF8Text(bank.prefixIBAN, "FR76");
    SetUTF8Text(bank.etablissement, "30002");
    SetUTF8Text(bank.guichet, "00550");
    SetUTF8Text(bank.numeroCompte, "0000123456F");
    SetUTF8Text(bank.cleRIB, "78");
    account->SetBankRecord(bank);
    Str255 text;
    account->GetIBANText(text);
    EXPECT_EQ(PString(text).ToUTF8(), "FR76 3000 2005 5000 0012 3456 F78");
    account->GetRIBText(text);
    EXPECT_EQ(PString(text).ToUTF8(), "30002 00550 0000123456F 78");
}

TEST_F(AccountTest, BalancesAddCarriedOverAmountsTotalsAndGains)
{
    auto account = Create();
    CodeLog log(kZEBCompteMessage);
    double oldBank = -1, newBank = -1;
    log.onMessage = [&](SInt32, void* p) {
        auto* message = static_cast<ZEBCompteReportMessage*>(p);
        oldBank = message->old.pointe;
        newBank = message->now->pointe;
    };
    account->AttachListener(&log);
    account->SetReport(MontantSet(100, 0, 50));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteReportChanged}));
    EXPECT_DOUBLE_EQ(oldBank, 0.0);
    EXPECT_DOUBLE_EQ(newBank, 50.0);
    const MontantSet b = account->GetBalances();
    EXPECT_DOUBLE_EQ(b.pointe, 50.0);    // bank
    EXPECT_DOUBLE_EQ(b.engage, 50.0);    // real
    EXPECT_DOUBLE_EQ(b.prevu, 150.0);    // final
    EXPECT_DOUBLE_EQ(account->GetTotaux()->GetFinalCurve().GetBase(), 150.0);
    EXPECT_DOUBLE_EQ(account->GetTotaux()->GetBankCurve().GetBase(), 50.0);
}

TEST_F(AccountTest, CurrencyFollowsTheGroupUntilSetAndConvertsThroughIt)
{
    auto account = Create();
    account->SetCurrency(0);
    EXPECT_EQ(account->GetCurrency(), DeviseCode('EUR '));
    group.reference = 'USD ';
    EXPECT_EQ(account->GetCurrency(), DeviseCode('USD '));
    EXPECT_FALSE(account->IsEuro());

    group.factors['EUR '] = 1.1;   // 1 EUR = 1.1 USD
    EXPECT_DOUBLE_EQ(account->ConvertToEuro(110.0), 100.0);
    EXPECT_DOUBLE_EQ(account->ConvertFromEuro(100.0), 110.0);

    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    account->SetCurrency('XEU ');
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteCurrencySet}));
    ASSERT_EQ(group.currencies.size(), 2u);
    EXPECT_EQ(group.currencies.back().second, DeviseCode('XEU '));
    EXPECT_TRUE(account->IsEuro());
    EXPECT_DOUBLE_EQ(account->ConvertToEuro(12.34), 12.34);
    EXPECT_EQ(At(FileBytes(), 360, 4), (std::vector<unsigned char>{' ', 'U', 'E', 'X'}));
}

TEST_F(AccountTest, HeaderSettersWriteAndAnnounce)
{
    auto account = Create();
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    EXPECT_EQ(account->GetAccountType(), kCompteCheque);   // 0 reads as 1
    account->SetAccountType(kCompteCaisse);
    account->SetSecuritiesAccount(true, true);
    account->SetSecuritiesAccount(false, false);
    account->SetLockDate(CPMakeDate(1, 1, 2024));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteAccountTypeSet, kCompteSecuritiesFlagSet, kCompteLockDateSet}));
    const std::string bytes = FileBytes();
    EXPECT_EQ(UInt8(bytes[375]), kCompteCaisse);
    EXPECT_EQ(UInt8(bytes[351]), 0);
    EXPECT_FALSE(account->IsVATAccount());
    EXPECT_EQ(account->GetLockDate(), CPMakeDate(1, 1, 2024));
}

TEST_F(AccountTest, PasswordIsAskedAtOpening)
{
    {
        auto account = Create();
        account->SetPassword(true, P("Sésame"));
    }
    const std::string data = FileBytes(), side = SideBytes();
    EXPECT_EQ(data.find("Sésame"), std::string::npos);

    // Cancel: silent, nothing written.
    services.ExpectAskText("Mot de passe pour Compte :", "", false);
    EXPECT_EQ(TryOpen(), 0);
    // Two wrong answers: the alert, then a silent stop.
    services.ExpectAskText("Mot de passe pour Compte :", "faux");
    services.ExpectAskText("Mauvais mot de passe, deuxième essai :", "encore faux");
    services.ExpectAlert("Mot de passe incorrect !");
    EXPECT_EQ(TryOpen(), 0);
    EXPECT_EQ(FileBytes(), data);
    EXPECT_EQ(SideBytes(), side);

    // Case and accents do not count; the group then remembers it.
    services.ExpectAskText("Mot de passe pour Compte :", "SESAME");
    EXPECT_EQ(TryOpen(), 1000);
    EXPECT_EQ(TryOpen(), 1000);   // no second prompt
    Str255 clear;
    Reopen()->GetPassword(clear);
    EXPECT_EQ(PString(clear).ToUTF8(), "Sésame");
}

TEST_F(AccountTest, AFileHeldByAnotherProgramIsRefused)
{
    Create().reset();
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 1;
        try {
            CPFileStream stream(Spec());
            stream.Open(kCPReadWritePermission);
            char c = 1;
            if (::write(ready[1], &c, 1) == 1 && ::read(release[0], &c, 1) == 1)
                code = 0;
        } catch (...) {
        }
        ::_exit(code);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const std::string data = FileBytes();
    services.ExpectAlert("Le compte est déjà ouvert par une autre application !");
    ZEBCompte* opened = nullptr;
    EXPECT_FALSE(container.OpenAccountFile(Spec(), opened));
    EXPECT_EQ(FileBytes(), data);
    ASSERT_EQ(::write(release[1], &c, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(container.OpenAccountFile(Spec(), opened));
    container.CloseAccount(opened);
}

TEST_F(AccountTest, ClosingTellsTheContainerOnce)
{
    CodeLog log(kZEBContainerMessage);
    container.AttachListener(&log);
    auto account = Create();
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kContainerAccountAdded}));
    account->Close();
    account->Close();
    EXPECT_TRUE(account->IsClosing());
    account.reset();
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kContainerAccountAdded, kContainerAccountRemoved}));
    EXPECT_EQ(container.CountOpenAccounts(), 0u);
}

TEST_F(AccountTest, AddingToTheSharedSetsIsAnnouncedByTheAccount)
{
    auto account = Create();
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    Categorie cat;
    Categorie::Init(cat);
    PString name("Loisirs");
    account->GetCategories()->AddRecord(128, name, cat, nullptr);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteCategoryAdded}));
    EXPECT_EQ(log.params[0], account.get());
    cat.objectif = 100;
    account->GetCategories()->WriteRecord(128, cat);
    EXPECT_EQ(log.codes.size(), 1u);
    Affectation aff;
    PString affName("Travaux");
    account->GetAffectations()->AddRecord(3, affName, aff, nullptr);
    EXPECT_EQ(log.codes.back(), kCompteAffectationAdded);

    // Typed records reach the resource fork in big-endian form and read back.
    account.reset();
    account = Reopen();
    Categorie back;
    account->GetCategories()->ReadRecord(128, back);
    EXPECT_DOUBLE_EQ(back.objectif, 100.0);
}

TEST_F(AccountTest, OnDemandRecordsAndBankContacts)
{
    auto account = Create();
    ZEBComptePalmPrefs palm;
    palm.linkID = 0x01020304;
    account->SetPalmSettings(palm);
    ZEBComptePalmPrefs back;
    account->GetPalmSettings(back);
    EXPECT_EQ(+back.linkID, 0x01020304);

    ZEBCompteBanqueInfos bank;
    SetUTF8Text(bank.contacts[1].Name, "Mme Dupont");
    account->SetBankRecord(bank);
    services.ExpectChoose("Sélectionnez un contact...", 2);
    EXPECT_TRUE(account->ChooseBankContact());
    EXPECT_EQ(account->GetChosenBankContact(), 2);
    EXPECT_EQ(services.lastChoiceItems,
              (std::vector<std::string>{"Contact 1 : ", "Contact 2 : Mme Dupont", "Contact 3 : "}));
    services.ExpectChoose("contact", 1, false);
    EXPECT_FALSE(account->ChooseBankContact());
    EXPECT_EQ(account->GetChosenBankContact(), 2);

    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Bilan, 4), nullptr);
    EXPECT_FALSE(account->RevealOperation(512, true));
}

TEST_F(AccountTest, AccountFileBalanceOfAnotherFile)
{
    {
        auto other = Create("Autre.zebcompte");
        other->SetReport(MontantSet(0, 0, 10));
        UInt32 id = 0;
        Operation op = MakeOperation("A", 5.0, kOpPointe);
        other->AddOperation(op, id);
    }
    auto account = Create();
    MontantSet balance;
    ASSERT_TRUE(account->GetAccountFileBalance(Spec("Autre.zebcompte"), balance));
    EXPECT_DOUBLE_EQ(balance.pointe, 15.0);
    folder.Write("texte.txt", "rien");
    EXPECT_FALSE(account->GetAccountFileBalance(Spec("texte.txt"), balance));
}

TEST_F(AccountTest, StatementsFolderBesideTheAccount)
{
    auto account = Create();
    CPFileSpec folderSpec;
    EXPECT_FALSE(account->GetStatementsFolder(folderSpec, false));
    ASSERT_TRUE(account->GetStatementsFolder(folderSpec, true));
    EXPECT_EQ(StringWithFileSpec(folderSpec), Path("Compte.zebcompte (Relevés)/Relevés PDF"));
    CPFileSpec pdf;
    ASSERT_TRUE(account->GetStatementPDFFile(P("Janvier"), pdf));
    EXPECT_EQ(StringWithFileSpec(pdf), Path("Compte.zebcompte (Relevés)/Relevés PDF/Janvier.pdf"));
}

TEST_F(AccountTest, FileReferencesGoToTheAliasSideFileWhenThereIsOne)
{
    folder.Write("Facture.pdf", "%PDF");
    {
        auto account = Create();
        ResID id = 0;
        ASSERT_TRUE(account->AddFileReference(Spec("Facture.pdf"), id));
        EXPECT_TRUE(account->FileReferenceExists(id));
        CPFileSpec found;
        ASSERT_TRUE(account->ResolveFileReference(id, false, P(""), nullptr, 0, found));
        EXPECT_EQ(StringWithFileSpec(found), Path("Facture.pdf"));
        EXPECT_EQ(account->GetFileReferenceStorage(), account->GetResourceStorage());
    }
    folder.Write("Compte.zebcompte.alias.rsrc", EmptyResourceMap());
    const std::string emptyMap = folder.Read("Compte.zebcompte.alias.rsrc");
    auto account = Reopen();
    EXPECT_NE(account->GetFileReferenceStorage(), account->GetResourceStorage());
    ResID id = 0;
    ASSERT_TRUE(account->AddFileReference(Spec("Facture.pdf"), id));
    EXPECT_NE(folder.Read("Compte.zebcompte.alias.rsrc"), emptyMap);
    account->RemoveFileReference(id);
    EXPECT_FALSE(account->FileReferenceExists(id));
}
