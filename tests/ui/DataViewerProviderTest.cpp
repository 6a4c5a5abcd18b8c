#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "tests/ui/DataViewerTestSupport.h"
#include "ui/lists/CPColumnChoosers.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"
#include "ui/dataviewer/CPDataViewerStructureProvider.h"

namespace {

std::string Cell(CPDataViewerDataProvider& p, UInt32 row, SInt16 column)
{
    Str255 text;
    p.GetCellText(row, column, text);
    return StringWithPString(text);
}

std::string ScrapText()
{
    Handle h = nullptr;
    if (!CPGetScrap('TEXT', &h))
        return "<none>";
    std::string s(*h, *h + GetHandleSize(h));
    DisposeHandle(h);
    return s;
}

void PutScrapText(const std::string& text) { CPPutScrap('TEXT', text.data(), UInt32(text.size())); }

class ProviderTest : public DataViewerTest {
protected:
    void TearDown() override
    {
        CPImportDialog::SetRunner(nullptr);
        CPSetExportChooser(nullptr);
        services.modifiers = 0;
        DataViewerTest::TearDown();
    }
};

} // namespace

TEST_F(ProviderTest, UserOrderedSetAddsTheSortColumnAfterTheFields)
{
    CPDataViewerResourceProvider p(set.get(), structure.get());
    EXPECT_TRUE(p.HasUserOrder());
    EXPECT_EQ(p.ColumnCount(), 7);
    EXPECT_EQ(p.ColumnIdAt(6), 6);
    EXPECT_EQ(p.ColumnIdAt(7), kCPUserOrderColumn);
    Str255 name;
    p.GetColumnName(kCPUserOrderColumn, name);
    EXPECT_EQ(StringWithPString(name), "Tri");
    p.GetTitle(name);
    EXPECT_EQ(StringWithPString(name), "Dépenses");

    CPDataViewerColumnInfo info;
    ASSERT_TRUE(p.GetColumnInfo(kCPUserOrderColumn, info));
    EXPECT_TRUE(info.alwaysVisible);
    EXPECT_EQ(info.insertBefore, 1);
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.maxWidth, 40);

    // Plain sets have no user order: column 7 is the seventh field's id.
    CPResourceSet plain(doc.storage.get(), 'PLAN', SInt32(sizeof(DVTestRow)));
    CPDataViewerResourceProvider q(&plain, structure.get());
    EXPECT_FALSE(q.HasUserOrder());
    EXPECT_EQ(q.ColumnCount(), 6);
    EXPECT_EQ(q.ColumnIdAt(7), 7);
}

TEST_F(ProviderTest, ColumnLayoutFollowsTheFieldType)
{
    CPDataViewerResourceProvider p(set.get(), structure.get());
    struct Case {
        SInt16 column;
        const char* title;
        SInt16 alignment, width, minWidth, maxWidth;
    };
    for (const Case& c : {Case{1, "Nom", 0, 150, 40, 10000}, Case{2, "Montant", 1, 80, 20, 120},
                          Case{3, "Nombre", 1, 40, 15, 255}, Case{4, "Code", 2, 40, 15, 255},
                          Case{5, "Niveau", 1, 40, 15, 255}, Case{6, "Actif", 2, 40, 15, 255}}) {
        CPDataViewerColumnInfo info;
        ASSERT_TRUE(p.GetColumnInfo(c.column, info));
        EXPECT_EQ(StringWithPString(info.title), c.title);
        EXPECT_EQ(info.alignment, c.alignment) << c.title;
        EXPECT_EQ(info.width, c.width) << c.title;
        EXPECT_EQ(info.minWidth, c.minWidth) << c.title;
        EXPECT_EQ(info.maxWidth, c.maxWidth) << c.title;
        EXPECT_FALSE(info.alwaysVisible);
    }
    CPDataViewerStructureProvider none(nullptr);
    CPDataViewerColumnInfo info;
    EXPECT_FALSE(none.GetColumnInfo(1, info));
    EXPECT_EQ(none.ColumnCount(), 0);
}

TEST_F(ProviderTest, CellsAreFieldTextsAndTheSortColumnIsPaddedRowNumber)
{
    AddRow("Essence", 9.5, 3);
    AddRow("Pressing", 10.4, 12);
    CPDataViewerResourceProvider p(set.get(), structure.get());
    EXPECT_EQ(p.RowCount(), 2u);
    EXPECT_EQ(Cell(p, 1, 1), "Essence");
    EXPECT_EQ(Cell(p, 2, 1), "Pressing");
    EXPECT_EQ(Cell(p, 2, 3), "12");
    EXPECT_EQ(Cell(p, 1, kCPUserOrderColumn), "001");
    EXPECT_EQ(Cell(p, 5, kCPUserOrderColumn), "005");
    EXPECT_EQ(Cell(p, 42, kCPUserOrderColumn), "042");
    EXPECT_EQ(Cell(p, 1000, kCPUserOrderColumn), "1000");
    EXPECT_EQ(p.RowOfId(p.IdAtRow(2)), 2u);
}

TEST_F(ProviderTest, SetMessagesBecomeRowMessages)
{
    AddRow("a", 1);
    AddRow("b", 2);
    const ResID c = AddRow("c", 3);
    AddRow("d", 4);
    CPDataViewerResourceProvider p(set.get(), structure.get());
    DVMessageLog log(kCPDataProviderMessage);
    p.AttachListener(&log);

    // Renaming announces the position, not the id.
    Str255 name;
    StringToPString("cc", name);
    set->Rename(c, name);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back(), (DVMessageLog::Entry{kCPDataProviderRowChanged, 3}));

    log.entries.clear();
    EXPECT_TRUE(p.DeleteRow(3));
    EXPECT_EQ(log.entries.back(), (DVMessageLog::Entry{kCPDataProviderRowRemoved, 3}));
    EXPECT_EQ(p.RowCount(), 3u);

    log.entries.clear();
    const ResID e = AddRow("e", 5);
    EXPECT_EQ(log.entries.back(), (DVMessageLog::Entry{kCPDataProviderRowAdded, set->PositionOf(e)}));

    log.entries.clear();
    set->Sort();
    EXPECT_EQ(log.Codes().back(), kCPDataProviderRowsSorted);
    p.DetachFromBroadcaster(&p);
}

TEST_F(ProviderTest, RefusedDeleteAlertsWithTheNameAndKeepsTheRecord)
{
    AddRow("Loyer", 500);
    set->refuseRemove = true;
    CPDataViewerResourceProvider p(set.get(), structure.get());
    services.ExpectAlert("Impossible de supprimer Loyer");
    EXPECT_FALSE(p.DeleteRow(1));
    EXPECT_EQ(p.RowCount(), 1u);
}

TEST_F(ProviderTest, RefusedMoveLeavesTheRowsAndAnnouncesNothing)
{
    CPResourceSet plain(doc.storage.get(), 'PLAN', SInt32(sizeof(DVTestRow)));
    DVTestRow row;
    Str255 name;
    StringToPString("x", name);
    plain.Add(1, name, &row, sizeof row, nullptr);
    CPDataViewerResourceProvider p(&plain, structure.get());
    DVMessageLog log(kCPDataProviderMessage);
    p.AttachListener(&log);
    p.MoveRow(0, 1);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(plain.IdAt(1, true), 1);
}

TEST_F(ProviderTest, CopyWritesTheRowsAsTabbedTextWithoutTitles)
{
    AddRow("Essence", 9.5, 3);
    AddRow("Pressing", 10.4, 12);
    CPDataViewerResourceProvider p(set.get(), structure.get());
    p.CopyRows({2});
    const std::string text = ScrapText();
    EXPECT_EQ(text.rfind("Pressing\t10,4\t12\t", 0), 0u) << text;
    EXPECT_EQ(text.find("Nom"), std::string::npos);
}

TEST_F(ProviderTest, CopyWithOptionGoesThroughTheExportChooser)
{
    AddRow("Essence", 9.5, 3);
    CPDataViewerResourceProvider p(set.get(), structure.get());
    services.modifiers = kCPOptionKey;
    PutScrapText("avant");
    p.CopyRows({1});   // no chooser installed: cancel, the pasteboard stays
    EXPECT_EQ(ScrapText(), "avant");

    std::string title, ok;
    size_t used = 0;
    CPSetExportChooser([&](const CPDataStructure&, const CPExportChoice& choice, CPImExDlgStructure& layout) {
        title = StringWithPString(choice.title);
        ok = StringWithPString(choice.okText);
        used = choice.usedColumns.size();
        layout.SetColumnCount(2);
        layout.SetColumn(1, PString("Montant"), true);
        layout.SetColumn(2, PString("Nom"), true);
        return true;
    });
    p.CopyRows({1});
    EXPECT_EQ(title, "Format de copie");
    EXPECT_EQ(ok, "Copier");
    EXPECT_EQ(used, 6u);
    EXPECT_EQ(ScrapText().rfind("9,5\tEssence", 0), 0u) << ScrapText();
}

TEST_F(ProviderTest, PasteWithTitlesImportsAsItIsAndWithoutTitlesGetsAHeader)
{
    CPDataViewerResourceProvider p(set.get(), structure.get());
    PutScrapText("Nom\tMontant\tNombre\tCode\tNiveau\tActif\r\nLoyer\t500\t1\tabcd\t2\tO\r\n");
    p.Paste();
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(NameAt(1), "Loyer");
    EXPECT_EQ(Cell(p, 1, 2), "500");

    PutScrapText("Gaz\t45,5\t2\tabcd\t0\tN\r\nEau\t30\t1\tabcd\t0\tN\r\n");
    p.Paste();
    ASSERT_EQ(set->Count(), 3);
    EXPECT_EQ(NameAt(2), "Gaz");
    EXPECT_EQ(NameAt(3), "Eau");
    EXPECT_EQ(Cell(p, 2, 2), "45,5");
}

TEST_F(ProviderTest, PasteOfAnotherColumnCountOrWithOptionAsksTheColumns)
{
    CPDataViewerResourceProvider p(set.get(), structure.get());
    int runs = 0;
    CPImportDialog::SetRunner([&](CPImportDialog& dialog) {
        ++runs;
        EXPECT_EQ(dialog.GetFileFields().size(), 3u);
        return false;
    });
    PutScrapText("Loyer\t500\t1\r\n");
    p.Paste();
    EXPECT_EQ(runs, 1);
    services.modifiers = kCPOptionKey;
    p.Paste();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(set->Count(), 0);
}

TEST_F(ProviderTest, UnevenLinesAreRefusedBeforeAnythingIsAdded)
{
    CPDataViewerResourceProvider p(set.get(), structure.get());
    struct Case {
        const char* text;
        const char* alert;
    };
    const Case cases[] = {
        // Through the column chooser: the second line is short.
        {"a\tb\r\nc\r\nd\te\r\n", "Nombre de colonnes du fichiers de données non constant"},
        // The last line counts too.
        {"a\tb\r\nc\td\r\ne\r\n", "Nombre de colonnes du fichiers de données non constant"},
        // Directly: six columns, then a line of seven.
        {"Loyer\t1\t1\tabcd\t1\tO\r\nGaz\t1\t1\tabcd\t1\tO\r\nEau\t1\t1\tabcd\t1\tO\tX\r\n",
         "Nombre de colonnes du fichiers de données non constant"},
    };
    int runs = 0;
    CPImportDialog::SetRunner([&](CPImportDialog&) { return ++runs, true; });
    for (const Case& c : cases) {
        PutScrapText(c.text);
        services.ExpectAlert(c.alert);
        p.Paste();
        EXPECT_EQ(set->Count(), 0) << c.text;
    }
    EXPECT_EQ(runs, 0);
    // An empty last line is not a line.
    PutScrapText("Loyer\t1\t1\tabcd\t1\tO\r\nGaz\t1\t1\tabcd\t1\tO\r\n\r\n");
    p.Paste();
    EXPECT_EQ(set->Count(), 2);
}

TEST_F(ProviderTest, ExportWritesTheChosenColumnsToATextFile)
{
    AddRow("Essence", 9.5, 3);
    AddRow("Pressing", 10.4, 12);
    CPDataViewerResourceProvider p(set.get(), structure.get());
    p.ExportRows({1, 2});   // no chooser: nothing asked, nothing written

    CPSetExportChooser([&](const CPDataStructure&, const CPExportChoice& choice, CPImExDlgStructure& layout) {
        EXPECT_EQ(StringWithPString(choice.title), "Format d'exportation");
        layout.SetColumnNames(true);
        layout.SetColumnCount(2);
        layout.SetColumn(1, PString("Nom"), true);
        layout.SetColumn(2, PString("Nombre"), true);
        return true;
    });
    const std::string path = Path("export.txt");
    services.ExpectSaveFile(path);
    p.ExportRows({2, 1});
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Nom\tNombre\r\nPressing\t12\r\nEssence\t3\r\n");
}

// Text of as many lines as the 16-bit count allows, and one more: the count stops at
// 65,535 and the text is not taken for empty.
TEST(TextColumnsCheck, ALongTextIsNotTakenForEmpty)
{
    for (const UInt32 count : {65535u, 65536u, 70000u}) {
        std::string text;
        text.reserve(count * 4);
        for (UInt32 i = 0; i < count; ++i)
            text += "a\tb\r";
        CPHandleStream bytes;
        UInt32 size = UInt32(text.size());
        bytes.Write(text.data(), size);
        CPTabCrStream reader(bytes);
        UInt16 lines = 0, fields = 0;
        EXPECT_EQ(CPCheckTextColumns(reader, lines, fields), CPTextColumnsCheck::kOK) << count;
        EXPECT_EQ(lines, 65535u) << count;
        EXPECT_EQ(fields, 2u) << count;
    }
}
