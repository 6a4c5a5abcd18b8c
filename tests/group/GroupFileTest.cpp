// The group file: creation, the display record in the data fork, the named records and
// the stored orders in the resources, and the container's current group.

#include <sys/stat.h>

#include <cstring>

#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "group/ZEBUserPreferencesSet.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBDialogPosSet.h"
#include "tests/group/GroupTestSupport.h"

namespace {

mode_t Mode(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// The display record in file form: defaults, with a few fields changed.
std::string StoredDisplayRecord(SInt16 decimals, const char* firstColorName)
{
    ZEBStdUserPrefs prefs;
    prefs.decimales = decimals;
    prefs.titresQtyDecimals = 3;
    PString name(firstColorName);
    std::memcpy(prefs.colors[0].name, name.Data(), name.GetLength() + 1u);
    prefs.colors[4].color = {1, 2, 3};
    ZEBStdUserPrefs::ToFormat(prefs, CPDataEncoding::BigEndian());
    return std::string(reinterpret_cast<const char*>(&prefs), sizeof prefs);
}

std::string NameOfColor(ZEBUserPreferences& group, ResID id)
{
    Str255 name = {};
    CPRGBColor color{};
    EXPECT_TRUE(group.GetColor(id, color, name));
    return StringWithPString(name);
}

} // namespace

// The data file is whole from the creation on (a kill before the close leaves a group
// that opens), and the close that changed nothing leaves it as it was.
TEST_F(GroupTest, AbsentFileIsCreatedWholeForItsOwnerWith912DefaultBytes)
{
    ZEBUserPreferences& group = OpenGroup();
    EXPECT_EQ(ZEBUserPreferences::GetCurrent(), &group);
    ASSERT_TRUE(folder.Has("Famille.rsrc"));
    const std::string created = DataFork();
    EXPECT_EQ(Mode(folder.Path("Famille")), 0600u);
    EXPECT_EQ(Mode(folder.Path("Famille.rsrc")), 0600u);
    CPFileStream stream(file);
    EXPECT_EQ(stream.GetFileType(), OSType('USR3'));
    EXPECT_EQ(stream.GetCreator(), OSType('Zeb3'));
    ASSERT_EQ(container->remembered.size(), 1u);

    CloseGroup();
    EXPECT_EQ(ZEBUserPreferences::GetCurrent(), nullptr);
    const std::string data = DataFork();
    EXPECT_TRUE(created == data);
    ASSERT_EQ(data.size(), 912u);
    EXPECT_EQ(Hex(data.substr(0, 2)), "00 02");                      // decimals
    EXPECT_EQ(Hex(data.substr(4, 4)), "00 1E 00 0A");                // tool bar at (30, 10)
    EXPECT_EQ(Hex(data.substr(906, 2)), "00 05");                    // quantity decimals
    EXPECT_EQ(data.substr(8 + 28, 8), std::string("\x07" "D\x8Epense"));   // colour 2, Mac Roman
    EXPECT_EQ(Hex(data.substr(8 + 28 + 22, 6)), "99 99 00 00 00 00");
    EXPECT_EQ(data.substr(8 + 11 * 28, 11), std::string("\x0A" "Couleur 12"));
    // Rewriting the resources kept them private.
    EXPECT_EQ(Mode(folder.Path("Famille.rsrc")), 0600u);
}

TEST_F(GroupTest, DisplayRecordReadBackWithEveryField)
{
    {
        ZEBUserPreferences& group = OpenGroup();
        group.SetDecimals(3);
        group.SetThousandsSeparator(false);
        group.SetQuantityDecimals(4);
        group.SetReportDecimals(1);
        group.SetColumnSeparators(false);
        group.SetLineSeparators(false);
        group.SetAlternatingRows(false);
        PString name("Loisirs");
        group.GetColors()->Rename(7, name);
        group.GetColors()->WriteRecord(7, CPRGBColor{0x1234, 0x5678, 0x9ABC});
        CloseGroup();
    }
    EXPECT_EQ(Hex(DataFork().substr(8 + 7 * 28 + 22, 6)), "12 34 56 78 9A BC");
    ZEBUserPreferences& group = OpenGroup();
    EXPECT_EQ(group.GetDecimals(), 3);
    EXPECT_FALSE(group.GetThousandsSeparator());
    EXPECT_EQ(group.GetQuantityDecimals(), 4);
    EXPECT_EQ(group.GetReportDecimals(), 1);
    EXPECT_FALSE(group.GetColumnSeparators());
    EXPECT_FALSE(group.GetLineSeparators());
    EXPECT_FALSE(group.GetAlternatingRows());
    EXPECT_EQ(NameOfColor(group, 7), "Loisirs");
    CPRGBColor color{};
    ASSERT_TRUE(group.GetColor(7, color));
    EXPECT_EQ(color.red, 0x1234);
    EXPECT_EQ(color.blue, 0x9ABC);
}

TEST_F(GroupTest, StoredDecimalsAboveFourResetEveryDefaultColoursIncluded)
{
    OpenGroup();
    CloseGroup();
    folder.Write("Famille", StoredDisplayRecord(5, "Noir"));
    ZEBUserPreferences& group = OpenGroup();
    EXPECT_EQ(group.GetDecimals(), 2);
    EXPECT_EQ(group.GetQuantityDecimals(), 5);
    EXPECT_EQ(NameOfColor(group, 0), "Uni");
    CPRGBColor color{};
    group.GetColor(4, color);
    EXPECT_EQ(color.green, 0x5555);
}

TEST_F(GroupTest, ShortDataForkKeepsItsBytesAndTheLaterDefaults)
{
    OpenGroup();
    CloseGroup();
    folder.Write("Famille", StoredDisplayRecord(3, "Noir").substr(0, 100));
    ZEBUserPreferences& group = OpenGroup();
    // From the file: decimals and the first colours.
    EXPECT_EQ(group.GetDecimals(), 3);
    EXPECT_EQ(NameOfColor(group, 0), "Noir");
    // Beyond the 100 bytes, the defaults, converted once only.
    EXPECT_EQ(group.GetQuantityDecimals(), 5);
    EXPECT_EQ(group.GetReportDecimals(), 0);
    EXPECT_TRUE(group.GetAlternatingRows());
    CPRGBColor color{};
    group.GetColor(4, color);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.green, 0x5555);
    group.GetColor(10, color);
    EXPECT_EQ(color.blue, 0x7777);
    EXPECT_EQ(NameOfColor(group, 11), "Couleur 12");
    CloseGroup();
    const std::string data = DataFork();
    ASSERT_EQ(data.size(), 912u);
    EXPECT_EQ(Hex(data.substr(906, 2)), "00 05");
}

TEST_F(GroupTest, LongDataForkGivesItsFirst912Bytes)
{
    OpenGroup();
    CloseGroup();
    folder.Write("Famille", StoredDisplayRecord(1, "Noir") + std::string(50, 'x'));
    ZEBUserPreferences& group = OpenGroup();
    EXPECT_EQ(group.GetDecimals(), 1);
    EXPECT_EQ(group.GetQuantityDecimals(), 3);
    CloseGroup();
    EXPECT_EQ(DataFork().size(), 912u);
}

TEST_F(GroupTest, ClosingStoresTheOrderOfEveryOrderedSetNamedAfterIt)
{
    OpenGroup();
    CloseGroup();
    StoredResources stored(file);
    EXPECT_EQ(stored.Ids('HIER'), (std::vector<ResID>{1000, 1001, 1002, 1003, 1005, 1012, 1013, 1015, 1023}));
    const std::pair<ResID, const char*> names[] = {
        {1000, "Comptes"}, {1001, "Catégories"},   {1002, "Modes"},        {1003, "Postes"},
        {1005, "Devises"}, {1012, "Sélection"},    {1013, "Dictionnaire"}, {1015, "Feuilles de filtres"},
        {1023, "Affectations"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(stored.Name('HIER', id), name) << id;
}

TEST_F(GroupTest, ClosingStoresEveryNamedPreferenceRecordAndTheDialogPositions)
{
    {
        ZEBUserPreferences& group = OpenGroup();
        ZEBUserSoldesPrefs soldes;
        soldes.display = 3;
        group.SetSoldesPrefs(soldes);
        CloseGroup();
    }
    {
        StoredResources stored(file);
        const struct {
            ResID id;
            const char* name;
            size_t size;
        } records[] = {
            {1014, "Identité", 406},           {1042, "Comptes", 6},           {1003, "Soldes globaux", 6},
            {1008, "Bilan global", 20},        {1036, "Affectations globales", 22},
            {1037, "BilanCroise global", 22},  {1013, "Filtres globaux", 22},  {1016, "Trésorerie globale", 28},
            {1017, "Portefeuille global", 20}, {1010, "Budget", 20},           {1025, "Convertisseur Euro", 26},
            {1035, "Envoi des soldes", 1294},  {1040, "Backup", 10},           {1045, "Echéancier", 1},
            {1041, "GrophView", 7},            {1043, "Livre de comptes", 10}, {1096, "SynchroiOS", 257},
        };
        for (const auto& r : records) {
            ASSERT_TRUE(stored.Has('PREF', r.id)) << r.id;
            EXPECT_EQ(stored.Name('PREF', r.id), r.name);
            EXPECT_EQ(stored.Bytes('PREF', r.id).size(), r.size) << r.id;
        }
        EXPECT_EQ(Hex(stored.Bytes('PREF', 1003).substr(4, 2)), "00 03");
        EXPECT_EQ(stored.Ids('DPOS'), (std::vector<ResID>{2010, 2011, 2012, 2013}));
        EXPECT_EQ(stored.Name('DPOS', 2011), "Position Sous)opérations");
    }
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserSoldesPrefs soldes;
    group.GetSoldesPrefs(soldes);
    EXPECT_EQ(soldes.display, 3);
}

TEST_F(GroupTest, PreferenceRecordsAreConvertedByTheirId)
{
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserPreferencesSet& prefs = *group.GetPreferencesSet();
    ZEBDataViewerPrefs viewer;
    viewer.sortColumn = 0x0102;
    const unsigned char raw[4] = {1, 2, 3, 4};
    const int beeps = services.beeps;
    ASSERT_TRUE(prefs.WriteOrAdd(1091, PString("Liste"), &viewer, sizeof viewer));
    ASSERT_TRUE(prefs.WriteOrAdd(10010, PString("Colonnes"), raw, sizeof raw));
    EXPECT_EQ(services.beeps, beeps);
    ASSERT_TRUE(prefs.WriteOrAdd(1500, PString("Inconnu"), raw, sizeof raw));
    EXPECT_EQ(services.beeps, beeps + 1);
    CloseGroup();

    StoredResources stored(file);
    EXPECT_EQ(Hex(stored.Bytes('PREF', 1091).substr(0, 2)), "01 02");   // converted: big-endian
    EXPECT_EQ(Hex(stored.Bytes('PREF', 10010)), "01 02 03 04");
    EXPECT_EQ(Hex(stored.Bytes('PREF', 1500)), "01 02 03 04");
}

TEST_F(GroupTest, DictionaryKeepsTheUsersOrderAcrossReopening)
{
    {
        ZEBUserPreferences& group = OpenGroup();
        ZEBUserDicoSet& dico = *group.GetDico();
        for (const char* word : {"Loyer", "EDF", "Boulangerie"}) {
            PString name(word);
            dico.AddRecord(dico.UniqueID(), name, CPNullStruct(), nullptr);
        }
        ASSERT_TRUE(dico.Move(3, 1));
        CloseGroup();
    }
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserDicoSet& dico = *group.GetDico();
    ASSERT_EQ(dico.Count(), 3);
    std::vector<std::string> words;
    for (SInt16 i = 1; i <= 3; ++i) {
        Str255 name = {};
        dico.NameAt(i, name);
        words.push_back(StringWithPString(name));
    }
    EXPECT_EQ(words, (std::vector<std::string>{"Boulangerie", "Loyer", "EDF"}));
    EXPECT_EQ(dico.GetSize(dico.IdAt(1)), 1u);
}

TEST_F(GroupTest, NewWordProposesItsDefaultNameAndTakesTheAnswer)
{
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserDicoSet& dico = *group.GetDico();
    services.ExpectAskText("Élément du dictionnaire :", "Pharmacie");
    Str255 name = {};
    dico.GetDefaultName(name);
    EXPECT_EQ(StringWithPString(name), "Nouveau mot");
    ResID id = 0;
    ASSERT_TRUE(dico.NewRecord(&id, name, nullptr));
    Str255 stored = {};
    dico.GetName(id, stored);
    EXPECT_EQ(StringWithPString(stored), "Pharmacie");
    services.ExpectAskText("Élément du dictionnaire :", "", false);
    dico.GetDefaultName(name);
    EXPECT_FALSE(dico.NewRecord(&id, name, nullptr));
    EXPECT_EQ(dico.Count(), 1);
}
