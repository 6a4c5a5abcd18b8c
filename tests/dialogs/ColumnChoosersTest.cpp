// The column choosers on the recording peer: the export dialog (960) and the print
// fields dialog (962) moving columns between their lists, the filler column, the format
// pop-up, the titles box, the layout files they save and load back, and the entry points
// that CPColumnChoosersEntry installs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CPMemory.h"
#include "dialogs/CPColumnChoosersEntry.h"
#include "dialogs/CPExportDialog.h"
#include "exchange/CPImExDlgStructure.h"
#include "storage/CPDataStructure.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

std::vector<std::string> Rows(FakeDialogPeer& peer, SInt32 index)
{
    std::vector<std::string> out;
    CPDialog* dialog = peer.getCPDialog();
    auto* list = dynamic_cast<CPDialogTextListItem*>(dialog->GetItemObject(index));
    for (SInt32 r = 0; list && r < list->CountRows(); ++r) {
        PString text;
        list->GetString(r, text);
        out.push_back(text.ToUTF8());
    }
    return out;
}

std::vector<std::string> Layout(const CPImExDlgStructure& layout)
{
    std::vector<std::string> out;
    for (SInt16 i = 1; i <= layout.GetColumnCount(); ++i) {
        Str255 name = {};
        bool used = false;
        layout.GetColumnName(i, name, used);
        out.push_back(StringWithPString(name));
    }
    return out;
}

const std::vector<std::string> kFields = {"Nom", "Montant", "Date"};

void AddFields(CPColumnListsDialog& dialog)
{
    for (const std::string& f : kFields)
        dialog.GetUsedList().AddString(P(f.c_str()), false);
}

class ColumnChoosers : public ::testing::Test {
protected:
    NextDialogPlatform platform;
    ScriptedServices& services = TestServices();
    std::string dir;
    void SetUp() override
    {
        char pattern[] = "/tmp/zeb-choosers-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override
    {
        services.VerifyAllConsumed();
        std::filesystem::remove_all(dir);
    }
};

} // namespace

TEST_F(ColumnChoosers, ExportMovesColumnsAndKeepsTheFillerAlone)
{
    CPExportDialog dialog(P("Format d'exportation"));
    AddFields(dialog);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::vector<std::string> afterRemoveAll, afterUseAll;
    bool useEnabledWithoutSelection = true;
    peer.Script([&](FakeDialogPeer& p) { p.Click(6); });   // "<<"
    peer.Script([&](FakeDialogPeer& p) {
        afterRemoveAll = Rows(p, 4);
        useEnabledWithoutSelection = p.Item(7)->enabled && p.Item(4)->selectedRows.empty();
        p.Click(8);   // ">>"
    });
    peer.Script([&](FakeDialogPeer& p) {
        afterUseAll = Rows(p, 4);
        p.DoubleClickRow(10, 1);   // "Montant" goes back
    });
    peer.Script([&](FakeDialogPeer& p) { p.ClickRow(4, 0); });
    peer.Script([&](FakeDialogPeer& p) { p.Click(7); });
    peer.Script([&](FakeDialogPeer& p) { p.DoubleClickRow(4, 0); });
    peer.Script([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(peer.titleText.ToUTF8(), "Format d'exportation");
    EXPECT_EQ(afterRemoveAll, (std::vector<std::string>{"(colonne vide)", "Nom", "Montant", "Date"}));
    EXPECT_FALSE(useEnabledWithoutSelection);
    EXPECT_EQ(afterUseAll, (std::vector<std::string>{"(colonne vide)"}));
    EXPECT_EQ(Rows(peer, 4), (std::vector<std::string>{"(colonne vide)", "Montant"}));
    EXPECT_EQ(Rows(peer, 10), (std::vector<std::string>{"Nom", "Date", "(colonne vide)", "(colonne vide)"}));

    CPImExDlgStructure layout(nullptr);
    dialog.FillLayout(layout);
    EXPECT_EQ(Layout(layout), (std::vector<std::string>{"Nom", "Date", "", ""})) << "fillers carry no field";
    EXPECT_TRUE(layout.HasColumnNames());
    EXPECT_EQ(dialog.GetFormat(), 1);
}

TEST_F(ColumnChoosers, TheFormatPopUpAndTheTitlesBox)
{
    CPExportDialog dialog(nullptr);
    AddFields(dialog);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::vector<std::string> formats;
    peer.Script([&](FakeDialogPeer& p) {
        formats = p.Item(14)->EntryTitles();
        p.PickEntry(14, 1);
    });
    peer.Script([&](FakeDialogPeer& p) { p.Click(15); });   // the box, on at the start, goes off
    peer.Script([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(formats, (std::vector<std::string>{"Texte / Tabulation (UTF-8)", "CSV point-virgule (UTF-8)",
                                                 "CSV virgule (UTF-8)", "CSV point-virgule (Windows-1252)",
                                                 "CSV virgule (Windows-1252)"}));
    EXPECT_EQ(dialog.GetFormat(), 2);
    EXPECT_FALSE(dialog.HasColumnNames());
    EXPECT_EQ(peer.titleText.ToUTF8(), "Export") << "the description's title without one of its own";

    // Forced off by the caller: shown off and disabled; Escape cancels.
    CPExportDialog copy(P("Format de copie"));
    copy.SetColumnNamesInFirstLine(false);
    copy.SetButtonTitle(P("Copier"));
    copy.SetLayoutFileButtons(false);
    FakeDialogPeer& copyPeer = FakeDialogPlatform::Peer(copy);
    bool boxOn = true, boxEnabled = true, loadShown = true, saveShown = true;
    copyPeer.Script([&](FakeDialogPeer& p) {
        boxOn = p.Item(15)->value;
        boxEnabled = p.Item(15)->enabled;
        loadShown = !p.Item(11)->hidden;
        saveShown = !p.Item(12)->hidden;
        p.PressEscape();
    });
    EXPECT_FALSE(copy.Run());
    EXPECT_FALSE(boxOn);
    EXPECT_FALSE(boxEnabled);
    EXPECT_FALSE(loadShown);
    EXPECT_FALSE(saveShown);
    EXPECT_EQ(copyPeer.Item(1)->titleText.ToUTF8(), "Copier");
}

TEST_F(ColumnChoosers, ALayoutSavedIsLoadedBackInAFreshDialog)
{
    const std::string path = dir + "/format.txt";
    {
        CPExportDialog dialog(P("Format d'exportation"));
        AddFields(dialog);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        services.ExpectSaveFile(path);
        peer.Script([&](FakeDialogPeer& p) { p.ClickRow(10, 0); });
        peer.Script([&](FakeDialogPeer& p) { p.Click(5); });
        peer.Script([&](FakeDialogPeer& p) { p.ClickRow(4, 0); });
        peer.Script([&](FakeDialogPeer& p) { p.Click(7); });
        peer.Script([&](FakeDialogPeer& p) { p.Click(12); });
        peer.Script([&](FakeDialogPeer& p) { p.PressEscape(); });
        EXPECT_FALSE(dialog.Run());
        EXPECT_EQ(peer.titleText.ToUTF8(), "format.txt");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, "Column names in first line\rColumn\tMontant\tY\rColumn\tDate\tY\rColumn\r");

    CPExportDialog fresh(P("Format d'exportation"));
    AddFields(fresh);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(fresh);
    services.ExpectOpenFile(path);
    peer.Script([&](FakeDialogPeer& p) { p.Click(11); });
    peer.Script([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(fresh.Run());
    EXPECT_EQ(Rows(peer, 10), (std::vector<std::string>{"Montant", "Date", "(colonne vide)"}));
    EXPECT_EQ(Rows(peer, 4), (std::vector<std::string>{"(colonne vide)", "Nom"}));
    EXPECT_TRUE(fresh.HasColumnNames());
}

TEST_F(ColumnChoosers, LayoutLinesAreReadAsTheyAreWritten)
{
    struct Case {
        const char* name;
        std::string text;
        bool result;
        std::vector<std::string> used;
        bool names;
    };
    const Case cases[] = {
        {"empty file", "", true, {}, false},
        {"N marks an empty column", "Column\tNom\tN\rColumn\tDate\tx\r", true, {"(colonne vide)", "Date"}, false},
        {"lower-case n is unused", "Column\tNom\tno\r", true, {"(colonne vide)"}, false},
        {"a bare Column line", "Column\r", true, {"(colonne vide)"}, false},
        {"fields after the third are ignored", "Column\tMontant\tY\tColumn\tNom\tY\r", true, {"Montant"}, false},
        {"case counts in the keyword", "column\tNom\tY\rCOLUMN\tDate\tY\r", true, {}, false},
        // Files edited on this system end their lines with LF or CR LF: they read alike.
        {"CR LF ends a line", "Column names in first line\r\nColumn\tNom\tY\r\nColumn\tDate\tN\r\nColumn\r\n"
         "Column\tMontant\tY\r\n", true, {"Nom", "(colonne vide)", "(colonne vide)", "Montant"}, true},
        {"LF ends a line", "Column names in first line\nColumn\tNom\tY\nColumn\nColumn\tDate\tY\n", true,
         {"Nom", "(colonne vide)", "Date"}, true},
        {"LF after a name without a mark", "Column\tNom\nColumn\tDate\tY\n", true, {"(colonne vide)", "Date"},
         false},
        {"mixed line ends, no final one", "Column\tNom\tY\rColumn\tDate\tY\nColumn\tMontant\tY", true,
         {"Nom", "Date", "Montant"}, false},
        {"blank lines between", "\n\r\nColumn\tNom\tY\n\n\rColumn\tDate\tY\r", true, {"Nom", "Date"}, false},
        {"an unknown column stops the load", "Column\tDate\tY\rColumn\tSolde\tY\rColumn\tNom\tY\r", false,
         {"Date"}, false},
        {"names matched without case or accents", "Column names in first line\rColumn\tmontánt\tY\r", true,
         {"montánt"}, true},
    };
    for (const Case& c : cases) {
        CPExportDialog dialog(nullptr);
        AddFields(dialog);
        // The files are Mac Roman: "\xC3\xA1" (á) is 0x87 there.
        std::string macRoman;
        for (size_t i = 0; i < c.text.size(); ++i) {
            if (c.text.compare(i, 2, "\xC3\xA1") == 0) {
                macRoman.push_back(char(0x87));
                ++i;
            } else
                macRoman.push_back(c.text[i]);
        }
        EXPECT_EQ(dialog.ParseSettings(reinterpret_cast<const unsigned char*>(macRoman.data()), macRoman.size()),
                  c.result)
            << c.name;
        EXPECT_EQ(Rows(FakeDialogPlatform::Peer(dialog), 10), c.used) << c.name;
        EXPECT_EQ(dialog.HasColumnNames(), c.names) << c.name;
    }
}

TEST_F(ColumnChoosers, ALayoutInMemoryIsAppliedAsAFileWouldBe)
{
    CPExportDialog source(nullptr);
    AddFields(source);
    const std::string built = source.BuildSettings();

    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> used;
        bool names;
    };
    std::string lf = built;
    for (char& c : lf)
        if (c == '\r')
            c = '\n';
    const Case cases[] = {
        {"as built", built, kFields, true},
        {"LF line ends", lf, kFields, true},
        {"one column, no flag", "Column\tDate\tY\n", {"Date"}, false},
        {"empty handle", "", {}, false},
    };
    for (const Case& c : cases) {
        CPExportDialog dialog(nullptr);
        AddFields(dialog);
        Handle h = nullptr;
        ASSERT_EQ(PtrToHand(c.text.data(), &h, UInt32(c.text.size())), noErr);
        EXPECT_TRUE(dialog.LoadSettingsFromHandle(h)) << c.name;
        EXPECT_EQ(Rows(FakeDialogPlatform::Peer(dialog), 10), c.used) << c.name;
        EXPECT_EQ(dialog.HasColumnNames(), c.names) << c.name;
        EXPECT_FALSE(HIsLocked(h)) << c.name;
        EXPECT_EQ(GetHandleSize(h), c.text.size()) << c.name;
        DisposeHandle(h);
    }
    // No handle at all: cleared as for an empty file.
    CPExportDialog dialog(nullptr);
    AddFields(dialog);
    EXPECT_TRUE(dialog.LoadSettingsFromHandle(nullptr));
    EXPECT_TRUE(Rows(FakeDialogPlatform::Peer(dialog), 10).empty());
    EXPECT_FALSE(dialog.HasColumnNames());
}

// What a loaded layout leaves in the two lists and what saving it again writes: files
// are written with CR alone whatever ended their lines.
TEST_F(ColumnChoosers, ALoadedLayoutIsSavedAgainInItsOwnForm)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> used, unused;
        std::string saved;
    };
    const Case cases[] = {
        {"two fillers", "Column\rColumn\n", {"(colonne vide)", "(colonne vide)"},
         {"(colonne vide)", "Nom", "Montant", "Date"}, "Column\rColumn\r"},
        {"N leaves the field unused", "Column\tNom\tN\r\nColumn\tDate\tY\r\n", {"(colonne vide)", "Date"},
         {"(colonne vide)", "Nom", "Montant"}, "Column\rColumn\tDate\tY\r"},
        {"LF in, CR out", "Column names in first line\nColumn\tMontant\tyes\n", {"Montant"},
         {"(colonne vide)", "Nom", "Date"}, "Column names in first line\rColumn\tMontant\tY\r"},
        {"an empty layout", "", {}, {"(colonne vide)", "Nom", "Montant", "Date"}, ""},
    };
    for (const Case& c : cases) {
        CPExportDialog dialog(nullptr);
        AddFields(dialog);
        ASSERT_TRUE(dialog.ParseSettings(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size()))
            << c.name;
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(Rows(peer, 10), c.used) << c.name;
        EXPECT_EQ(Rows(peer, 4), c.unused) << c.name;
        EXPECT_EQ(dialog.BuildSettings(), c.saved) << c.name;
    }
}

TEST_F(ColumnChoosers, PrintDialogTakesEveryFieldAndGivesTheChosenOnes)
{
    CPImExPrintDialog dialog;
    AddFields(dialog);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::string title;
    std::vector<std::string> afterUseAll;
    peer.Script([&](FakeDialogPeer& p) {
        title = p.titleText.ToUTF8();
        p.Click(6);   // all back to the unused list (10)
    });
    peer.Script([&](FakeDialogPeer& p) { p.Click(8); });   // all taken again: no filler here
    peer.Script([&](FakeDialogPeer& p) {
        afterUseAll = Rows(p, 4);
        p.DoubleClickRow(4, 0);
    });
    peer.Script([&](FakeDialogPeer& p) { p.Click(13); });   // nothing
    peer.Script([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(title, "Impression");
    EXPECT_EQ(afterUseAll, kFields);
    EXPECT_EQ(Rows(peer, 4), (std::vector<std::string>{"Montant", "Date"}));
    EXPECT_EQ(Rows(peer, 10), (std::vector<std::string>{"Nom"}));
}

TEST_F(ColumnChoosers, TheEntryPointsRunTheDialogsOnlyWhileInstalled)
{
    CPDataStructure structure(3);
    CPExportChoice choice;
    choice.title = P("Format de copie");
    for (const std::string& f : kFields)
        choice.usedColumns.push_back(P(f.c_str()));
    choice.setColumnNames = true;
    choice.columnNames = false;
    SInt16 format = 0;
    choice.format = &format;
    CPImExDlgStructure layout(nullptr);
    EXPECT_FALSE(CPRunExportChooser(structure, choice, layout)) << "no chooser: cancel";
    EXPECT_EQ(platform.made, 0);

    CPColumnChoosersEntry entry;
    platform.actions.push_back([](FakeDialogPeer& p) { p.ClickRow(10, 2); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(5); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PickEntry(14, 1); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(CPRunExportChooser(structure, choice, layout));
    EXPECT_EQ(Layout(layout), (std::vector<std::string>{"Nom", "Montant"}));
    EXPECT_FALSE(layout.HasColumnNames());
    EXPECT_EQ(format, 2);

    CPPrintFieldsChoice fields;
    fields.fields = {P("Nom"), P("Montant")};
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(CPRunPrintFieldsChooser(fields));
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(CPRunPrintFieldsChooser(fields));
    ASSERT_EQ(fields.chosen.size(), 2u);
    EXPECT_EQ(fields.chosen[1].ToUTF8(), "Montant");
}
