// The filter, selection and filter-sheet sets: masks stored as criteria lists, names
// translated through the account's sets, the filters' name order, the selections'
// user order, the filter tree, and a failed encoding that is reported.
#include <cstring>
#include <memory>

#include "account/sets/ZEBCompteFiltersSet.h"
#include "account/sets/ZEBCompteFiltersSetsSet.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "core/streams/CPHandleStream.h"
#include "records/descriptors/ZEBSelectionDataStructure.h"
#include "tests/account/AccountSetsSupport.h"
#include "tests/records/SelectionAccount.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

std::vector<uint8_t> Stored(const MemoryStorage& s, OSType type, ResID id)
{
    const MemoryStorage::Record* r = s.Find(type, id);
    return r ? r->bytes : std::vector<uint8_t>();
}

// A categories set whose lookups fail, as a damaged storage would.
class FailingSet : public CPResourceSet {
public:
    explicit FailingSet(CPResourceStorage* storage) : CPResourceSet(storage, 'CATE', -1) {}
    bool Exists(ResID) override { throw CPException(eofErr); }
    bool ExistsNamed(ConstStr255Param) override { throw CPException(eofErr); }
};

class FailingAccount : public SelectionAccount {
public:
    mutable FailingSet failing{&storage};
    CPResourceSet* GetCategories() const override { return &failing; }
};

} // namespace

class FilterSets : public AccountSetsTest {
protected:
    SelectionAccount account;

    void SetUp() override
    {
        AccountSetsTest::SetUp();
        ZEBGetSelectionMaskDialog() = nullptr;
        SelectionAccount::AddNamed(account.categories, 5, "Loyer");
        SelectionAccount::AddNamed(account.modes, 2, "Chèque");
        SelectionAccount::AddNamed(account.modes, 3, "Carte");
    }
    void TearDown() override
    {
        ZEBGetSelectionMaskDialog() = nullptr;
        AccountSetsTest::TearDown();
    }
    std::unique_ptr<ZEBCompteFiltersSet> Filters(ZEBSelectionSource* source = nullptr)
    {
        return CPMakeOrderedSet<ZEBCompteFiltersSet>(&compte, source ? source : &account, &storage);
    }
    std::unique_ptr<ZEBCompteSelectionsSet> Selections()
    {
        return CPMakeOrderedSet<ZEBCompteSelectionsSet>(&compte, &account, &storage);
    }
    ResID AddFilter(CPResourceSet& set, const char* name, const ZEBSelectionMask& mask = ZEBSelectionMask())
    {
        const ResID id = set.UniqueID();
        PString n = P(name);
        set.Add(id, n, &mask, -1, nullptr);
        return id;
    }
};

TEST_F(FilterSets, ADefaultFilterIsStoredAsAnEmptyList)
{
    auto filters = Filters();
    Str255 label = {};
    filters->GetPluralName(label);
    EXPECT_EQ(Text(label), "Filtre");
    const ResID id = AddFilter(*filters, "Tout");
    EXPECT_EQ(Stored(storage, 'FLTR', id), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(filters->GetRecordSize(), 564);
    EXPECT_EQ(filters->GetSize(id), 4u);

    ZEBSelectionMask read;
    read.montantMode = 6;
    read.sousOps = 0;
    filters->Read(id, &read, -1);
    const ZEBSelectionMask fresh;
    EXPECT_EQ(0, std::memcmp(&read, &fresh, sizeof read));
}

TEST_F(FilterSets, MasksGoThroughTheirCriteriaAndTheAccountsNames)
{
    auto selections = Selections();
    ZEBSelectionMask mask;
    mask.modes = ZEBNewIdList({3, 2});
    mask.categories = ZEBNewIdList({5});
    P("loyer").CopyTo(mask.libelle);
    const ResID id = AddFilter(*selections, "Loyers");

    selections->WriteRecord(id, mask);
    ZEBSelectionMask read;
    selections->ReadRecord(id, read);
    EXPECT_EQ(ZEBIdListToVector(read.modes), (std::vector<ResID>{3, 2}));
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{5}));
    EXPECT_EQ(PString(read.libelle), P("loyer"));

    // The descriptor of selections reads through the same path.
    ZEBSelectionDataStructure descriptor(selections.get(), &account.categories, &account.allocations, &account.modes);
    Str255 text = {};
    descriptor.GetField(&id, 15, text);
    EXPECT_EQ(Text(text), "Carte,Chèque");

    // A mode renamed since: the selection reads back without it, and what is written
    // from what was read no longer tests it.
    PString renamed = P("CB");
    account.modes.Rename(3, renamed);
    ZEBSelectionMask again;
    selections->ReadRecord(id, again);
    EXPECT_EQ(ZEBIdListToVector(again.modes), (std::vector<ResID>{2}));
    selections->WriteRecord(id, again);
    Operation op;
    P("Loyer mars").CopyTo(op.libelle);
    op.categorie = 5;
    op.mode = 3;
    Handle list = nullptr;
    ASSERT_TRUE(selections->ReadHandle(id, &list));
    CPStackHandle owner(list);
    EXPECT_FALSE(ZEBSelectionMask::MatchOperation(account, op, list, CPDataEncoding::BigEndian()));
    op.mode = 2;
    EXPECT_TRUE(ZEBSelectionMask::MatchOperation(account, op, list, CPDataEncoding::BigEndian()));
}

TEST_F(FilterSets, AStoredRecordThatIsNoListReadsAsTheCallersMask)
{
    auto filters = Filters();
    const ResID id = AddFilter(*filters, "Abîmé");
    const unsigned char junk[] = {1, 2, 3};
    CPStackHandle h(junk, sizeof junk);
    ASSERT_TRUE(filters->WriteHandle(id, P("Abîmé"), h.GetHandle()));
    EXPECT_EQ(Stored(storage, 'FLTR', id), (std::vector<uint8_t>{1, 2, 3}));
    ZEBSelectionMask mask;
    mask.dateMode = 3;
    filters->ReadRecord(id, mask);
    EXPECT_EQ(mask.dateMode, 3);
}

TEST_F(FilterSets, FiltersAreListedByNameWhateverTheCase)
{
    for (bool bFirst : {true, false}) {
        MemoryStorage other;
        FakeCompte owner(&other);
        auto filters = CPMakeOrderedSet<ZEBCompteFiltersSet>(&owner, &account, &other);
        for (const char* name : bFirst ? std::vector<const char*>{"B", "a", "Éte", "ete"}
                                       : std::vector<const char*>{"ete", "Éte", "a", "B"})
            AddFilter(*filters, name);
        EXPECT_EQ(NamesInOrder(*filters), (std::vector<std::string>{"a", "B", "ete", "Éte"}));
        EXPECT_TRUE(filters->IsSorted());
    }
}

TEST_F(FilterSets, SelectionsKeepTheUsersOrderAndSortByName)
{
    const long handlesBefore = CPLiveHandleCount();
    {
        auto selections = Selections();
        ZEBSelectionMask mask;
        mask.categories = ZEBNewIdList({5});
        for (const char* name : {"Zoé", "alpha", "Beta"})
            AddFilter(*selections, name, mask);
        EXPECT_EQ(NamesInOrder(*selections), (std::vector<std::string>{"Zoé", "alpha", "Beta"}));
        EXPECT_FALSE(selections->IsSorted());
        selections->Sort();
        EXPECT_EQ(NamesInOrder(*selections), (std::vector<std::string>{"Beta", "Zoé", "alpha"}));
        EXPECT_TRUE(selections->IsSorted());
    }
    auto reopened = Selections();
    EXPECT_EQ(NamesInOrder(*reopened), (std::vector<std::string>{"Beta", "Zoé", "alpha"}));
    reopened.reset();
    EXPECT_EQ(CPLiveHandleCount(), handlesBefore);
}

TEST_F(FilterSets, ANewOrEditedMaskGoesThroughTheDialog)
{
    auto selections = Selections();
    std::vector<SInt16> kinds;
    ZEBGetSelectionMaskDialog() = [&](ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind) {
        EXPECT_EQ(account, compte.GetCompte());
        kinds.push_back(kind);
        mask.pointe = 0;
        P("Sélection des prévus").CopyTo(name);
        return true;
    };
    ResID id = 0;
    PString name = P("Nouvelle sélection");
    SInt16 position = 0;
    ASSERT_TRUE(selections->NewRecord(&id, name, &position));
    EXPECT_EQ(storage.NameOf('SEL ', id), "Sélection des prévus");
    ZEBSelectionMask read;
    selections->ReadRecord(id, read);
    EXPECT_FALSE(read.pointe);
    EXPECT_TRUE(read.prevu);

    ZEBGetSelectionMaskDialog() = [&](ZEBCompte*, StringPtr name, ZEBSelectionMask& mask, SInt16 kind) {
        kinds.push_back(kind);
        mask.pointe = 1;
        mask.prevu = 0;
        P("SELECTION DES PREVUS").CopyTo(name);   // the same name but for case and accents
        return true;
    };
    Str255 out = {};
    ASSERT_TRUE(selections->EditRecord(id, out, &position));
    EXPECT_EQ(Text(out), "Sélection des prévus");
    selections->ReadRecord(id, read);
    EXPECT_FALSE(read.prevu);
    EXPECT_EQ(kinds, (std::vector<SInt16>{kZEBMaskKindSelection, kZEBMaskKindSelection}));

    auto filters = Filters();
    ZEBGetSelectionMaskDialog() = [&](ZEBCompte*, StringPtr, ZEBSelectionMask&, SInt16 kind) {
        kinds.push_back(kind);
        return false;
    };
    PString filterName = P("Nouveau filtre");
    EXPECT_FALSE(filters->NewRecord(&id, filterName, &position));
    EXPECT_EQ(filters->Count(), 0);
    EXPECT_EQ(kinds.back(), kZEBMaskKindFilter);
}

// A copy is a mask of its own: a new id, a name made unique, the same criteria; a
// copy the dialog refuses adds nothing.
TEST_F(FilterSets, ADuplicatedMaskGetsANewIdAndName)
{
    auto selections = Selections();
    ZEBSelectionMask mask;
    mask.pointe = 0;
    mask.modes = ZEBNewIdList({3});
    const ResID id = AddFilter(*selections, "Prévus", mask);

    PString name = P("Prévus");
    ResID copy = 0;
    ASSERT_TRUE(selections->DuplicateRecord(id, name, false, &copy, nullptr));
    EXPECT_NE(copy, id);
    EXPECT_EQ(selections->Count(), 2);
    EXPECT_NE(storage.NameOf('SEL ', copy), "Prévus");
    EXPECT_EQ(storage.NameOf('SEL ', copy), Text(name));
    EXPECT_EQ(Stored(storage, 'SEL ', copy), Stored(storage, 'SEL ', id));
    ZEBSelectionMask read;
    selections->ReadRecord(copy, read);
    EXPECT_FALSE(read.pointe);

    SInt16 kind = 0;
    ZEBGetSelectionMaskDialog() = [&](ZEBCompte*, StringPtr, ZEBSelectionMask& m, SInt16 k) {
        kind = k;
        EXPECT_FALSE(m.pointe);
        return false;
    };
    PString again = P("Prévus");
    EXPECT_FALSE(selections->DuplicateRecord(id, again, true, &copy, nullptr));
    EXPECT_EQ(kind, kZEBMaskKindSelection);
    EXPECT_EQ(selections->Count(), 2);
}

// A mask that cannot be encoded must not vanish silently: the failure reaches the
// caller, and what was stored stays.
TEST_F(FilterSets, AFailedEncodingIsReportedAndKeepsTheStoredRecord)
{
    auto good = Filters();
    ZEBSelectionMask mask;
    P("garde").CopyTo(mask.libelle);
    const ResID id = AddFilter(*good, "Ancien", mask);
    const std::vector<uint8_t> before = Stored(storage, 'FLTR', id);
    good.reset();

    FailingAccount failing;
    auto filters = Filters(&failing);
    ZEBSelectionMask edited;
    edited.categories = ZEBNewIdList({5});
    EXPECT_THROW(filters->WriteRecord(id, edited), CPException);
    EXPECT_EQ(Stored(storage, 'FLTR', id), before);

    PString name = P("Nouveau");
    EXPECT_THROW(filters->AddRecord(filters->UniqueID(), name, edited, nullptr), CPException);
    EXPECT_EQ(filters->Count(), 1);
    EXPECT_FALSE(filters->WriteOrAdd(id, P("Ancien"), &edited, -1));

    ZEBGetSelectionMaskDialog() = [](ZEBCompte*, StringPtr, ZEBSelectionMask& m, SInt16) {
        m.categories = ZEBNewIdList({5});
        return true;
    };
    Str255 out = {};
    EXPECT_THROW(filters->EditRecord(id, out, nullptr), CPException);
    EXPECT_EQ(Stored(storage, 'FLTR', id), before);
}

TEST_F(FilterSets, CopiesBetweenAccountsTranslateTheNames)
{
    auto filters = Filters();
    ZEBSelectionMask mask;
    mask.categories = ZEBNewIdList({5});
    const ResID id = AddFilter(*filters, "Loyer seul", mask);

    MemoryStorage otherStorage;
    FakeCompte otherCompte(&otherStorage);
    SelectionAccount otherAccount;
    SelectionAccount::AddNamed(otherAccount.categories, 40, "Loyer");
    auto otherFilters = CPMakeOrderedSet<ZEBCompteFiltersSet>(&otherCompte, &otherAccount, &otherStorage);
    filters->CopyRecordTo(id, *otherFilters);
    ZEBSelectionMask read;
    otherFilters->ReadRecord(id, read);
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{40}));

    // The stream form carries the stored lists as they are.
    MemoryStorage thirdStorage;
    FakeCompte thirdCompte(&thirdStorage);
    auto third = CPMakeOrderedSet<ZEBCompteFiltersSet>(&thirdCompte, &account, &thirdStorage);
    filters->CopyTo(*third, false);
    EXPECT_EQ(Stored(thirdStorage, 'FLTR', id), Stored(storage, 'FLTR', id));
    EXPECT_EQ(thirdStorage.NameOf('FLTR', id), "Loyer seul");
}

TEST_F(FilterSets, TheFilterTree)
{
    auto filters = Filters();
    const ResID a = AddFilter(*filters, "A");
    const ResID b = AddFilter(*filters, "B");
    auto sheets = CPMakeOrderedSet<ZEBCompteFiltersSetsSet>(&compte, &storage, filters.get());
    Str255 baseName = {};
    EXPECT_EQ(Text(sheets->GetName(0, baseName)), "Feuille de base");
    EXPECT_FALSE(sheets->CanRemoveRecord(0));

    services.ExpectAskText("Feuilles de filtres", "Maison");
    ResID sheet = 0;
    PString name = P("Nouvelle feuille de filtres");
    ASSERT_TRUE(sheets->NewRecord(&sheet, name, nullptr));
    EXPECT_EQ(storage.NameOf('FLTS', sheet), "Maison");
    EXPECT_TRUE(sheets->CanRemoveRecord(sheet));
    // New filters are on the base sheet; one is moved under the new sheet.
    EXPECT_EQ(sheets->CountSub(0), 2);
    ASSERT_TRUE(sheets->MoveSubRecord(b, sheet));
    EXPECT_EQ(sheets->CountSub(sheet), 1);
    EXPECT_EQ(sheets->SubAt(sheet, 1), b);
    sheets.reset();

    // A filter added while the tree is not loaded joins it at the end of the base sheet.
    const ResID c = AddFilter(*filters, "C");
    sheets = CPMakeOrderedSet<ZEBCompteFiltersSetsSet>(&compte, &storage, filters.get());
    EXPECT_EQ(sheets->SubAt(sheet, 1), b);
    EXPECT_EQ(sheets->CountSub(0), 2);
    EXPECT_EQ(sheets->SubAt(0, 1), a);
    EXPECT_EQ(sheets->SubAt(0, 2), c);

    // A filter deleted leaves every sheet.
    filters->Remove(b);
    EXPECT_EQ(sheets->CountSub(sheet), 0);
    ResID parent = -1;
    EXPECT_FALSE(sheets->FindParent(b, &parent));
}
