// The account's own commands: default names of copies, command states, currency and
// euro copies, the history-date rewrite, templates filled through the template
// service, and adding to the group.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEBCompteCommands.h"
#include "account/ZEBTemplateService.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPStatus.h"
#include "tests/support/TestText.h"

namespace {

std::string Text(const PString& s) { return s.ToUTF8(); }

class GroupOfAccounts : public FakeGroup {
public:
    std::vector<SInt32> messages;          // 'USER' codes
    std::vector<void*> params;
    std::vector<std::string> opened;       // file paths
    std::vector<std::pair<SInt16, std::string>> entries;
    std::vector<std::string> added;
    SInt16 position = 0;                   // 0: the account is not in the group
    bool hasAddress = false;
    ZEBUserAddress address;

    void BroadcastGroupMessage(SInt32 code, void* param) override
    {
        messages.push_back(code);
        params.push_back(param);
    }
    bool GetGroupAddress(ZEBUserAddress& out) override
    {
        out = address;
        return hasAddress;
    }
    bool FindGroupAccountPosition(ZEBCompte*, SInt16& out) override
    {
        out = position;
        return position != 0;
    }
    void SetGroupAccountFile(SInt16 at, const CPFileSpec& file) override { entries.emplace_back(at, Path(file)); }
    bool OpenGroupAccountFile(const CPFileSpec& file) override
    {
        opened.push_back(Path(file));
        return true;
    }
    bool AddGroupAccount(const CPFileSpec& file) override
    {
        added.push_back(Path(file));
        return true;
    }

    static std::string Path(const CPFileSpec& file) { return StringWithPString(PString(file)); }
};

// Writes "copy <currency> <history date>" where the copy maker would write the copy.
class CopyHooks : public ZEBCompteCommandHooks {
public:
    std::vector<std::string> files;
    std::vector<std::string> statements;
    void OpenStatementDetail(ZEBCompte&, ConstStr255Param number) override { statements.push_back(Text(number)); }
    bool fail = false;
    bool forms = true;   // the wizards and the preferences are there
    bool HasForm(CPCommand) const override { return forms; }
    void CopyInto(ZEBCompte&, const CPFileSpec& file, CPDialDialog* progress, DeviseCode currency,
                  CPDate date) override
    {
        EXPECT_NE(progress, nullptr);
        if (fail)   // as the file stream says it
            throw CPException(dskFulErr, CPStatusText(dskFulErr, PString("Sauvegarde.zebcompte").Data()));
        std::string path = GroupOfAccounts::Path(file);
        files.push_back(path);
        std::ofstream(path) << "copy " << currency << " " << date;
    }
};

class Templates : public ZEBTemplateService {
public:
    ZEBTemplateMarkup markup = ZEBTemplateMarkup::XML;
    std::map<std::string, std::string> values;
    std::vector<std::string> asked = {"BANQUE", "BQCONTACT", "SOCIETE", "ADRESSE2", "ADRESSE3", "ADRESSE4",
                                      "email", "DATE", "INCONNU"};
    ZEBTemplateMarkup GetMarkup(const CPFileSpec&) override { return markup; }
    bool FillTemplate(const CPFileSpec&, CPFileSpec& output, const ZEBTemplateVariables& variables) override
    {
        for (const std::string& name : asked) {
            std::string value;
            if (variables(name, value))
                values[name] = value;
        }
        std::ofstream(GroupOfAccounts::Path(output)) << "<doc>" << values["BANQUE"] << "</doc>";
        return true;
    }
};

class TemplateContainer : public ZEBContainer {
public:
    std::vector<SInt16> kinds;
    CPFileSpec chosen;
    bool ChooseTemplate(SInt16 kind, CPFileSpec& out) override
    {
        kinds.push_back(kind);
        out = chosen;
        return true;
    }
};

// An account whose history date a test can set.
class HistoryCompte : public ZEB3Compte {
public:
    HistoryCompte(ZEBContainer* container, const CPFileSpec& spec) : ZEB3Compte(container, nullptr, spec, false) {}
    void SetStoredHistoryDate(CPDate date)
    {
        HeaderInfos().historiqueDate = date;
        WriteHeader();
    }
};

class CommandsTest : public AccountTest {
protected:
    GroupOfAccounts groupOfAccounts;
    TemplateContainer templates;
    CopyHooks hooks;
    Templates service;

    CommandsTest()
    {
        templates.SetGroup(&groupOfAccounts);
        ZEBSetCompteCommandHooks(&hooks);
        ZEBSetTemplateService(&service);
    }
    ~CommandsTest() override
    {
        ZEBSetCompteCommandHooks(nullptr);
        ZEBSetTemplateService(nullptr);
    }
    // Opened, registered with the container; the container closes it.
    HistoryCompte* Make(const std::string& name)
    {
        CPDeleteFile(Spec(name));
        auto* account = new HistoryCompte(&templates, Spec(name));
        account->Open(true, false, false);
        return account;
    }
    std::unique_ptr<HistoryCompte> Owned(const std::string& name = "Compte.zebcompte")
    {
        return std::unique_ptr<HistoryCompte>(Make(name));
    }
};

}  // namespace

TEST(CopyNames, BracketedCodesAreReplacedOnlyWhenThreeCharactersLong)
{
    struct Case {
        const char* name;
        DeviseCode code;
        const char* currencyName;
        const char* euroName;
    };
    const Case cases[] = {
        {"Compte [USD]", 'CHF ', "Compte[CHF]", "Compte [EUR]"},
        {"Compte [US]", 'CHF ', "Compte [US][CHF]", "Compte [US][EUR]"},
        {"Compte [FRF]", 'EUR ', "Compte[EUR]", "Compte [EUR]"},
        {"Compte", 'GBP ', "Compte[GBP]", "Compte[EUR]"},
        {"", 'EUR ', "[EUR]", "[EUR]"},
        {"A [FRF] et [USD]", 'JPY ', "A[JPY]", "A [EUR]"},
    };
    for (const Case& c : cases) {
        PString name = PString::FromUTF8(c.name);
        EXPECT_EQ(Text(ZEBCurrencyCopyName(name, c.code)), c.currencyName) << c.name;
        EXPECT_EQ(Text(ZEBEuroCopyName(name)), c.euroName) << c.name;
    }
}

TEST_F(CommandsTest, DatedCopyNameFitsIn31Characters)
{
    EXPECT_EQ(Text(ZEBDatedCopyName(PString("Courant"), CPMakeDate(10, 2, 2024))), "Courant - Copie");
    PString thirty("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    PString name = ZEBDatedCopyName(thirty, CPMakeDate(10, 2, 2024));
    EXPECT_EQ(name.GetLength(), 31);
    EXPECT_EQ(Text(name), "ABCDEFGHIJKLMNOPQRSTUVW - Copie");
}

TEST_F(CommandsTest, CommandStates)
{
    auto account = Owned();
    bool enabled = true, marked = true;
    ASSERT_TRUE(account->GetCommandState(5, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(marked);
    account->SetCurrency('EUR ');
    ASSERT_TRUE(account->GetCommandState(1033, enabled, marked));
    EXPECT_FALSE(enabled);
    account->SetCurrency('USD ');
    ASSERT_TRUE(account->GetCommandState(1033, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(account->GetCommandState(1107, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(account->GetCommandState(1034, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(account->GetCommandState(1027, enabled, marked));
    EXPECT_TRUE(enabled);
    // Without their windows the wizards, the assistant, the preferences and the history
    // update are disabled, never enabled and silent.
    hooks.forms = false;
    for (CPCommand command : {1027, 1034, 1112, 1113, 1115}) {
        enabled = true;
        ASSERT_TRUE(account->GetCommandState(command, enabled, marked)) << command;
        EXPECT_FALSE(enabled) << command;
    }
    hooks.forms = true;
    ASSERT_TRUE(account->GetCommandState(1111, enabled, marked));
    EXPECT_TRUE(enabled);
    groupOfAccounts.position = 3;
    ASSERT_TRUE(account->GetCommandState(1111, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(account->GetCommandState(1114, enabled, marked));
    EXPECT_FALSE(account->RunCommand(1114));
    EXPECT_TRUE(account->RunCommand(1100));
}

TEST_F(CommandsTest, CurrencyCopyGoesBesideTheFileAndNeverOverAnother)
{
    auto account = Owned("Compte [USD].zebcompte");
    groupOfAccounts.position = 2;
    account->SaveCurrencyCopy('CHF ', true, true);
    ASSERT_EQ(hooks.files, (std::vector<std::string>{Path("Compte[CHF].zebcompte")}));
    EXPECT_EQ(folder.Read("Compte[CHF].zebcompte"), "copy " + std::to_string(SInt32('CHF ')) + " 0");
    EXPECT_EQ(groupOfAccounts.messages, (std::vector<SInt32>{20, 21}));
    EXPECT_EQ(groupOfAccounts.entries, (std::vector<std::pair<SInt16, std::string>>{{2, Path("Compte[CHF].zebcompte")}}));
    EXPECT_EQ(groupOfAccounts.opened, (std::vector<std::string>{Path("Compte[CHF].zebcompte")}));

    // A second conversion finds the name taken: the first copy stays as it was.
    folder.Write("Compte[CHF].zebcompte", "autre document");
    account->SaveCurrencyCopy('CHF ', false, false);
    EXPECT_EQ(hooks.files.back(), Path("Compte[CHF] 1.zebcompte"));
    EXPECT_EQ(folder.Read("Compte[CHF].zebcompte"), "autre document");
    EXPECT_EQ(groupOfAccounts.opened.size(), 1u);

    auto two = Owned("Compte [US].zebcompte");
    two->SaveCurrencyCopy('CHF ', false, false);
    EXPECT_EQ(hooks.files.back(), Path("Compte [US][CHF].zebcompte"));

    // A copy that fails still closes the bracket.
    hooks.fail = true;
    groupOfAccounts.messages.clear();
    EXPECT_THROW(two->SaveCurrencyCopy('GBP ', false, false), CPException);
    EXPECT_EQ(groupOfAccounts.messages, (std::vector<SInt32>{20, 21}));
}

TEST_F(CommandsTest, EuroCopyProposesItsNameThenOpensTheCopy)
{
    auto account = Owned("Compte [FRF].zebcompte");
    account->SetCurrency('FRF ');
    services.ExpectSaveFile(Path("Euro.zebcompte"));
    EXPECT_TRUE(account->RunCommand(1033));
    EXPECT_EQ(Text(services.lastPanel.defaultName), "Compte [EUR]");
    EXPECT_EQ(Text(services.lastPanel.prompt), "Convertir en devise :");
    EXPECT_EQ(hooks.files, (std::vector<std::string>{Path("Euro.zebcompte")}));
    EXPECT_EQ(folder.Read("Euro.zebcompte"), "copy " + std::to_string(SInt32('EUR ')) + " 0");
    EXPECT_TRUE(groupOfAccounts.entries.empty());
    EXPECT_EQ(groupOfAccounts.opened, (std::vector<std::string>{Path("Euro.zebcompte")}));

    services.ExpectSaveFile("", false);
    account->SaveEuroCopy();
    EXPECT_EQ(hooks.files.size(), 1u);
}

TEST_F(CommandsTest, DatedCopyFailureIsShownAndTheAccountStays)
{
    auto account = Owned("Courant.zebcompte");
    hooks.fail = true;
    services.ExpectSaveFile(Path("Sauvegarde.zebcompte"));
    services.ExpectAlert("Erreur : -34, Le disque est plein, le fichier «\u00A0Sauvegarde.zebcompte\u00A0» ne peut "
                         "pas être écrit\u00A0!");
    EXPECT_TRUE(account->RunCommand(18));
    EXPECT_EQ(Text(services.lastPanel.defaultName), "Courant - Copie");
    EXPECT_EQ(Text(services.lastPanel.prompt), "Nom de la sauvegarde :");
    EXPECT_TRUE(account->IsOpened());
    EXPECT_EQ(groupOfAccounts.messages, (std::vector<SInt32>{20, 21}));

    // The open account's own file is never the target: the panel refuses it and comes
    // back, in its folder under that name; cancelled there, nothing is written.
    hooks.fail = false;
    services.ExpectSaveFile(Path("Courant.zebcompte"), true, true);
    services.ExpectAlert("est le fichier d'un document ouvert");
    services.ExpectSaveFile("", false);
    account->SaveDatedCopy();
    services.VerifyAllConsumed();
    EXPECT_EQ(Text(services.lastPanel.defaultName), "Courant.zebcompte");
    EXPECT_EQ(services.lastPanel.startFolder, folder.Path());
    EXPECT_TRUE(hooks.files.empty());
}

// A name typed without its kind's extension gets it; when that names an existing file,
// the user is asked before it is replaced.
TEST_F(CommandsTest, CopiesAndDocumentsCarryTheirKindsExtension)
{
    auto account = Owned("Courant.zebcompte");
    services.ExpectSaveFile(Path("Courant - Copie"));
    account->SaveDatedCopy();
    EXPECT_EQ(hooks.files, (std::vector<std::string>{Path("Courant - Copie.zebcompte")}));
    EXPECT_EQ(services.lastPanel.extension, "zebcompte");

    services.ExpectSaveFile(Path("Courant - Copie")).ExpectAsk("« Courant - Copie.zebcompte » existe déjà", false);
    account->SaveDatedCopy();
    EXPECT_EQ(hooks.files.size(), 1u);
    services.ExpectSaveFile(Path("Courant - Copie")).ExpectAsk("existe déjà. Voulez-vous le remplacer ?", true);
    account->SaveDatedCopy();
    EXPECT_EQ(hooks.files.size(), 2u);
    // Typed with its extension, in any case, the name stays.
    services.ExpectSaveFile(Path("Autre.ZEBCOMPTE"));
    account->SaveDatedCopy();
    EXPECT_EQ(hooks.files.back(), Path("Autre.ZEBCOMPTE"));

    // A document is of its template's kind.
    templates.chosen = Spec("Modèle.xml");
    services.ExpectSaveFile(Path("RIB"));
    EXPECT_TRUE(account->RunCommand(1110));
    EXPECT_EQ(services.lastPanel.extension, "xml");
    EXPECT_EQ(folder.Read("RIB.xml"), "<doc></doc>");
    EXPECT_FALSE(std::filesystem::exists(Path("RIB")));
}

TEST_F(CommandsTest, HistoryDateRewritesTheFileAndTellsTheResult)
{
    HistoryCompte* account = Make("Compte.zebcompte");
    // The same date changes nothing and says nothing.
    account->SetHistoryDate(0);
    EXPECT_TRUE(hooks.files.empty());
    EXPECT_TRUE(groupOfAccounts.messages.empty());

    account->SetStoredHistoryDate(CPMakeDate(1, 1, 2023));
    void* former = account;
    services.ExpectAlert("La date d'historique a été supprimée.");
    account->SetHistoryDate(0);   // the account is gone afterwards
    EXPECT_EQ(hooks.files, (std::vector<std::string>{Path("Compte.zebcompte [Temp]")}));
    EXPECT_EQ(folder.Read("Compte.zebcompte"), "copy 0 0");
    EXPECT_FALSE(std::filesystem::exists(Path("Compte.zebcompte [Temp]")));
    EXPECT_EQ(groupOfAccounts.messages, (std::vector<SInt32>{20, 24, 21, 25}));
    EXPECT_EQ(groupOfAccounts.params[1], former);
    EXPECT_EQ(groupOfAccounts.params[3], former);
    EXPECT_EQ(groupOfAccounts.opened, (std::vector<std::string>{Path("Compte.zebcompte")}));
    EXPECT_EQ(templates.CountOpenAccounts(), 0u);
}

TEST_F(CommandsTest, HistoryDateNoteAndFailure)
{
    HistoryCompte* account = Make("Compte.zebcompte");
    services.ExpectAlert("La date d'historique a été modifiée au 01/06/23.");
    account->SetHistoryDate(CPMakeDate(1, 6, 2023));
    EXPECT_EQ(folder.Read("Compte.zebcompte"), "copy 0 " + std::to_string(CPMakeDate(1, 6, 2023)));

    HistoryCompte* second = Make("Second.zebcompte");
    hooks.fail = true;
    services.ExpectAlert("Le disque est plein, le fichier");
    second->SetHistoryDate(CPMakeDate(1, 6, 2023));
    EXPECT_TRUE(second->IsOpened());
    EXPECT_FALSE(std::filesystem::exists(Path("Second.zebcompte [Temp]")));
    templates.CloseAccount(second);
}

TEST_F(CommandsTest, TemplateVariablesFallBackOnTheGroupAddress)
{
    auto account = Owned();
    SetUTF8Text(groupOfAccounts.address.company, "Maison Martin");
    SetUTF8Text(groupOfAccounts.address.address1, "1 rue Haute");
    SetUTF8Text(groupOfAccounts.address.cp, "75001");
    SetUTF8Text(groupOfAccounts.address.town, "Paris");
    SetUTF8Text(groupOfAccounts.address.country, "France");
    SetUTF8Text(groupOfAccounts.address.email, "contact@martin.fr");
    groupOfAccounts.hasAddress = true;
    PString value;
    struct Case {
        const char* name;
        const char* value;
    };
    const Case fromGroup[] = {{"SOCIETE", "Maison Martin"}, {"adresse1", "1 rue Haute"}, {"ADRESSE2", "75001 Paris"},
                              {"ADRESSE3", "France"},      {"ADRESSE4", ""},           {"VILLE", "Paris"},
                              {"EMAIL", "contact@martin.fr"}, {"DATE", "10/02/24"}};
    for (const Case& c : fromGroup) {
        ASSERT_TRUE(account->GetTemplateVariable(PString::FromUTF8(c.name), value)) << c.name;
        EXPECT_EQ(Text(value), c.value) << c.name;
    }
    EXPECT_FALSE(account->GetTemplateVariable(PString("ADRESSE5"), value));

    // The account's own address wins once it has one field.
    ZEBUserAddress own;
    SetUTF8Text(own.address2, "Bâtiment B");
    SetUTF8Text(own.cp, "69000");
    SetUTF8Text(own.town, "Lyon");
    SetUTF8Text(own.country, "France");
    account->SetUserAddress(own);
    const Case fromAccount[] = {{"SOCIETE", ""}, {"ADRESSE2", "Bâtiment B"}, {"ADRESSE3", "69000 Lyon"},
                                {"ADRESSE4", "France"}};
    for (const Case& c : fromAccount) {
        ASSERT_TRUE(account->GetTemplateVariable(PString::FromUTF8(c.name), value)) << c.name;
        EXPECT_EQ(Text(value), c.value) << c.name;
    }
}

TEST_F(CommandsTest, LetterValuesAreEscapedForTheTemplateMarkup)
{
    auto account = Owned();
    ZEBCompteBanqueInfos bank;
    SetUTF8Text(bank.banque, "Dupont & <Fils>");
    SetUTF8Text(bank.contacts[1].Name, "M. O'Brien");
    account->SetBankRecord(bank);
    templates.chosen = Spec("Modèle.xml");
    services.ExpectChoose("", 2);
    services.ExpectSaveFile(Path("Lettre.xml"));
    EXPECT_TRUE(account->RunCommand(1109));
    EXPECT_EQ(templates.kinds, (std::vector<SInt16>{9}));
    EXPECT_EQ(service.values["BANQUE"], "Dupont &amp; &lt;Fils&gt;");
    EXPECT_EQ(service.values["BQCONTACT"], "M. O&apos;Brien");
    EXPECT_EQ(service.values.count("INCONNU"), 0u);
    EXPECT_EQ(folder.Read("Lettre.xml"), "<doc>Dupont &amp; &lt;Fils&gt;</doc>");
    ASSERT_EQ(services.desktopRequests.size(), 1u);
    EXPECT_EQ(services.desktopRequests[0].second, Path("Lettre.xml"));

    // Bank details: no contact asked; RTF escapes its own markup.
    service.markup = ZEBTemplateMarkup::RTF;
    service.values.clear();
    SetUTF8Text(bank.banque, "Crédit {Nord}\\Sud");
    account->SetBankRecord(bank);
    services.ExpectSaveFile(Path("RIB.rtf"));
    EXPECT_TRUE(account->RunCommand(1110));
    EXPECT_EQ(templates.kinds, (std::vector<SInt16>{9, 11}));
    EXPECT_EQ(service.values["BANQUE"], "Cr\\u233?dit \\{Nord\\}\\\\Sud");

    // No application opens it: the user is told where the document is.
    services.desktopAnswer = false;
    services.ExpectSaveFile(Path("RIB2.rtf"));
    services.ExpectAlert("Le document « " + Path("RIB2.rtf"));
    EXPECT_TRUE(account->RunCommand(1110));
    EXPECT_EQ(services.Pending(), 0u);
    ASSERT_FALSE(services.messages.empty());
    EXPECT_NE(services.messages.back().find(" » a été créé."), std::string::npos);
    services.desktopAnswer = true;

    // A cancelled contact choice ends the letter.
    services.ExpectChoose("", 0, false);
    account->WriteLetter();
    EXPECT_EQ(templates.kinds.size(), 3u);
}

TEST_F(CommandsTest, AddingToTheGroupGivesTheAccountFile)
{
    auto account = Owned("Courant.zebcompte");
    EXPECT_TRUE(account->RunCommand(1111));
    EXPECT_EQ(groupOfAccounts.added, (std::vector<std::string>{Path("Courant.zebcompte")}));
}

TEST_F(CommandsTest, EuroCopyNeverGoesOverTheAccountItself)
{
    auto account = Owned("Compte [FRF].zebcompte");
    account->SetCurrency('FRF ');
    services.ExpectSaveFile(Path("Compte [FRF].zebcompte"), true, true);
    services.ExpectAlert("est le fichier d'un document ouvert");
    services.ExpectSaveFile("", false);   // the panel again, cancelled
    account->SaveEuroCopy();
    services.VerifyAllConsumed();
    EXPECT_TRUE(hooks.files.empty());
    EXPECT_TRUE(account->IsOpened());
}

// The copies through the account's own copy maker.
TEST_F(CommandsTest, CopiesThroughTheCopyMakerGiveWorkingAccounts)
{
    ZEBSetCompteCommandHooks(nullptr);
    {
        auto account = Owned("Compte [EUR].zebcompte");
        UInt32 id = 0;
        Operation old = MakeOperation("Ancienne", -10, kOpPointe, CPMakeDate(5, 1, 2022));
        Operation recent = MakeOperation("Récente", -20, kOpEngage, CPMakeDate(5, 1, 2024));
        account->AddOperation(old, id);
        account->AddOperation(recent, id);
        account->SaveCurrencyCopy('CHF ', false, false);
        EXPECT_EQ(groupOfAccounts.messages, (std::vector<SInt32>{20, 21}));
    }
    {
        auto copy = Reopen("Compte[CHF].zebcompte");
        EXPECT_EQ(copy->GetCurrency(), DeviseCode('CHF '));
        EXPECT_EQ(copy->CountOperations(), 2);
    }

    HistoryCompte* account = Make("Historique.zebcompte");
    UInt32 id = 0;
    Operation op = MakeOperation("Une", -10, kOpEngage, CPMakeDate(5, 1, 2024));
    account->AddOperation(op, id);
    services.ExpectAlert("La date d'historique a été modifiée au 01/01/23.");
    account->SetHistoryDate(CPMakeDate(1, 1, 2023));
    EXPECT_FALSE(std::filesystem::exists(Path("Historique.zebcompte [Temp]")));
    auto reopened = Reopen("Historique.zebcompte");
    EXPECT_EQ(reopened->GetHistoryDate(), CPMakeDate(1, 1, 2023));
    EXPECT_EQ(reopened->CountOperations(), 1);
}

TEST_F(CommandsTest, StatementDetailAsksItsNumber)
{
    auto account = Owned();
    services.ExpectAskText("numéro de relevé", "12");
    ZEBAskStatementDetail(*account);
    services.ExpectAskText("numéro de relevé", "", false);
    ZEBAskStatementDetail(*account);
    EXPECT_EQ(hooks.statements, (std::vector<std::string>{"12"}));
}
