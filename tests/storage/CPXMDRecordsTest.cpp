#include <cstring>
#include <string>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "storage/CPXMDRecords.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/storage/TestRecordDescriptor.h"

namespace {

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

// Two records; their codes are left 0, as descriptors give codes no text.
void Fill(TestRecordSet& set)
{
    PString un("Un"), deux("Deux");
    TestRecord a = MakeTestRecord("Loyer\rAvril", -650.25, CPMakeDate(1, 4, 2024), false, 1);
    TestRecord b = MakeTestRecord("Café <noir>", 2.5, 0, true, -2);
    a.code = b.code = 0;
    set.AddRecord(10, un, a, nullptr);
    set.AddRecord(4, deux, b, nullptr);
}

struct Input {
    CPHandleStream stream;
    explicit Input(const std::string& bytes)
    {
        CPStreamWriteBytes(stream, bytes.data(), UInt32(bytes.size()));
        stream.SetPosition(0, kCPFromStart);
    }
};

// Reads a section the way the documents do: its open line, the body, its close line.
bool ReadSection(CPStream& s, const TestRecordDescriptor& descriptor, UInt8 charSet)
{
    PString name;
    bool bare = false, close = false, end = false;
    if (!XMDReadTag(s, charSet, &name, &bare, &close, nullptr, &end) || !bare || close)
        return false;
    if (!XMDReadResources(s, descriptor, charSet, &end))
        return false;
    close = false;
    return XMDReadTag(s, charSet, &name, &bare, &close, nullptr, &end) && bare && close;
}

} // namespace

class XMDRecords : public StorageTest {};

TEST_F(XMDRecords, SectionLayout)
{
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecordDescriptor descriptor(&set);
    Fill(set);
    CPHandleStream s;
    SInt16 level = 1;
    XMDWriteResources(s, level, 'TEST', descriptor, kXMDCharSetMac, 0);
    EXPECT_EQ(level, 1);
    const std::string text = Contents(s);
    EXPECT_EQ(text.substr(0, text.find("\t\t</RESOURCE>")),
              "\t<TEST>\r"
              "\t\t<COUNT>2</COUNT>\r"
              "\t\t<RESOURCE>\r"
              "\t\t\t<ID>10</ID>\r"
              "\t\t\t<DATA>\r"
              "\t\t\t\t<Nom>Un</Nom>\r"
              "\t\t\t\t<Libell\x8E>Loyer<CR>Avril</Libell\x8E>\r"
              "\t\t\t\t<Montant>-650,25</Montant>\r"
              "\t\t\t\t<Date>01/04/24</Date>\r"
              "\t\t\t\t<Point\x8E>Non</Point\x8E>\r"
              "\t\t\t\t<Genre>3</Genre>\r"
              "\t\t\t\t<Nombre>1</Nombre>\r"
              "\t\t\t\t<Code></Code>\r"
              "\t\t\t\t<Total>-70000</Total>\r"
              "\t\t\t\t<Lettre>Z</Lettre>\r"
              "\t\t\t</DATA>\r");
    EXPECT_TRUE(text.ends_with("\t\t</RESOURCE>\r\t</TEST>\r"));
    EXPECT_NE(text.find("<ID>4</ID>"), std::string::npos);
}

TEST_F(XMDRecords, SetsRoundTripInEveryCharacterSet)
{
    CocoaResourceStorage source;
    TestRecordSet set(&source, 'TEST');
    TestRecordDescriptor descriptor(&set);
    Fill(set);
    for (UInt8 charSet : {kXMDCharSetMac, kXMDCharSetWin, kXMDCharSetUTF8}) {
        CPHandleStream s;
        XMDWriteHeader(s, PString("ZEB"), PString("TEST"), PString("1"), charSet);
        SInt16 level = 1;
        XMDWriteResources(s, level, 'TEST', descriptor, charSet, 0);
        XMDWriteEnd(s, charSet);
        s.SetPosition(0, kCPFromStart);

        CocoaResourceStorage target;
        TestRecordSet copy(&target, 'TEST');
        TestRecordDescriptor copyDescriptor(&copy);
        UInt8 readSet = 0;
        ASSERT_TRUE(XMDReadHeader(s, nullptr, nullptr, nullptr, &readSet, nullptr));
        EXPECT_EQ(readSet, charSet);
        ASSERT_TRUE(ReadSection(s, copyDescriptor, readSet)) << int(charSet);
        EXPECT_TRUE(XMDReadEnd(s));
        ASSERT_EQ(copy.Count(), 2);
        for (ResID id : {10, 4}) {
            TestRecord a{}, b{};
            set.ReadRecord(id, a);
            copy.ReadRecord(id, b);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << id << " in " << int(charSet);
            Str255 na, nb;
            EXPECT_EQ(PString(set.GetName(id, na)), PString(copy.GetName(id, nb)));
        }
    }
}

TEST_F(XMDRecords, MissingRecordsAreAddedUnderTheirIds)
{
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecordDescriptor descriptor(&set);
    PString existing("Existant");
    set.AddRecord(3, existing, MakeTestRecord("Ancien", 1, 0, false, 1), nullptr);
    Input in("\t<TEST>\r"
             "\t\t<COUNT>2</COUNT>\r"
             "\t\t<RESOURCE>\r"
             "\t\t\t<ID>8</ID>\r"
             "\t\t\t<DATA>\r"
             "\t\t\t\t<Libelle>Nouveau</Libelle>\r"
             "\t\t\t\t<Inconnu>x</Inconnu>\r"
             "\t\t\t\t<Montant>12,5</Montant>\r"
             "\t\t\t</DATA>\r"
             "\t\t</RESOURCE>\r"
             "\t\t<RESOURCE>\r"
             "\t\t\t<ID>3</ID>\r"
             "\t\t\t<DATA>\r"
             "\t\t\t\t<Nombre>42</Nombre>\r"
             "\t\t\t</DATA>\r"
             "\t\t</RESOURCE>\r"
             "\t</TEST>\r");
    ASSERT_TRUE(ReadSection(in.stream, descriptor, kXMDCharSetMac));
    EXPECT_EQ(set.Count(), 2);
    Str255 name;
    EXPECT_EQ(PString(set.GetName(8, name)).ToStdString(), "Sans-nom");
    TestRecord r{};
    set.ReadRecord(8, r);
    EXPECT_EQ(PString(r.label).ToStdString(), "Nouveau");
    EXPECT_EQ(r.amount, 12.5);
    EXPECT_EQ(r.count, 0);
    set.ReadRecord(3, r);
    EXPECT_EQ(r.count, 42);
    EXPECT_EQ(PString(r.label).ToStdString(), "Ancien");
    EXPECT_EQ(PString(set.GetName(3, name)).ToStdString(), "Existant");
}

TEST_F(XMDRecords, MalformedSectionsAreRefused)
{
    const char* bodies[] = {
        "\t\t<RESOURCE>\r",                                                  // no count
        "\t\t<COUNT>1</COUNT>\r\t\t<ID>1</ID>\r",                            // no RESOURCE
        "\t\t<COUNT>1</COUNT>\r\t\t<RESOURCE>\r\t\t\t<DATA>\r",              // no ID
        "\t\t<COUNT>1</COUNT>\r\t\t<RESOURCE>\r\t\t\t<ID>0</ID>\r",          // id 0
        "\t\t<COUNT>1</COUNT>\r\t\t<RESOURCE>\r\t\t\t<ID>2</ID>\r\t\t\t<Nom>x</Nom>\r",  // no DATA
        "\t\t<COUNT>1</COUNT>\r\t\t<RESOURCE>\r\t\t\t<ID>2</ID>\r\t\t\t<DATA>\r\t\t\t</DATA>\r\t\t<RESOURCE>\r",
    };
    for (const char* body : bodies) {
        CocoaResourceStorage store;
        TestRecordSet set(&store, 'TEST');
        TestRecordDescriptor descriptor(&set);
        Input in(body);
        bool end = false;
        EXPECT_FALSE(XMDReadResources(in.stream, descriptor, kXMDCharSetMac, &end)) << body;
    }
    // A count beyond the records given stops at the end of the data.
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecordDescriptor descriptor(&set);
    Input in("\t\t<COUNT>1000</COUNT>\r\t\t<RESOURCE>\r\t\t\t<ID>2</ID>\r\t\t\t<DATA>\r\t\t\t</DATA>\r\t\t</RESOURCE>");
    bool end = false;
    EXPECT_TRUE(XMDReadResources(in.stream, descriptor, kXMDCharSetMac, &end));
    EXPECT_TRUE(end);
    EXPECT_EQ(set.Count(), 1);
}

TEST_F(XMDRecords, DataBlockOfAPlainRecord)
{
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecordDescriptor descriptor(&set);
    PString name("R");
    set.AddRecord(1, name, MakeTestRecord("x", 1, 0, true, 1), nullptr);
    ResID id = 1;
    CPHandleStream s;
    SInt16 level = 2;
    XMDWriteData(s, level, &id, descriptor, kXMDCharSetWin, 0);
    EXPECT_EQ(level, 2);
    const std::string text = Contents(s);
    EXPECT_TRUE(text.starts_with("\t\t<DATA>\r\n\t\t\t<Nom>R</Nom>\r\n\t\t\t<Libell\xE9>x</Libell\xE9>\r\n")) << text;
    EXPECT_TRUE(text.ends_with("\t\t</DATA>\r\n"));
    s.SetPosition(0, kCPFromStart);
    bool end = false;
    EXPECT_TRUE(XMDReadData(s, &id, descriptor, kXMDCharSetWin, &end));
    Input notData("\t\t<DATUM>\r");
    EXPECT_FALSE(XMDReadData(notData.stream, &id, descriptor, kXMDCharSetMac, &end));
}
