// The export of the operations list: the rows it shows, in tab and CR or CSV form,
// written whole or not at all; the selection handed to a collector.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/CPImExDlgStructure.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "tests/modules/ListFixture.h"
#include "ui/lists/CPColumnChoosers.h"

namespace {

class ListExport : public ListFixture {
protected:
    ZEBCompteSetsAdapter sets{*account};
    ZEBOpDataStructure descriptor{sets};

    // Columns by field name (UTF-8), with or without the title line.
    CPImExDlgStructure Layout(const std::vector<std::string>& names, bool titles)
    {
        CPImExDlgStructure layout(&descriptor);
        layout.SetColumnCount(SInt16(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            layout.SetColumn(SInt16(i + 1), PString::FromUTF8(names[i]), true);
        layout.SetColumnNames(titles);
        return layout;
    }
    // Only these rows shown, by label.
    void Show(const std::vector<UInt32>& ids)
    {
        for (const OpView& v : LiveOperations(*account))
            if (std::find(ids.begin(), ids.end(), v.id) == ids.end())
                list->HideOperationRow(v.id);
    }
};

TEST_F(ListExport, TabTextOfAGroupedListHasNoTitleLinesAndSubOperationsFollow)
{
    AddSplit(pharmacie, "Pansements", -5, sante);
    AddSplit(pharmacie, "Sirop", -5, sante);
    Show({pharmacie, essence, salaire});
    list->SetSortKeys(6, true, 0, true);
    list->SetDisplayGroups(true);
    ASSERT_GT(list->CountRows(), 3u);   // headers among the rows
    list->ExportToFile(Layout({"Libellé", "Mois", "Nbr de sous-opérations"}, false), 1, Spec("out.txt"));
    // One month for all: the header is one row, the lines in date order.
    EXPECT_EQ(FileBytes("out.txt"), "Essence\tJanvier\t0\r\n"
                                    "Pharmacie\tJanvier\t3\r\n"
                                    "Soins\tJanvier\t\r\n"
                                    "Pansements\tJanvier\t\r\n"
                                    "Sirop\tJanvier\t\r\n"
                                    "Salaire\tJanvier\t0\r\n");
}

// The four CSV forms of the dialog: ";" or "," between quoted cells, CR LF, UTF-8 after
// its byte-order mark or Windows-1252.
TEST_F(ListExport, CsvCellsAreSeparatedAndEncodedAsTheFormatSays)
{
    Show({loyer, salaire});
    const std::string bom = "\xEF\xBB\xBF";
    const std::pair<SInt16, std::string> cases[] = {
        {2, bom + "\"Libellé\";\"Montant\"\r\n\"Salaire\";\"2000\"\r\n\"Loyer\";\"-650\"\r\n"},
        {3, bom + "\"Libellé\",\"Montant\"\r\n\"Salaire\",\"2000\"\r\n\"Loyer\",\"-650\"\r\n"},
        {4, "\"Libell\xE9\";\"Montant\"\r\n\"Salaire\";\"2000\"\r\n\"Loyer\";\"-650\"\r\n"},
        {5, "\"Libell\xE9\",\"Montant\"\r\n\"Salaire\",\"2000\"\r\n\"Loyer\",\"-650\"\r\n"},
    };
    for (const auto& [format, bytes] : cases) {
        list->ExportToFile(Layout({"Libellé", "Montant"}, true), format, Spec("out.csv"));
        EXPECT_EQ(FileBytes("out.csv"), bytes) << format;
    }
}

TEST_F(ListExport, AnUnknownFormatWritesNothing)
{
    list->ExportToFile(Layout({"Libellé"}, false), 6, Spec("out.txt"));
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

TEST_F(ListExport, AFailedWriteKeepsWhatWasThereAndLeavesNoTemporary)
{
    // A folder under the chosen name cannot be replaced by the text.
    std::filesystem::create_directory(Path("busy.txt"));
    try {
        list->ExportToFileDefault(Spec("busy.txt"), 1);
        ADD_FAILURE() << "no error";
    } catch (const CPException& e) {
        EXPECT_NE(e.GetCode(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path("busy.txt")));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
        EXPECT_EQ(entry.path().filename().string().find(".busy.txt"), std::string::npos) << entry.path();
    // A missing folder: an error, nothing made.
    EXPECT_THROW(list->ExportToFileDefault(Spec("absent/out.txt"), 1), CPException);
    EXPECT_FALSE(std::filesystem::exists(Path("absent")));
}

TEST_F(ListExport, TheCommandRunsTheChooserThenTheSavePanel)
{
    int runs = 0;
    bool ok = false;
    SInt16 chosenFormat = 2;
    CPSetExportChooser([&](const CPDataStructure&, const CPExportChoice& choice, CPImExDlgStructure& layout) {
        ++runs;
        EXPECT_FALSE(choice.layoutFiles);
        EXPECT_EQ(choice.title.ToUTF8(), "Exportation d'opérations...");
        EXPECT_EQ(choice.usedColumns.size(), size_t(descriptor.FieldCount()));
        layout.SetColumnCount(1);
        layout.SetColumn(1, PString::FromUTF8("Libellé"), true);
        layout.SetColumnNames(false);
        if (choice.format)
            *choice.format = chosenFormat;
        return ok;
    });
    // Cancelled in the chooser: no panel, nothing written.
    EXPECT_FALSE(list->Export());
    // Cancelled in the save panel.
    ok = true;
    services.ExpectSaveFile(Path("liste"), false);
    EXPECT_FALSE(list->Export());
    EXPECT_FALSE(std::filesystem::exists(Path("liste.csv")));
    // Chosen: the name takes the format's extension.
    Show({loyer});
    services.ExpectSaveFile(Path("liste"));
    EXPECT_TRUE(list->Export());
    EXPECT_EQ(FileBytes("liste.csv"), "\xEF\xBB\xBF\"Loyer\"\r\n");
    EXPECT_EQ(services.lastPanel.types, std::vector<OSType>{'CSV '}) << "the panel's filter is the CSV one";
    EXPECT_EQ(runs, 3);
    CPSetExportChooser(nullptr);
}

TEST_F(ListExport, OptionShiftHandsTheAccountItsOwnTextExport)
{
    int runs = 0;
    CPSetExportChooser([&](const CPDataStructure&, const CPExportChoice&, CPImExDlgStructure&) {
        ++runs;
        return false;
    });
    services.modifiers = kCPOptionKey | kCPShiftKey;
    services.ExpectSaveFile(Path("Compte.txt"), false);
    EXPECT_FALSE(list->Export());
    EXPECT_EQ(runs, 0);
    services.modifiers = 0;
    CPSetExportChooser(nullptr);
}

TEST_F(ListExport, CollectSelectionGivesOperationsAndSubOperations)
{
    UInt32 hyperRow = 0;
    ASSERT_TRUE(list->FindRow(hyper, hyperRow));
    list->SetOperationDeployed(hyperRow, true);
    ASSERT_TRUE(list->FindRow(hyper, hyperRow));
    view.selected = {long(hyperRow - 1), long(hyperRow), long(hyperRow + 2)};   // op, sub-op, remainder-free next
    std::vector<std::string> got;
    auto collect = [&](UInt8 kind, UInt32 op, UInt32 sop) {
        got.push_back(std::to_string(kind) + ":" + std::to_string(op) + ":" + std::to_string(sop));
    };
    list->CollectSelection(collect, false);
    const ListDataItem third = list->GetRow(hyperRow + 3);
    std::vector<std::string> expected = {"1:" + std::to_string(hyper) + ":0",
                                         "2:" + std::to_string(hyper) + ":" + std::to_string(hyperViande)};
    if (third.type == kListDataOperation)
        expected.push_back("1:" + std::to_string(third.data.op.op) + ":0");
    EXPECT_EQ(got, expected);
    got.clear();
    list->CollectSelection(collect, true);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(got, expected);
}

} // namespace
