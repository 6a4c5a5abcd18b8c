// The group's sets: the colours over the display record, the budget items and their
// extras, the schedule cache that follows the accounts.

#include <cstring>

#include "core/CPServices.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "tests/group/GroupTestSupport.h"

namespace {

// Records 'RSRC' messages with the 16-bit id they point to.
class SetMessages : public CPListener {
public:
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != 'RSRC')
            return;
        messages.push_back({code, (code >= 4 && code <= 7 && param) ? *static_cast<ResID*>(param) : ResID(-1)});
    }
    std::vector<std::pair<SInt32, ResID>> messages;
};

std::string Name(CPResourceSet& set, ResID id)
{
    Str255 name = {};
    set.GetName(id, name);
    return StringWithPString(name);
}

// A group object that has not opened its file: its colours exist already.
class ColorsTest : public GroupTest {
protected:
    std::unique_ptr<ZEB3UserPreferences> owned = std::make_unique<ZEB3UserPreferences>(container.get(), file, nullptr);
    ZEB3UserPreferences& group = *owned;
    ZEBUserColorsSet& colors = *group.GetColors();

    // The group goes before the container it listens to.
    void TearDown() override
    {
        owned.reset();
        GroupTest::TearDown();
    }
};

} // namespace

TEST_F(ColorsTest, AlwaysThirtyTwoAtFixedPositions)
{
    EXPECT_EQ(colors.Count(), 32);
    EXPECT_TRUE(colors.Exists(0));
    EXPECT_TRUE(colors.Exists(31));
    EXPECT_FALSE(colors.Exists(32));
    EXPECT_FALSE(colors.Exists(-1));
    EXPECT_EQ(colors.IdAt(1), 0);
    EXPECT_EQ(colors.PositionOf(31), 32);
    EXPECT_EQ(colors.GetSize(3), 6u);
    EXPECT_FALSE(colors.CanAdd());
    EXPECT_FALSE(colors.CanRemoveRecord(3));
    colors.Remove(3);
    EXPECT_EQ(colors.Count(), 32);
    EXPECT_EQ(Name(colors, 1), "Dépense");
    Str255 label = {};
    colors.GetPluralName(label);
    EXPECT_EQ(StringWithPString(label), "Couleurs");
    EXPECT_FALSE(ZEBUserPreferences::GetCurrent());   // built without being opened
}

TEST_F(ColorsTest, RenameKeepsTwentyCharactersAndAnnouncesTheId)
{
    SetMessages log;
    colors.AttachListener(&log);
    PString name = P("Vingt-cinq caractères ici");
    ASSERT_EQ(name.GetLength(), 25);
    colors.Rename(3, name);
    EXPECT_EQ(Name(colors, 3), "Vingt-cinq caractère");
    EXPECT_EQ(group.GetDisplayPrefs().colors[3].name[0], 20);
    colors.WriteRecord(4, CPRGBColor{1, 2, 3});
    EXPECT_EQ(group.GetDisplayPrefs().colors[4].color.blue, 3);
    EXPECT_EQ(log.messages, (std::vector<std::pair<SInt32, ResID>>{{6, 3}, {5, 4}}));
}

TEST_F(ColorsTest, GetColorOfAnUnknownIdAnswersFalseAndWritesNothing)
{
    CPRGBColor color{7, 8, 9};
    Str255 name = {3, 'a', 'b', 'c'};
    EXPECT_FALSE(group.GetColor(32, color, name));
    EXPECT_EQ(color.red, 7);
    EXPECT_EQ(color.blue, 9);
    EXPECT_EQ(StringWithPString(name), "abc");
    ASSERT_TRUE(group.GetColor(2, color, name));
    EXPECT_EQ(color.blue, 0x7777);
    EXPECT_EQ(StringWithPString(name), "Recette");
}

TEST_F(ColorsTest, NamesMatchWithoutCaseOrAccentsAndAnUnknownNameGivesTheFirstId)
{
    EXPECT_TRUE(colors.ExistsNamed(PString("DEPENSE")));
    EXPECT_EQ(colors.IdByName(P("dépense")), 1);
    EXPECT_FALSE(colors.ExistsNamed(PString("Turquoise")));
    EXPECT_EQ(colors.IdByName(PString("Turquoise")), 0);
}

TEST_F(ColorsTest, ImportMatchesByNameWhenTheUserSaysYes)
{
    services.ExpectAsk("importer les couleurs par leur nom", true);
    EXPECT_FALSE(colors.ImportByPosition());
    services.ExpectAsk("importer les couleurs par leur nom", false);
    EXPECT_TRUE(colors.ImportByPosition());
}

TEST_F(ColorsTest, WithTheOptionKeyEditingAsksOnlyForANewName)
{
    services.modifiers = kCPOptionKey;
    services.ExpectAskText("Nom de la couleur ?", "Vert d'eau");
    Str255 name = {};
    ASSERT_TRUE(colors.EditRecord(5, name, nullptr));
    EXPECT_EQ(Name(colors, 5), "Vert d'eau");
    services.ExpectAskText("Nom de la couleur ?", "", false);
    EXPECT_FALSE(colors.EditRecord(5, name, nullptr));
    EXPECT_EQ(Name(colors, 5), "Vert d'eau");
}

TEST_F(ColorsTest, ConversionSwapsTheComponentsForBigEndian)
{
    unsigned char bytes[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    colors.ToFormat(1, bytes, 6, CPDataEncoding::BigEndian());
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(bytes), 6)), "34 12 78 56 BC 9A");
    unsigned char shortBytes[4] = {0x12, 0x34, 0x56, 0x78};
    colors.FromFormat(1, shortBytes, 4, CPDataEncoding::BigEndian());
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(shortBytes), 4)), "34 12 78 56");
    colors.ToFormat(1, bytes, 6, CPDataEncoding::Native());
    EXPECT_EQ(bytes[0], 0x34);
}

TEST_F(GroupTest, BudgetItemsHoldTheCategoriesAndTheirExtrasFollowThem)
{
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserPostesSet& postes = *group.GetPostes();
    ZEBUserPostesExtraSet& extras = *group.GetPostesExtra();
    EXPECT_EQ(Name(postes, 0), "Catégories non affectées");
    EXPECT_FALSE(postes.CanRemoveRecord(0));

    Poste poste;
    poste.colorID = 2;
    CPArray_T<BudgetItem> months;
    BudgetItem march;
    BudgetItem::InitMonth(march, 3, 2024);
    march.montant = -120.5;
    months.AddItem(march);
    PString name("Maison");
    postes.AddWithItems(10, name, poste, months, nullptr);
    EXPECT_EQ(postes.GetSize(10), 22u + 12u);
    CPRGBColor color{};
    ASSERT_TRUE(postes.GetDisplayColor(10, color));
    EXPECT_EQ(color.blue, 0x7777);

    PString extraName("Maison");
    ASSERT_TRUE(extras.WriteItems(10, extraName, CPArray_T<PosteExtraItem>()));
    EXPECT_EQ(extras.GetSize(10), 20u);
    PString renamed("Logement");
    postes.Rename(10, renamed);
    EXPECT_EQ(Name(extras, 10), "Logement");
    postes.Remove(10);
    EXPECT_FALSE(extras.Exists(10));
    CloseGroup();
}

TEST_F(GroupTest, BudgetItemMonthsAreStoredBigEndianAndReadBack)
{
    {
        ZEBUserPreferences& group = OpenGroup();
        PString name("Voiture");
        CPArray_T<BudgetItem> months;
        BudgetItem item;
        BudgetItem::InitMonth(item, 1, 2024);
        item.montant = 50;
        months.AddItem(item);
        BudgetItem::InitMonth(item, 2, 2024);
        item.montant = 75;
        months.AddItem(item);
        group.GetPostes()->AddWithItems(12, name, Poste(), months, nullptr);
        CloseGroup();
    }
    {
        StoredResources stored(file);
        const std::string bytes = stored.Bytes('PBDG', 12);
        ASSERT_EQ(bytes.size(), 22u + 2 * 12u);
        EXPECT_EQ(Hex(bytes.substr(22, 4)), "00 01 07 E8");        // January 2024
        EXPECT_EQ(Hex(bytes.substr(26, 2)), "40 49");              // 50.0
    }
    ZEBUserPreferences& group = OpenGroup();
    Poste poste;
    CPArray_T<BudgetItem> months;
    ASSERT_TRUE(group.GetPostes()->SafeReadWithItems(12, poste, months));
    ASSERT_EQ(months.GetCount(), 2u);
    EXPECT_EQ(months.GetItem(2).month, 2);
    EXPECT_EQ(+months.GetItem(2).montant, 75);
    EXPECT_FALSE(group.GetPostes()->SafeReadWithItems(0, poste, months));
    EXPECT_FALSE(group.GetPostes()->SafeReadWithItems(99, poste, months));
}

TEST_F(GroupTest, TheScheduleCacheDropsTheRecordOfAnEntryThatGoes)
{
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserComptesSet& comptes = *group.GetComptes();
    ZEBUserComptesEventsSet& events = *group.GetComptesEvents();
    PString first("Courant.cpt"), second("Livret.cpt");
    comptes.AddRecord(5, first, UserCompte(), nullptr);
    comptes.AddRecord(6, second, UserCompte(), nullptr);
    CPArray_T<ZEBUserEcheancierItem> items;
    items.AddItem(ZEBUserEcheancierItem());
    ASSERT_TRUE(events.WriteOrAddWithItems(5, PString("Courant"), ZEBUserEcheancierHeader(), items));
    ASSERT_TRUE(events.WriteOrAddWithItems(6, PString("Livret"), ZEBUserEcheancierHeader(), CPArray_T<ZEBUserEcheancierItem>()));
    EXPECT_EQ(events.GetSize(5), 40u + 66u);
    EXPECT_EQ(events.GetSize(6), 40u);

    PString renamed("Compte courant.cpt");
    comptes.Rename(5, renamed);
    EXPECT_EQ(events.Count(), 2);
    comptes.Remove(5);
    EXPECT_FALSE(events.Exists(5));
    EXPECT_TRUE(events.Exists(6));
    ZEBUserEcheancierHeader header;
    events.ReadHeader(6, header);
    EXPECT_EQ(header.version, 1);
}

TEST_F(GroupTest, TheRootFilterSheetHasItsNameAndStays)
{
    ZEBUserPreferences& group = OpenGroup();
    ZEBUserFiltersSetsSet& sheets = *group.GetFiltersSets();
    EXPECT_EQ(Name(sheets, 0), "Feuille de base");
    EXPECT_FALSE(sheets.CanRemoveRecord(0));
    Str255 name = {};
    sheets.GetDefaultName(name);
    EXPECT_EQ(StringWithPString(name), "Nouvelle feuille de filtres");
}
