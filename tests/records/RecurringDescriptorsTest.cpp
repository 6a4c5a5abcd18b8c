#include <gtest/gtest.h>

#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/CompteTarget.h"
#include "records/Mode.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "tests/records/DescriptorTestSupport.h"

namespace {

CPDate Day(int d, int m, int y)
{
    CPDate date = 0;
    EXPECT_TRUE(CPStringToDate(PString::FromUTF8(std::to_string(d) + "/" + std::to_string(m) + "/" +
                                                 std::to_string(y)),
                               date));
    return date;
}

std::vector<ResID> ListIds(CPResourceSet& lists, ResID id)
{
    ZEBResIDArray ids;
    EXPECT_TRUE(lists.ReadArray(id, ids));
    std::vector<ResID> out;
    for (UInt32 i = 1; i <= ids.GetCount(); ++i)
        out.push_back(ids.GetItem(i));
    return out;
}

void WriteList(CPResourceSet& lists, ResID id, const char* name, std::initializer_list<ResID> items)
{
    ZEBResIDArray ids;
    for (ResID item : items)
        ids.AddItem(item);
    ASSERT_TRUE(lists.WriteArray(id, PString(name), ids));
}

class RecurringDescriptorsTest : public ServicesTest {
protected:
    MemoryStorage storage;
    RecordSet<Categorie> categories{&storage, 'CATE'};
    RecordSet<Affectation> affectations{&storage, 'AFFE'};
    RecordSet<Mode> modes{&storage, 'MODE'};
    RecordSet<CompteTarget> destinations{&storage, 'DEST'};
    RecordSet<SousOpPredefinie> ssOpPreds{&storage, 'SPDF'};
    CPResourceSet autoLists{&storage, 'AUSO', -1};
    CPResourceSet predLists{&storage, 'PDSO', -1};
    RecordSet<OperationAuto> autos{&storage, 'AUTO'};
    RecordSet<OpPredefinie> preds{&storage, 'PDEF'};

    ResID loyer = categories.AddNamed("Loyer");
    ResID maison = affectations.AddNamed("Maison");
    ResID prelevement = modes.AddNamed("Prélèvement");
    ResID livret = destinations.AddNamed("Livret A");
    ResID part1 = ssOpPreds.AddNamed("Charges");
    ResID part2 = ssOpPreds.AddNamed("Assurance");

    ZEBOpAutoDataStructure AutoStructure()
    {
        return ZEBOpAutoDataStructure(&autos, &autoLists, &ssOpPreds, &categories, &affectations, &modes,
                                      &destinations);
    }
    ZEBOpPredDataStructure PredStructure()
    {
        return ZEBOpPredDataStructure(&preds, &predLists, &ssOpPreds, &categories, &affectations, &modes,
                                      &destinations);
    }
};

} // namespace

TEST_F(RecurringDescriptorsTest, MonthFilterText)
{
    OperationAuto quarterly;
    quarterly.monthFilter = 0;
    for (SInt16 m : {1, 4, 7, 10})
        SetMonthInFilter(quarterly, m, true);
    const ResID id = autos.AddNamed("Trimestre", quarterly);
    const ZEBOpAutoDataStructure d = AutoStructure();
    EXPECT_EQ(FieldText(d, id, 6), "ONNONNONNONN");

    ImportField(d, id, "Filtres mois", "OON");
    const OperationAuto op = autos.Get(id);
    for (SInt16 m = 1; m <= 12; ++m)
        EXPECT_EQ(IsMonthInFilter(op, m), m <= 2) << m;
    // Bits beyond December are kept.
    OperationAuto all;
    all.monthFilter = kAutoEveryMonth;
    const ResID every = autos.AddNamed("Tous", all);
    ImportField(d, every, "Filtres mois", "NNNNNNNNNNNN");
    EXPECT_EQ(+autos.Get(every).monthFilter, kAutoEveryMonth & ~AutoMonthFilter(0xFFF));
    ImportField(d, every, "Filtres mois", "xOOOOOOOOOOO");
    EXPECT_EQ(FieldText(d, every, 6), "OOOOOOOOOOOO");
}

TEST_F(RecurringDescriptorsTest, AutomaticOperationRoundTrip)
{
    OperationAuto op;
    OperationAuto::Init(op, 0);
    op.next = Day(10, 3, 2024);
    op.nextDay = 10;
    op.periode = 1;
    op.periodeUnit = 2;
    op.monthFilter = 0x0F0;
    op.hasDateLimit = 1;
    op.dateLimit = Day(31, 12, 2026);
    op.hasNbrLimit = 1;
    op.numberLimit = 24;
    op.number = 3;
    op.createBefore = 1;
    op.before = 5;
    op.beforeUnit = 1;
    op.doNotConvert = 1;
    CPCopyPString(PString("Loyer mensuel"), op.libelle);
    op.debCred = 0;
    CPCopyPString(PString("650+MOIS*2"), op.montant);
    op.fictive = 1;
    op.mode = prelevement;
    op.virement = livret;
    op.categorie = loyer;
    op.affectation = maison;
    op.mois = kDefaultMonthCurrent;
    op.sousOpsID = 501;
    const ResID id = autos.AddNamed("Loyer", op);
    WriteList(autoLists, 501, "Loyer", {part1, part2});

    OperationAuto blank;
    OperationAuto::Init(blank, 502);
    blank.monthFilter = 0;
    const ResID copy = autos.AddNamed("Copie", blank);
    const ZEBOpAutoDataStructure d = AutoStructure();
    EXPECT_EQ(FieldText(d, id, 19), "650+MOIS*2");
    EXPECT_EQ(FieldText(d, id, 22), "Livret A");
    EXPECT_EQ(FieldText(d, id, 26), "Charges,Assurance");
    EXPECT_EQ(FieldText(d, id, 15), "");   // the confirmation has no storage

    const TextForm form = ExportAll(d, &id, true);
    ResID target = copy;
    ImportAll(d, &target, form);
    EXPECT_EQ(ExportAll(d, &target, true), form);
    OperationAuto a = autos.Get(id), b = autos.Get(copy);
    EXPECT_EQ(b.sousOpsID, 502);   // the list's id stays; the list is written under it
    b.sousOpsID = a.sousOpsID;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(ListIds(autoLists, 502), (std::vector<ResID>{part1, part2}));
    Str255 listName = {};
    autoLists.GetName(502, listName);
    EXPECT_EQ(Utf8(listName), "Copie");
}

TEST_F(RecurringDescriptorsTest, PredefinedSubOperationLists)
{
    OperationAuto op;
    OperationAuto::Init(op, 700);
    const ResID id = autos.AddNamed("Assurances", op);
    const ZEBOpAutoDataStructure d = AutoStructure();
    EXPECT_EQ(FieldText(d, id, 26), "");   // no list record yet

    ImportField(d, id, "Sous-opérations prédéfinies", "Assurance,Inconnue,Charges");
    EXPECT_EQ(ListIds(autoLists, 700), (std::vector<ResID>{part2, part1}));
    EXPECT_EQ(FieldText(d, id, 26), "Assurance,Charges");

    // When the first id no longer exists the text begins with a comma.
    ssOpPreds.Remove(part2);
    EXPECT_EQ(FieldText(d, id, 26), ",Charges");

    // An empty text empties the list.
    ImportField(d, id, "Sous-opérations prédéfinies", "");
    EXPECT_TRUE(ListIds(autoLists, 700).empty());

    // An operation without a list id stores no list.
    OperationAuto none;
    OperationAuto::Init(none, 0);
    const ResID bare = autos.AddNamed("Sans liste", none);
    ImportField(d, bare, "Sous-opérations prédéfinies", "Charges");
    EXPECT_FALSE(autoLists.Exists(0));
}

TEST_F(RecurringDescriptorsTest, PredefinedOperationReferences)
{
    OpPredefinie op;
    OpPredefinie::Init(op, 800);
    CPCopyPString(PString("Courses"), op.libelle);
    op.askForMontant = 1;
    CPCopyPString(PString("45,50"), op.montant);
    op.askForDate = 1;
    op.date = Day(2, 2, 2024);
    op.status = kOpPrevu;
    op.mode = prelevement;
    op.virement = livret;
    op.categorie = loyer;
    op.affectation = maison;
    op.mois = 4;
    const ResID id = preds.AddNamed("Modèle", op);
    WriteList(predLists, 800, "Modèle", {part1});
    const ZEBOpPredDataStructure d = PredStructure();
    EXPECT_EQ(FieldText(d, id, 10), "Prélèvement");
    EXPECT_EQ(FieldText(d, id, 15), "Charges");
    EXPECT_EQ(FieldText(d, id, 9), "0");

    // A name no payment mode has stores 0 and adds no mode.
    ImportField(d, id, "Mode", "Espèces");
    EXPECT_EQ(preds.Get(id).mode, 0);
    EXPECT_EQ(modes.Count(), 1);
    EXPECT_EQ(FieldText(d, id, 10), "");
    ImportField(d, id, "Mode", "Prélèvement");

    OpPredefinie blank;
    OpPredefinie::Init(blank, 800);
    const ResID copy = preds.AddNamed("Copie", blank);
    ExpectRoundTrip<OpPredefinie>(d, preds, id, copy);
}

TEST_F(RecurringDescriptorsTest, PredefinedSubOperationRoundTrip)
{
    SousOpPredefinie s;
    CPCopyPString(PString("Charges"), s.libelle);
    s.debCred = kMontantTypeOfOperation;
    CPCopyPString(PString("30%"), s.montant);
    s.opCategorie = 1;
    s.categorie = loyer;
    s.affectation = maison;
    s.mois = 7;
    const ResID id = ssOpPreds.AddNamed("Part", s), copy = ssOpPreds.AddNamed("Copie");
    ZEBSousOpPredDataStructure d(&ssOpPreds, &categories, &affectations);
    EXPECT_EQ(FieldText(d, id, 7), "Loyer");
    EXPECT_EQ(FieldText(d, id, 8), "Maison");
    ExpectRoundTrip<SousOpPredefinie>(d, ssOpPreds, id, copy);
    ImportField(d, id, "Catégorie", "Nulle");
    EXPECT_EQ(ssOpPreds.Get(id).categorie, 0);
    EXPECT_EQ(categories.Count(), 1);
}

TEST_F(RecurringDescriptorsTest, SimulationLinkedEntityKeepsItsSixteenBits)
{
    RecordSet<Simulation> simulations(&storage, 'SIMU');
    Simulation sim;
    sim.type = 2;
    sim.enabled = 1;
    sim.resID = 300;   // more than one byte
    sim.next = Day(1, 4, 2024);
    sim.nextDay = 1;
    sim.periode = 3;
    sim.periodeUnit = 2;
    sim.monthFilter = (kAutoEveryMonth & ~AutoMonthFilter(0xFFF)) | 0x249;   // bits beyond December as the defaults have them
    sim.hasDateLimit = 1;
    sim.dateLimit = Day(1, 4, 2030);
    sim.hasNbrLimit = 0;
    sim.numberLimit = 12;
    sim.number = 2;
    CPCopyPString(PString("Prime"), sim.libelle);
    sim.debCred = 1;
    CPCopyPString(PString("1500"), sim.montant);
    const ResID id = simulations.AddNamed("Prime", sim), copy = simulations.AddNamed("Copie");
    ZEBSimulationDataStructure d(&simulations);
    EXPECT_EQ(FieldText(d, id, 4), "300");
    EXPECT_EQ(FieldText(d, id, 9), "ONNONNONNONN");
    ExpectRoundTrip<Simulation>(d, simulations, id, copy);
    EXPECT_EQ(simulations.Get(copy).resID, 300);

    // The limit flags keep their own ids in each descriptor.
    SInt16 n = 0;
    ASSERT_TRUE(d.FindFieldById('lid?', n));
    EXPECT_EQ(n, 10);
    ASSERT_TRUE(AutoStructure().FindFieldById('lid?', n));
    EXPECT_EQ(n, 9);
}

TEST_F(RecurringDescriptorsTest, BankLabelRules)
{
    RecordSet<LibelleTelematique> libelles(&storage, 'LIBM');
    LibelleTelematique rule;
    CPCopyPString(PString("PRLV EDF"), rule.libelle);
    rule.mode = prelevement;
    rule.mois = kDefaultMonthPrevious;
    rule.categorie = loyer;
    rule.affectation = maison;
    rule.pointe = 1;
    const ResID id = libelles.AddNamed("EDF", rule), copy = libelles.AddNamed("Copie");
    ZEBLibelleTelDataStructure d(&libelles, &categories, &affectations, &modes);
    EXPECT_EQ(FieldText(d, id, 3), "Prélèvement");
    EXPECT_EQ(FieldText(d, id, 7), "Oui");
    ExpectRoundTrip<LibelleTelematique>(d, libelles, id, copy);

    // At most 99 characters of the label pass, both ways.
    const std::string long120(120, 'L');
    ImportField(d, id, "Libellé", long120);
    EXPECT_EQ(libelles.Get(id).libelle[0], 99);
    EXPECT_EQ(FieldText(d, id, 2), long120.substr(0, 99));
    LibelleTelematique wide = libelles.Get(id);
    CPCopyPString(PString(long120.c_str()), wide.libelle);
    libelles.WriteRecord(id, wide);
    EXPECT_EQ(FieldText(d, id, 2), long120.substr(0, 99));
}
