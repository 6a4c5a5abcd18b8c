// The group's exchange content: the XML export.
#include <fstream>
#include <sstream>

#include "core/formats/CPXMLDocument.h"
#include "group/ZEBUserExchange.h"
#include "tests/group/AccountsTestSupport.h"

class GroupXMLTest : public AccountsGroupTest {
protected:
    std::string Export()
    {
        services.ExpectSaveFile(folder.Path("Famille.xml"));
        EXPECT_TRUE(G().ExportXML());
        std::ifstream in(folder.Path("Famille.xml"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(GroupExchangeCodes, CodeTextIsLeastSignificantFirst)
{
    EXPECT_EQ(ZEBUserExchange::CodeText('EUR ').ToStdString(), " RUE");
    EXPECT_EQ(ZEBUserExchange::TextCode(P(" RUE")), DeviseCode('EUR '));
    EXPECT_EQ(ZEBUserExchange::TextCode(P("$")), DeviseCode('   $'));
}

TEST_F(GroupXMLTest, GroupListsAndAccountsAreWrittenEscapedInUTF8)
{
    AddAccountFile("Courant");
    PString dollar = P("Dollar");
    G().GetDevises()->AddRecord(3, dollar, MakeDevise(1.1, 1, "Dollar", "$"), nullptr);
    ZEBUserAddress address;
    G().GetAddress(address);
    P("Dupont & Fils <SARL>").CopyTo(address.company);
    P("Hélène").CopyTo(address.firstName);
    P("h@example.fr").CopyTo(address.email);
    G().SetAddress(address);
    ZEBUserComptesPrefs comptes;
    G().GetComptesPrefs(comptes);
    comptes.devise = 'EUR ';
    G().SetComptesPrefs(comptes);
    ASSERT_EQ(container->CountOpenAccounts(), 0u);

    const std::string xml = Export();
    EXPECT_NE(xml.find("<ADRESSE_SOCIETE>Dupont &amp; Fils &lt;SARL&gt;</ADRESSE_SOCIETE>"), std::string::npos);
    EXPECT_NE(xml.find("<ADRESSE_PRENOM>H\xC3\xA9l\xC3\xA8ne</ADRESSE_PRENOM>"), std::string::npos);
    EXPECT_NE(xml.find("<COMPTES_DEVISE> RUE</COMPTES_DEVISE>"), std::string::npos);
    EXPECT_EQ(xml.find("<SEL >"), std::string::npos);
    EXPECT_NE(xml.find("<SEL>"), std::string::npos);
    const size_t email = xml.find("</ADRESSE_EMAIL>");
    ASSERT_NE(email, std::string::npos);
    EXPECT_EQ(xml.substr(email, 40).find("<DEVI>"), xml.substr(email, 40).find('<', 2));

    CPXMLDocument document(xml, false);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    std::unique_ptr<CPXMLNode> zeb, groupe, devi, resource, comptesNode, compte;
    ASSERT_TRUE(document.FindChild(PString("zeb"), zeb));
    PString text;
    EXPECT_TRUE(zeb->ChildText(PString("version"), text));
    ASSERT_TRUE(zeb->FindChild(PString("GROUPE"), groupe));
    EXPECT_TRUE(groupe->ChildText(PString("NOM"), text));
    EXPECT_EQ(U(text), "Famille");
    ASSERT_TRUE(groupe->FindChild(PString("DEVI"), devi));
    bool found = false;
    for (UInt32 n = 1; devi->ChildNamedAt(PString("resource"), n, resource); ++n) {
        PString id, name;
        resource->ChildText(PString("id"), id);
        resource->ChildText(PString("name"), name);
        if (U(id) == "3") {
            found = true;
            EXPECT_EQ(U(name), "Dollar");
        }
    }
    EXPECT_TRUE(found);
    ASSERT_TRUE(zeb->FindChild(PString("COMPTES"), comptesNode));
    ASSERT_TRUE(comptesNode->FindChild(PString("COMPTE"), compte));
    EXPECT_TRUE(compte->ChildText(PString("NAME"), text));
    EXPECT_EQ(U(text), "Courant");
    // Accounts opened for the export stay open.
    EXPECT_EQ(container->CountOpenAccounts(), 1u);
}

TEST_F(GroupXMLTest, NoAccountsGivesAnEmptyAccountsElementAndCancelWritesNothing)
{
    const std::string xml = Export();
    EXPECT_NE(xml.find("<COMPTES"), std::string::npos);
    EXPECT_EQ(xml.find("<COMPTE>"), std::string::npos);
    services.ExpectSaveFile(folder.Path("Autre.xml"), false);
    EXPECT_FALSE(G().ExportXML());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Autre.xml")));
}

// The XMD exchange text.
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPHandle.h"
#include "core/formats/CPXMD.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "records/Categorie.h"
#include "records/Operation.h"

class GroupXMDTest : public AccountsGroupTest {
protected:
    std::string ExportXMD(bool accounts, bool older = false)
    {
        services.ExpectSaveFile(folder.Path("Famille.xmd"));
        EXPECT_TRUE(G().ExportXMD(accounts, older));
        std::ifstream in(folder.Path("Famille.xmd"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder.Path(name), std::ios::binary) << bytes;
    }
    // A second group in a folder of its own.
    TempFolder other;
    struct ExportedFile {
        CPFileSpec spec;
    };
    // The group exported without its accounts, into the other folder.
    ExportedFile ExportEmpty()
    {
        services.ExpectSaveFile(other.Path("vide.xmd"));
        EXPECT_TRUE(G().ExportXMD(false, false));
        return {other.Spec("vide.xmd")};
    }
};

TEST_F(GroupXMDTest, AnotherContentVersionIsRefused)
{
    CPFileSpec file = Spec("v3.xmd");
    {
        CPFileStream s(file);
        s.Create('ttxt', 'XMDF', true, false);
        s.Open(kCPWritePermission);
        XMDWriteHeader(s, PString("ZEB3"), PString("GROUPE"), PString("3"), kXMDCharSetMac);
        XMDWriteEnd(s, kXMDCharSetMac);
        s.Close();
    }
    services.ExpectAlert("Le fichier « v3.xmd » n'a pas été importé : le contenu ou la version de ce fichier ne "
                         "correspondent pas");
    EXPECT_FALSE(G().ImportXMD(file));
    WriteFile("vide.xmd", "");
    services.ExpectAlert("Le fichier « vide.xmd » n'a pas été importé : il est vide.");
    EXPECT_FALSE(G().ImportXMD(Spec("vide.xmd")));
}

TEST_F(GroupXMDTest, SettingsRoundTripAndThePhoneKeyStaysHome)
{
    ZEBUserComptesPrefs comptes;
    G().GetComptesPrefs(comptes);
    comptes.devise = 'EUR ';
    G().SetComptesPrefs(comptes);
    ZEBUserSendSoldesPrefs send;
    G().GetSendBalancesPrefs(send);
    P("CLE-SECRETE-123").CopyTo(send.text1037);
    P("moi@example.fr").CopyTo(send.email);
    G().SetSendBalancesPrefs(send);
    ZEBUserAddress address;
    G().GetAddress(address);
    P("Hélène").CopyTo(address.firstName);
    G().SetAddress(address);

    const std::string xmd = ExportXMD(false);
    EXPECT_NE(xmd.find("<COMPTES_DEVISE> RUE</COMPTES_DEVISE>"), std::string::npos);
    EXPECT_EQ(xmd.find("CLE-SECRETE"), std::string::npos);
    EXPECT_NE(xmd.find("<ENVOISOLDES_IPHONE_KEY></ENVOISOLDES_IPHONE_KEY>"), std::string::npos);
    EXPECT_EQ(xmd.find("<COMPTES>"), std::string::npos);
    const std::string older = ExportXMD(false, true);
    EXPECT_EQ(older.find("ADRESSE_SIREN"), std::string::npos);
    EXPECT_EQ(older.find("ENVOISOLDES_IPHONE_KEY"), std::string::npos);

    const CPFileSpec exported = Spec("Famille.xmd");
    ASSERT_TRUE(container->OpenGroupFile(CPFileSpecFromString(other.Path("Autre"))));
    ASSERT_TRUE(G().ImportXMD(exported));
    G().GetComptesPrefs(comptes);
    EXPECT_EQ(comptes.devise, DeviseCode('EUR '));
    G().GetAddress(address);
    EXPECT_EQ(U(address.firstName), "Hélène");
    G().GetSendBalancesPrefs(send);
    EXPECT_EQ(U(send.email), "moi@example.fr");
    // The file was only read.
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Famille.xmd")));
}

TEST_F(GroupXMDTest, GroupWithAccountsReadsBackIntoAnEmptyFolder)
{
    const SInt16 first = AddAccountFile("Courant");
    AddAccountFile("Livret");
    {
        ZEBCompte* a = Open(first);
        Operation op;
        Operation::Init(op);
        P("Loyer").CopyTo(op.libelle);
        op.montant = -800;
        UInt32 id = 0;
        a->AddOperation(op, id);
        // The account writes its own content, which the group's export nests.
        CPHandleStream own;
        SInt16 level = 1;
        a->WriteXMD(own, level, kXMDCharSetMac, false);
        const std::string ownText(*own.GetHandle(), CPGetHandleSize(own.GetHandle()));
        EXPECT_NE(ownText.find("Loyer"), std::string::npos);
        Close(a);
    }
    Categorie c;
    Categorie::Init(c);
    PString cat = P("Vacances");
    G().GetCategories()->AddRecord(G().GetCategories()->UniqueID(), cat, c, nullptr);
    PString payee = P("Dupont");
    G().GetDico()->AddRecord(9, payee, CPNullStruct(), nullptr);
    // An account that cannot be had is left out, and the count says so.
    const SInt16 lost = AddAccountFile("Perdu");
    (void)lost;
    ASSERT_TRUE(CPDeleteFile(Spec("Perdu")));
    ReopenGroup();
    services.ExpectSaveFile(folder.Path("Famille.xmd"));
    services.ExpectAsk("Perdu", false);   // the user does not locate the lost file
    ASSERT_TRUE(G().ExportXMD(true, false));
    std::ifstream in(folder.Path("Famille.xmd"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xmd = text.str();
    EXPECT_NE(xmd.find("<COMPTES>\r\t\t\t<COUNT>2</COUNT>"), std::string::npos) << xmd.substr(0, 200);
    EXPECT_EQ(container->CountOpenAccounts(), 0u);

    ASSERT_TRUE(container->OpenGroupFile(CPFileSpecFromString(other.Path("Autre"))));
    ASSERT_TRUE(G().ImportXMD(Spec("Famille.xmd")));
    ASSERT_EQ(G().CountAccounts(), 2);
    EXPECT_EQ(EntryName(1), "Courant");
    EXPECT_EQ(EntryName(2), "Livret");
    EXPECT_TRUE(std::filesystem::exists(other.Path("Courant")));
    EXPECT_TRUE(G().GetCategories()->ExistsNamed(cat));
    EXPECT_TRUE(G().GetDico()->ExistsNamed(payee));
    ZEBCompte* a = Open(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->CountOperations(), 1);
    Close(a);
}

TEST(GroupXMDNames, ImportedNamesStayInTheFolder)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Courant", "Courant"}, {"../../etc/passwd", "_.._etc_passwd"}, {"..", "Compte"}, {".", "Compte"},
        {"", "Compte"},         {".cache", "cache"},                     {"a/b", "a_b"},   {"x\ry", "x_y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(ZEBUserExchange::SafeFileName(P(c.name))), c.expected) << c.name;
}

TEST_F(GroupXMDTest, ImportedAccountNeverReplacesAFile)
{
    AddAccountFile("Courant");
    ExportXMD(true);
    ASSERT_TRUE(container->OpenGroupFile(CPFileSpecFromString(other.Path("Autre"))));
    std::ofstream(other.Path("Courant")) << "a garder";
    ASSERT_TRUE(G().ImportXMD(Spec("Famille.xmd")));
    std::ifstream in(other.Path("Courant"));
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "a garder");
    EXPECT_TRUE(std::filesystem::exists(other.Path("Courant 2")));
}

TEST_F(GroupXMDTest, HandWrittenFileFlagsOtherElementsAndAnUnclosedGroup)
{
    // Lower-case "yes" is not a yes; an unknown element is passed over; the file
    // stops after its last block without closing "GROUPE".
    std::string text;
    {
        CPHandleStream s;
        XMDWriteHeader(s, PString("ZEB3"), PString("GROUPE"), PString("2"), kXMDCharSetMac);
        SInt16 level = 1;
        XMDWriteOpenTag(s, level, PString("GROUPE"), kXMDCharSetMac);
        XMDWriteTextElement(s, level, PString("ADRESSE_FAX"), PString("0102"), kXMDCharSetMac);
        XMDWriteTextElement(s, level, PString("AUTRE_CHOSE"), PString("?"), kXMDCharSetMac);
        XMDWriteTextElement(s, level, PString("ADRESSE_EMAIL"), PString("a@b.fr"), kXMDCharSetMac);
        XMDWriteTextElement(s, level, PString("BACKUP_ACTIF"), PString("yes"), kXMDCharSetMac);
        XMDWriteTextElement(s, level, PString("ECHEANCIER_AUTO"), PString("YES"), kXMDCharSetMac);
        Handle h = s.GetHandle();
        text.assign(*h, CPGetHandleSize(h));
    }
    WriteFile("main.xmd", text);
    ZEBUserBackupPrefs backup;
    G().GetBackupPrefs(backup);
    backup.enabled = 1;
    G().SetBackupPrefs(backup);
    ASSERT_TRUE(G().ImportXMD(Spec("main.xmd")));
    G().GetBackupPrefs(backup);
    EXPECT_EQ(backup.enabled, 0);
    ZEBUserEcheancierPrefs schedule;
    G().GetEcheancierPrefs(schedule);
    EXPECT_EQ(schedule.synchronize, 1);
    ZEBUserAddress address;
    G().GetAddress(address);
    EXPECT_EQ(U(address.fax), "0102");
    EXPECT_EQ(U(address.email), "a@b.fr");
}

TEST_F(GroupXMDTest, FormerFrancsGoUnlessAnAccountUsesThem)
{
    const ExportedFile empty = ExportEmpty();
    PString frf = P("FRF");
    ZEBUserDevisesSet* devises = G().GetDevises();
    if (!devises->ExistsNamed(frf))
        devises->AddRecord(devises->UniqueID(), frf, MakeDevise(6.55957, 1, "Franc", "F"), nullptr);
    ASSERT_TRUE(G().ImportXMD(empty.spec));
    EXPECT_FALSE(G().GetDevises()->ExistsNamed(frf));

    devises->AddRecord(devises->UniqueID(), frf, MakeDevise(6.55957, 1, "Franc", "F"), nullptr);
    const SInt16 position = AddAccountFile("Ancien");
    UserCompte entry = Entry(position);
    entry.devise = G().GetDevises()->IdByName(frf);
    ASSERT_TRUE(A().WriteAccountEntry(position, entry));
    ASSERT_TRUE(G().ImportXMD(empty.spec));
    EXPECT_TRUE(G().GetDevises()->ExistsNamed(frf));
}

#include "group/ZEBUserBudgetNotes.h"
#include "group/ZEBUserPostesSet.h"

TEST_F(GroupXMDTest, BudgetMonthsAndNotesTravelInPieces)
{
    ZEBUserPostesSet* postes = G().GetPostes();
    const ResID id = postes->UniqueID();
    Poste header;
    header.colorID = 4;
    CPArray_T<BudgetItem> items;
    BudgetItem jan, feb;
    BudgetItem::InitMonth(jan, 1, 2024);
    jan.montant = 120.5;
    BudgetItem::InitMonth(feb, 2, 2024);
    feb.montant = -30;
    items.AddItem(jan);
    items.AddItem(feb);
    PString name = P("Maison");
    postes->AddWithItems(id, name, header, items, nullptr);
    const std::string longNote(450, 'n');
    ZEBSmallNote note;
    note.text = longNote;
    ASSERT_TRUE(ZEBUserBudgetNotes(G()).SetSmallNote(kZEBBudgetNoteKind, id, ZEBBudgetNoteKey(1, 2024), note,
                                                     ZEBSmallNoteInfos()));
    note.text = "ligne 1\rligne 2";
    ASSERT_TRUE(ZEBUserBudgetNotes(G()).SetSmallNote(kZEBBudgetNoteKind, id, ZEBBudgetNoteKey(2, 2024), note,
                                                     ZEBSmallNoteInfos()));

    const std::string xmd = ExportXMD(false);
    EXPECT_NE(xmd.find("<COUNT>3</COUNT>\r\t\t\t\t\t\t\t<TEXT>" + std::string(200, 'n') + "</TEXT>"), std::string::npos);
    EXPECT_NE(xmd.find("<TEXT>ligne 1<CR>ligne 2</TEXT>"), std::string::npos);

    ASSERT_TRUE(container->OpenGroupFile(CPFileSpecFromString(other.Path("Autre"))));
    ASSERT_TRUE(G().ImportXMD(Spec("Famille.xmd")));
    ZEBUserPostesSet* read = G().GetPostes();
    ASSERT_TRUE(read->Exists(id));
    Poste readHeader;
    CPArray_T<BudgetItem> readItems;
    ASSERT_TRUE(read->SafeReadWithItems(id, readHeader, readItems));
    EXPECT_EQ(readHeader.colorID, 4);
    ASSERT_EQ(readItems.GetCount(), 2u);
    BudgetItem first;
    readItems.GetItem(1, first);
    EXPECT_DOUBLE_EQ(first.montant, 120.5);
    ZEBSmallNote back;
    ZEBSmallNoteInfos frame;
    ASSERT_TRUE(ZEBUserBudgetNotes(G()).GetSmallNote(kZEBBudgetNoteKind, id, ZEBBudgetNoteKey(1, 2024), back, frame));
    EXPECT_EQ(back.text, longNote);
    ASSERT_TRUE(ZEBUserBudgetNotes(G()).GetSmallNote(kZEBBudgetNoteKind, id, ZEBBudgetNoteKey(2, 2024), back, frame));
    EXPECT_EQ(back.text, "ligne 1\rligne 2");
}
