// The automatic operation set ('AUTO' with 'AUSO' and the loan records) and the
// predefined operation set ('PDEF' with 'PDSO').

#include "account/sets/ZEBCompteAutosSsOpsSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBComptePredSsOpsSet.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "tests/account/AutoTestSupport.h"

namespace {

CPIdArray Ids(std::initializer_list<SInt16> ids)
{
    CPIdArray array;
    for (SInt16 id : ids)
        array.AddItem(id);
    return array;
}

std::vector<SInt16> Items(const CPIdArray& array)
{
    std::vector<SInt16> items;
    for (UInt32 i = 1; i <= array.GetCount(); ++i)
        items.push_back(array.GetItem(i));
    return items;
}

std::string NameOf(CPResourceSet* set, ResID id)
{
    Str255 name = {};
    set->GetName(id, name);
    return Text(name);
}

} // namespace

class AutoSetsTest : public AutoTest {
protected:
    ZEBCompteAutosSsOpsSet* auso = nullptr;
    ZEBCompteOpAutosSet* autos = nullptr;
    ZEBComptePredSsOpsSet* pdso = nullptr;
    ZEBCompteOpPredsSet* preds = nullptr;

    void SetUp() override
    {
        AutoTest::SetUp();
        auso = account->GetAutosSsOps();
        autos = account->GetOpAutos();
        pdso = account->GetPredSsOps();
        preds = account->GetOpPreds();
    }

    // An automatic operation with a list of sub-operations and, when asked, a loan.
    ResID NewAuto(const std::string& name, CPIdArray list, bool withLoan)
    {
        ZEBGetCompteDialogs().editOperationAuto = [list, withLoan](ZEBCompte*, StringPtr, OperationAuto& record,
                                                                   CPIdArray& sousOps, bool& hasLoan,
                                                                   PlacementEmprunt& loan) {
            record.periode = 1;
            sousOps = list;
            hasLoan = withLoan;
            loan.montant = 5000;
            return true;
        };
        ResID id = 0;
        PString n = PString::FromUTF8(name);
        EXPECT_TRUE(autos->NewRecord(&id, n, nullptr));
        ZEBGetCompteDialogs().editOperationAuto = nullptr;
        return id;
    }
    OperationAuto ReadAuto(ResID id) { return Read<OperationAuto>(autos, id); }
};

TEST_F(AutoSetsTest, LabelsAndTheSubOperationsIdInvariant)
{
    Str255 label = {};
    autos->GetPluralName(label);
    EXPECT_EQ(Text(label), "Opérations automatiques");
    autos->GetDefaultName(label);
    EXPECT_EQ(Text(label), "Nouvelle opération automatique");
    preds->GetPluralName(label);
    EXPECT_EQ(Text(label), "Opérations prédéfinies");
    preds->GetDefaultName(label);
    EXPECT_EQ(Text(label), "Nouvelle opération prédéfinie");

    OperationAuto record = Monthly(CPMakeDate(1, 1, 2024));
    record.sousOpsID = 12;
    autos->AddRecord(7, P("Sept"), record, nullptr);
    EXPECT_EQ(ReadAuto(7).sousOpsID, 7);
    OperationAuto init;
    autos->InitRecord(9, init);
    EXPECT_EQ(init.sousOpsID, 9);
    OpPredefinie pred;
    OpPredefinie::Init(pred, 44);
    preds->AddRecord(3, P("Trois"), pred, nullptr);
    EXPECT_EQ(Read<OpPredefinie>(preds, 3).sousOpsID, 3);
    EXPECT_EQ(autos->GetSousOpsSet(), auso);
}

TEST_F(AutoSetsTest, NewAndEditedAutomaticOperationsWriteTheirListAndLoan)
{
    ZEBGetCompteDialogs().editOperationAuto = [](ZEBCompte*, StringPtr, OperationAuto&, CPIdArray&, bool&,
                                                 PlacementEmprunt&) { return false; };
    ResID id = 0;
    PString name = P("Loyer");
    EXPECT_FALSE(autos->NewRecord(&id, name, nullptr));
    EXPECT_EQ(autos->Count(), 0);
    EXPECT_EQ(auso->Count(), 0);
    EXPECT_EQ(account->GetPlacementsEmprunts()->Count(), 0);

    id = NewAuto("Loyer", Ids({4, 5}), true);
    const OperationAuto record = ReadAuto(id);
    EXPECT_EQ(record.periode, 1);
    CPIdArray list;
    ASSERT_TRUE(account->GetAutoSousOps(id, list));
    EXPECT_EQ(Items(list), (std::vector<SInt16>{4, 5}));
    EXPECT_EQ(NameOf(auso, id), "Loyer");
    ASSERT_NE(record.placementEmpruntID, 0);
    EXPECT_EQ(NameOf(account->GetPlacementsEmprunts(), record.placementEmpruntID), "Loyer");
    EXPECT_DOUBLE_EQ(Read<PlacementEmprunt>(account->GetPlacementsEmprunts(), record.placementEmpruntID).montant,
                     5000);

    // Editing shows the stored list and loan; an empty list is written too.
    ZEBGetCompteDialogs().editOperationAuto = [](ZEBCompte*, StringPtr, OperationAuto&, CPIdArray& sousOps,
                                                 bool& hasLoan, PlacementEmprunt& loan) {
        EXPECT_EQ(Items(sousOps), (std::vector<SInt16>{4, 5}));
        EXPECT_TRUE(hasLoan);
        EXPECT_DOUBLE_EQ(loan.montant, 5000);
        sousOps.RemoveAll();
        return true;
    };
    Str255 edited = {};
    EXPECT_TRUE(autos->EditRecord(id, edited, nullptr));
    EXPECT_TRUE(auso->Exists(id));
    ASSERT_TRUE(account->GetAutoSousOps(id, list));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(AutoSetsTest, RenamingCarriesTheListAndTheLoan)
{
    const ResID id = NewAuto("Loyer", Ids({4}), true);
    const ResID loan = ReadAuto(id).placementEmpruntID;
    PString name = P("Loyer maison");
    autos->Rename(id, name);
    EXPECT_EQ(NameOf(autos, id), "Loyer maison");
    EXPECT_EQ(NameOf(auso, id), "Loyer maison");
    EXPECT_EQ(NameOf(account->GetPlacementsEmprunts(), loan), "Loyer maison");
}

TEST_F(AutoSetsTest, DeletingClearsTheLinkOfItsOperations)
{
    const ResID id = NewAuto("Loyer", Ids({4}), true);
    const ResID other = NewAuto("Autre", Ids({4}), false);
    const ResID loan = ReadAuto(id).placementEmpruntID;
    Operation op = MakeOperation("Loyer", -500, kOpEngage);
    op.automatique = id;
    const UInt32 a = AddOp(op);
    const UInt32 b = AddOp(op);
    const UInt32 gone = AddOp(op);
    account->DeleteOperation(gone);
    op.automatique = other;
    const UInt32 c = AddOp(op);

    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    autos->Remove(id);
    // The removal announced, then each operation that named it.
    EXPECT_EQ(log.codes,
              (std::vector<SInt32>{kCompteOpAutosChanged, kCompteOperationModified, kCompteOperationModified}));
    Operation read;
    account->GetOperation(a, read);
    EXPECT_EQ(read.automatique, 0);
    account->GetOperation(b, read);
    EXPECT_EQ(read.automatique, 0);
    account->GetOperation(c, read);
    EXPECT_EQ(read.automatique, other);
    account->GetOperation(gone, read);
    EXPECT_EQ(read.automatique, id);   // deleted operations are left alone
    EXPECT_FALSE(auso->Exists(id));
    EXPECT_TRUE(auso->Exists(other));
    EXPECT_FALSE(account->GetPlacementsEmprunts()->Exists(loan));
}

TEST_F(AutoSetsTest, DuplicatesGetTheirOwnListAndLoan)
{
    const ResID id = NewAuto("Loyer", Ids({4, 5}), true);
    OperationAuto record = ReadAuto(id);
    record.virement = 3;
    record.virementDestID = 9;
    autos->WriteRecord(id, record);

    ResID copy = 0;
    PString name = P("Loyer");
    ASSERT_TRUE(autos->DuplicateRecord(id, name, false, &copy, nullptr));
    EXPECT_EQ(NameOf(autos, copy), "Loyer 1");
    const OperationAuto duplicate = ReadAuto(copy);
    EXPECT_EQ(duplicate.virementDestID, 0);   // never the source's twin
    EXPECT_EQ(duplicate.virement, 3);
    ASSERT_NE(duplicate.placementEmpruntID, 0);
    EXPECT_NE(duplicate.placementEmpruntID, record.placementEmpruntID);
    EXPECT_EQ(NameOf(account->GetPlacementsEmprunts(), duplicate.placementEmpruntID), "Loyer 1");
    CPIdArray list;
    ASSERT_TRUE(account->GetAutoSousOps(copy, list));
    EXPECT_EQ(Items(list), (std::vector<SInt16>{4, 5}));

    // Deleting one removes only its own list and loan.
    autos->Remove(id);
    EXPECT_TRUE(auso->Exists(copy));
    EXPECT_TRUE(account->GetPlacementsEmprunts()->Exists(duplicate.placementEmpruntID));

    // A copy under a new id (AddRecordFor) also gets its own.
    autos->AddRecordFor(copy, 40, name, duplicate, nullptr);
    const OperationAuto copied = ReadAuto(40);
    ASSERT_TRUE(account->GetAutoSousOps(40, list));
    EXPECT_EQ(Items(list), (std::vector<SInt16>{4, 5}));
    EXPECT_NE(copied.placementEmpruntID, duplicate.placementEmpruntID);
    EXPECT_TRUE(account->GetPlacementsEmprunts()->Exists(copied.placementEmpruntID));

    // A cancelled duplicate adds nothing.
    ZEBGetCompteDialogs().editOperationAuto = nullptr;
    const SInt16 count = autos->Count();
    EXPECT_FALSE(autos->DuplicateRecord(copy, name, true, &copy, nullptr));
    EXPECT_EQ(autos->Count(), count);
}

TEST_F(AutoSetsTest, ChangingTheDestinationForgetsTheTwin)
{
    const ResID id = NewAuto("Virement", Ids({}), false);
    OperationAuto record = ReadAuto(id);
    record.virement = 3;
    record.virementDestID = 9;
    autos->WriteRecord(id, record);
    ZEBGetCompteDialogs().editOperationAuto = [](ZEBCompte*, StringPtr, OperationAuto& r, CPIdArray&, bool&,
                                                 PlacementEmprunt&) {
        r.virement = 4;
        return true;
    };
    Str255 name = {};
    ASSERT_TRUE(autos->EditRecord(id, name, nullptr));
    EXPECT_EQ(ReadAuto(id).virementDestID, 0);
}

TEST_F(AutoSetsTest, PredefinedOperationsKeepTheirList)
{
    ZEBGetCompteDialogs().editOpPredefinie = [](ZEBCompte*, StringPtr, OpPredefinie&, CPIdArray& sousOps) {
        sousOps = Ids({7, 8});
        return true;
    };
    ResID id = 0;
    PString name = P("Courses");
    ASSERT_TRUE(preds->NewRecord(&id, name, nullptr));
    CPIdArray list;
    ASSERT_TRUE(account->GetPredSousOps(id, list));
    EXPECT_EQ(Items(list), (std::vector<SInt16>{7, 8}));
    EXPECT_EQ(NameOf(pdso, id), "Courses");

    PString renamed = P("Supermarché");
    preds->Rename(id, renamed);
    EXPECT_EQ(NameOf(pdso, id), "Supermarché");

    ResID copy = 0;
    ASSERT_TRUE(preds->DuplicateRecord(id, renamed, false, &copy, nullptr));
    ASSERT_TRUE(account->GetPredSousOps(copy, list));
    EXPECT_EQ(Items(list), (std::vector<SInt16>{7, 8}));
    EXPECT_EQ(NameOf(pdso, copy), "Supermarché 1");

    // Deleting removes its list only; the predefined sub-operations stay.
    const ResID spdf = Add(account->GetSsOpPreds(), "Part", SousOpPredefinie());
    preds->Remove(id);
    EXPECT_FALSE(pdso->Exists(id));
    EXPECT_TRUE(pdso->Exists(copy));
    EXPECT_TRUE(account->GetSsOpPreds()->Exists(spdf));

    // Cancelling writes nothing.
    ZEBGetCompteDialogs().editOpPredefinie = nullptr;
    PString another = P("Autre");
    EXPECT_FALSE(preds->NewRecord(&id, another, nullptr));
    EXPECT_EQ(pdso->Count(), 1);
}
