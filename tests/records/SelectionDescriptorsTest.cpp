#include <gtest/gtest.h>

#include "core/CPMemory.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/descriptors/ZEBSelectionDataStructure.h"
#include "storage/CPHierarchicResourceSet.h"
#include "tests/records/DescriptorTestSupport.h"

namespace {

Handle ListOf(std::initializer_list<ResID> items)
{
    ZEBResIDArray ids;
    for (ResID id : items)
        ids.AddItem(id);
    Handle h = nullptr;
    ZEBSelectionMask::SetIdList(h, ids);
    return h;
}

std::vector<ResID> Ids(Handle list)
{
    ZEBResIDArray ids;
    ZEBSelectionMask::GetIdList(list, ids);
    std::vector<ResID> out;
    for (UInt32 i = 1; i <= ids.GetCount(); ++i)
        out.push_back(ids.GetItem(i));
    return out;
}

class SelectionDescriptorsTest : public ServicesTest {
protected:
    long liveHandles = CPLiveHandleCount();
    MemoryStorage storage;
    RecordSet<Categorie> categories{&storage, 'CATE'};
    RecordSet<Affectation> affectations{&storage, 'AFFE'};
    RecordSet<Mode> modes{&storage, 'MODE'};
    MaskSet selections{&storage, 'SEL '};

    ResID loyer = categories.AddNamed("Loyer"), courses = categories.AddNamed("Courses");
    ResID maison = affectations.AddNamed("Maison");
    ResID cheque = modes.AddNamed("Chèque"), carte = modes.AddNamed("Carte"), especes = modes.AddNamed("Espèces");

    ZEBSelectionDataStructure Structure() { return ZEBSelectionDataStructure(&selections, &categories, &affectations, &modes); }

    void TearDown() override
    {
        selections.masks.clear();
        EXPECT_EQ(CPLiveHandleCount(), liveHandles) << "an id list leaked";
        ServicesTest::TearDown();
    }
};

} // namespace

TEST_F(SelectionDescriptorsTest, MaskDefaultsAndListCopies)
{
    ZEBSelectionMask mask;
    EXPECT_EQ(mask.libelleMode, 4);
    EXPECT_EQ(mask.libelleOperator, 1);
    EXPECT_EQ(mask.montantMode, 1);
    EXPECT_EQ(mask.montantType, 1);
    EXPECT_EQ(mask.prevu + mask.engage + mask.pointe, 3);
    EXPECT_EQ(mask.selectionMode, 1);
    EXPECT_EQ(mask.sousOps, 1);
    for (Boolean m : mask.mois)
        EXPECT_EQ(m, 1);
    EXPECT_EQ(mask.modes, nullptr);

    mask.categories = ListOf({loyer, courses});
    ZEBSelectionMask copy(mask);
    ASSERT_NE(+copy.categories, nullptr);
    EXPECT_NE(+copy.categories, +mask.categories);
    EXPECT_EQ(Ids(copy.categories), (std::vector<ResID>{loyer, courses}));
    ZEBSelectionMask other;
    other.modes = ListOf({cheque});
    other = mask;   // frees its own lists
    EXPECT_EQ(other.modes, nullptr);
    EXPECT_EQ(Ids(other.categories), Ids(mask.categories));
}

TEST_F(SelectionDescriptorsTest, FieldTable)
{
    const ZEBSelectionDataStructure d = Structure();
    EXPECT_EQ(d.FieldCount(), 29);
    struct Row {
        SInt16 n;
        OSType id, type;
        SInt32 offset;
        UInt32 size;
        const char* name;
    };
    for (const Row& r : {Row{1, 'name', 'pstr', -1, 256, "Nom"}, Row{4, 'libl', 'pstr', 3, 256, "Libellé"},
                         Row{7, 'mnt<', 'num ', 264, 8, "Montant mini"}, Row{11, 'dat>', 'pstr', 315, 32, "Date maxi"},
                         Row{15, 'mode', 'pstr', 352, 256, "Modes"}, Row{18, 'chq>', 'pstr', 370, 7, "No chèque maxi"},
                         Row{20, 'affe', 'pstr', 386, 256, "Affectations"}, Row{21, 'mois', 'pstr', 394, 12, "Mois"},
                         Row{27, 'rel>', 'pstr', 510, 7, "Relevé maxi"},
                         Row{29, 'ssop', 'bool', 518, 1, "Chercher dans sous-ops"}}) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        d.FieldInfo(r.n, id, type, offset, size);
        EXPECT_EQ(id, r.id) << r.n;
        EXPECT_EQ(type, r.type) << r.n;
        EXPECT_EQ(offset, r.offset) << r.n;
        EXPECT_EQ(size, r.size) << r.n;
        Str255 name = {};
        d.FieldName(r.n, name);
        EXPECT_EQ(Utf8(name), r.name) << r.n;
    }
}

TEST_F(SelectionDescriptorsTest, IdListsByName)
{
    ZEBSelectionMask mask;
    mask.modes = ListOf({cheque, carte});
    mask.mois[4] = 0;
    const ResID id = selections.AddMask("Paiements", mask);
    const ZEBSelectionDataStructure d = Structure();
    EXPECT_EQ(FieldText(d, id, 15), "Chèque,Carte");
    EXPECT_EQ(FieldText(d, id, 19), "");

    ImportField(d, id, "Modes", "Chèque,Carte");
    EXPECT_EQ(Ids(selections.masks[id].modes), (std::vector<ResID>{cheque, carte}));
    EXPECT_EQ(FieldText(d, id, 21), "OOOONOOOOOOO");   // the months stay as they were

    ImportField(d, id, "Modes", "Espèces,Virement");
    EXPECT_EQ(Ids(selections.masks[id].modes), (std::vector<ResID>{especes}));
    ImportField(d, id, "Catégories", "Impôts,Voyages");   // none exists: unchanged
    EXPECT_EQ(+selections.masks[id].categories, nullptr);
    ImportField(d, id, "Catégories", "Courses,Loyer");
    ImportField(d, id, "Catégories", "Impôts");
    EXPECT_EQ(Ids(selections.masks[id].categories), (std::vector<ResID>{courses, loyer}));
    ImportField(d, id, "Catégories", "");
    EXPECT_EQ(Ids(selections.masks[id].categories), (std::vector<ResID>{courses, loyer}));
    ImportField(d, id, "Affectations", "Maison");
    EXPECT_EQ(FieldText(d, id, 20), "Maison");

    // A list whose first record is gone begins with a comma.
    categories.Remove(courses);
    EXPECT_EQ(FieldText(d, id, 19), ",Loyer");
}

TEST_F(SelectionDescriptorsTest, MonthFlags)
{
    const ResID id = selections.AddMask("Tout");
    const ZEBSelectionDataStructure d = Structure();
    EXPECT_EQ(FieldText(d, id, 21), "OOOOOOOOOOOO");
    ImportField(d, id, "Mois", "OOOOOOOOOOOO");
    for (Boolean m : selections.masks[id].mois)
        EXPECT_EQ(m, 1);
    ImportField(d, id, "Mois", "");
    EXPECT_EQ(FieldText(d, id, 21), "NNNNNNNNNNNN");
    ImportField(d, id, "Mois", "NO");
    EXPECT_EQ(FieldText(d, id, 21), "NONNNNNNNNNN");
}

TEST_F(SelectionDescriptorsTest, SelectionRoundTrip)
{
    ZEBSelectionMask mask;
    mask.libelleMode = 4;
    mask.libelleOperator = 0;
    CPCopyPString(PString("EDF\xC2GDF"), mask.libelle);
    mask.montantMode = 4;
    mask.montantType = 2;
    mask.montantMin = -100;
    mask.montantMax = -10.5;
    mask.dateMode = 6;
    CPCopyPString(PString("01/01/24"), mask.dateMin);
    CPCopyPString(PString("DebM"), mask.dateMax);
    mask.prevu = 0;
    mask.modes = ListOf({carte});
    mask.chequeMode = 2;
    CPCopyPString(PString("123456"), mask.chequeMin);   // the limits pass 6 characters
    mask.categories = ListOf({loyer});
    mask.affectations = ListOf({maison});
    mask.mois[0] = 0;
    mask.mois[11] = 0;
    mask.datePointeMode = 7;
    CPCopyPString(PString("31/12/23"), mask.datePointeMin);
    mask.releveMode = 4;
    CPCopyPString(PString("12"), mask.releveMin);
    CPCopyPString(PString("15"), mask.releveMax);
    mask.selectionMode = 3;
    mask.sousOps = 0;
    const ResID id = selections.AddMask("Énergie", mask);
    const ResID copy = selections.AddMask("Copie");

    const ZEBSelectionDataStructure d = Structure();
    const TextForm form = ExportAll(d, &id, true);
    ResID target = copy;
    ImportAll(d, &target, form);
    EXPECT_EQ(ExportAll(d, &target, true), form);
    ZEBSelectionMask a = selections.masks[id], b = selections.masks[copy];
    EXPECT_EQ(Ids(b.modes), Ids(a.modes));
    EXPECT_EQ(Ids(b.categories), Ids(a.categories));
    EXPECT_EQ(Ids(b.affectations), Ids(a.affectations));
    a.Free();
    b.Free();
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        EXPECT_EQ(pa[i], pb[i]) << "byte " << i;
}

TEST_F(SelectionDescriptorsTest, FilterSetOfAFilter)
{
    CPResourceSet hier(&storage, 'HIER', -1);
    MaskSet filters(&storage, 'FLTR');
    auto sheets = CPMakeOrderedSet<CPHierarchicResourceSet>(&storage, 'FLTS', &hier, ResID(1), SInt32(2));
    const ResID depenses = AddBare(*sheets, "Dépenses"), revenus = AddBare(*sheets, "Revenus");
    const ResID loyerF = filters.AddMask("Loyer"), coursesF = filters.AddMask("Courses");
    const ResID salaire = filters.AddMask("Salaire"), libre = filters.AddMask("Libre");
    sheets->SetSubSet(&filters, 0);
    ASSERT_TRUE(sheets->MoveSubRecord(loyerF, depenses));
    ASSERT_TRUE(sheets->MoveSubRecord(coursesF, depenses));
    ASSERT_TRUE(sheets->MoveSubRecord(salaire, revenus));

    ZEBFilterDataStructure d(&filters, sheets.get(), &categories, &affectations, &modes);
    EXPECT_EQ(d.FieldCount(), 30);
    Str255 name = {};
    d.FieldName(30, name);
    EXPECT_EQ(Utf8(name), "Feuille de filtres");
    EXPECT_EQ(FieldText(d, coursesF, 30), "Dépenses");
    EXPECT_EQ(FieldText(d, salaire, 30), "Revenus");
    EXPECT_EQ(FieldText(d, libre, 30), "");
    EXPECT_EQ(FieldText(d, coursesF, 21), "OOOOOOOOOOOO");   // the other fields are the selection's

    const auto order = [&] {
        std::vector<std::string> rows;
        for (SInt16 r = 1; r <= sheets->CountAll(true); ++r) {
            bool isSub = false;
            const ResID rid = sheets->IdAtFlat(r, true, &isSub);
            Str255 n = {};
            if (rid != 0)
                (isSub ? static_cast<CPResourceSet&>(filters) : *sheets).GetName(rid, n);
            rows.push_back(rid == 0 ? "--" : Utf8(n));
        }
        return rows;
    };
    // A filter moves to the head of the set named, from below it or from above it.
    ImportField(d, salaire, "Feuille de filtres", "Dépenses");
    EXPECT_EQ(order()[0], "Dépenses");
    EXPECT_EQ(order()[1], "Salaire");
    EXPECT_EQ(FieldText(d, salaire, 30), "Dépenses");
    ImportField(d, loyerF, "Feuille de filtres", "Revenus");
    std::vector<std::string> rows = order();
    const auto at = std::find(rows.begin(), rows.end(), "Revenus");
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(*(at + 1), "Loyer");
    EXPECT_EQ(FieldText(d, loyerF, 30), "Revenus");

    // A name no filter set has changes nothing.
    rows = order();
    ImportField(d, coursesF, "Feuille de filtres", "Inconnue");
    EXPECT_EQ(order(), rows);
    EXPECT_EQ(FieldText(d, coursesF, 30), "Dépenses");

    ZEBFilterSetDataStructure sets(sheets.get());
    sets.FieldName(1, name);
    EXPECT_EQ(Utf8(name), "Nom");
    EXPECT_EQ(FieldText(sets, revenus, 1), "Revenus");

    sheets->DetachIndex();
    filters.masks.clear();
}
