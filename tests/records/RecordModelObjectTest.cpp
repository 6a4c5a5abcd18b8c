#include <gtest/gtest.h>

#include "records/models/ZEBCategorieModelObject.h"
#include "records/models/ZEBCompteRefModelObject.h"
#include "records/models/ZEBFiltresSetModelObject.h"
#include "storage/CPHierarchicResourceIndex.h"
#include "tests/records/ModelStandIns.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

std::unique_ptr<CPDataStructure> NameOnly(CPResourceSet& set)
{
    return std::make_unique<CPResourceStructure>(1, &set);
}

ResID AddNamed(CPResourceSet& set, const char* utf8)
{
    PString name = PString::FromUTF8(utf8);
    SInt16 zero = 0;
    ResID id = set.UniqueID();
    set.Add(id, name, &zero, 2, nullptr);
    return id;
}

double Number(CPModelObject& o, OSType code)
{
    CPModelValue v;
    double d = -999;
    EXPECT_TRUE(o.GetProperty(code, v) && v.GetNumber(d));
    return d;
}

class RecordModelObjectTest : public StorageTest {
protected:
    Document doc;
    RecordedTotals totals;

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("doc"));
    }
    void TearDown() override
    {
        doc.Close();
        StorageTest::TearDown();
    }
};

TEST_F(RecordModelObjectTest, CategoryYearsAreUnboundedAndIndexedByTheYear)
{
    CPResourceSet categories(doc.storage.get(), 'CATE', 2);
    ResID food = AddNamed(categories, "Alimentation");
    totals.categories[{food, 3, 2024}] = Amounts(MontantSet(), MontantSet(0, 80, 20));
    ZEBCategorieModelObject cat(nullptr, categories, NameOnly(categories), totals, food);
    EXPECT_EQ(cat.GetClassCode(), OSType('Cate'));
    EXPECT_EQ(cat.PropertyText(kCPPropertyName), PString("Alimentation"));

    SInt32 count = 0;
    ASSERT_TRUE(cat.CountElements('AnnB', count));
    EXPECT_EQ(count, 65535);
    EXPECT_FALSE(cat.CountElements('AnnD', count));

    CPModelObjectPtr year;
    ASSERT_TRUE(cat.GetElement('AnnB', 2024, year));
    EXPECT_EQ(year->GetClassCode(), OSType('AnnB'));
    EXPECT_EQ(year->PropertyText(kCPPropertyName), PString("2024"));
    CPModelObjectPtr march;
    ASSERT_TRUE(year->GetElementByName('MoiB', PString("MARS"), march));
    EXPECT_EQ(Number(*march, 'drpT'), 100.0);
    EXPECT_EQ(totals.asked, std::vector<std::string>{"cat " + std::to_string(food) + " 3/2024"});

    CPModelObjectPtr byName;
    ASSERT_TRUE(cat.GetElementByName('AnnB', PString("2023"), byName));
    EXPECT_EQ(byName->Property(kCPPropertyIndex).AsText(), PString("2023"));
    EXPECT_FALSE(cat.GetElement('AnnB', 0, byName));
    EXPECT_FALSE(cat.GetElement('AnnB', 65536, byName));
    EXPECT_FALSE(cat.GetElementByName('AnnB', PString("deux mille"), byName));
}

TEST_F(RecordModelObjectTest, BudgetItemLeadsToTheMonthlyBudget)
{
    CPResourceSet postes(doc.storage.get(), 'PBDG', 2);
    ResID home = AddNamed(postes, "Maison");
    totals.postes[{home, 1, 2025}] = Amounts(MontantSet(5, 0, 0), MontantSet());
    ZEBPosteModelObject poste(nullptr, postes, NameOnly(postes), totals, CPAtPosition{1});
    EXPECT_EQ(poste.GetClassCode(), OSType('Post'));
    SInt32 count = 0;
    ASSERT_TRUE(poste.CountElements('AnnD', count));
    EXPECT_EQ(count, 65535);
    CPModelObjectPtr year, january;
    ASSERT_TRUE(poste.GetElementByName('AnnD', PString("2025"), year));
    ASSERT_TRUE(year->GetElement('MoiD', 1, january));
    EXPECT_EQ(january->PropertyText(kCPPropertyName), PString("Janvier"));
    EXPECT_EQ(Number(*january, 'drpT'), 5.0);
    EXPECT_TRUE(january->SetProperty('Bdgt', CPModelValue::Number(120)));
    EXPECT_EQ((totals.budgets[{home, 1, 2025}]), 120.0);
    EXPECT_EQ(Number(*january, 'Bdgt'), 120.0);
}

TEST_F(RecordModelObjectTest, FilterSetCountsItsFiltersAndAFilterCarriesItsAmounts)
{
    CPResourceSet hier(doc.storage.get(), 'HIER', -1);
    CPResourceSet sets(doc.storage.get(), 'FLTS', 2);
    CPResourceSet filters(doc.storage.get(), 'FLTR', 2);
    ResID expenses = AddNamed(sets, "Dépenses"), other = AddNamed(sets, "Autres");
    ResID rent = AddNamed(filters, "Loyer"), food = AddNamed(filters, "Courses"), car = AddNamed(filters, "Auto");
    ResID salary = AddNamed(filters, "Salaire");
    CPHierarchicResourceIndex index(&sets, &hier, 1);
    sets.SetIndex(&index);
    sets.SetSubSet(&filters, 0);
    for (ResID f : {rent, food, car})
        ASSERT_TRUE(sets.MoveSubRecord(f, expenses));
    ASSERT_TRUE(sets.MoveSubRecord(salary, other));
    totals.filters[{food, 12, 2023}] = Amounts(MontantSet(0, 0, 3), MontantSet(0, 250, 0));

    {
        ZEBFiltresSetModelObject set(nullptr, sets, filters, totals, PString::FromUTF8("Dépenses").Data());
        EXPECT_EQ(set.GetClassCode(), OSType('FFil'));
        SInt32 count = 0;
        ASSERT_TRUE(set.CountElements('Filt', count));
        EXPECT_EQ(count, 3);
        CPModelObjectPtr filter, none;
        EXPECT_FALSE(set.GetElement('Filt', 4, none));
        EXPECT_FALSE(set.GetElement('Filt', 0, none));
        EXPECT_FALSE(set.GetElementByName('Filt', PString("Salaire"), none));   // another set's filter
        ASSERT_TRUE(set.GetElement('Filt', 2, filter));
        EXPECT_EQ(filter->GetClassCode(), OSType('Filt'));
        EXPECT_EQ(filter->PropertyText(kCPPropertyName), PString("Courses"));

        CPModelObjectPtr year, december, income;
        ASSERT_TRUE(filter->GetElement('AnnF', 2023, year));
        EXPECT_EQ(year->GetClassCode(), OSType('AnnF'));
        ASSERT_TRUE(year->GetElement('MoiF', 12, december));
        EXPECT_EQ(december->GetClassCode(), OSType('MoiF'));
        EXPECT_EQ(Number(*december, 'drpT'), 253.0);
        ASSERT_TRUE(december->GetPropertyObject('drpR', income));
        EXPECT_EQ(Number(*income, 'pepT'), 3.0);

        CPModelObjectPtr byName;
        ASSERT_TRUE(set.GetElementByName('Filt', PString("Auto"), byName));
        EXPECT_EQ(byName->Property(kCPPropertyId).AsText(), CPIntToString(car));

        ZEBFiltresSetModelObject missing(nullptr, sets, filters, totals, PString("Rien").Data());
        EXPECT_FALSE(missing.CountElements('Filt', count));
    }
    index.Close();
    sets.SetIndex(nullptr);
}

class FakeGroup : public ZEBUserPreferencesAccess {
public:
    std::map<SInt16, ZEBCompteAccess*> open;
    std::map<SInt16, CPFileSpec> files;
    bool FindOpenAccount(SInt16 position, ZEBCompteAccess*& account) override
    {
        auto it = open.find(position);
        if (it == open.end())
            return false;
        account = it->second;
        return true;
    }
    bool ResolveAccountFile(SInt16 position, CPFileSpec& file) override
    {
        auto it = files.find(position);
        if (it == files.end())
            return false;
        file = it->second;
        return true;
    }
};

TEST_F(RecordModelObjectTest, AccountsListEntryLeadsToTheOpenAccount)
{
    CPResourceSet comptes(doc.storage.get(), 'CPTE', 2);
    AddNamed(comptes, "Courant");
    ResID livret = AddNamed(comptes, "Livret");
    FakeGroup group;
    FakeCompte account;
    group.files[2] = CPFileSpecFromString("/home/u/Livret");

    ZEBCompteRefModelObject ref(nullptr, comptes, NameOnly(comptes), group, livret);
    EXPECT_EQ(ref.GetClassCode(), OSType('CptA'));
    CPModelValue v;
    ASSERT_TRUE(ref.GetProperty('open', v));
    EXPECT_EQ(v.AsText(), PString("Non"));
    CPModelObjectPtr node;
    EXPECT_FALSE(ref.GetPropertyObject('cpte', node));
    ASSERT_TRUE(ref.GetProperty('fspc', v));
    CPFileSpec file;
    ASSERT_TRUE(v.GetFile(file));
    EXPECT_EQ(StringWithFileSpec(file), "/home/u/Livret");

    group.open[2] = &account;
    ASSERT_TRUE(ref.GetProperty('open', v));
    bool isOpen = false;
    ASSERT_TRUE(v.GetBoolean(isOpen));
    EXPECT_TRUE(isOpen);
    ASSERT_TRUE(ref.GetPropertyObject('cpte', node));
    EXPECT_FALSE(node.IsOwned());
    EXPECT_EQ(node.get(), &account.node);

    // The first entry is not open and its file is unknown.
    ZEBCompteRefModelObject first(nullptr, comptes, NameOnly(comptes), group, CPAtPosition{1});
    EXPECT_FALSE(first.GetProperty('fspc', v));
    EXPECT_FALSE(first.GetPropertyObject('cpte', node));
    // An entry that is no longer in the list answers neither.
    ZEBCompteRefModelObject gone(nullptr, comptes, NameOnly(comptes), group, ResID(livret + 50));
    EXPECT_FALSE(gone.GetProperty('open', v));
}

TEST_F(RecordModelObjectTest, RecordNodesCarryTheirClassCodes)
{
    CPResourceSet set(doc.storage.get(), 'MODE', 2);
    ZEBModeModelObject mode(nullptr, set, NameOnly(set), kCPNewRecord);
    EXPECT_EQ(mode.PropertyText(kCPPropertyName), PString("Sans-nom"));
    EXPECT_EQ(set.Count(), 1);
    struct {
        OSType expected, actual;
    } codes[] = {
        {'Mode', ZEBModeModelObject::kClassCode},      {'Mode', ZEBUserModeModelObject::kClassCode},
        {'Titr', ZEBTitreModelObject::kClassCode},     {'Chq ', ZEBChequierModelObject::kClassCode},
        {'Devi', ZEBDeviseModelObject::kClassCode},    {'OpeP', ZEBOpPredModelObject::kClassCode},
        {'OpeA', ZEBOpAutoModelObject::kClassCode},    {'SOpP', ZEBSousOpPredModelObject::kClassCode},
        {'CptA', ZEBCompteRefModelObject::kClassCode}, {'Cate', ZEBCategorieModelObject::kClassCode},
        {'Post', ZEBPosteModelObject::kClassCode},     {'FFil', ZEBFiltresSetModelObject::kClassCode},
        {'Filt', ZEBFiltreModelObject::kClassCode},
    };
    for (const auto& c : codes)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(mode.GetClassCode(), OSType('Mode'));
    EXPECT_TRUE(mode.Delete());
    EXPECT_EQ(set.Count(), 0);
}

}  // namespace
