// The column-mapping dialog of text imports (961) on the recording peer: the rows it
// builds from the file's first line and the fields, the links the user makes or
// unmakes, the titles answer, and the mapping its runner hands back.
#include <gtest/gtest.h>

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
