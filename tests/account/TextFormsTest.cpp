// The account's XML form and the SQL definitions of its sets.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEBCompteTextForms.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/streams/CPTextStream.h"
#include "core/formats/CPXMLWriter.h"
#include "storage/CPDataStructure.h"

namespace {

std::string Contents(CPHandleStream& s) { return std::string(*s.GetHandle(), GetHandleSize(s.GetHandle())); }

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string XmlOf(ZEBCompte& account)
{
    CPHandleStream out;
    {
        CPXMLWriterDocument document(out, PString("groupe"));
        document.Begin();
        account.WriteXML(document);
        document.WriteToStream();
    }
    return Contents(out);
}

// Two text fields whose names hold a backtick and a line break.
class HostileStructure : public CPDataStructure {
public:
    HostileStructure() : CPDataStructure(2, 0) {}
    void FieldName(SInt16 n, StringPtr name) const override
    {
        CPSetPString(name, n == 1 ? "a`; DROP TABLE x; --" : "b\rc");
    }
    void FieldInfo(SInt16, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override
    {
        id = 'fiel', type = 'pstr', offset = 0, size = 32;
    }
};

}  // namespace

TEST_F(AccountTest, XmlFormHoldsIdentityAndOperationsBySubOperation)
{
    auto account = Create("Courant.zebcompte");
    EXPECT_EQ(Occurrences(XmlOf(*account), "<OPERATIONS/>") + Occurrences(XmlOf(*account), "<OPERATIONS></OPERATIONS>"),
              1u);

    account->SetReport(MontantSet(10.5, 20, -3.25));
    UInt32 a = 0, b = 0, s = 0;
    Operation first = MakeOperation("Courses & <co>", -42.5, kOpEngage, CPMakeDate(3, 2, 2024));
    Operation second = MakeOperation("Salaire", 1500, kOpPointe, CPMakeDate(4, 2, 2024));
    account->AddOperation(first, a);
    account->AddOperation(second, b);
    SousOperation part = MakeSousOperation(-12.5);
    account->AddSousOperation(a, part, s);

    std::string xml = XmlOf(*account);
    EXPECT_NE(xml.find("<COMPTE>\n        <NOM>Courant</NOM>\n        <TYPE>1</TYPE>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<DEVISE> RUE</DEVISE>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<REPORT_PREVU>10,50</REPORT_PREVU>"), std::string::npos);
    EXPECT_NE(xml.find("<REPORT_ENGAGE>20,00</REPORT_ENGAGE>"), std::string::npos);
    EXPECT_NE(xml.find("<REPORT_POINTE>-3,25</REPORT_POINTE>"), std::string::npos);
    EXPECT_EQ(Occurrences(xml, "<OPERATION>"), 2u);
    EXPECT_EQ(Occurrences(xml, "<SOUSOP>"), 1u);
    EXPECT_EQ(Occurrences(xml, "<data>"), 3u);
    EXPECT_NE(xml.find("<libl>Courses &amp; &lt;co&gt;</libl>"), std::string::npos) << xml;
    // The operation without sub-operations has an empty SOUSOPS.
    EXPECT_EQ(Occurrences(xml, "<SOUSOPS/>") + Occurrences(xml, "<SOUSOPS></SOUSOPS>"), 1u) << xml;
    // 18 fields under each data element.
    size_t data = xml.find("<data>");
    size_t end = xml.find("</data>", data);
    EXPECT_EQ(Occurrences(xml.substr(data, end - data), "\n") - 1, 18u);
}

TEST_F(AccountTest, SchemaHasFifteenTablesWithThePredefinedSubOperationsFirst)
{
    auto account = Create();
    CPHandleStream out;
    EXPECT_TRUE(account->WriteResourceSetsAsText(out));
    std::string sql = Contents(out);
    EXPECT_EQ(Occurrences(sql, "DROP TABLE IF EXISTS `"), 15u);
    EXPECT_EQ(Occurrences(sql, "CREATE TABLE `"), 15u);
    EXPECT_EQ(Occurrences(sql, "CREATE TABLE `op_predefinies` ("), 2u);
    EXPECT_EQ(Occurrences(sql, "  `id` int(11) NOT NULL auto_increment,\r"), 15u);
    EXPECT_EQ(Occurrences(sql, "  UNIQUE KEY `id` (`id`)\r);\r"), 15u);
    EXPECT_EQ(sql.find("DROP TABLE IF EXISTS `dictionnaire`;\rCREATE TABLE `dictionnaire` (\r"), 0u);
    size_t firstPred = sql.find("CREATE TABLE `op_predefinies`");
    size_t autos = sql.find("CREATE TABLE `op_automatiques`");
    size_t secondPred = sql.find("CREATE TABLE `op_predefinies`", firstPred + 1);
    EXPECT_LT(firstPred, autos);
    EXPECT_LT(autos, secondPred);
    EXPECT_NE(sql.find("CREATE TABLE `simulations`"), std::string::npos);
    EXPECT_EQ(sql.find('\n'), std::string::npos);
}

TEST_F(AccountTest, SchemaIdentifiersCannotEndTheirQuotes)
{
    HostileStructure hostile;
    CPHandleStream out;
    CPTextStream text(out);
    ZEBSqlDump(hostile, PString("t`x"), text, true, false, 7);
    EXPECT_EQ(Contents(out), "DROP TABLE IF EXISTS `t``x`;\rCREATE TABLE `t``x` (\r"
                             "  `a``;_DROP_TABLE_x;_--` varchar(32),\r"
                             "  `bc` varchar(32)\r);\r");
}

TEST_F(AccountTest, SchemaFileIsWrittenWhereTheUserChose)
{
    auto account = Create();
    services.ExpectSaveFile("", false);
    EXPECT_FALSE(account->ExportText());
    services.ExpectSaveFile(Path("Schema.txt"));
    EXPECT_TRUE(account->ExportText());
    EXPECT_EQ(Occurrences(folder.Read("Schema.txt"), "CREATE TABLE"), 15u);
}
