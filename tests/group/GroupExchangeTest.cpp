// The group's exchange content: the XML export.
#include <fstream>
#include <sstream>

#include "core/CPXMLDocument.h"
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
