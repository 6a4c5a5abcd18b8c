// The behaviour every set of the account shares: labels, stored orders, the new, edit,
// duplicate and rename flows through the record dialogs, the account's add messages
// and the list colours.
#include <cstring>
#include <functional>

#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteDicoSet.h"
#include "account/sets/ZEBCompteEventsSet.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "account/sets/ZEBCompteListColumnsSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteNotesTextSet.h"
#include "account/sets/ZEBCompteOpGeneratesSet.h"
#include "account/sets/ZEBComptePredSsOpsSet.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/collections/CPArray_T.h"
#include "tests/account/AccountSetsSupport.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using Factory = std::function<std::unique_ptr<CPResourceSet>(FakeCompte&, CPResourceStorage&)>;

template <class Set>
Factory Make()
{
    return [](FakeCompte& c, CPResourceStorage& s) -> std::unique_ptr<CPResourceSet> {
        if constexpr (std::is_base_of_v<CPSortableResourceSet, Set> || std::is_base_of_v<CPSortedResourceSet, Set>)
            return CPMakeOrderedSet<Set>(&c, &s);
        else
            return std::make_unique<Set>(&c, &s);
    };
}

struct Member {
    const char* type;
    Factory make;
    const char* items;
    const char* newItem;
    ResID orderID;      // 0: no stored order
    bool uniqueNames;
};

const Member kMembers[] = {
    {"HIER", Make<ZEBCompteResIndexesSet>(), "Ressources", "Sans-nom", 0, false},
    {"PREF", Make<ZEBComptePreferencesSet>(), "Ressources", "Sans-nom", 0, false},
    {"CATE", Make<ZEBCompteCategoriesSet>(), "Catégories", "Nouvelle catégorie", 1001, true},
    {"AFFE", Make<ZEBCompteAffectationsSet>(), "Affectations", "Nouvelle affectation", 1023, true},
    {"CHQS", Make<ZEBCompteChequiersSet>(), "Chéquiers", "Nouveau chéquier", 1011, true},
    {"DEST", Make<ZEBCompteTargetsSet>(), "Destinations", "Nouvelle destination", 1014, true},
    {"MODE", Make<ZEBCompteModesSet>(), "Modes", "Nouveau mode", 1002, true},
    {"GNRT", Make<ZEBCompteOpGeneratesSet>(), "Opérations générées", "Nouvelle génération", 0, true},
    {"SPDF", Make<ZEBCompteSsOpPredsSet>(), "Sous-opérations prédéfinies", "Nouvelle sous-opération prédéfinie", 1009,
     true},
    {"LIBM", Make<ZEBCompteLibellesSet>(), "Libellés bancaires", "Nouveau libellé bancaire", 1010, true},
    {"TIER", Make<ZEBCompteDicoSet>(), "Dictionnaire", "Nouveau mot", 1013, true},
    {"LCOL", Make<ZEBCompteListColumnsSet>(), "Présentations (compte)", "Sans-nom", 0, true},
    {"TEXT", Make<ZEBCompteNotesTextSet>(), "Ressources", "Sans-nom", 0, true},
    {"styl", Make<ZEBCompteNotesStyleSet>(), "Ressources", "Sans-nom", 0, true},
    {"PDSO", Make<ZEBComptePredSsOpsSet>(), "Ressources", "Sans-nom", 0, false},
    {"VRMT", Make<ZEBCompteEventsSet>(), "Ressources", "Sans-nom", 0, false},
};

// Adds a record with the set's defaults under a new id.
ResID AddDefault(CPResourceSet& set, const std::string& name)
{
    const ResID id = set.UniqueID();
    std::vector<unsigned char> bytes(std::max<SInt32>(set.GetRecordSize(), 1), 0);
    set.InitNewRecord(id, bytes.data());
    PString n = PString::FromUTF8(name);
    set.Add(id, n, bytes.data(), set.GetRecordSize(), nullptr);
    return id;
}

class FamilyTest : public AccountSetsTest {};

} // namespace

TEST_F(FamilyTest, EveryMemberHasItsTypeLabelsAndNameRule)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.type);
        auto set = m.make(compte, storage);
        EXPECT_EQ(PString::FromCode(set->GetType()).ToStdString(), m.type);
        Str255 label = {};
        set->GetPluralName(label);
        EXPECT_EQ(Text(label), m.items);
        set->GetDefaultName(label);
        EXPECT_EQ(Text(label), m.newItem);

        AddDefault(*set, "Même");
        const ResID second = AddDefault(*set, "Même");
        Str255 name = {};
        set->GetName(second, name);
        EXPECT_EQ(Text(name), m.uniqueNames ? "Même 1" : "Même");
    }
}

TEST_F(FamilyTest, UserOrderedMembersKeepTheirOrderUnderTheirOwnId)
{
    for (const Member& m : kMembers) {
        if (m.orderID == 0)
            continue;
        SCOPED_TRACE(m.type);
        {
            auto set = m.make(compte, storage);
            AddDefault(*set, "Un");
            AddDefault(*set, "Deux");
            AddDefault(*set, "Trois");
            set->Move(3, 1);
        }
        ASSERT_TRUE(compte.hier->Exists(m.orderID));
        Str255 name = {};
        compte.hier->GetName(m.orderID, name);
        EXPECT_EQ(Text(name), m.items);
        auto set = m.make(compte, storage);
        EXPECT_EQ(NamesInOrder(*set), (std::vector<std::string>{"Trois", "Un", "Deux"}));
    }
}

TEST_F(FamilyTest, NewRecordMakesTheNameUniqueAndAddsOnOK)
{
    auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, &storage);
    std::vector<std::string> shown;
    ZEBGetRecordDialogs().editCategorie = [&](StringPtr name, Categorie& c, bool offer, ResID*, bool locked,
                                              const ZEBRecordDialogSettings& s) {
        shown.push_back(Text(name));
        EXPECT_FALSE(offer);
        EXPECT_FALSE(locked);
        EXPECT_EQ(s.decimals, 3);
        EXPECT_TRUE(s.thousandsSeparator);
        EXPECT_EQ(s.colorChooserState, &compte.colorState);
        EXPECT_EQ(c.type, kCategorieDepense);
        c.type = kCategorieRecette;
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        PString name = PString::FromUTF8("Loyer");
        ResID id = 0;
        SInt16 position = 0;
        ASSERT_TRUE(cats->NewRecord(&id, name, &position));
        EXPECT_EQ(position, i + 1);
        Categorie stored;
        cats->ReadRecord(id, stored);
        EXPECT_EQ(stored.type, kCategorieRecette);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loyer", "Loyer 1", "Loyer 2"}));
    EXPECT_EQ(NamesInOrder(*cats), (std::vector<std::string>{"Loyer", "Loyer 1", "Loyer 2"}));
    EXPECT_EQ(compte.announced, (std::vector<SInt32>{15, 15, 15}));
}

TEST_F(FamilyTest, CancelledNewAddsNothingAndSendsNoMessage)
{
    auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, &storage);
    auto modes = CPMakeOrderedSet<ZEBCompteModesSet>(&compte, &storage);
    RsrcLog log;
    cats->AttachListener(&log);
    modes->AttachListener(&log);
    ZEBGetRecordDialogs().editCategorie = [](StringPtr, Categorie&, bool, ResID*, bool,
                                             const ZEBRecordDialogSettings&) { return false; };
    // No mode dialog installed: cancelled as well.
    PString name = PString::FromUTF8("Loyer");
    ResID id = 0;
    EXPECT_FALSE(cats->NewRecord(&id, name, nullptr));
    EXPECT_FALSE(modes->NewRecord(&id, name, nullptr));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(cats->Count(), 0);
    EXPECT_EQ(modes->Count(), 0);
    EXPECT_TRUE(log.codes.empty());
    EXPECT_TRUE(compte.announced.empty());
    EXPECT_TRUE(storage.log.empty());
}

TEST_F(FamilyTest, AddMessagesComeOnlyFromAddsToCategoriesAllocationsAndModes)
{
    auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, &storage);
    auto affs = CPMakeOrderedSet<ZEBCompteAffectationsSet>(&compte, &storage);
    auto modes = CPMakeOrderedSet<ZEBCompteModesSet>(&compte, &storage);
    auto chqs = CPMakeOrderedSet<ZEBCompteChequiersSet>(&compte, &storage);
    const ResID cat = AddDefault(*cats, "Loyer");
    const ResID aff = AddDefault(*affs, "Maison");
    const ResID mode = AddDefault(*modes, "Chèque");
    AddDefault(*chqs, "Carnet");
    EXPECT_EQ(compte.announced, (std::vector<SInt32>{15, 16, 17}));

    // A copy is an add; edits, renames and removals are not.
    ZEBGetRecordDialogs().editAffectation = [](StringPtr, Affectation& a, const ZEBRecordDialogSettings&) {
        a.objectif = 100;
        return true;
    };
    PString copyName = PString::FromUTF8("Maison");
    ResID copy = 0;
    ASSERT_TRUE(affs->DuplicateRecord(aff, copyName, true, &copy, nullptr));
    EXPECT_EQ(Text(copyName), "Maison 1");
    EXPECT_EQ(compte.announced.back(), 16);
    compte.announced.clear();

    Str255 name = {};
    ASSERT_TRUE(affs->EditRecord(aff, name, nullptr));
    PString newName = PString::FromUTF8("Garage");
    cats->Rename(cat, newName);
    modes->Remove(mode);
    EXPECT_TRUE(compte.announced.empty());
}

TEST_F(FamilyTest, EditKeepsTheStoredNameWhenOnlyCaseChanges)
{
    auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, &storage);
    const ResID id = AddDefault(*cats, "Loyer");
    AddDefault(*cats, "Impôts");
    std::string answer;
    ZEBGetRecordDialogs().editCategorie = [&](StringPtr name, Categorie&, bool, ResID*, bool,
                                              const ZEBRecordDialogSettings&) {
        PString::FromUTF8(answer).CopyTo(name);
        return true;
    };
    Str255 out = {};
    SInt16 position = 0;
    answer = "LOYER";
    ASSERT_TRUE(cats->EditRecord(id, out, &position));
    EXPECT_EQ(storage.NameOf('CATE', id), "Loyer");
    EXPECT_EQ(position, 1);
    // A real change goes through the unique-name rule.
    answer = "impôts";
    ASSERT_TRUE(cats->EditRecord(id, out, nullptr));
    EXPECT_EQ(storage.NameOf('CATE', id), "impôts");
    answer = "Impôts";
    ASSERT_TRUE(cats->EditRecord(id, out, nullptr));
    EXPECT_EQ(storage.NameOf('CATE', id), "impôts");
    EXPECT_FALSE(cats->EditRecord(999, out, nullptr));
}

TEST_F(FamilyTest, ShortStoredCategoryShowsTheDefaultsBeyondItsBytes)
{
    Categorie full;
    full.type = kCategorieEpargne;
    full.objectif = 1234.5;
    full.colorID = 7;
    std::memcpy(full.noCompte, "\x0E" "41100000000000", 15);
    Categorie big = full;
    Categorie::ToFormat(big, CPDataEncoding::BigEndian());
    PString name = PString::FromUTF8("Ancienne");
    storage.Add(CPResTypeKey('CATE'), 200, CPDataEncoding::BigEndian(), name, &big, 30, nullptr);

    auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, &storage);
    Categorie shown;
    std::memset(static_cast<void*>(&shown), 0xAA, sizeof shown);
    ZEBGetRecordDialogs().editCategorie = [&](StringPtr, Categorie& c, bool, ResID*, bool,
                                              const ZEBRecordDialogSettings&) {
        shown = c;
        c.dontExportTiers = 1;
        return true;
    };
    ASSERT_TRUE(cats->EditRecord(200, nullptr, nullptr));
    EXPECT_EQ(std::memcmp(&shown, &full, 30), 0);
    Categorie defaults;
    EXPECT_EQ(std::memcmp(reinterpret_cast<unsigned char*>(&shown) + 30,
                          reinterpret_cast<unsigned char*>(&defaults) + 30, 10), 0);
    // Written back whole.
    ASSERT_EQ(storage.Find('CATE', 200)->bytes.size(), 40u);
    Categorie after;
    cats->ReadRecord(200, after);
    EXPECT_EQ(after.dontExportTiers, 1);
    EXPECT_EQ(+after.objectif, 1234.5);
}

TEST_F(FamilyTest, DuplicateAndRenameFlows)
{
    auto modes = CPMakeOrderedSet<ZEBCompteModesSet>(&compte, &storage);
    ZEBCompte* seen = nullptr;
    ZEBGetRecordDialogs().editMode = [&](ZEBCompte* account, StringPtr, Mode& m, const ZEBRecordDialogSettings& s) {
        seen = account;
        EXPECT_EQ(s.decimals, 3);
        m.colorID = 4;
        return true;
    };
    Mode card;
    card.type = 2;
    const ResID id = modes->UniqueID();
    PString name = PString::FromUTF8("Carte");
    modes->AddRecord(id, name, card, nullptr);

    // Without the dialog the copy is the record itself.
    PString copyName = PString::FromUTF8("Carte");
    ResID copy = 0;
    SInt16 position = 0;
    ASSERT_TRUE(modes->DuplicateRecord(id, copyName, false, &copy, &position));
    EXPECT_NE(copy, id);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(storage.NameOf('MODE', copy), "Carte 1");
    Mode read;
    modes->ReadRecord(copy, read);
    EXPECT_EQ(read.type, 2);
    EXPECT_EQ(read.colorID, 0);
    EXPECT_EQ(seen, nullptr);
    // With it, what the dialog gave.
    ASSERT_TRUE(modes->DuplicateRecord(id, copyName, true, &copy, nullptr));
    EXPECT_EQ(seen, compte.GetCompte());
    modes->ReadRecord(copy, read);
    EXPECT_EQ(read.colorID, 4);
    EXPECT_FALSE(modes->DuplicateRecord(999, copyName, false, &copy, nullptr));

    services.ExpectAskText("Veuillez indiquer le nom :", "Espèces");
    services.ExpectAskText("Veuillez indiquer le nom :", "", false);
    PString renamed = PString::FromUTF8("Carte");
    EXPECT_TRUE(modes->RenameRecord(id, renamed));
    EXPECT_EQ(storage.NameOf('MODE', id), "Espèces");
    EXPECT_FALSE(modes->RenameRecord(id, renamed));
    EXPECT_EQ(storage.NameOf('MODE', id), "Espèces");
    EXPECT_FALSE(modes->RenameRecord(999, renamed));
}

TEST_F(FamilyTest, ListColoursComeFromTheGroup)
{
    auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, &storage);
    auto affs = CPMakeOrderedSet<ZEBCompteAffectationsSet>(&compte, &storage);
    auto modes = CPMakeOrderedSet<ZEBCompteModesSet>(&compte, &storage);
    auto chqs = CPMakeOrderedSet<ZEBCompteChequiersSet>(&compte, &storage);
    struct Case {
        SInt16 colorID;
        bool answer;
        UInt16 red;   // 9 = left as the caller set it
    };
    const Case cases[] = {{0, false, 9}, {5, true, 5000}, {31, true, 31000}, {32, true, 9}, {-3, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorID);
        Categorie cat;
        cat.colorID = c.colorID;
        Affectation aff;
        aff.colorID = c.colorID;
        Mode mode;
        mode.colorID = c.colorID;
        PString name = PString::FromUTF8("c" + std::to_string(c.colorID));
        const ResID catId = cats->UniqueID();
        cats->AddRecord(catId, name, cat, nullptr);
        const ResID affId = affs->UniqueID();
        affs->AddRecord(affId, name, aff, nullptr);
        const ResID modeId = modes->UniqueID();
        modes->AddRecord(modeId, name, mode, nullptr);
        for (auto [set, id] : {std::pair<CPResourceSet*, ResID>{cats.get(), catId}, {affs.get(), affId},
                               {modes.get(), modeId}}) {
            CPRGBColor color{9, 9, 9};
            EXPECT_EQ(set->GetDisplayColor(id, color), c.answer);
            EXPECT_EQ(color.red, c.red);
        }
    }
    CPRGBColor color{9, 9, 9};
    EXPECT_FALSE(cats->GetDisplayColor(999, color));
    const ResID book = AddDefault(*chqs, "Carnet");
    EXPECT_FALSE(chqs->GetDisplayColor(book, color));
}

TEST_F(FamilyTest, NewRecordDefaultsAreTheStructuresOwn)
{
    auto chqs = CPMakeOrderedSet<ZEBCompteChequiersSet>(&compte, &storage);
    auto rules = CPMakeOrderedSet<ZEBCompteLibellesSet>(&compte, &storage);
    Chequier shownBook;
    ZEBGetRecordDialogs().editChequier = [&](StringPtr, Chequier& c) {
        shownBook = c;
        return true;
    };
    LibelleTelematique shownRule;
    std::memset(static_cast<void*>(&shownRule), 0, sizeof shownRule);
    ZEBGetRecordDialogs().editLibelleTelematique = [&](ZEBCompte* account, StringPtr, LibelleTelematique& l) {
        EXPECT_EQ(account, compte.GetCompte());
        shownRule = l;
        return true;
    };
    PString name = PString::FromUTF8("Nouveau");
    ASSERT_TRUE(chqs->NewRecord(nullptr, name, nullptr));
    EXPECT_EQ(shownBook.first, 1000000u);
    EXPECT_EQ(shownBook.number, 50);
    EXPECT_EQ(shownBook.next, 1);
    ASSERT_TRUE(rules->NewRecord(nullptr, name, nullptr));
    EXPECT_EQ(SInt16(shownRule.mois), -1);
    EXPECT_EQ(shownRule.pointe, 1);
}

TEST_F(FamilyTest, GeneratedOperationsComeOutInNameOrder)
{
    {
        auto generated = CPMakeOrderedSet<ZEBCompteOpGeneratesSet>(&compte, &storage);
        for (const char* n : {"Salaire", "EDF", "Loyer", "EDF", "Assurance"}) {
            GenerateAuto g;
            g.dataID = SInt16(generated->Count() + 1);
            PString name(n);
            generated->AddRecord(generated->UniqueID(), name, g, nullptr);
        }
        EXPECT_EQ(NamesInOrder(*generated),
                  (std::vector<std::string>{"Assurance", "EDF", "EDF 1", "Loyer", "Salaire"}));
        EXPECT_FALSE(generated->CanSort());
    }
    // Names are unique in the set; equal names reach it only from the store, where
    // they keep the order they were written in.
    for (ResID id : {300, 301}) {
        GenerateAuto g;
        g.dataID = id;
        GenerateAuto::ToFormat(g, CPDataEncoding::BigEndian());
        PString name("Loyer");
        storage.Add(CPResTypeKey('GNRT'), id, CPDataEncoding::BigEndian(), name, &g, sizeof g, nullptr);
    }
    auto generated = CPMakeOrderedSet<ZEBCompteOpGeneratesSet>(&compte, &storage);
    EXPECT_EQ(NamesInOrder(*generated),
              (std::vector<std::string>{"Assurance", "EDF", "EDF 1", "Loyer", "Loyer", "Loyer", "Salaire"}));
    EXPECT_EQ(generated->IdAt(4), 130);
    EXPECT_EQ(generated->IdAt(5), 300);
    EXPECT_EQ(generated->IdAt(6), 301);
    EXPECT_FALSE(compte.hier->Exists(1001));
    EXPECT_EQ(compte.hier->Count(), 0);
}

// The stored orders across a real close and reopen of the resource file.
class StoredOrderTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        ZEBGetRecordDialogs() = {};
    }
};

TEST_F(StoredOrderTest, UserOrderSurvivesReopeningAndFallsBackWithoutItsRecord)
{
    const CPFileSpec spec = Spec("Compte courant");
    {
        Document doc = Document::Create(spec);
        FakeCompte compte(doc.storage.get());
        {
            auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, doc.storage.get());
            for (const char* n : {"Alimentation", "Banque", "Cadeaux", "Divers"})
                AddDefault(*cats, n);
            cats->Move(4, 1);
            cats->Move(3, 2);
            EXPECT_EQ(NamesInOrder(*cats), (std::vector<std::string>{"Divers", "Banque", "Alimentation", "Cadeaux"}));
        }
        compte.hier.reset();
        doc.Close();
    }
    {
        Document doc = Document::Open(spec);
        FakeCompte compte(doc.storage.get());
        {
            auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, doc.storage.get());
            EXPECT_EQ(NamesInOrder(*cats), (std::vector<std::string>{"Divers", "Banque", "Alimentation", "Cadeaux"}));
        }
        compte.hier->Remove(1001);
        {
            auto cats = CPMakeOrderedSet<ZEBCompteCategoriesSet>(&compte, doc.storage.get());
            EXPECT_EQ(NamesInOrder(*cats), (std::vector<std::string>{"Alimentation", "Banque", "Cadeaux", "Divers"}));
        }
        compte.hier.reset();
        doc.Close();
    }
}
