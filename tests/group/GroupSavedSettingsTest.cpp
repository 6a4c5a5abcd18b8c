// The group's saved filters, selections, filter sheets and presentations, the name
// prompts of its modes and presentations, and the category walks that add a category
// to every account or take it out of them.
#include "core/collections/CPArray_T.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserOpSelectionsSet.h"
#include "records/ZEBSelectionCriteria.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class SavedSettingsTest : public AccountsGroupTest {
protected:
    std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        for (SInt16 i = 1; i <= set.Count(); ++i) {
            Str255 name = {};
            set.GetName(set.IdAt(i), name);
            names.push_back(U(name));
        }
        return names;
    }
    ZEBSelectionMask Mask(double min, ResID category)
    {
        ZEBSelectionMask mask;
        mask.montantMode = kZEBBoundBetween;
        mask.montantType = kZEBAmountAny;
        mask.montantMin = min;
        mask.montantMax = min + 100;
        mask.pointe = true;
        CPArray_T<ResID> ids;
        if (category)
            ids.AddItem(category);
        Handle categories = mask.categories;  // a packed member: set by value
        ZEBSelectionMask::SetIdList(categories, ids);
        mask.categories = categories;
        return mask;
    }
    std::vector<ResID> Categories(const ZEBSelectionMask& mask)
    {
        CPArray_T<ResID> ids;
        ZEBSelectionMask::GetIdList(mask.categories, ids);
        std::vector<ResID> out;
        for (UInt32 i = 1; i <= ids.GetCount(); ++i)
            out.push_back(ids.GetItem(i));
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(SavedSettingsTest, FilterIsStoredAsItsCriteriaListAndReadsBackWhole)
{
    PString loyer = P("Loyer");
    G().GetCategories()->AddRecord(4, loyer, Categorie(), nullptr);
    ZEBUserFiltersSet& filters = *G().GetFilters();
    PString name = P("Gros loyers");
    filters.AddMask(10, name, Mask(500, 4), nullptr);
    EXPECT_LT(filters.GetSize(10), UInt32(sizeof(ZEBSelectionMask)));
    EXPECT_GT(filters.GetSize(10), 0u);

    ZEBSelectionMask read;
    filters.ReadMask(10, read);
    EXPECT_EQ(read.montantMode, kZEBBoundBetween);
    EXPECT_EQ(read.montantType, kZEBAmountAny);
    EXPECT_EQ(double(read.montantMin), 500);
    EXPECT_EQ(double(read.montantMax), 600);
    EXPECT_TRUE(read.pointe);
    EXPECT_EQ(Categories(read), (std::vector<ResID>{4}));

    // Through the untyped entry points, and after the group is opened again.
    ZEBSelectionMask again;
    filters.Read(10, &again, SInt32(sizeof again));
    EXPECT_EQ(Categories(again), (std::vector<ResID>{4}));
    ReopenGroup();
    ZEBSelectionMask stored;
    ASSERT_TRUE(G().GetFilters()->SafeRead(10, &stored, SInt32(sizeof stored)));
    EXPECT_EQ(double(stored.montantMin), 500);
    EXPECT_EQ(Categories(stored), (std::vector<ResID>{4}));
}

TEST_F(SavedSettingsTest, FiltersAreListedByNameAndSelectionsKeepTheUsersOrder)
{
    ZEBUserFiltersSet& filters = *G().GetFilters();
    for (auto [id, name] : {std::pair<ResID, const char*>{1, "Voyages"}, {2, "Alimentation"}, {3, "Impôts"}}) {
        PString text = P(name);
        filters.AddMask(id, text, Mask(1, 0), nullptr);
    }
    EXPECT_EQ(Names(filters), (Strings{"Alimentation", "Impôts", "Voyages"}));
    ZEBUserOpSelectionsSet& selections = *G().GetSelections();
    for (auto [id, name] : {std::pair<ResID, const char*>{1, "Voyages"}, {2, "alimentation"}}) {
        PString text = P(name);
        selections.AddMask(id, text, Mask(1, 0), nullptr);
    }
    EXPECT_EQ(Names(selections), (Strings{"Voyages", "alimentation"}));
    Str255 label = {};
    selections.GetPluralName(label);
    EXPECT_EQ(U(label), "Sélection");
    filters.GetDefaultName(label);
    EXPECT_EQ(U(label), "Nouveau filtre");
}

TEST_F(SavedSettingsTest, FilterSheetsHaveAnUnstoredRootAndAreNamedByPrompt)
{
    ZEBUserFiltersSetsSet& sheets = *G().GetFiltersSets();
    Str255 name = {};
    sheets.GetName(0, name);
    EXPECT_EQ(U(name), "Feuille de base");
    EXPECT_FALSE(sheets.CanRemoveRecord(0));
    sheets.GetDefaultName(name);
    EXPECT_EQ(U(name), "Nouvelle feuille de filtres");
    services.ExpectAskText("Feuilles de filtres", "Banque");
    PString edited = P("Nouvelle feuille de filtres");
    Str255 buffer = {};
    edited.CopyTo(buffer);
    ASSERT_TRUE(sheets.EditRecordDialog(buffer, nullptr, 0));
    EXPECT_EQ(U(buffer), "Banque");
}

TEST_F(SavedSettingsTest, PresentationsAndModesAskForTheirNames)
{
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(G().GetColumns()),
                               static_cast<CPResourceSet*>(G().GetListColumns())}) {
        services.ExpectAskText("Nom de la présentation :", "Mensuel");
        Str255 name = {};
        P("Sans-nom").CopyTo(name);
        ASSERT_TRUE(set->EditRecordDialog(name, nullptr, 0));
        EXPECT_EQ(U(name), "Mensuel");
    }
    ZEBUserModesSet& modes = *G().GetModes();
    services.ExpectAskText("Modes", "Carte");
    Str255 name = {};
    P("Nouveau mode").CopyTo(name);
    Mode mode;
    ASSERT_TRUE(modes.EditRecordTyped(name, mode));
    EXPECT_EQ(U(name), "Carte");
    services.ExpectAskText("Modes", "", false);
    EXPECT_FALSE(modes.EditRecordTyped(name, mode));
    EXPECT_EQ(U(name), "Carte");
}

TEST_F(SavedSettingsTest, CategoryIsAddedToEveryAccountAndTakenOutOfThemAgain)
{
    AddAccountFile("Courant");
    AddAccountFile("Livret");
    ZEBCompte* open = Open(1);
    PString sante = P("Santé");
    Categorie record;
    record.type = 2;
    G().GetCategories()->AddRecord(9, sante, record, nullptr);
    ASSERT_TRUE(G().AddCategoryToAccounts(9, record));
    EXPECT_TRUE(open->GetCategories()->ExistsNamed(P("Santé")));
    ZEBCompte* other = Open(2);
    ASSERT_TRUE(other->GetCategories()->ExistsNamed(P("Santé")));
    Categorie stored;
    other->GetCategories()->ReadRecord(other->GetCategories()->IdByName(P("Santé")), stored);
    EXPECT_EQ(stored.type, 2);
    Close(other);

    ASSERT_TRUE(G().RemoveCategoryFromAccounts(9));
    EXPECT_FALSE(open->GetCategories()->ExistsNamed(P("Santé")));
    other = Open(2);
    EXPECT_FALSE(other->GetCategories()->ExistsNamed(P("Santé")));
}

} // namespace
