#include <memory>
#include <string>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/formats/CPXMLDocument.h"
#include "core/formats/CPXMLWriter.h"
#include "storage/CPXMLRecords.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/storage/TestRecordDescriptor.h"

namespace {

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

} // namespace

class XMLRecords : public StorageTest {};

TEST_F(XMLRecords, SetsAndRecordsAreWrittenAsYouGo)
{
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecordDescriptor descriptor(&set);
    PString a = PString::FromUTF8("Dépenses & co"), b("Recettes");
    set.AddRecord(7, a, MakeTestRecord("<Loyer>", -650.25, CPMakeDate(1, 4, 2024), true, 1), nullptr);
    set.AddRecord(2, b, MakeTestRecord("Salaire", 2000, 0, false, 2), nullptr);

    CPHandleStream out;
    {
        CPXMLWriterDocument document(out, PString("groupe"));
        document.Begin();
        CPXMLWriteResources(document, 'TEST', descriptor);
        CPXMLWriterNode single(&document, PString("un"), true, false);
        single.Build();
        ResID id = 2;
        CPXMLWriteRecord(single, &id, descriptor, false);
        document.WriteToStream();
        EXPECT_EQ(document.ChildCount(), 1u);  // the helpers' objects are gone
    }
    const std::string xml = Contents(out);
    const std::string first = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<groupe>\n"
                              "    <TEST>\n"
                              "        <resource>\n"
                              "            <id>7</id>\n"
                              "            <name>Dépenses &amp; co</name>\n"
                              "            <data>\n"
                              "                <name>Dépenses &amp; co</name>\n"
                              "                <LIBE>&lt;Loyer&gt;</LIBE>\n"
                              "                <MONT>-650,25</MONT>\n"
                              "                <DATE>01/04/24</DATE>\n"
                              "                <POIN>Oui</POIN>\n"
                              "                <GENR>3</GENR>\n"
                              "                <NOMB>1</NOMB>\n"
                              "                <CODE></CODE>\n"
                              "                <TOTL>-70000</TOTL>\n"
                              "                <LETR>Z</LETR>\n"
                              "            </data>\n"
                              "        </resource>\n"
                              "        <resource>\n";
    EXPECT_EQ(xml.substr(0, first.size()), first);
    EXPECT_NE(xml.find("    <un>\n        <data>\n            <Nom>Recettes</Nom>\n"
                       "            <Libellé>Salaire</Libellé>\n"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("            <Pointé>Non</Pointé>\n"), std::string::npos);

    CPXMLDocument document(xml, false);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    std::unique_ptr<CPXMLNode> groupe, section, resource, data;
    ASSERT_TRUE(document.FindChild(PString("groupe"), groupe));
    ASSERT_TRUE(groupe->FindChild(PString("TEST"), section));
    EXPECT_EQ(section->CountChildrenNamed(PString("resource")), 2u);
    ASSERT_TRUE(section->ChildNamedAt(PString("resource"), 2, resource));
    SInt32 id = 0;
    EXPECT_TRUE(resource->ChildInt(PString("id"), id));
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(resource->FindChild(PString("data"), data));
    PString text;
    EXPECT_TRUE(data->ChildText(PString("libe"), text));
    EXPECT_EQ(text.ToStdString(), "Salaire");
}
