// The dictionary ('TIER'), the presentations ('LCOL'), notes and events.
#include "account/sets/ZEBCompteDicoSet.h"
#include "account/sets/ZEBCompteEventsSet.h"
#include "account/sets/ZEBCompteListColumnsSet.h"
#include "account/sets/ZEBCompteNotesTextSet.h"
#include "tests/account/AccountSetsSupport.h"

namespace {

class AuxiliarySetsTest : public AccountSetsTest {};

} // namespace

TEST_F(AuxiliarySetsTest, PayeesAreAskedForAndMadeUnique)
{
    auto dico = CPMakeOrderedSet<ZEBCompteDicoSet>(&compte, &storage);
    EXPECT_EQ(dico->GetRecordSize(), 1);
    services.ExpectAskText("Élément du dictionnaire :", "Dupont");
    services.ExpectAskText("Élément du dictionnaire :", "Dupont");
    services.ExpectAskText("Élément du dictionnaire :", "Durand", false);
    for (int i = 0; i < 3; ++i) {
        PString name = CPGetIndString(359, 58);
        ResID id = 0;
        EXPECT_EQ(dico->NewRecord(&id, name, nullptr), i < 2);
    }
    EXPECT_EQ(NamesInOrder(*dico), (std::vector<std::string>{"Dupont", "Dupont 1"}));
    ASSERT_EQ(storage.Find('TIER', dico->IdAt(2))->bytes.size(), 1u);

    services.ExpectAskText("Élément du dictionnaire :", "Martin");
    Str255 name = {};
    ASSERT_TRUE(dico->EditRecord(dico->IdAt(2), name, nullptr));
    EXPECT_EQ(Text(name), "Martin");
    EXPECT_EQ(NamesInOrder(*dico), (std::vector<std::string>{"Dupont", "Martin"}));
    EXPECT_TRUE(compte.announced.empty());
}

TEST_F(AuxiliarySetsTest, PresentationsAreListedByName)
{
    {
        auto columns = CPMakeOrderedSet<ZEBCompteListColumnsSet>(&compte, &storage);
        for (const char* n : {"Zèbre", "Alpha", "Milieu"}) {
            services.ExpectAskText("Nom de la présentation :", n);
            PString name = CPGetIndString(272, 1);
            ASSERT_TRUE(columns->NewRecord(nullptr, name, nullptr));
        }
        services.ExpectAskText("Nom de la présentation :", "Vide", false);
        PString name = CPGetIndString(272, 1);
        EXPECT_FALSE(columns->NewRecord(nullptr, name, nullptr));
        EXPECT_EQ(NamesInOrder(*columns), (std::vector<std::string>{"Alpha", "Milieu", "Zèbre"}));
        EXPECT_FALSE(columns->CanMove(1, 2));
    }
    EXPECT_EQ(compte.hier->Count(), 0);

    // The column editor's bytes survive a rename through the prompt.
    const unsigned char layout[] = {0, 3, 1, 2, 3};
    storage.Add(CPResTypeKey('LCOL'), 400, CPDataEncoding::BigEndian(), PString("Banque"), layout, 5, nullptr);
    auto columns = CPMakeOrderedSet<ZEBCompteListColumnsSet>(&compte, &storage);
    EXPECT_EQ(NamesInOrder(*columns), (std::vector<std::string>{"Alpha", "Banque", "Milieu", "Zèbre"}));
    services.ExpectAskText("Nom de la présentation :", "Alpha");
    Str255 name = {};
    ASSERT_TRUE(columns->EditRecord(400, name, nullptr));
    EXPECT_EQ(Text(name), "Alpha 1");
    EXPECT_EQ(storage.Find('LCOL', 400)->bytes, std::vector<unsigned char>(layout, layout + 5));
}

TEST_F(AuxiliarySetsTest, NotesPairTextAndStyleUnderOneId)
{
    ZEBCompteNotesTextSet texts(&compte, &storage);
    ZEBCompteNotesStyleSet styles(&compte, &storage);
    const char text[] = "Relevé du mois";
    const unsigned char runs[] = {0, 1, 0, 0, 0, 0};
    PString title = PString::FromUTF8("Notes");
    texts.Add(1000, title, text, sizeof text - 1, nullptr);
    styles.Add(1000, title, runs, sizeof runs, nullptr);
    EXPECT_EQ(texts.GetSize(1000), sizeof text - 1);
    EXPECT_EQ(styles.GetSize(1000), sizeof runs);
    EXPECT_EQ(storage.NameOf('TEXT', 1000), "Notes");
    EXPECT_EQ(storage.NameOf('styl', 1000), "Notes");
}

TEST_F(AuxiliarySetsTest, EventsKeepTheirNamesAndBytes)
{
    ZEBCompteEventsSet events(&compte, &storage);
    const char body[] = "A\t12\r";
    for (ResID id : {128, 129}) {
        PString name("A123456");
        events.Add(id, name, body, sizeof body - 1, nullptr);
    }
    EXPECT_EQ(storage.NameOf('VRMT', 128), "A123456");
    EXPECT_EQ(storage.NameOf('VRMT', 129), "A123456");
    EXPECT_EQ(storage.Find('VRMT', 129)->bytes, std::vector<unsigned char>(body, body + sizeof body - 1));
}
