// The phones' changes applied to the group's records: events written by a phone into
// the desktop's "Events" folder, read by the synchronizer, the records and the log read
// back.
#include <fstream>
#include <limits>

#include "group/ZEBUserColorsSet.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "tests/sync/RecordsTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The traces kept, to see which operation ran and that the dispatch was suspended
// while it did.
class TracingPhoneSync : public ZEBSynchroiOSSynchronizer {
public:
    using ZEBSynchroiOSSynchronizer::ZEBSynchroiOSSynchronizer;
    std::vector<std::string> traces;
    void Trace(ConstStr255Param message, ConstStr255Param, ConstStr255Param, ConstStr255Param) override
    {
        const std::string line = PString(message).ToUTF8();
        if (line.rfind("Appel méthode User", 0) == 0)
            traces.push_back(line + (IsDispatchSuspended() ? " (suspendu)" : ""));
    }
};

class InboundTest : public RecordsGroupTest {
protected:
    std::unique_ptr<TracingPhoneSync> sync;
    void TearDown() override
    {
        sync.reset();
        SyncGroupTest::TearDown();
    }

    InboundTest()
    {
        SwitchSyncOn();
        WritePlist(Synchros("synchros.plist"),
                   Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})},
                         {"iPhone", Dict({{"name", Str("iPhone de Paul")}, {"id", Int(2)}, {"status", Int(2)}})}}));
        fs::create_directories(Synchros("iPhone/Events"));
        sync = std::make_unique<TracingPhoneSync>(G());
        fs::remove(GroupFolder() + "/log.txt");
    }

    std::string Synchros(const std::string& rest) { return GroupFolder() + "/Synchros/" + rest; }
    // The messages of log.txt, one per line, without their date and time.
    std::vector<std::string> LogLines()
    {
        std::ifstream in(GroupFolder() + "/log.txt", std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> out;
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\r', start);
            if (end == std::string::npos)
                end = all.size();
            std::string line = all.substr(start, end - start);
            const size_t tab = line.find('\t', line.find('\t') + 1);
            const std::string message = line.substr(tab + 1);
            if (message.rfind("Traitement du fichier", 0) != 0)
                out.push_back(message);
            start = end + 1;
        }
        return out;
    }
    // The events a phone sent, read as the synchronizer reads its folder: taken in, or
    // (consumed false) kept in their file for the next synchronisation.
    void PhoneSends(std::initializer_list<CPPlistRef> events, bool consumed = true)
    {
        CPPlistRef array = CPPlistObject::NewArray();
        for (const CPPlistRef& e : events)
            array->Append(e);
        WritePlist(Synchros("Desktop/Events/events_01.plist"), Dict({{"events", array}}));
        sync->ReadEvents();
        EXPECT_EQ(fs::exists(Synchros("Desktop/Events/events_01.plist")), !consumed);
    }
    static CPPlistRef Event(const char* action, const char* object, CPPlistRef data)
    {
        CPPlistRef e = Dict({{"from", Int(2)}, {"action", Str(action)}, {"object", Str(object)}});
        if (data)
            e->Set("data", data);
        return e;
    }
    std::string Name(CPResourceSet* set, ResID id)
    {
        Str255 name = {};
        set->GetName(id, name);
        return U8(name);
    }
    SInt16 Local(const char* object, SInt64 distant)
    {
        SInt16 local = 0;
        return sync->DistantToLocal(0, object, distant, local) ? local : SInt16(-1);
    }
    size_t PhoneEvents()
    {
        CPPlistRef root = ReadPlist(Synchros("iPhone/Events/events_01.plist"));
        return root && root->Get("events") ? root->Get("events")->Count() : 0;
    }
};

} // namespace

TEST_F(InboundTest, CurrenciesAreAddedChangedRenamedAndRemovedByTheirDistantIds)
{
    ZEBUserDevisesSet* devises = G()->GetDevises();
    const SInt16 before = devises->Count();
    PhoneSends({Event("add", "devi",
                      Dict({{"id", Int(1000005)}, {"name", Str("CHF ")}, {"taux", CPPlistObject::NewReal(0.95)},
                            {"monn", Str("Franc suisse")}, {"symb", Str("Fr")}}))});
    ASSERT_EQ(devises->Count(), before + 1);
    const SInt16 chf = Local("devi", 1000005);
    ASSERT_GT(chf, 0);
    EXPECT_EQ(Name(devises, chf), "CHF ");
    Devise d;
    devises->ReadRecord(chf, d);
    EXPECT_DOUBLE_EQ(d.taux, 0.95);
    EXPECT_EQ(U8(d.monnaie), "Franc suisse");

    // "modify" writes the record and the name; "rename" the name alone.
    PhoneSends({Event("modify", "devi", Dict({{"id", Int(1000005)}, {"name", Str("CHF2")}, {"taux", CPPlistObject::NewReal(1.05)}})),
                Event("rename", "devi", Dict({{"id", Int(1000005)}, {"name", Str("CHF3")}, {"taux", CPPlistObject::NewReal(7.0)}}))});
    devises->ReadRecord(chf, d);
    EXPECT_DOUBLE_EQ(d.taux, 1.05);
    EXPECT_EQ(U8(d.monnaie), "Franc suisse");   // not in the event: kept
    EXPECT_EQ(Name(devises, chf), "CHF3");

    // A desktop id is its own local id, mapped or not.
    PhoneSends({Event("modify", "devi", Dict({{"id", Int(usd)}, {"taux", CPPlistObject::NewReal(0.9)}}))});
    devises->ReadRecord(usd, d);
    EXPECT_DOUBLE_EQ(d.taux, 0.9);
    EXPECT_EQ(Name(devises, usd), "USD ");

    PhoneSends({Event("delete", "devi", Dict({{"id", Int(1000005)}})), Event("delete", "devi", Dict({{"id", Int(1)}})),
                Event("delete", "devi", Dict({{"id", Int(7000000)}}))});
    EXPECT_FALSE(devises->Exists(chf));
    EXPECT_TRUE(devises->Exists(1));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"La devise 1 ne peut être supprimée !",
                                                     "Impossible de trouver l'ID local 7000000 de devi !"}));
    // Every change came from the phone: recorded, sent to no phone, the dispatch back on.
    EXPECT_EQ(PhoneEvents(), 0u);
    ASSERT_TRUE(sync->GetEvents());
    EXPECT_GE(sync->GetEvents()->Count(), 5u);
    EXPECT_FALSE(sync->IsDispatchSuspended());
    for (const std::string& trace : sync->traces)
        EXPECT_NE(trace.find("(suspendu)"), std::string::npos) << trace;
}

TEST_F(InboundTest, CategoriesAndAllocationsInUseStayAndNamesTakenAreMadeUnique)
{
    ZEBUserCategoriesSet* categories = G()->GetCategories();
    const ResID used = Master(a, alimentation);
    ASSERT_GT(used, 0);
    // An operation of the account uses the category and the allocation.
    Operation op = Get(a, AddOp(a, "Marché", -23, CPMakeDate(12, 12, 2026)));
    op.categorie = alimentation;
    op.affectation = vacances;
    UInt32 opId = 0;
    a->AddOperation(op, opId);
    PhoneSends({Event("add", "cate", Dict({{"id", Int(2000001)}, {"name", Str("Alimentation")}, {"dep ", Int(0)}})),
                Event("add", "cate", Dict({{"id", Int(2000002)}, {"name", Str("Loisirs")}, {"objt", CPPlistObject::NewReal(80)}}))});
    const SInt16 copy = Local("cate", 2000001), loisirs = Local("cate", 2000002);
    ASSERT_GT(copy, 0);
    ASSERT_GT(loisirs, 0);
    EXPECT_NE(copy, used);
    EXPECT_NE(Name(categories, copy), "Alimentation");
    EXPECT_EQ(Name(categories, copy).rfind("Alimentation", 0), 0u) << Name(categories, copy);
    Categorie c;
    categories->ReadRecord(loisirs, c);
    EXPECT_DOUBLE_EQ(c.objectif, 80);

    // Rename changes the name only.
    PhoneSends({Event("rename", "cate", Dict({{"id", Int(2000002)}, {"name", Str("Sorties")}, {"objt", CPPlistObject::NewReal(5)}}))});
    categories->ReadRecord(loisirs, c);
    EXPECT_DOUBLE_EQ(c.objectif, 80);
    EXPECT_EQ(Name(categories, loisirs), "Sorties");

    // A category an account uses stays; an unused one goes.
    PhoneSends({Event("delete", "cate", Dict({{"id", Int(used)}})), Event("delete", "cate", Dict({{"id", Int(2000002)}}))});
    EXPECT_TRUE(categories->Exists(used));
    EXPECT_FALSE(categories->Exists(loisirs));

    ZEBUserAffectationsSet* affectations = G()->GetAffectations();
    Str255 vac = {};
    a->GetAffectations()->GetName(vacances, vac);
    const ResID masterVacances = affectations->IdByName(vac);
    ASSERT_GT(masterVacances, 0);
    PhoneSends({Event("delete", "affe", Dict({{"id", Int(masterVacances)}})),
                Event("modify", "affe", Dict({{"id", Int(masterVacances)}, {"objt", CPPlistObject::NewReal(450)}}))});
    ASSERT_TRUE(affectations->Exists(masterVacances));
    Affectation aff;
    affectations->ReadRecord(masterVacances, aff);
    EXPECT_DOUBLE_EQ(aff.objectif, 450);
    EXPECT_EQ(Name(affectations, masterVacances), "Vacances");

    EXPECT_EQ(LogLines(), (std::vector<std::string>{"La catégorie " + std::to_string(used) + " ne peut être supprimée !",
                                                     "L'affectation " + std::to_string(masterVacances) +
                                                         " ne peut être supprimée !"}));
}

TEST_F(InboundTest, ColoursAreChangedByIndexOnlyWithinTheTable)
{
    ZEBUserColorsSet* colors = G()->GetColors();
    CPRGBColor before{};
    colors->ReadRecord(3, before);
    const std::string nameBefore = Name(colors, 3);
    PhoneSends({Event("add", "colo", Dict({{"id", Int(3)}, {"name", Str("Ajoutée")}, {"red ", Int(1)}})),
                Event("delete", "colo", Dict({{"id", Int(3)}}))});
    CPRGBColor now{};
    colors->ReadRecord(3, now);
    EXPECT_EQ(now.red, before.red);
    EXPECT_EQ(Name(colors, 3), nameBefore);
    EXPECT_EQ(sync->traces, std::vector<std::string>{"Appel méthode UserColorDeleted."});

    PhoneSends({Event("rename", "colo", Dict({{"id", Int(3)}, {"name", Str(std::string(30, 'r'))}, {"red ", Int(7)}})),
                Event("modify", "colo",
                      Dict({{"id", Int(5)}, {"name", Str("Été")}, {"red ", Int(65535)}, {"gren", Int(32768)}, {"blue", Int(0)}})),
                Event("modify", "colo", Dict({{"id", Int(32)}, {"name", Str("Hors table")}})),
                Event("modify", "colo", Dict({{"id", Int(-1)}, {"name", Str("Hors table")}}))});
    EXPECT_EQ(Name(colors, 3), std::string(20, 'r'));
    colors->ReadRecord(3, now);
    EXPECT_EQ(now.red, before.red);   // rename: the name alone
    colors->ReadRecord(5, now);
    EXPECT_EQ(now.red, 65535);
    EXPECT_EQ(now.green, 32768);
    EXPECT_EQ(now.blue, 0);
    EXPECT_EQ(Name(colors, 5), "Été");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Impossible de trouver l'ID local 32 de colo !",
                                                     "Impossible de trouver l'ID local -1 de colo !"}));
    // "add" does nothing at all; "delete" only leaves its trace, the dispatch untouched.
    ASSERT_GE(sync->traces.size(), 2u);
    EXPECT_EQ(sync->traces[0], "Appel méthode UserColorDeleted.");
    EXPECT_EQ(sync->traces[1], "Appel méthode UserColorRenamed. (suspendu)");
}

TEST_F(InboundTest, EventsWithoutDataOrIdOrWithBadValuesChangeNothing)
{
    ZEBUserDevisesSet* devises = G()->GetDevises();
    const SInt16 count = devises->Count();
    Devise d;
    devises->ReadRecord(usd, d);
    PhoneSends({Event("modify", "devi", nullptr), Event("add", "cate", Dict({{"name", Str("Sans id")}})),
                Event("modify", "devi", Dict({{"id", Int(usd)}, {"taux", Str("beaucoup")}})),
                Event("add", "devi", Dict({{"id", Int(1000009)}, {"name", Str(std::string(300, 'x'))}, {"taux", CPPlistObject::NewReal(std::numeric_limits<double>::infinity())}})),
                Event("modify", "affe", Dict({{"id", Int(3000000)}}))});
    EXPECT_EQ(devises->Count(), count);
    Devise now;
    devises->ReadRecord(usd, now);
    EXPECT_DOUBLE_EQ(now.taux, d.taux);
    EXPECT_EQ(Local("devi", 1000009), -1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Data absent dans méthode UserDeviseModified !",
                                                     "ID absent dans méthode UserCategorieAdded !",
                                                     "Données incorrectes de devi dans méthode UserDeviseModified !",
                                                     "Données incorrectes de devi dans méthode UserDeviseAdded !",
                                                     "Impossible de trouver l'ID local 3000000 de affe !"}));
    EXPECT_FALSE(sync->IsDispatchSuspended());
}

// The pair of an addition cannot be stored: nothing of it stays, and the phone's changes
// wait in their file, in their order, for the next synchronisation, the user told why.
TEST_F(InboundTest, AnAddWhosePairCannotBeKeptLeavesNoRecordAndWaits)
{
    ZEBUserDevisesSet* devises = G()->GetDevises();
    ZEBUserCategoriesSet* categories = G()->GetCategories();
    const SInt16 devisesBefore = devises->Count(), categoriesBefore = categories->Count();
    ASSERT_TRUE(sync->StoreIDs("devi", 1000001, usd));   // id.plist made
    // id.plist can no longer be replaced: a folder is in its way.
    fs::remove(GroupFolder() + "/id.plist");
    fs::create_directories(GroupFolder() + "/id.plist/plein");
    services.ExpectAlert("2 changements reçus du téléphone n'ont pas pu être enregistrés. Ils restent dans le "
                         "dossier de synchronisation.");
    PhoneSends({Event("add", "devi", Dict({{"id", Int(1000002)}, {"name", Str("GBP ")}})),
                Event("add", "cate", Dict({{"id", Int(2000003)}, {"name", Str("Jardin")}}))},
               false);
    services.VerifyAllConsumed();
    EXPECT_EQ(devises->Count(), devisesBefore);
    EXPECT_EQ(categories->Count(), categoriesBefore);
    Str255 jardin = {};
    CPSetPString(jardin, "Jardin");
    EXPECT_FALSE(categories->ExistsNamed(jardin));
    const std::vector<std::string> logged = LogLines();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "Impossible de mémoriser l'ID distant 1000002 pour devi !");

    // The folder out of the way: the next synchronisation takes both in.
    fs::remove_all(GroupFolder() + "/id.plist");
    sync->ReadEvents();
    EXPECT_FALSE(fs::exists(Synchros("Desktop/Events/events_01.plist")));
    EXPECT_EQ(devises->Count(), devisesBefore + 1);
    EXPECT_TRUE(categories->ExistsNamed(jardin));
}

namespace {

class PlacesTest : public InboundTest {
protected:
    std::string File() { return GroupFolder() + "/geolocalisations.plist"; }
    CPPlistRef Places()
    {
        CPPlistRef root = ReadPlist(File());
        return root ? root->Get("geoloc") : nullptr;
    }
    static CPPlistRef Place(SInt64 id, std::initializer_list<std::pair<SInt64, SInt64>> operations,
                            const char* name = "Boulangerie du coin")
    {
        CPPlistRef array = CPPlistObject::NewArray();
        for (const auto& [compte, operation] : operations)
            array->Append(Dict({{"compte", Int(compte)}, {"operation", Int(operation)}}));
        return Dict({{"id", Int(id)}, {"name", Str(name)}, {"lat", CPPlistObject::NewReal(48.85)}, {"operations", array}});
    }
    SInt16 courantId = 0, jointId = 0;
    UInt32 marche = 0;
    PlacesTest()
    {
        courantId = SInt16(IdAt(courantPosition));
        jointId = SInt16(IdAt(jointPosition));
        marche = AddOp(a, "Marché", -12, CPMakeDate(3, 12, 2026));
        EXPECT_TRUE(sync->StoreIDs(0, "cpte", 5000001, courantId));
        EXPECT_TRUE(sync->StoreIDs(courantId, "oper", 6000001, marche));
    }
};

} // namespace

TEST_F(PlacesTest, APlaceIsKeptWithTheDesktopIdsAndReplacesOneOfTheSameId)
{
    PhoneSends({Event("add", "geoloc", Place(7, {{5000001, 6000001}, {jointId, 12}})),
                Event("add", "geoloc", Place(8, {}, "Gare"))});
    CPPlistRef places = Places();
    ASSERT_TRUE(places);
    ASSERT_EQ(places->Count(), 2u);
    const CPPlistRef expected =
        Dict({{"id", Int(7)}, {"name", Str("Boulangerie du coin")}, {"lat", CPPlistObject::NewReal(48.85)},
              {"operations", CPPlistObject::NewArray()}});
    expected->Get("operations")->Append(Dict({{"compte", Int(courantId)}, {"operation", Int(marche)}}));
    expected->Get("operations")->Append(Dict({{"compte", Int(jointId)}, {"operation", Int(12)}}));
    EXPECT_EQ(CPPlistToXML(*places->At(0)), CPPlistToXML(*expected));
    EXPECT_EQ(places->At(1)->Get("operations")->Count(), 0u);

    // "modify" as "add": the place of that id replaced, put last.
    PhoneSends({Event("modify", "geoloc", Place(7, {}, "Boulangerie fermée")),
                Event("add", "geoloc", Place(8, {}, "Gare de Lyon"))});
    places = Places();
    ASSERT_EQ(places->Count(), 2u);
    EXPECT_EQ(places->At(0)->Get("name")->Text(), "Boulangerie fermée");
    EXPECT_EQ(places->At(1)->Get("name")->Text(), "Gare de Lyon");
    EXPECT_EQ(LogLines(), std::vector<std::string>{});

    PhoneSends({Event("delete", "geoloc", Dict({{"id", Int(7)}}))});
    places = Places();
    ASSERT_EQ(places->Count(), 1u);
    EXPECT_EQ(places->At(0)->Get("id")->IntegerValue(), 8);
}

TEST_F(PlacesTest, APlaceThatDoesNotMapWholeIsRefusedAndTheFileLeftAlone)
{
    PhoneSends({Event("add", "geoloc", Place(7, {{5000001, 6000001}}))});
    const std::string before = XMLOf(File());
    CPPlistRef many = Place(9, {});
    for (int i = 0; i < 1001; ++i)
        many->Get("operations")->Append(Dict({{"compte", Int(5000001)}, {"operation", Int(6000001)}}));
    CPPlistRef noOperation = Place(9, {});
    noOperation->Get("operations")->Append(Dict({{"compte", Int(5000001)}}));
    PhoneSends({Event("add", "geoloc", Place(7, {{5000001, 6000001}, {5000001, 6999999}})),
                Event("add", "geoloc", Place(7, {{8000000, 6000001}})),
                Event("add", "geoloc", Dict({{"id", Int(7)}, {"name", Str("Sans opérations")}})),
                Event("add", "geoloc", noOperation), Event("add", "geoloc", many), Event("add", "geoloc", nullptr),
                Event("delete", "geoloc", Dict({{"id", Int(42)}}))});
    EXPECT_EQ(XMLOf(File()), before);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Impossible de trouver l'ID distant 6999999 de oper !",
                                        "Impossible de trouver l'ID local 8000000 de cpte !",
                                        "Impossible d'ouvrir le compte ID 8000000 dans méthode GeolocalisationAdded !",
                                        "Absence de la clé operations dans méthode GeolocalisationAdded !",
                                        "Absence de la clé operation dans méthode GeolocalisationAdded !",
                                        "Trop d'opérations dans la geolocalisation 9 dans GeolocalisationAdded !",
                                        "Absence de la clé data dans méthode GeolocalisationAdded !",
                                        "Impossible de trouver la geolocalisation 42 dans GeolocalisationDeleted !"}));
}

TEST_F(PlacesTest, ThePhonesOtherKeysAreKeptWithinBounds)
{
    CPPlistRef place = Place(3, {});
    place->Get("operations")->Append(Str("pas un dictionnaire"));   // skipped
    place->Set("name", Str(std::string(300, 'e')));
    CPPlistRef deep = Dict({{"fond", Str("atteint")}});
    for (int level = 0; level < 10; ++level)
        deep = Dict({{"niveau", deep}});
    place->Set("adresse", deep);
    PhoneSends({Event("add", "geoloc", place)});
    CPPlistRef places = Places();
    ASSERT_TRUE(places && places->Count() == 1u);
    CPPlistRef stored = places->At(0);
    EXPECT_EQ(stored->Get("operations")->Count(), 0u);
    EXPECT_EQ(stored->Get("name")->Text(), std::string(255, 'e'));
    int levels = 0;
    for (CPPlistRef d = stored->Get("adresse"); d; d = d->Get("niveau"))
        ++levels;
    EXPECT_EQ(levels, 7);   // the place itself is the first of eight levels
    EXPECT_DOUBLE_EQ(stored->Get("lat")->RealValue(), 48.85);
}

namespace {

class AccountRecordsTest : public InboundTest {
protected:
    SInt16 courantId = 0, jointId = 0;
    AccountRecordsTest()
    {
        courantId = SInt16(IdAt(courantPosition));
        jointId = SInt16(IdAt(jointPosition));
    }
    CPPlistRef AccountEvent(const char* action, const char* object, SInt64 compte, CPPlistRef data)
    {
        CPPlistRef e = Event(action, object, data);
        e->Set("cpte", Int(compte));
        return e;
    }
    SInt16 LocalIn(SInt16 account, const char* object, SInt64 distant)
    {
        SInt16 local = 0;
        return sync->DistantToLocal(account, object, distant, local) ? local : SInt16(-1);
    }
};

} // namespace

TEST_F(AccountRecordsTest, PaymentModesAreKeptPerAccountAndAModeInUseStays)
{
    const SInt16 modesA = a->GetModes()->Count(), modesB = b->GetModes()->Count();
    PhoneSends({AccountEvent("add", "mode", courantId, Dict({{"id", Int(3000001)}, {"name", Str("Virement")}, {"type", Int(3)}})),
                AccountEvent("add", "mode", jointId, Dict({{"id", Int(3000001)}, {"name", Str("Carte")}, {"type", Int(2)}}))});
    ASSERT_EQ(a->GetModes()->Count(), modesA + 1);
    ASSERT_EQ(b->GetModes()->Count(), modesB + 1);
    const SInt16 inA = LocalIn(courantId, "mode", 3000001), inB = LocalIn(jointId, "mode", 3000001);
    ASSERT_GT(inA, 0);
    ASSERT_GT(inB, 0);
    EXPECT_EQ(Name(a->GetModes(), inA), "Virement");
    EXPECT_EQ(Name(b->GetModes(), inB), "Carte");
    Mode m;
    a->GetModes()->ReadRecord(inA, m);
    EXPECT_EQ(m.type, 3);

    // The cheque mode is used by an operation: it stays; the new one goes.
    Operation op = Get(a, AddOp(a, "Chèque 12", -60, CPMakeDate(2, 12, 2026)));
    op.mode = cheque;
    UInt32 opId = 0;
    a->AddOperation(op, opId);
    const size_t sent = PhoneEvents();   // the desktop's own changes
    PhoneSends({AccountEvent("rename", "mode", courantId, Dict({{"id", Int(3000001)}, {"name", Str("Virement SEPA")}, {"type", Int(5)}})),
                AccountEvent("delete", "mode", courantId, Dict({{"id", Int(cheque)}})),
                AccountEvent("delete", "mode", jointId, Dict({{"id", Int(3000001)}}))});
    EXPECT_EQ(Name(a->GetModes(), inA), "Virement SEPA");
    a->GetModes()->ReadRecord(inA, m);
    EXPECT_EQ(m.type, 3);
    EXPECT_TRUE(a->GetModes()->Exists(cheque));
    EXPECT_FALSE(b->GetModes()->Exists(inB));
    EXPECT_TRUE(a->GetModes()->Exists(inA));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Le mode " + std::to_string(cheque) + " ne peut être supprimé !"});
    EXPECT_EQ(PhoneEvents(), sent);
    EXPECT_FALSE(sync->IsDispatchSuspended());
}

TEST_F(AccountRecordsTest, AnAccountOutsideTheGroupChangesNothing)
{
    const SInt16 modes = a->GetModes()->Count();
    ASSERT_TRUE(sync->StoreIDs(0, "cpte", 8100000, 321));   // an entry the group does not have
    PhoneSends({AccountEvent("add", "mode", 8000000, Dict({{"id", Int(3000002)}, {"name", Str("Espèces")}})),
                AccountEvent("add", "mode", 8100000, Dict({{"id", Int(3000002)}, {"name", Str("Espèces")}})),
                AccountEvent("modify", "auto", 400, Dict({{"id", Int(prelevement)}, {"libl", Str("Autre")}})),
                Event("modify", "cpte", Dict({{"id", Int(8000000)}, {"banque", Str("Ailleurs")}}))});
    EXPECT_EQ(a->GetModes()->Count(), modes);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Impossible de trouver l'ID local 8000000 de cpte !",
                                        "Impossible d'ouvrir le compte ID 8000000 dans méthode CompteModeAdded !",
                                        "Impossible d'ouvrir le compte ID 8100000 dans méthode CompteModeAdded !",
                                        "Impossible d'ouvrir le compte ID 400 dans méthode CompteOpAutoModified !",
                                        "Impossible de trouver l'ID local 8000000 de cpte !",
                                        "Impossible d'ouvrir le compte ID 8000000 dans méthode CompteInfosModified !"}));
}

TEST_F(AccountRecordsTest, AutomaticOperationsAndTheBankInformationOfAClosedAccount)
{
    PhoneSends({AccountEvent("modify", "auto", courantId,
                             Dict({{"id", Int(prelevement)}, {"libl", Str("Assurance habitation")}, {"nday", Int(5)}})),
                AccountEvent("add", "auto", courantId, Dict({{"id", Int(4000001)}, {"name", Str("Loyer")}, {"libl", Str("Loyer")}}))});
    OperationAuto op;
    a->GetOpAutos()->ReadRecord(prelevement, op);
    EXPECT_EQ(U8(op.libelle), "Assurance habitation");
    EXPECT_EQ(op.nextDay, 5);
    EXPECT_EQ(U8(op.montant), "12,50");   // not in the event: kept
    const SInt16 loyer = LocalIn(courantId, "auto", 4000001);
    ASSERT_GT(loyer, 0);
    EXPECT_EQ(Name(a->GetOpAutos(), loyer), "Loyer");
    PhoneSends({AccountEvent("delete", "auto", courantId, Dict({{"id", Int(4000001)}})),
                AccountEvent("delete", "auto", courantId, Dict({{"id", Int(4000099)}}))});
    EXPECT_FALSE(a->GetOpAutos()->Exists(loyer));
    EXPECT_TRUE(a->GetOpAutos()->Exists(prelevement));

    // "Compte joint" is closed: it is opened for the event.
    container->CloseAccount(b);
    b = nullptr;
    PhoneSends({Event("modify", "cpte", Dict({{"id", Int(jointId)}, {"banque", Str("Banque Postale")}, {"num", Str("12345F")}}))});
    ZEBCompte* joint = nullptr;
    SInt16 local = 0;
    ASSERT_TRUE(sync->GetCompte(jointId, local, joint));
    ZEBCompteBanqueInfos bank;
    joint->GetBankRecord(bank);
    EXPECT_EQ(U8(bank.banque), "Banque Postale");
    EXPECT_EQ(U8(bank.numeroCompte), "12345F");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Impossible de trouver l'ID local 4000099 de auto !"});
}

namespace {

class OperationsTest : public AccountRecordsTest {
protected:
    static CPPlistRef Sub(SInt64 id, const char* label, double amount)
    {
        CPPlistRef d = Dict({{"libl", Str(label)}, {"mont", CPPlistObject::NewReal(amount)}});
        if (id)
            d->Set("id", Int(id));
        return d;
    }
    static CPPlistRef OperData(SInt64 id, const char* label, double amount, std::initializer_list<CPPlistRef> subs = {},
                               bool withSubs = true)
    {
        CPPlistRef d = Dict({{"id", Int(id)}, {"libl", Str(label)}, {"mont", CPPlistObject::NewReal(amount)},
                             {"date", CPPlistObject::NewDate(1766620800)}});   // 25 December 2025
        if (withSubs && subs.size()) {
            CPPlistRef array = CPPlistObject::NewArray();
            for (const CPPlistRef& s : subs)
                array->Append(s);
            d->Set("ssop", array);
        }
        return d;
    }
    bool FindByDistant(SInt64 distant, Operation& op, UInt32& handle)
    {
        SInt64 dataID = 0;
        return sync->DistantToLocal(courantId, "oper", distant, dataID) &&
               a->FindOperationByDataID(DataID(dataID), op, handle);
    }
    std::vector<std::string> SubLabels(const Operation& op)
    {
        std::vector<std::string> out;
        SousOperation sop;
        UInt32 h = 0;
        for (bool more = a->FirstSousOperationOf(op, sop, h); more; more = a->NextSousOperationOf(op, sop, h))
            out.push_back(std::to_string(sop.header.dataID) + " " + U8(sop.libelle));
        return out;
    }
    // The outbound events recorded since a count, as "action object".
    std::vector<std::string> RecordedSince(size_t from)
    {
        std::vector<std::string> out;
        const CPPlistRef& events = sync->GetEvents();
        for (size_t i = from; events && i < events->Count(); ++i)
            out.push_back(events->At(i)->Get("action")->Text() + " " + events->At(i)->Get("object")->Text());
        return out;
    }
    size_t Recorded() { return sync->GetEvents() ? sync->GetEvents()->Count() : 0; }
};

} // namespace

TEST_F(OperationsTest, AnAddedOperationGetsItsSubOperationsAndTheirKeys)
{
    const UInt16 before = a->CountOperations();
    CPPlistRef withTransfer = OperData(6000002, "Virement épargne", -100);
    withTransfer->Set("virDe", Bool(true));
    withTransfer->Set("virCpt", Int(8000000));
    withTransfer->Set("virOp", Int(6100000));
    PhoneSends({AccountEvent("add", "oper", courantId,
                             OperData(6000001, "Courses", -60,
                                      {Sub(7000001, "Pain", -10), Str("ignorée"), Sub(7000002, "Fruits", -20),
                                       Sub(7000003, "Lait", -30)})),
                AccountEvent("add", "oper", courantId, withTransfer)});
    EXPECT_EQ(a->CountOperations(), before + 2);
    Operation op;
    UInt32 handle = 0;
    ASSERT_TRUE(FindByDistant(6000001, op, handle));
    EXPECT_EQ(U8(op.libelle), "Courses");
    EXPECT_EQ(op.sousOpsNbr, 3);
    EXPECT_EQ(SubLabels(op), (std::vector<std::string>{"1 Pain", "2 Fruits", "3 Lait"}));
    for (SInt64 n = 1; n <= 3; ++n) {
        SInt64 key = 0;
        ASSERT_TRUE(sync->DistantToLocal(courantId, "ssop", 7000000 + n, key));
        EXPECT_EQ(key, SInt64(op.header.dataID) * 100 + n);
    }
    ASSERT_TRUE(FindByDistant(6000002, op, handle));   // added and mapped all the same
    EXPECT_EQ(op.sousOpsNbr, 0);
    EXPECT_EQ(op.virementId, 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Impossible d'obtenir l'ID local de 8000000 pour cpte !"});
    EXPECT_EQ(PhoneEvents(), 0u);
}

TEST_F(OperationsTest, AModifiedOperationBringsItsSubOperationsToThePhonesList)
{
    PhoneSends({AccountEvent("add", "oper", courantId,
                             OperData(6000001, "Courses", -60,
                                      {Sub(7000001, "Pain", -10), Sub(7000002, "Fruits", -20), Sub(7000003, "Lait", -30)}))});
    Operation op;
    UInt32 handle = 0;
    ASSERT_TRUE(FindByDistant(6000001, op, handle));
    const size_t from = Recorded();
    // "Pain" sent again unchanged, "Fruits" changed, "Lait" no longer sent, one new,
    // one without id.
    PhoneSends({AccountEvent("modify", "oper", courantId,
                             OperData(6000001, "Courses du samedi", -75,
                                      {Sub(7000001, "Pain", -10), Sub(7000002, "Fruits rouges", -25),
                                       Sub(0, "Sans id", -1), Sub(7000004, "Fromage", -40)}))});
    ASSERT_TRUE(a->FindOperationByDataID(op.header.dataID, op, handle));
    EXPECT_EQ(U8(op.libelle), "Courses du samedi");
    // The new one is added before the others go, under the next number.
    EXPECT_EQ(SubLabels(op), (std::vector<std::string>{"1 Pain", "2 Fruits rouges", "4 Fromage"}));
    SInt64 key = 0;
    ASSERT_TRUE(sync->DistantToLocal(courantId, "ssop", 7000004, key));
    EXPECT_EQ(key, SInt64(op.header.dataID) * 100 + 4);
    EXPECT_EQ(RecordedSince(from),
              (std::vector<std::string>{"modify oper", "modify ssop", "add ssop", "delete ssop"}));
    EXPECT_EQ(LogLines(), std::vector<std::string>{
                              "Absence de la clé id dans méthode CompteOperationModified/SousOperation !"});

    // Without "ssop": every sub-operation goes.
    PhoneSends({AccountEvent("modify", "oper", courantId, OperData(6000001, "Courses", -75, {}, false))});
    ASSERT_TRUE(a->FindOperationByDataID(op.header.dataID, op, handle));
    EXPECT_EQ(op.sousOpsNbr, 0);
    EXPECT_EQ(SubLabels(op), std::vector<std::string>{});
}

TEST_F(OperationsTest, OneSubOperationAtATimeAndTheOperationDeleted)
{
    PhoneSends({AccountEvent("add", "oper", courantId, OperData(6000001, "Courses", -30, {Sub(7000001, "Pain", -10)}))});
    Operation op;
    UInt32 handle = 0;
    ASSERT_TRUE(FindByDistant(6000001, op, handle));
    auto subEvent = [&](const char* action, CPPlistRef data) {
        CPPlistRef e = AccountEvent(action, "ssop", courantId, data);
        e->Set("oper", Int(6000001));
        return e;
    };
    PhoneSends({subEvent("add", Sub(7000002, "Lait", -20)), subEvent("modify", Sub(7000001, "Pain complet", -12))});
    ASSERT_TRUE(a->FindOperationByDataID(op.header.dataID, op, handle));
    EXPECT_EQ(SubLabels(op), (std::vector<std::string>{"1 Pain complet", "2 Lait"}));

    // A key whose sub-operation is gone: nothing done, nothing said.
    ASSERT_TRUE(sync->StoreIDs(courantId, "ssop", 7000005, SInt64(op.header.dataID) * 100 + 5));
    PhoneSends({subEvent("delete", Dict({{"id", Int(7000002)}})), subEvent("modify", Sub(7000005, "Lait", -20)),
                subEvent("delete", Dict({{"id", Int(7999999)}}))});
    ASSERT_TRUE(a->FindOperationByDataID(op.header.dataID, op, handle));
    EXPECT_EQ(SubLabels(op), std::vector<std::string>{"1 Pain complet"});
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Impossible de trouver l'ID local 7999999 de ssop !"});

    const UInt16 count = a->CountOperations();
    PhoneSends({AccountEvent("delete", "oper", courantId, Dict({{"id", Int(6000001)}})),
                AccountEvent("delete", "oper", courantId, Dict({{"id", Int(6999999)}})),
                AccountEvent("delete", "oper", courantId, Dict({}))});
    EXPECT_EQ(a->CountOperations(), count - 1);
    EXPECT_FALSE(a->FindOperationByDataID(op.header.dataID, op, handle));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Impossible de trouver l'ID local 7999999 de ssop !",
                                                     "Impossible de trouver l'ID local 6999999 de data !",
                                                     "Absence de la clé id dans méthode CompteOperationDeleted !"}));
}

// Without "mois" an operation's month is its date's, where the month followed the date:
// always for a new one, for one changed when its month was its date's; a month sent, or
// one set apart from the date, stays. Sub-operations without one take their operation's.
TEST_F(OperationsTest, AnOperationWithoutAMonthTakesItsDatesMonth)
{
    auto data = [](SInt64 id, const char* label, SInt64 date, SInt64 month, std::vector<CPPlistRef> subs = {}) {
        CPPlistRef d = Dict({{"id", Int(id)}, {"libl", Str(label)}, {"mont", CPPlistObject::NewReal(-10)}});
        if (date)
            d->Set("date", CPPlistObject::NewDate(date));
        if (month)
            d->Set("mois", Int(month));
        if (!subs.empty()) {
            CPPlistRef array = CPPlistObject::NewArray();
            for (const CPPlistRef& s : subs)
                array->Append(s);
            d->Set("ssop", array);
        }
        return d;
    };
    const SInt64 dec30 = 1798628400, dec31 = 1798714800, jan05 = 1799146800, dec15 = 1797332400;
    auto monthOf = [&](SInt64 distant) {
        Operation op;
        UInt32 handle = 0;
        return FindByDistant(distant, op, handle) ? int(op.mois) : -1;
    };
    auto subMonths = [&](SInt64 distant) {
        std::vector<int> months;
        Operation op;
        UInt32 handle = 0;
        if (!FindByDistant(distant, op, handle))
            return months;
        SousOperation sop;
        UInt32 h = 0;
        for (bool more = a->FirstSousOperationOf(op, sop, h); more; more = a->NextSousOperationOf(op, sop, h))
            months.push_back(int(sop.mois));
        return months;
    };
    auto subEvent = [&](const char* action, SInt64 operation, CPPlistRef d) {
        CPPlistRef e = AccountEvent(action, "ssop", courantId, d);
        e->Set("oper", Int(operation));
        return e;
    };
    PhoneSends({AccountEvent("add", "oper", courantId, data(6000001, "Boulangerie", dec30, 0)),
                AccountEvent("add", "oper", courantId, data(6000002, "Loyer de janvier", dec31, 1)),
                AccountEvent("add", "oper", courantId,
                             data(6000003, "Hypermarché", dec31, 0, {Sub(7000001, "Viande", -6), Sub(7000002, "Vin", -4)})),
                AccountEvent("add", "oper", courantId, data(6000004, "Sans date", 0, 0))});
    struct Case {
        SInt64 distant;
        int month;
    };
    for (const Case& c : {Case{6000001, 12}, Case{6000002, 1}, Case{6000003, 12}, Case{6000004, 12}}) {
        SCOPED_TRACE(c.distant);
        EXPECT_EQ(monthOf(c.distant), c.month);
    }
    EXPECT_EQ(subMonths(6000003), (std::vector<int>{12, 12}));

    // Changed: the month follows a new date only where it followed the old one.
    PhoneSends({AccountEvent("modify", "oper", courantId, data(6000001, "Boulangerie", jan05, 0)),
                AccountEvent("modify", "oper", courantId, data(6000002, "Loyer de janvier !", 0, 0)),
                AccountEvent("modify", "oper", courantId, data(6000002, "Loyer de janvier", dec15, 0)),
                subEvent("add", 6000003, Sub(7000003, "Pain", -2))});
    for (const Case& c : {Case{6000001, 1}, Case{6000002, 1}}) {
        SCOPED_TRACE(c.distant);
        EXPECT_EQ(monthOf(c.distant), c.month);
    }
    EXPECT_EQ(subMonths(6000003), (std::vector<int>{12, 12, 12}));
    // The whole list sent again without months: each keeps its operation's.
    PhoneSends({AccountEvent("modify", "oper", courantId,
                             data(6000003, "Hypermarché", 0, 0, {Sub(7000001, "Viande", -6), Sub(7000002, "Vin", -4)}))});
    EXPECT_EQ(subMonths(6000003), (std::vector<int>{12, 12}));
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

TEST_F(OperationsTest, AnOperationWhosePairCannotBeKeptIsNotLeftBehind)
{
    ASSERT_TRUE(sync->StoreIDs(courantId, "oper", 6000009, 1));   // id.plist made
    fs::remove(GroupFolder() + "/id.plist");
    fs::create_directories(GroupFolder() + "/id.plist/plein");
    const UInt16 count = a->CountOperations();
    CPPlistRef tooMany = OperData(6000003, "Trop", -1);
    CPPlistRef subs = CPPlistObject::NewArray();
    for (int i = 0; i < 100; ++i)
        subs->Append(Sub(7100000 + i, "x", -0.01));
    tooMany->Set("ssop", subs);
    // The first waits with its pair, the second after it.
    services.ExpectAlert("2 changements reçus du téléphone n'ont pas pu être enregistrés.");
    PhoneSends({AccountEvent("add", "oper", courantId, OperData(6000001, "Courses", -30, {Sub(7000001, "Pain", -10)})),
                AccountEvent("add", "oper", courantId, tooMany)},
               false);
    services.VerifyAllConsumed();
    EXPECT_EQ(a->CountOperations(), count);
    const std::vector<std::string> logged = LogLines();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "Impossible de mémoriser l'ID distant 6000001 pour oper !");

    // Room again: the first is taken in, the second refused for its parts as before.
    fs::remove_all(GroupFolder() + "/id.plist");
    sync->ReadEvents();
    EXPECT_FALSE(fs::exists(Synchros("Desktop/Events/events_01.plist")));
    EXPECT_EQ(a->CountOperations(), count + 1);
    const std::vector<std::string> again = LogLines();
    EXPECT_EQ(again.back(), "Plus de 99 sous-opérations dans méthode CompteOperationAdded !");
}

TEST_F(OperationsTest, APhonesDeletionsKeepTheirIdentifierPairs)
{
    // A currency, an operation and one of its sub-operations made on the phone, then
    // deleted there: each pair stays in id.plist, so that a later event naming them
    // still finds what they were.
    PhoneSends({Event("add", "devi", Dict({{"id", Int(1000005)}, {"name", Str("CHF ")}})),
                AccountEvent("add", "oper", courantId,
                             OperData(6000001, "Courses", -30, {Sub(7000001, "Pain", -10), Sub(7000002, "Lait", -20)}))});
    const SInt16 chf = Local("devi", 1000005);
    ASSERT_GT(chf, 0);
    Operation op;
    UInt32 handle = 0;
    ASSERT_TRUE(FindByDistant(6000001, op, handle));
    const DataID number = op.header.dataID;
    CPPlistRef subDelete = AccountEvent("delete", "ssop", courantId, Dict({{"id", Int(7000002)}}));
    subDelete->Set("oper", Int(6000001));
    PhoneSends({Event("delete", "devi", Dict({{"id", Int(1000005)}})), subDelete});
    PhoneSends({AccountEvent("delete", "oper", courantId, Dict({{"id", Int(6000001)}}))});
    EXPECT_FALSE(G()->GetDevises()->Exists(chf));
    EXPECT_FALSE(a->FindOperationByDataID(number, op, handle));

    CPPlistRef ids = ReadPlist(GroupFolder() + "/id.plist");
    ASSERT_TRUE(ids);
    struct Pair {
        SInt16 scope;
        const char* object;
        SInt64 distant, local;
    };
    for (const Pair& pair : {Pair{0, "devi", 1000005, chf}, Pair{courantId, "oper", 6000001, SInt64(number)},
                             Pair{courantId, "ssop", 7000002, SInt64(number) * 100 + 2}}) {
        SCOPED_TRACE(pair.object);
        SInt64 local = 0, distant = 0;
        EXPECT_TRUE(sync->DistantToLocal(pair.scope, pair.object, pair.distant, local));
        EXPECT_EQ(local, pair.local);
        EXPECT_TRUE(sync->LocalToDistant(pair.scope, pair.object, pair.local, distant));
        EXPECT_EQ(distant, pair.distant);
        // On disk too.
        CPPlistRef scope = ids->Get(std::to_string(pair.scope));
        CPPlistRef maps = scope ? scope->Get(pair.object) : nullptr;
        ASSERT_TRUE(maps && maps->Get("distantToLocal"));
        CPPlistRef stored = maps->Get("distantToLocal")->Get(std::to_string(pair.distant));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->IntegerValue(), pair.local);
    }
    // The deletions are recorded with the phone's ids, sent to no phone.
    EXPECT_EQ(PhoneEvents(), 0u);
}

TEST_F(OperationsTest, ADeletionMadeOnTheDesktopStillForgetsItsPair)
{
    PhoneSends({AccountEvent("add", "oper", courantId, OperData(6000001, "Courses", -30))});
    Operation op;
    UInt32 handle = 0;
    ASSERT_TRUE(FindByDistant(6000001, op, handle));
    a->DeleteOperation(handle);
    SInt64 local = 0;
    EXPECT_FALSE(sync->DistantToLocal(courantId, "oper", 6000001, local));
    EXPECT_EQ(PhoneEvents(), 1u);
}

// A phone's file in the binary form may hold U+0000, which this program's texts cannot
// show: each one arrives as a visible "?" in a record's name and as U+FFFD in a place,
// the text after it kept, and everything written as usual.
TEST_F(PlacesTest, ANulInAPhonesTextIsReplacedVisiblyAndTheRestKept)
{
    const std::string nul("\0", 1);
    CPPlistRef array = CPPlistObject::NewArray();
    array->Append(Event("add", "cate", Dict({{"id", Int(2000101)}, {"name", Str("Cinéma" + nul + "Théâtre")}})));
    CPPlistRef place = Place(9, {{5000001, 6000001}}, "");
    place->Set("name", Str("Halles" + nul + nul + "Marché"));
    place->Set("note" + nul + "s", Str("a" + nul));
    array->Append(Event("add", "geoloc", place));
    const std::string path = Synchros("Desktop/Events/events_01.plist");
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << CPPlistToBinary(*Dict({{"events", array}}));
    sync->ReadEvents();
    EXPECT_FALSE(fs::exists(path));
    const SInt16 cinema = Local("cate", 2000101);
    ASSERT_GT(cinema, 0);
    EXPECT_EQ(Name(G()->GetCategories(), cinema), "Cinéma?Théâtre");
    CPPlistRef places = Places();
    ASSERT_TRUE(places);
    ASSERT_EQ(places->Count(), 1u);
    EXPECT_EQ(places->At(0)->Get("name")->Text(), "Halles\uFFFD\uFFFDMarché");
    ASSERT_TRUE(places->At(0)->Get("note\uFFFDs"));
    EXPECT_EQ(places->At(0)->Get("note\uFFFDs")->Text(), "a\uFFFD");
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

TEST_F(PlacesTest, APhonesTextWithCharactersMacRomanLacksKeepsTheRest)
{
    struct Case {
        const char* phone;
        const char* kept;
    } cases[] = {
        {"Caf\u00E9 \u2615", "Caf\u00E9 ?"},           // an emoji
        {"\U0001F37A Bi\u00E8res", "? Bi\u00E8res"},   // outside the basic plane
        {"\u0141\u00F3d\u017A", "L\u00F3dz"},          // letters kept without their accent
    };
    CPPlistRef array = CPPlistObject::NewArray();
    SInt32 id = 2000201;
    for (const Case& c : cases)
        array->Append(Event("add", "cate", Dict({{"id", Int(id++)}, {"name", Str(c.phone)}})));
    const std::string path = Synchros("Desktop/Events/events_01.plist");
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << CPPlistToBinary(*Dict({{"events", array}}));
    sync->ReadEvents();
    id = 2000201;
    for (const Case& c : cases) {
        const SInt16 local = Local("cate", id++);
        ASSERT_GT(local, 0) << c.phone;
        EXPECT_EQ(Name(G()->GetCategories(), local), c.kept) << c.phone;
    }
}
