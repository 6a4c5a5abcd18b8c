#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/CPFileSpec.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "tools/DataDictionary.h"

namespace {

// The records of the account, group and preference files with their stored sizes, in
// the order of the dictionary.
const std::vector<std::pair<std::string, UInt32>> kFileRecords = {
    {"VariablesInfos", 68}, {"CPSelectionParam", 6}, {"CPSelectionListHeader", 4},
    {"CPSelectionRangeHeader", 2}, {"CPSelectionCriteria", 12}, {"CPSelection", 4},
    {"CPAliasResource", 82}, {"CPFilesPackItem", 296}, {"CPListHeaderItem", 48}, {"CPFilesPackItem", 296},
    {"CPTableDisplayInfos", 34}, {"TvaMontant", 16}, {"ExtMontant", 16}, {"YearExtMontant", 192},
    {"MontantSet", 24}, {"ExtMontantSet", 48}, {"PeriodRec", 8}, {"UserColorItem", 28},
    {"ZEBUserAddress", 406}, {"ModeTypeInfo", 6}, {"Categorie", 40}, {"Affectation", 10}, {"Mode", 98},
    {"UserDataHeader", 18}, {"UserCompte", 456}, {"Poste", 22}, {"BudgetItem", 12}, {"PosteExtra", 20},
    {"PosteExtraItem", 84}, {"Devise", 54}, {"ZEBUserEcheancierHeader", 40}, {"ZEBUserEcheancierItem", 66},
    {"CompteDataHeader", 18}, {"CompteInfos", 382}, {"ZEBCompteBanqueContact", 96},
    {"ZEBCompteBanqueInfos", 657}, {"ZEBCompteDefaultValues", 14}, {"RemiseInfos", 12},
    {"PointageInfos", 12}, {"Chequier", 16}, {"CompteTarget", 2}, {"Operation", 252},
    {"SousOperation", 168}, {"OperationAuto", 572}, {"GenerateAuto", 266}, {"OpPredefinie", 542},
    {"SousOpPredefinie", 534}, {"Titre", 136}, {"TitreFiscData", 20}, {"PlacementEmprunt", 54},
    {"Simulation", 546}, {"LibelleTelematique", 272}, {"TauxTVA", 30}, {"ZEBStdUserPrefs", 912},
    {"ZEBLivreComptesInfos", 10}, {"ZEBGlobalPrefs", 2}, {"ZEBUserComptesPrefs", 6},
    {"ZEBGraphViewPrefs", 7}, {"ZEBCompteListPrefs", 52}, {"ZEBCompteListGroupPref", 10},
    {"ListDataItem", 10}, {"ZEBCompteListGroupPref", 10}, {"ZEBCompteBilanPrefs", 20},
    {"ZEBCompteFiltresPrefs", 22}, {"ZEBCompteTitresPrefs", 20}, {"ZEBCompteTresorPrefs", 28},
    {"ZEBCompteNotesPrefs", 2}, {"ZEBCompteInternetPrefs", 34}, {"ZEBCompteRelevesPrefs", 4},
    {"ZEBCompteAffectationsPrefs", 22}, {"ZEBCompteBilanCroisePrefs", 22}, {"ZEBUserAddressPrefs", 406},
    {"ZEBUserBackupPrefs", 10}, {"ZEBUserSoldesPrefs", 6}, {"ZEBUserBudgetPrefs", 20},
    {"ZEBCompteEcheancierPrefs", 40}, {"ZEBUserEcheancierPrefs", 1}, {"ZEBUserSynchroiOSPrefs", 257},
    {"ZEBGlobalSynchroMobilePrefs", 262}, {"ZEBUserSynchroMobilePrefs", 4},
    {"ZEBCompteSynchroMobilePrefs", 7}, {"ZEBDataViewerPrefs", 4}, {"ZEBRemoteFolderPrefs", 772},
    {"ZEBEuroConverterPrefs", 26}, {"ZEBUserSendSoldesPrefs", 1294}, {"ZEBSmallNoteInfos", 12},
    {"ZEBComptePointagePrefs", 2310}, {"ZEBComptePalmPrefs", 270}, {"CatTotalItem", 54},
    {"PosteTotalItem", 54}, {"TitreTotalValues", 216}, {"TitreTotalItem", 434},
    {"ZEB3CompteDataHeader", 18}, {"ZEB3CompteInfos", 382}, {"ZEB3Operation", 252},
    {"ZEB3SousOperation", 168}};

// Records of that list without a structure in the program yet.
const std::set<std::string> kNotYetInTheProgram = {
    "CPSelectionParam", "CPSelectionListHeader", "CPSelectionRangeHeader", "CPSelectionCriteria",
    "CPSelection", "CPAliasResource", "CPFilesPackItem", "CPListHeaderItem",
    "ZEBGlobalSynchroMobilePrefs", "CatTotalItem", "PosteTotalItem", "TitreTotalValues", "TitreTotalItem"};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
        lines.push_back(text.substr(start, cr - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR";
    return lines;
}

TEST(DataDictionary, FirstLinesAndLineEnds)
{
    const std::string text = DataDictionaryText();
    ASSERT_GT(text.size(), 100u);
    const std::string head = "VariablesInfos\t68\rVariablesInfos\tname\t33\t0\r";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.back(), '\r');
    for (const std::string& line : Lines(text)) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.back(), '\t') << line;
        EXPECT_EQ(line.find("\t\t"), std::string::npos) << line;
    }
}

TEST(DataDictionary, TellingRows)
{
    const std::vector<std::string> lines = Lines(DataDictionaryText());
    auto expectBlock = [&](const std::vector<std::string>& block) {
        auto it = std::find(lines.begin(), lines.end(), block.front());
        ASSERT_NE(it, lines.end()) << block.front();
        for (const std::string& line : block) {
            ASSERT_NE(it, lines.end());
            EXPECT_EQ(*it++, line);
        }
    };
    expectBlock({"Devise\t54", "Devise\ttaux\t8\t0", "Devise\tbase\t8\t8", "Devise\tmonnaie\t32\t16",
                 "Devise\tsymbol\t5\t48"});
    expectBlock({"ZEBGlobalPrefs\t2", "ZEBGlobalPrefs\tuserFileRefId\t2\t0"});
    expectBlock({"CPTableDisplayInfos\t34", "CPTableDisplayInfos\tColumnHeaderHeight\t2\t0"});
    expectBlock({"YearExtMontant\t192", "YearExtMontant\tmontants[12]\t192\t0", "MontantSet\t24"});
    expectBlock({"Operation\t252", "Operation\theader.marker\t4\t0", "Operation\theader.type\t1\t4"});
}

// The sizes of the records in the program are those of the files: a layout change that
// breaks a file form fails here.
TEST(DataDictionary, RecordsAndSizesFollowTheFiles)
{
    const std::vector<DataDictionaryRecord>& records = DataDictionaryRecords();
    size_t next = 0;
    std::set<std::string> absent;
    for (const auto& [name, size] : kFileRecords) {
        if (next < records.size() && records[next].name == name) {
            EXPECT_EQ(records[next].size, size) << name;
            ++next;
        } else {
            absent.insert(name);
        }
    }
    EXPECT_EQ(next, records.size()) << "out of order or unknown: " << records[next].name;
    EXPECT_EQ(absent, kNotYetInTheProgram);
}

// Every field lies inside its record, no name repeats, and every byte but single
// alignment bytes belongs to a listed field: no member is forgotten.
TEST(DataDictionary, FieldsCoverTheirRecords)
{
    for (const DataDictionaryRecord& record : DataDictionaryRecords()) {
        SCOPED_TRACE(record.name);
        ASSERT_FALSE(record.fields.empty());
        std::vector<bool> covered(record.size, false);
        std::set<std::string> names;
        for (const DataDictionaryField& field : record.fields) {
            EXPECT_TRUE(names.insert(field.name).second) << field.name;
            ASSERT_GT(field.size, 0u) << field.name;
            ASSERT_LE(field.offset + field.size, record.size) << field.name;
            for (UInt32 i = field.offset; i < field.offset + field.size; ++i)
                covered[i] = true;
        }
        UInt32 run = 0;
        for (UInt32 i = 0; i < record.size; ++i) {
            run = covered[i] ? 0 : run + 1;
            EXPECT_LE(run, 1u) << "bytes not described at " << i;
        }
    }
}

TEST(DataDictionary, OverlaysShareTheirOffset)
{
    const std::vector<DataDictionaryRecord>& records = DataDictionaryRecords();
    std::vector<const DataDictionaryRecord*> groups;
    for (const DataDictionaryRecord& record : records)
        if (record.name == "ZEBCompteListGroupPref")
            groups.push_back(&record);
    ASSERT_EQ(groups.size(), 2u);
    int atTwo = 0;
    for (const DataDictionaryField& field : groups[0]->fields)
        atTwo += field.offset == 2;
    EXPECT_GE(atTwo, 5);
    ASSERT_EQ(groups[0]->fields.size(), groups[1]->fields.size());
    for (size_t i = 0; i < groups[0]->fields.size(); ++i)
        EXPECT_EQ(groups[0]->fields[i].name, groups[1]->fields[i].name);
}

class DataDictionaryFileTest : public ServicesTest {
protected:
    TempFolder folder;
};

TEST_F(DataDictionaryFileTest, ReplacesAnExistingFileEntirely)
{
    const std::string expected = DataDictionaryText();
    folder.Write("dict.txt", std::string(expected.size() + 5000, 'x'));
    WriteStructDescription(folder.Spec("dict.txt"));
    EXPECT_EQ(folder.Read("dict.txt"), expected);
}

TEST_F(DataDictionaryFileTest, SavePanel)
{
    services.ExpectSaveFile(folder.Path("ZEB Struct Def.txt"));
    WriteStructDescription();
    EXPECT_EQ(services.lastPanel.prompt.ToUTF8(), "Description des données :");
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "ZEB Struct Def.txt");
    EXPECT_EQ(folder.Read("ZEB Struct Def.txt"), DataDictionaryText());

    services.ExpectSaveFile(folder.Path("other.txt"), false);
    WriteStructDescription();
    EXPECT_FALSE(folder.Has("other.txt"));
}

} // namespace
