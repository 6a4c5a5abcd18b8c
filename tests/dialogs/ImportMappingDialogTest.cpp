// The column-mapping dialog of text imports (961) on the recording peer: the rows it
// builds from the file's first line and the fields, the links the user makes or
// unmakes, the titles answer, and the mapping its runner hands back.
#include <gtest/gtest.h>

#include "core/streams/CPHandleStream.h"
#include "dialogs/CPImportMappingDialog.h"
#include "exchange/CPImportDialog.h"
#include "storage/CPDataStructure.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

class ThreeFields : public CPDataStructure {
public:
    ThreeFields() : CPDataStructure(3) {}
    void FieldName(SInt16 n, StringPtr name) const override
    {
        const char* names[] = {"Date", "Libell\u00E9", "Montant"};
        P(names[n - 1]).CopyTo(name);
    }
};

std::vector<std::string> Rows(FakeDialogPeer& peer, SInt32 index)
{
    std::vector<std::string> out;
    if (auto* links = dynamic_cast<CPImportMappingLinks*>(peer.getCPDialog()->GetItemObject(index))) {
        for (SInt32 r = 0; r < links->CountRows(); ++r)
            out.push_back(links->GetLink(r).ToUTF8());
        return out;
    }
    auto* list = dynamic_cast<CPDialogTextListItem*>(peer.getCPDialog()->GetItemObject(index));
    for (SInt32 r = 0; list && r < list->CountRows(); ++r) {
        PString text;
        list->GetString(r, text);
        out.push_back(text.ToUTF8());
    }
    return out;
}

struct Column {
    std::string name;
    bool used;
    bool operator==(const Column& o) const { return name == o.name && used == o.used; }
};

std::vector<Column> Mapping(const CPImExDlgStructure& layout)
{
    std::vector<Column> out;
    for (SInt16 i = 1; i <= layout.GetColumnCount(); ++i) {
        Str255 name = {};
        bool used = false;
        layout.GetColumnName(i, name, used);
        out.push_back({PString(name).ToUTF8(), used});
    }
    return out;
}

std::vector<PString> Line(std::initializer_list<const char*> fields)
{
    std::vector<PString> out;
    for (const char* f : fields)
        out.push_back(P(f));
    return out;
}

using Strings = std::vector<std::string>;

// A tab-separated text in memory (UTF-8 written as Mac Roman).
std::unique_ptr<CPHandleStream> Text(const std::string& utf8)
{
    auto stream = std::make_unique<CPHandleStream>();
    const std::string bytes(P(utf8.c_str()).Bytes());
    UInt32 count = UInt32(bytes.size());
    stream->Write(bytes.data(), count);
    stream->SetPosition(0, kCPFromStart);
    return stream;
}

// What the user sees of the stepping: the data list and the four buttons' states.
struct Step {
    Strings data;
    bool first, previous, next, last;
    bool operator==(const Step& o) const
    {
        return data == o.data && first == o.first && previous == o.previous && next == o.next && last == o.last;
    }
};

std::ostream& operator<<(std::ostream& out, const Step& s)
{
    for (const std::string& d : s.data)
        out << '[' << d << ']';
    return out << ' ' << s.first << s.previous << s.next << s.last;
}

class ImportMapping : public ::testing::Test {
protected:
    NextDialogPlatform platform;
    ScriptedServices& services = TestServices();
    ThreeFields fields;
    void SetUp() override { CPImportDialog::SetRunner(&CPRunImportMappingDialog); }
    void TearDown() override
    {
        CPImportDialog::SetRunner(nullptr);
        services.VerifyAllConsumed();
    }
};

} // namespace

// Titles in any case or accents put their fields on their columns, linked, and turn the
// titles answer on; the other fields fill the free rows unlinked.
TEST_F(ImportMapping, NamedColumnsAreLinkedAndTheTitlesAnswerIsOn)
{
    CPImportDialog request(Line({"MONTANT", "Note", "libelle"}), fields);
    Strings data, rubs, links;
    bool titlesBox = false, firstEnabled = true, lastEnabled = true;
    std::string title, okTitle;
    platform.actions.push_back([&](FakeDialogPeer& p) {
        data = Rows(p, 4);
        rubs = Rows(p, 6);
        links = Rows(p, 10);
        titlesBox = p.Item(9)->value;
        firstEnabled = p.Item(11)->enabled || p.Item(12)->enabled;
        lastEnabled = p.Item(13)->enabled || p.Item(14)->enabled;
        title = p.titleText.ToUTF8();
        okTitle = p.Item(1)->titleText.ToUTF8();
        p.PressReturn();
    });
    ASSERT_TRUE(request.Run());
    EXPECT_EQ(data, (Strings{"MONTANT", "Note", "libelle"}));
    EXPECT_EQ(rubs, (Strings{"Montant", "Date", "Libell\u00E9"}));
    EXPECT_EQ(links, (Strings{"0", "", "0"}));
    EXPECT_TRUE(titlesBox);
    EXPECT_FALSE(firstEnabled) << "one line: no stepping";
    EXPECT_FALSE(lastEnabled);
    EXPECT_EQ(title, "Import");
    EXPECT_EQ(okTitle, "Importer");
    EXPECT_TRUE(request.GetLayout().HasColumnNames());
    EXPECT_EQ(Mapping(request.GetLayout()),
              (std::vector<Column>{{"Montant", true}, {"Date", false}, {"Libell\u00E9", true}}));
}

// Without titles the answer stays off, so the first line is imported; the user links
// rows with a double click on the link column, and unlinks them the same way.
TEST_F(ImportMapping, WithoutTitlesTheUserLinksRowsAndAnswers)
{
    CPImportDialog request(Line({"05/03/2026", "", "Loyer", "-650,00"}), fields);
    request.SetTitle(P("Format de collage"));
    request.SetOKText(P("Coller"));
    Strings data, linksAfter;
    bool boxBefore = true;
    std::string title, okTitle;
    platform.actions.push_back([&](FakeDialogPeer& p) {
        data = Rows(p, 4);
        boxBefore = p.Item(9)->value;
        title = p.titleText.ToUTF8();
        okTitle = p.Item(1)->titleText.ToUTF8();
        p.DoubleClickRow(10, 0);   // Date
    });
    platform.actions.push_back([](FakeDialogPeer& p) { p.DoubleClickRow(10, 1); });   // "(colonne vide)" and Libellé
    platform.actions.push_back([](FakeDialogPeer& p) { p.DoubleClickRow(10, 1); });   // unlinked again
    platform.actions.push_back([](FakeDialogPeer& p) { p.DoubleClickRow(10, 3); });   // no field on that row: beep
    platform.actions.push_back([&](FakeDialogPeer& p) {
        linksAfter = Rows(p, 10);
        p.PressReturn();
    });
    ASSERT_TRUE(request.Run());
    EXPECT_EQ(data, (Strings{"05/03/2026", "(colonne vide)", "Loyer", "-650,00"}));
    EXPECT_FALSE(boxBefore);
    EXPECT_EQ(title, "Format de collage");
    EXPECT_EQ(okTitle, "Coller");
    EXPECT_EQ(linksAfter, (Strings{"O", "", "", ""}));
    EXPECT_EQ(services.beeps, 1);
    EXPECT_FALSE(request.GetLayout().HasColumnNames());
    EXPECT_EQ(Mapping(request.GetLayout()),
              (std::vector<Column>{{"Date", true}, {"Libell\u00E9", false}, {"Montant", false}, {"", false}}));
}

// The user's answer to "Nom des colonnes dans la 1ère ligne" is what the layout says.
TEST_F(ImportMapping, TheTitlesBoxIsTheAnswer)
{
    for (bool tick : {false, true}) {
        CPImportDialog request(Line({"Quand", "Quoi"}), fields);
        platform.actions.push_back([tick](FakeDialogPeer& p) {
            if (tick)
                p.Click(9);
            else
                p.DoubleClickRow(10, 0);
        });
        platform.actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
        ASSERT_TRUE(request.Run());
        EXPECT_EQ(request.GetLayout().HasColumnNames(), tick);
    }
    // Named columns turn it on; the user may turn it off.
    CPImportDialog request(Line({"Date", "Libell\u00E9"}), fields);
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(9); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(request.Run());
    EXPECT_FALSE(request.GetLayout().HasColumnNames());
}

TEST_F(ImportMapping, CancelLeavesTheLayoutAsItWas)
{
    CPImportDialog request(Line({"Montant", "Date"}), fields);
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(request.Run());
    EXPECT_FALSE(request.GetLayout().HasColumnNames());
    EXPECT_EQ(Mapping(request.GetLayout()),
              (std::vector<Column>{{"Date", true}, {"Libell\u00E9", true}, {"Montant", true}}));
}

// Rows of the three lists, case by case.
TEST_F(ImportMapping, ListsAreBalancedAndTrailingEmptyRowsGo)
{
    struct Case {
        std::vector<PString> line;
        Strings data, rubs;
    } cases[] = {
        // Fewer columns than fields: the data list is padded.
        {Line({"Montant"}), {"Montant", "", ""}, {"Montant", "Date", "Libell\u00E9"}},
        // More columns than fields: the fields' list is padded.
        {Line({"a", "b", "c", "d"}), {"a", "b", "c", "d"}, {"Date", "Libell\u00E9", "Montant", ""}},
    };
    for (const Case& c : cases) {
        CPImportMappingDialog dialog(nullptr);
        dialog.ShowRecord(c.line);
        dialog.SetColumnCount(3);
        for (const char* f : {"Date", "Libell\u00E9", "Montant"})
            dialog.AddField(P(f), true);
        for (const char* f : {"Date", "Libell\u00E9", "Montant"})
            dialog.AddField(P(f), false);
        dialog.BalanceLists();
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(Rows(peer, 4), c.data);
        EXPECT_EQ(Rows(peer, 6), c.rubs);
        EXPECT_EQ(Rows(peer, 10).size(), c.rubs.size());
    }
    // Rows empty on both sides at the end are removed.
    CPImportMappingDialog dialog(nullptr);
    dialog.ShowRecord(Line({"x"}));
    dialog.SetColumnCount(3);
    dialog.AddField(P("Date"), false);
    dialog.BalanceLists();
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_EQ(Rows(peer, 4), (Strings{"x"}));
    EXPECT_EQ(Rows(peer, 6), (Strings{"Date"}));
    EXPECT_EQ(Rows(peer, 10), (Strings{""}));
}

// A layout file's line moves the field it names up to its column.
TEST_F(ImportMapping, ALayoutLineMovesItsFieldToItsColumn)
{
    CPImportMappingDialog dialog(nullptr);
    dialog.ShowRecord(Line({"1", "2", "3"}));
    dialog.SetColumnCount(3);
    for (const char* f : {"Date", "Libell\u00E9", "Montant"})
        dialog.AddField(P(f), false);
    const std::string layout = "Column names in first line\rColumn\tMontant\tY\rColumn\tDate\tN\r";
    ASSERT_TRUE(dialog.ParseSettings(reinterpret_cast<const unsigned char*>(layout.data()), layout.size()));
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_EQ(Rows(peer, 6), (Strings{"Montant", "Date", "Libell\u00E9"}));
    EXPECT_EQ(Rows(peer, 10), (Strings{"0", "", ""}));
    EXPECT_TRUE(dialog.HasColumnNames());
    CPImExDlgStructure out(nullptr);
    dialog.FillLayout(out);
    EXPECT_EQ(Mapping(out), (std::vector<Column>{{"Montant", true}, {"Date", false}, {"Libell\u00E9", false}}));
}

// Layout texts applied to the rows: a field is only ever moved up to its column, never
// down; lines end with CR, LF or CR LF.
TEST_F(ImportMapping, LayoutTextsAppliedToTheRows)
{
    struct Case {
        const char* name;
        std::string text;   // UTF-8, written as Mac Roman
        Strings rubs, links;
        bool names;
    };
    const Case cases[] = {
        {"a field above its column stays", "Column\tDate\tY\rColumn\tDate\tY\r", {"Date", "Libell\u00E9", "Montant"},
         {"0", "", ""}, false},
        {"LF line ends", "Column names in first line\nColumn\tMontant\tY\nColumn\tDate\tY\n",
         {"Montant", "Date", "Libell\u00E9"}, {"0", "0", ""}, true},
        {"CR LF line ends", "Column names in first line\r\nColumn\tMontant\tY\r\nColumn\tDate\tY\r\n",
         {"Montant", "Date", "Libell\u00E9"}, {"0", "0", ""}, true},
        {"n: moved, not linked", "Column\tLibell\u00E9\tno\r", {"Libell\u00E9", "Date", "Montant"}, {"", "", ""}, false},
        {"a column past the rows is ignored", "Column\rColumn\rColumn\rColumn\tDate\tY\r",
         {"Date", "Libell\u00E9", "Montant"}, {"", "", ""}, false},
        {"an empty text clears the links", "", {"Date", "Libell\u00E9", "Montant"}, {"", "", ""}, false},
    };
    for (const Case& c : cases) {
        CPImportMappingDialog dialog(nullptr);
        dialog.ShowRecord(Line({"1", "2", "3"}));
        dialog.SetColumnCount(3);
        for (const char* f : {"Date", "Libell\u00E9", "Montant"})
            dialog.AddField(P(f), false);
        const std::string bytes(P(c.text.c_str()).Bytes());
        ASSERT_TRUE(dialog.ParseSettings(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
            << c.name;
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(Rows(peer, 6), c.rubs) << c.name;
        EXPECT_EQ(Rows(peer, 10), c.links) << c.name;
        EXPECT_EQ(dialog.HasColumnNames(), c.names) << c.name;
    }
}

// The user steps through the lines of the file with 11 to 14: each shows its line in the
// data list, the buttons follow the line, and the fields and their links stay as they were.
TEST_F(ImportMapping, SteppingShowsEachLineAndKeepsTheMapping)
{
    auto text = Text("Libell\u00E9\tMontant\r\nLoyer\t-650,00\r\nCourses\t\r\nPrime\t120,00\r\n");
    CPImportDialog request(*text, fields);
    ASSERT_EQ(request.CountLines(), 4);
    std::vector<Step> steps;
    std::vector<Strings> rubs, links;
    auto look = [&](FakeDialogPeer& p) {
        steps.push_back({Rows(p, 4), p.Item(11)->enabled, p.Item(12)->enabled, p.Item(13)->enabled,
                         p.Item(14)->enabled});
        rubs.push_back(Rows(p, 6));
        links.push_back(Rows(p, 10));
    };
    auto then = [&](SInt32 item) {
        platform.actions.push_back([&, item](FakeDialogPeer& p) {
            look(p);
            p.Click(item);
        });
    };
    Rect dataFrame{}, linkFrame{};
    platform.actions.push_back([&](FakeDialogPeer& p) {
        dataFrame = p.Item(4)->frame;
        linkFrame = p.Item(10)->frame;
        look(p);
        p.Click(13);   // line 1 -> 2
    });
    then(13);   // -> 3
    then(14);   // -> 4
    then(12);   // -> 3
    then(11);   // -> 1
    platform.actions.push_back([&](FakeDialogPeer& p) {
        look(p);
        p.PressReturn();
    });
    ASSERT_TRUE(request.Run());
    const std::vector<Step> expected = {
        {{"Libell\u00E9", "Montant", ""}, false, false, true, true},
        {{"Loyer", "-650,00", ""}, true, true, true, true},
        {{"Courses", "(colonne vide)", ""}, true, true, true, true},
        {{"Prime", "120,00", ""}, true, true, false, false},
        {{"Courses", "(colonne vide)", ""}, true, true, true, true},
        {{"Libell\u00E9", "Montant", ""}, false, false, true, true},
    };
    EXPECT_EQ(steps, expected);
    // The link column's rows stand beside the data rows.
    EXPECT_EQ(linkFrame.top, dataFrame.top);
    EXPECT_EQ(linkFrame.bottom, dataFrame.bottom);
    for (size_t i = 0; i < rubs.size(); ++i) {
        EXPECT_EQ(rubs[i], (Strings{"Libell\u00E9", "Montant", "Date"})) << "step " << i;
        EXPECT_EQ(links[i], (Strings{"0", "0", ""})) << "step " << i;
    }
    EXPECT_TRUE(request.GetLayout().HasColumnNames()) << "the titles line is still skipped";
    EXPECT_EQ(Mapping(request.GetLayout()),
              (std::vector<Column>{{"Libell\u00E9", true}, {"Montant", true}, {"Date", false}}));
}

// A link made on one line holds on the others; a line with more columns than fields gets
// rows to link them to; clicks past the ends change nothing.
TEST_F(ImportMapping, LinksHoldAcrossLinesAndTheEndsStayPut)
{
    auto text = Text("05/03/2026\tLoyer\r\n06/03/2026\tCourses\t-42,00\tEn plus\r");
    CPImportDialog request(*text, fields);
    ASSERT_EQ(request.CountLines(), 2);
    Strings dataLast, rubsLast, linksLast, dataBack;
    bool nextOnLast = true;
    platform.actions.push_back([](FakeDialogPeer& p) { p.DoubleClickRow(10, 0); });   // Date
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(11); });                 // already first
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(14); });
    platform.actions.push_back([&](FakeDialogPeer& p) {
        dataLast = Rows(p, 4);
        rubsLast = Rows(p, 6);
        linksLast = Rows(p, 10);
        nextOnLast = p.Item(13)->enabled;
        p.Click(13);   // already last
    });
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(12); });
    platform.actions.push_back([&](FakeDialogPeer& p) {
        dataBack = Rows(p, 4);
        p.PressReturn();
    });
    ASSERT_TRUE(request.Run());
    EXPECT_EQ(dataLast, (Strings{"06/03/2026", "Courses", "-42,00", "En plus"}));
    EXPECT_EQ(rubsLast, (Strings{"Date", "Libell\u00E9", "Montant", ""}));
    EXPECT_EQ(linksLast, (Strings{"O", "", "", ""}));
    EXPECT_FALSE(nextOnLast);
    EXPECT_EQ(dataBack, (Strings{"05/03/2026", "Loyer", "", ""}));
    EXPECT_FALSE(request.GetLayout().HasColumnNames());
    EXPECT_EQ(Mapping(request.GetLayout()),
              (std::vector<Column>{{"Date", true}, {"Libell\u00E9", false}, {"Montant", false}, {"", false}}));
}

// One line, or an empty text: nothing to step to.
TEST_F(ImportMapping, AOneLineTextCannotStep)
{
    for (const char* utf8 : {"05/03/2026\tLoyer\r\n", "05/03/2026\tLoyer", ""}) {
        auto text = Text(utf8);
        CPImportDialog request(*text, fields);
        EXPECT_EQ(request.CountLines(), 1) << utf8;
        bool anyEnabled = true;
        Strings data;
        platform.actions.push_back([&](FakeDialogPeer& p) {
            anyEnabled = p.Item(11)->enabled || p.Item(12)->enabled || p.Item(13)->enabled || p.Item(14)->enabled;
            p.Click(13);
        });
        platform.actions.push_back([&](FakeDialogPeer& p) {
            data = Rows(p, 4);
            p.PressReturn();
        });
        ASSERT_TRUE(request.Run());
        EXPECT_FALSE(anyEnabled) << utf8;
        EXPECT_EQ(data.empty() ? std::string() : data[0], *utf8 ? "05/03/2026" : "") << utf8;
    }
}
