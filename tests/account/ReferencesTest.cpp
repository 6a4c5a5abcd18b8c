// References of an account to its categories, allocations, modes, securities, cheque
// books and destinations: usage, replacement, merging renames, deletions through the
// sets, copies by name with the group and other accounts, and payment-mode dates.

#include "tests/account/AccountTestSupport.h"

#include "account/sets/ZEBCompteRecordSet_T.h"
#include "tests/account/AccountSetsSupport.h"

namespace {

// A group with master categories, allocations and modes over a memory storage.
class MasterGroup : public FakeGroup {
public:
    MemoryStorage storage;
    ZEBCompteRecordSet_T<Categorie> categories{&storage, 'CATE'};
    ZEBCompteRecordSet_T<Affectation> affectations{&storage, 'AFFE'};
    ZEBCompteRecordSet_T<Mode> modes{&storage, 'MODE'};

    CPResourceSet* GetMasterCategories() override { return &categories; }
    CPResourceSet* GetMasterAffectations() override { return &affectations; }
    CPResourceSet* GetMasterModes() override { return &modes; }
};

class ReferencesTest : public AccountTest {
protected:
    MasterGroup master;

    ReferencesTest() { container.SetGroup(&master); }

    template <class Set, class T>
    static ResID Add(Set* set, const char* name, const T& record)
    {
        const ResID id = set->UniqueID();
        PString text = PString::FromUTF8(name);
        set->AddRecord(id, text, record, nullptr);
        return id;
    }
    static ResID AddCategory(ZEBCompte& a, const char* name, TypeOfCategorie type = kCategorieDepense)
    {
        Categorie c;
        c.type = type;
        return Add(a.GetCategories(), name, c);
    }
    static UInt32 AddOp(ZEBCompte& a, Operation op)
    {
        UInt32 id = 0;
        a.AddOperation(op, id);
        return id;
    }
    static Operation Op(ZEBCompte& a, UInt32 id)
    {
        Operation op;
        a.GetOperation(id, op);
        return op;
    }
    static std::string Name(CPResourceSet* set, ResID id)
    {
        Str255 name = {};
        set->GetName(id, name);
        return StringWithPString(name);
    }

    // An operation with one sub-operation, an automatic and a predefined operation, a
    // predefined sub-operation, a bank-label rule and the default values, each naming
    // the category (c) and the allocation (a).
    struct Carriers {
        UInt32 op = 0, sop = 0;
        ResID autoId = 0, predId = 0, subPredId = 0, ruleId = 0;
    };
    static Carriers FillCarriers(ZEBCompte& account, ResID c, ResID a, ResID mode = 0)
    {
        Carriers ids;
        Operation op = MakeOperation("Courses", -40, kOpEngage);
        op.categorie = c;
        op.affectation = a;
        op.mode = mode;
        ids.op = AddOp(account, op);
        SousOperation sop = MakeSousOperation(-40);
        sop.categorie = c;
        sop.affectation = a;
        account.AddSousOperation(ids.op, sop, ids.sop);
        OperationAuto oa;
        oa.categorie = c;
        oa.affectation = a;
        oa.mode = mode;
        ids.autoId = Add(account.GetOpAutos(), "Loyer", oa);
        OpPredefinie pd;
        pd.categorie = c;
        pd.affectation = a;
        pd.mode = mode;
        ids.predId = Add(account.GetOpPreds(), "Essence", pd);
        SousOpPredefinie sp;
        sp.categorie = c;
        sp.affectation = a;
        ids.subPredId = Add(account.GetSsOpPreds(), "Part", sp);
        LibelleTelematique rule;
        rule.categorie = c;
        rule.affectation = a;
        rule.mode = mode;
        ids.ruleId = Add(account.GetLibelles(), "CB CARREFOUR", rule);
        ZEBCompteDefaultValues defaults;
        account.GetDefaultValues(defaults);
        defaults.categorie = c;
        defaults.affectation = a;
        defaults.mode = mode;
        account.SetDefaultValues(defaults);
        return ids;
    }
    // The category and allocation of every carrier, in the order of FillCarriers.
    static std::vector<std::pair<int, int>> Carried(ZEBCompte& account, const Carriers& ids)
    {
        std::vector<std::pair<int, int>> out;
        const Operation op = Op(account, ids.op);
        out.emplace_back(op.categorie, op.affectation);
        SousOperation sop;
        account.GetSousOperation(ids.sop, sop);
        out.emplace_back(sop.categorie, sop.affectation);
        OperationAuto oa;
        account.GetOpAutos()->ReadRecord(ids.autoId, oa);
        out.emplace_back(oa.categorie, oa.affectation);
        OpPredefinie pd;
        account.GetOpPreds()->ReadRecord(ids.predId, pd);
        out.emplace_back(pd.categorie, pd.affectation);
        SousOpPredefinie sp;
        account.GetSsOpPreds()->ReadRecord(ids.subPredId, sp);
        out.emplace_back(sp.categorie, sp.affectation);
        LibelleTelematique rule;
        account.GetLibelles()->ReadRecord(ids.ruleId, rule);
        out.emplace_back(rule.categorie, rule.affectation);
        ZEBCompteDefaultValues defaults;
        account.GetDefaultValues(defaults);
        out.emplace_back(defaults.categorie, defaults.affectation);
        return out;
    }
    static std::vector<std::pair<int, int>> All(int c, int a) { return std::vector<std::pair<int, int>>(7, {c, a}); }
};

Mode DeferredMode(SInt16 monthDay, SInt16 stopDay)
{
    Mode mode;
    mode.debitModeType.Enabled = 1;
    mode.debitModeType.ModeType = kDebitCreditDiffered;
    mode.debitModeType.Types.Differed.MonthDay = monthDay;
    mode.debitModeType.Types.Differed.StopDay = stopDay;
    return mode;
}

} // namespace

// --- Replace, forget and rename ------------------------------------------------------------

TEST_F(ReferencesTest, ReplaceRewritesEveryCarrierAndSendsOneMessagePerRecord)
{
    auto account = Create();
    const ResID food = AddCategory(*account, "Alimentation");
    const ResID home = AddCategory(*account, "Maison");
    Affectation aff;
    const ResID work = Add(account->GetAffectations(), "Travail", aff);
    const ResID family = Add(account->GetAffectations(), "Famille", aff);
    const Carriers ids = FillCarriers(*account, food, work);

    CodeLog cpte(kZEBCompteMessage), rsrc(kCPResourceSetMessage);
    account->AttachListener(&cpte);
    for (CPResourceSet* set : std::initializer_list<CPResourceSet*>{account->GetOpAutos(), account->GetOpPreds(),
                                                                    account->GetSsOpPreds(), account->GetLibelles()})
        set->AttachListener(&rsrc);
    account->ReplaceCategorie(food, home);
    EXPECT_EQ(Carried(*account, ids), All(home, work));
    // The automatic operation rewritten is announced too.
    EXPECT_EQ(cpte.codes, (std::vector<SInt32>{kCompteOperationModified, kCompteSousOperationModified,
                                               kCompteDefaultValuesSet, kCompteOpAutosChanged}));
    EXPECT_EQ(rsrc.codes, (std::vector<SInt32>(4, kCPResourceSetWritten)));

    account->ReplaceAffectation(work, family);
    EXPECT_EQ(Carried(*account, ids), All(home, family));

    // Forgetting also clears records that the deletion test does not look at.
    account->ForgetCategorie(home);
    account->ForgetAffectation(family);
    EXPECT_EQ(Carried(*account, ids), All(0, 0));
}

TEST_F(ReferencesTest, ReplacingAnIdTheSetDoesNotHoldChangesNothing)
{
    auto account = Create();
    const ResID home = AddCategory(*account, "Maison");
    const Carriers ids = FillCarriers(*account, 77, 77, 77);
    CodeLog cpte(kZEBCompteMessage);
    account->AttachListener(&cpte);
    account->ReplaceCategorie(77, home);
    account->ReplaceAffectation(77, 0);
    account->ReplaceMode(77, 0);
    account->ReplaceTitre(77, 0);
    account->ReplaceChequier(77, 0);
    account->ReplaceTarget(77, 0);
    EXPECT_EQ(Carried(*account, ids), All(77, 77));
    EXPECT_EQ(Op(*account, ids.op).mode, 77);
    EXPECT_TRUE(cpte.codes.empty());
}

TEST_F(ReferencesTest, RenamingMergesOntoAnotherNameAndKeepsItsOwn)
{
    auto account = Create();
    const ResID food = AddCategory(*account, "Alimentation");
    const ResID home = AddCategory(*account, "Maison");
    Affectation aff;
    const ResID work = Add(account->GetAffectations(), "Travail", aff);
    const ResID family = Add(account->GetAffectations(), "Famille", aff);
    const Carriers ids = FillCarriers(*account, food, work);
    ZEBCompteCategoriesSet* categories = account->GetCategories();

    // Its own name, in another case too, is no change at all.
    CodeLog rsrc(kCPResourceSetMessage);
    categories->AttachListener(&rsrc);
    account->RenameCategorie(food, PString("Alimentation"));
    account->RenameCategorie(food, PString("alimentation"));
    EXPECT_TRUE(rsrc.codes.empty());
    EXPECT_EQ(Name(categories, food), "Alimentation");

    // A free name renames.
    account->RenameCategorie(food, PString::FromUTF8("Épicerie"));
    EXPECT_EQ(rsrc.codes, (std::vector<SInt32>{kCPResourceSetRenamed}));
    EXPECT_EQ(Name(categories, food), "Épicerie");

    // Another record's name merges: the references move, the record goes.
    account->RenameCategorie(food, PString("Maison"));
    EXPECT_FALSE(categories->Exists(food));
    EXPECT_EQ(categories->Count(), 1);
    account->RenameAffectation(work, PString("Famille"));
    EXPECT_FALSE(account->GetAffectations()->Exists(work));
    EXPECT_EQ(Carried(*account, ids), All(home, family));

    // Unknown ids are left alone.
    account->RenameCategorie(55, PString("Maison"));
    EXPECT_EQ(categories->Count(), 1);
}

TEST_F(ReferencesTest, OtherKindsFollowTheirOwnFields)
{
    auto account = Create();
    Titre titre;
    const ResID share = Add(account->GetTitres(), "Action A", titre);
    const ResID other = Add(account->GetTitres(), "Action B", titre);
    Operation moved = MakeOperation("Achat", -100, kOpEngage);
    moved.isATitre = 1;
    moved.titre = share;
    Operation plain = MakeOperation("Frais", -5, kOpEngage);
    plain.titre = share;   // not a securities operation: not a reference
    const UInt32 movedId = AddOp(*account, moved), plainId = AddOp(*account, plain);
    EXPECT_TRUE(account->IsTitreUsed(share));
    account->ReplaceTitre(share, other);
    EXPECT_EQ(Op(*account, movedId).titre, other);
    EXPECT_EQ(Op(*account, plainId).titre, share);

    // Cheque books: a mode that asks for its book at entry does not bind it, but its
    // stored book is still replaced.
    Chequier book;
    const ResID first = Add(account->GetChequiers(), "Carnet 1", book);
    const ResID second = Add(account->GetChequiers(), "Carnet 2", book);
    Mode asks;
    asks.askForChequier = 1;
    asks.chequierID = first;
    const ResID cheque = Add(account->GetModes(), "Chèque", asks);
    EXPECT_FALSE(account->IsChequierUsed(first));
    account->ReplaceChequier(first, second);
    Mode read;
    account->GetModes()->ReadRecord(cheque, read);
    EXPECT_EQ(read.chequierID, second);
    read.askForChequier = 0;
    account->GetModes()->WriteRecord(cheque, read);
    EXPECT_TRUE(account->IsChequierUsed(second));

    // Destinations: an automatic operation loses its linked record, a mode that asks
    // keeps its destination.
    CompteTarget target;
    const ResID dest = Add(account->GetTargets(), "Epargne.zebcompte", target);
    const ResID dest2 = Add(account->GetTargets(), "Livret.zebcompte", target);
    OperationAuto oa;
    oa.virement = dest;
    oa.virementDestID = 12;
    const ResID autoId = Add(account->GetOpAutos(), "Virement mensuel", oa);
    Mode transfer;
    transfer.askForVirement = 1;
    transfer.virementID = dest;
    const ResID transferMode = Add(account->GetModes(), "Virement", transfer);
    Operation op = MakeOperation("Virement", -10, kOpEngage);
    op.virementId = dest;
    const UInt32 opId = AddOp(*account, op);
    account->ReplaceTarget(dest, dest2);
    account->GetOpAutos()->ReadRecord(autoId, oa);
    EXPECT_EQ(oa.virement, dest2);
    EXPECT_EQ(oa.virementDestID, 0);
    account->GetModes()->ReadRecord(transferMode, read);
    EXPECT_EQ(read.virementID, dest);
    EXPECT_EQ(Op(*account, opId).virementId, dest2);
}

// --- Usage and deletion -----------------------------------------------------------------

TEST_F(ReferencesTest, UsageTestsNameTheAccountWhateverTheAnswer)
{
    auto account = Create("Courant.zebcompte");
    const ResID food = AddCategory(*account, "Alimentation");
    Str255 name = {};
    EXPECT_FALSE(account->IsCategoryUsed(food, name));
    EXPECT_EQ(StringWithPString(name), "Courant");
    using Test = bool (ZEBCompte::*)(ResID, StringPtr);
    for (Test test : {&ZEBCompte::IsAffectationUsed, &ZEBCompte::IsModeUsed, &ZEBCompte::IsTitreUsed,
                      &ZEBCompte::IsChequierUsed, &ZEBCompte::IsTargetUsed}) {
        Str255 n = {};
        EXPECT_FALSE(((*account).*test)(5, n));
        EXPECT_EQ(StringWithPString(n), "Courant");
    }
}

// The deletion of a category (and likewise of an allocation or a mode) that only
// automatic or predefined operations, label rules or the defaults name is refused
// instead of clearing them unseen.
TEST_F(ReferencesTest, ReferencesOutsideTheOperationsKeepARecordFromBeingDeleted)
{
    struct Case {
        const char* carrier;
        std::function<void(ZEBCompte&, ResID)> name;
    };
    const std::vector<Case> cases = {
        {"automatic", [](ZEBCompte& a, ResID c) { OperationAuto r; r.categorie = c; Add(a.GetOpAutos(), "A", r); }},
        {"predefined", [](ZEBCompte& a, ResID c) { OpPredefinie r; r.categorie = c; Add(a.GetOpPreds(), "P", r); }},
        {"predefined sub", [](ZEBCompte& a, ResID c) { SousOpPredefinie r; r.categorie = c; Add(a.GetSsOpPreds(), "S", r); }},
        {"label rule", [](ZEBCompte& a, ResID c) { LibelleTelematique r; r.categorie = c; Add(a.GetLibelles(), "L", r); }},
        {"defaults", [](ZEBCompte& a, ResID c) { ZEBCompteDefaultValues d; a.GetDefaultValues(d); d.categorie = c; a.SetDefaultValues(d); }},
        {"operation", [](ZEBCompte& a, ResID c) { Operation op = MakeOperation("X", -1, kOpPrevu); op.categorie = c; AddOp(a, op); }},
        {"sub-operation", [](ZEBCompte& a, ResID c) {
             UInt32 id = AddOp(a, MakeOperation("X", -1, kOpPrevu));
             SousOperation sop = MakeSousOperation(-1);
             sop.categorie = c;
             UInt32 sid = 0;
             a.AddSousOperation(id, sop, sid);
         }},
    };
    for (const Case& c : cases) {
        auto account = Create();
        const ResID food = AddCategory(*account, "Alimentation");
        c.name(*account, food);
        EXPECT_TRUE(account->IsCategoryUsed(food)) << c.carrier;
        EXPECT_FALSE(account->GetCategories()->CanRemoveRecord(food)) << c.carrier;
    }

    auto account = Create();
    Affectation aff;
    const ResID work = Add(account->GetAffectations(), "Travail", aff);
    const ResID card = Add(account->GetModes(), "Carte", Mode());
    OperationAuto oa;
    oa.affectation = work;
    oa.mode = card;
    Add(account->GetOpAutos(), "Loyer", oa);
    EXPECT_FALSE(account->GetAffectations()->CanRemoveRecord(work));
    EXPECT_FALSE(account->GetModes()->CanRemoveRecord(card));
}

TEST_F(ReferencesTest, DeletingAnUnusedRecordClearsWhatStillNamesIt)
{
    auto account = Create();
    const ResID food = AddCategory(*account, "Alimentation");
    Operation gone = MakeOperation("Ancienne", -3, kOpEngage);
    gone.categorie = food;
    account->DeleteOperation(AddOp(*account, gone));
    EXPECT_FALSE(account->IsCategoryUsed(food));
    ASSERT_TRUE(account->GetCategories()->CanRemoveRecord(food));
    account->GetCategories()->Remove(food);
    EXPECT_FALSE(account->GetCategories()->Exists(food));

    // A cheque book named by a mode that asks for it at entry can go; the mode then
    // names none.
    Chequier book;
    const ResID carnet = Add(account->GetChequiers(), "Carnet", book);
    Mode asks;
    asks.askForChequier = 1;
    asks.chequierID = carnet;
    const ResID cheque = Add(account->GetModes(), "Chèque", asks);
    ASSERT_TRUE(account->GetChequiers()->CanRemoveRecord(carnet));
    account->GetChequiers()->Remove(carnet);
    Mode read;
    account->GetModes()->ReadRecord(cheque, read);
    EXPECT_EQ(read.chequierID, 0);

    // A destination only a deleted operation named; its file reference goes with it.
    auto other = Create("Livret.zebcompte");
    CompteTarget target;
    ASSERT_TRUE(account->AddFileReference(Spec("Livret.zebcompte"), target.aliasID));
    const ResID dest = Add(account->GetTargets(), "Livret.zebcompte", target);
    Operation transfer = MakeOperation("Virement", -10, kOpEngage);
    transfer.virementId = dest;
    account->DeleteOperation(AddOp(*account, transfer));
    ASSERT_TRUE(account->GetTargets()->CanRemoveRecord(dest));
    account->GetTargets()->Remove(dest);
    EXPECT_FALSE(account->FileReferenceExists(target.aliasID));

    // A destination a predefined operation names stays.
    const ResID dest2 = Add(account->GetTargets(), "Autre.zebcompte", CompteTarget());
    OpPredefinie pd;
    pd.virement = dest2;
    Add(account->GetOpPreds(), "Epargne", pd);
    EXPECT_FALSE(account->GetTargets()->CanRemoveRecord(dest2));
}

// --- Destinations -------------------------------------------------------------------------

TEST_F(ReferencesTest, ChoosingADestinationRefusesTheAccountsOwnFile)
{
    auto account = Create();
    auto savings = Create("Livret A.zebcompte");
    ZEBCompteTargetsSet* targets = account->GetTargets();

    services.ExpectOpenFile(Path());
    services.ExpectAlert("Vous ne pouvez établir de virement d'un compte sur lui-même !");
    services.ExpectOpenFile(Path("Livret A.zebcompte"));
    PString name(359, 47);
    ResID id = 0;
    ASSERT_TRUE(targets->NewRecord(&id, name, nullptr));
    EXPECT_EQ(Name(targets, id), "Livret A");
    CompteTarget target;
    targets->ReadRecord(id, target);
    CPFileSpec file;
    ASSERT_TRUE(account->ResolveTransferTarget(target, PString("Livret A.zebcompte"), file, false));
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Livret A.zebcompte")));

    // A second destination on the same file gets a numbered name; a cancelled panel
    // adds nothing.
    services.ExpectOpenFile(Path("Livret A.zebcompte"));
    PString second(359, 47);
    ASSERT_TRUE(targets->NewRecord(nullptr, second, nullptr));
    EXPECT_EQ(NamesInOrder(*targets), (std::vector<std::string>{"Livret A", "Livret A 1"}));
    services.ExpectOpenFile("", false);
    PString third(359, 47);
    EXPECT_FALSE(targets->NewRecord(nullptr, third, nullptr));
    EXPECT_EQ(targets->Count(), 2);

    // Editing onto the own file and then cancelling leaves the reference where it was.
    services.ExpectOpenFile(Path());
    services.ExpectAlert("lui-même");
    services.ExpectOpenFile("", false);
    Str255 edited = {};
    EXPECT_FALSE(targets->EditRecord(id, edited, nullptr));
    ASSERT_TRUE(account->ResolveTransferTarget(target, nullptr, file, false));
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Livret A.zebcompte")));
}

TEST(DestinationNames, AnAccountFileGivesItsAccountsNameAndOtherExtensionsStay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/Carte Visa.zebcompte", "Carte Visa"},
        {"/tmp/Compte.old", "Compte.old"},
        {"/tmp/Ancien.zebcompte.old", "Ancien.zebcompte.old"},
        {"/tmp/Courant", "Courant"},
        {"/tmp/.zebcompte", ".zebcompte"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ZEBTargetNameOfFile(CPFileSpecFromString(path)).ToUTF8(), name) << path;
}

TEST_F(ReferencesTest, DuplicateDestinationsMergeIntoTheFirst)
{
    auto account = Create();
    auto savings = Create("Livret.zebcompte");
    auto other = Create("PEL.zebcompte");
    auto addTarget = [&](const char* name, const char* file) {
        CompteTarget target;
        EXPECT_TRUE(account->AddFileReference(Spec(file), target.aliasID));
        return Add(account->GetTargets(), name, target);
    };
    const ResID first = addTarget("Livret", "Livret.zebcompte");
    const ResID pel = addTarget("PEL", "PEL.zebcompte");
    const ResID second = addTarget("Livret bis", "Livret.zebcompte");
    const ResID third = addTarget("Livret ter", "Livret.zebcompte");
    CompteTarget lost;
    ASSERT_TRUE(account->AddFileReference(Spec("Perdu.zebcompte"), lost.aliasID));
    Add(account->GetTargets(), "Perdu", lost);
    Operation op = MakeOperation("Virement", -10, kOpEngage);
    op.virementId = third;
    const UInt32 opId = AddOp(*account, op);
    CompteTarget secondRecord;
    account->GetTargets()->ReadRecord(second, secondRecord);

    // The destination whose file is gone is asked for at each pass over it.
    for (int i = 0; i < 3; ++i)
        services.ExpectAsk("Indiquez où se trouve “Perdu”", false);
    account->MergeDuplicateTargets();
    EXPECT_EQ(NamesInOrder(*account->GetTargets()), (std::vector<std::string>{"Livret", "PEL", "Perdu"}));
    EXPECT_EQ(Op(*account, opId).virementId, first);
    EXPECT_TRUE(account->GetTargets()->Exists(pel));
    EXPECT_FALSE(account->FileReferenceExists(secondRecord.aliasID));
}

// --- Copies by name -----------------------------------------------------------------------

TEST_F(ReferencesTest, CategoriesComeFromTheGroupByName)
{
    auto account = Create();
    Categorie salary;
    salary.type = kCategorieRecette;
    salary.objectif = 2000;
    const ResID masterSalary = Add(&master.categories, "Salaire", salary);
    const ResID mine = AddCategory(*account, "Paie");

    // A former name finds the account's record, renamed, with the data when asked.
    EXPECT_EQ(account->UpdateCategorieFromGroup(&master, masterSalary, PString("Paie"), false, false), mine);
    EXPECT_EQ(Name(account->GetCategories(), mine), "Salaire");
    Categorie read;
    account->GetCategories()->ReadRecord(mine, read);
    EXPECT_EQ(read.type, kCategorieDepense);
    EXPECT_EQ(account->UpdateCategorieFromGroup(&master, masterSalary, nullptr, false, true), mine);
    account->GetCategories()->ReadRecord(mine, read);
    EXPECT_EQ(read.type, kCategorieRecette);
    EXPECT_DOUBLE_EQ(read.objectif, 2000);

    // A missing one is made only when asked, under the master's name.
    const ResID masterTax = Add(&master.categories, "Impôts", Categorie());
    EXPECT_EQ(account->UpdateCategorieFromGroup(&master, masterTax, nullptr, false, false), 0);
    CodeLog cpte(kZEBCompteMessage);
    account->AttachListener(&cpte);
    const ResID tax = account->UpdateCategorieFromGroup(&master, masterTax, nullptr, true, false);
    ASSERT_NE(tax, 0);
    EXPECT_EQ(Name(account->GetCategories(), tax), "Impôts");
    EXPECT_EQ(cpte.codes, (std::vector<SInt32>{kCompteCategoryAdded}));
    EXPECT_EQ(account->UpdateCategorieFromGroup(&master, 0, nullptr, true, true), 0);
    EXPECT_EQ(account->UpdateCategorieFromGroup(&master, 99, nullptr, true, true), 0);

    // And back: an existing master takes the data only with overwrite.
    read.objectif = 2500;
    account->GetCategories()->WriteRecord(mine, read);
    EXPECT_EQ(account->CopyCategorieToGroup(&master, mine, false, false), masterSalary);
    master.categories.ReadRecord(masterSalary, salary);
    EXPECT_DOUBLE_EQ(salary.objectif, 2000);
    EXPECT_EQ(account->CopyCategorieToGroup(&master, mine, false, true), masterSalary);
    master.categories.ReadRecord(masterSalary, salary);
    EXPECT_DOUBLE_EQ(salary.objectif, 2500);
    const ResID own = AddCategory(*account, "Loisirs");
    EXPECT_EQ(account->CopyCategorieToGroup(&master, own, false, false), 0);
    const ResID made = account->CopyCategorieToGroup(&master, own, true, false);
    EXPECT_EQ(Name(&master.categories, made), "Loisirs");

    // Allocations follow the same rules.
    Affectation aff;
    aff.objectif = 10;
    const ResID masterAff = Add(&master.affectations, "Projet", aff);
    const ResID myAff = account->UpdateAffectationFromGroup(&master, masterAff, nullptr, true, false);
    EXPECT_EQ(Name(account->GetAffectations(), myAff), "Projet");
    EXPECT_EQ(account->CopyAffectationToGroup(&master, myAff, false, false), masterAff);
}

TEST_F(ReferencesTest, PaymentModesCrossWithoutTheAccountsOwnDetails)
{
    auto account = Create();
    auto other = Create("Autre.zebcompte");
    Mode card = DeferredMode(5, 25);
    card.type = kModeCarteCredit;
    card.chequierID = 3;
    card.virementID = 4;
    card.expirationCarte = CPMakeDate(1, 1, 2026);
    std::memcpy(card.noCarte, "\x04" "1234", 5);
    std::memcpy(card.titulaireCarte, "\x03" "Moi", 4);
    const ResID masterCard = Add(&master.modes, "Carte", card);

    // Created from the group: no cheque book, destination or card details.
    const ResID mine = account->UpdateModeFromGroup(&master, masterCard, nullptr, true);
    Mode read;
    account->GetModes()->ReadRecord(mine, read);
    EXPECT_EQ(read.type, kModeCarteCredit);
    EXPECT_EQ(read.debitModeType.Types.Differed.MonthDay, 5);
    EXPECT_EQ(read.chequierID, 0);
    EXPECT_EQ(read.virementID, 0);
    EXPECT_EQ(read.noCarte[0], 0);
    EXPECT_EQ(read.titulaireCarte[0], 0);
    EXPECT_EQ(+read.expirationCarte, 0u);

    // A former name renames but keeps the account's data.
    Mode cash;
    cash.releveSepare = 1;
    const ResID old = Add(account->GetModes(), "Liquide", cash);
    const ResID masterCash = Add(&master.modes, "Espèces", Mode());
    EXPECT_EQ(account->UpdateModeFromGroup(&master, masterCash, PString("Liquide"), true), old);
    EXPECT_EQ(Name(account->GetModes(), old), "Espèces");
    account->GetModes()->ReadRecord(old, read);
    EXPECT_EQ(read.releveSepare, 1);

    // Into another account: by name, never overwritten; made only when asked.
    account->GetModes()->ReadRecord(mine, read);
    read.chequierID = 2;
    account->GetModes()->WriteRecord(mine, read);
    EXPECT_EQ(account->CopyModeToAccount(mine, other.get(), false), 0);
    const ResID copied = account->CopyModeToAccount(mine, other.get(), true);
    other->GetModes()->ReadRecord(copied, read);
    EXPECT_EQ(read.chequierID, 0);
    EXPECT_EQ(Name(other->GetModes(), copied), "Carte");
    EXPECT_EQ(account->CopyModeToAccount(mine, other.get(), true), copied);
    EXPECT_EQ(account->CopyModeToGroup(&master, mine, false), masterCard);
    EXPECT_EQ(account->CopyCategorieToAccount(0, other.get(), true), 0);
}

// --- Bank dates ----------------------------------------------------------------------------

TEST_F(ReferencesTest, ModeDatesShiftOrDeferTheOperation)
{
    auto account = Create();
    struct Case {
        SInt16 monthDay, stopDay;
        CPDate date, expected;
    };
    for (const Case& c : {
             Case{5, 25, CPMakeDate(10, 1, 2024), CPMakeDate(5, 2, 2024)},
             Case{5, 25, CPMakeDate(27, 1, 2024), CPMakeDate(5, 3, 2024)},
             Case{5, 25, CPMakeDate(27, 12, 2023), CPMakeDate(5, 2, 2024)},
             Case{31, 25, CPMakeDate(10, 1, 2023), CPMakeDate(31, 1, 2023)},
             Case{31, 25, CPMakeDate(27, 1, 2023), CPMakeDate(28, 2, 2023)},
             Case{31, 25, CPMakeDate(27, 1, 2024), CPMakeDate(29, 2, 2024)},
             Case{-1, 15, CPMakeDate(20, 12, 2025), CPMakeDate(30, 1, 2026)},   // 31 Jan 2026 is a Saturday
             Case{-1, 15, CPMakeDate(10, 5, 2024), CPMakeDate(31, 5, 2024)},
         }) {
        const Mode mode = DeferredMode(c.monthDay, c.stopDay);
        EXPECT_EQ(account->ComputeModeDate(c.date, mode.debitModeType), c.expected)
            << c.monthDay << "/" << c.stopDay << " from " << CPGetDay(c.date) << "/" << CPGetMonth(c.date);
    }
    ModeTypeInfo delta;
    ModeTypeInfo::Init(delta);
    delta.ModeType = kDebitCreditDelta;
    delta.Types.Delta.DeltaDay = -2;
    EXPECT_EQ(account->ComputeModeDate(CPMakeDate(1, 3, 2024), delta), CPMakeDate(28, 2, 2024));
    delta.ModeType = 7;
    EXPECT_EQ(account->ComputeModeDate(CPMakeDate(1, 3, 2024), delta), CPMakeDate(1, 3, 2024));

    // GetModeDate: the side's rule when it is on.
    Mode mode = DeferredMode(5, 25);
    mode.creditModeType.ModeType = kDebitCreditDelta;
    mode.creditModeType.Types.Delta.DeltaDay = 3;
    const ResID id = Add(account->GetModes(), "Carte", mode);
    const CPDate day = CPMakeDate(10, 1, 2024);
    CPDate out = 0;
    EXPECT_TRUE(account->GetModeDate(day, id, 0, out));
    EXPECT_EQ(out, CPMakeDate(5, 2, 2024));
    EXPECT_TRUE(account->GetModeDate(day, id, 1, out));   // credit rule off
    EXPECT_EQ(out, day);
    mode.creditModeType.Enabled = 1;
    account->GetModes()->WriteRecord(id, mode);
    EXPECT_TRUE(account->GetModeDate(day, id, 1, out));
    EXPECT_EQ(out, CPMakeDate(13, 1, 2024));
    EXPECT_TRUE(account->GetModeDate(day, id, 2, out));
    EXPECT_EQ(out, day);
    out = 0;
    EXPECT_FALSE(account->GetModeDate(day, 0, 0, out));
    EXPECT_EQ(out, day);
    EXPECT_FALSE(account->GetModeDate(day, 42, 0, out));
}
