// The filters' totals counted from scratch (the accounts walked off their store, the
// answers kept by the fields they depend on) equal those counted one change at a time,
// for filters of every kind of criterion, over split operations and an account in
// dollars.
#include <functional>

#include "core/collections/CPArray_T.h"
#include "group/ZEBUserFiltersSet.h"
#include "records/ZEBSelectionCriteria.h"
#include "records/ZEBSelectionMask.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

struct FilterCase {
    ResID id;
    const char* name;
    std::function<void(ZEBSelectionMask&)> fill;
};

class FilterTotalsWalk : public ReportsGroupTest {
protected:
    void SetIds(Handle& list, std::vector<ResID> ids)
    {
        CPArray_T<ResID> array;
        for (ResID id : ids)
            array.AddItem(id);
        ZEBSelectionMask::SetIdList(list, array);
    }
    void AddFilter(const FilterCase& c)
    {
        ZEBSelectionMask mask;
        c.fill(mask);
        PString text(c.name);
        G().GetFilters()->AddMask(c.id, text, mask, nullptr);
    }
    // A split expense: its own share, then parts under the categories given.
    void AddSplit(ZEBCompte* account, int day, int month, double amount, OpStatus status,
                  std::vector<std::pair<std::string, double>> parts)
    {
        const UInt32 id = Add(account, day, month, "Courses partagées", "Alimentation", true, amount, status);
        for (const auto& [category, share] : parts) {
            SousOperation sop;
            SousOperation::Init(sop);
            sop.montant = share;
            sop.categorie = AccountCategory(account, category);
            sop.affectation = category == "Salaire" ? AccountMaison(account) : 0;
            sop.mois = CPMonth(month);
            PString(category.c_str()).CopyTo(sop.libelle);
            UInt32 sid = 0;
            account->AddSousOperation(id, sop, sid);
        }
    }
    std::vector<ExtMontantSet> Totals(const std::vector<FilterCase>& cases)
    {
        std::vector<ExtMontantSet> out;
        for (const FilterCase& c : cases)
            for (UInt8 month = 1; month <= 3; ++month)
                out.push_back(T().GetFilterTotal(c.id, month, 2024));
        return out;
    }
    // Filters of every kind of criterion.
    std::vector<FilterCase> Cases()
    {
        return {
            {601, "Alimentation",
             [&](ZEBSelectionMask& m) {
                 SetIds(m.categories, {alimentation});
                 m.sousOps = false;
             }},
            {602, "Alimentation à part",
             [&](ZEBSelectionMask& m) {
                 SetIds(m.categories, {alimentation});
                 m.sousOps = true;
             }},
            {603, "Salaire ou rien",
             [&](ZEBSelectionMask& m) {
                 SetIds(m.categories, {0, salaire});
                 m.sousOps = true;
             }},
            {604, "Maison engagée",
             [&](ZEBSelectionMask& m) {
                 SetIds(m.affectations, {maison});
                 m.prevu = false;
                 m.pointe = false;
                 m.sousOps = true;
             }},
            {605, "Février",
             [&](ZEBSelectionMask& m) {
                 for (int k = 0; k < 12; ++k)
                     m.mois[k] = k == 1;
                 m.sousOps = false;
             }},
            {606, "Libellé",
             [&](ZEBSelectionMask& m) {
                 PString("partag").CopyTo(m.libelle);
                 m.libelleMode = 4;
                 m.sousOps = true;
             }},
            {607, "Dépenses de plus de 40",
             [&](ZEBSelectionMask& m) {
                 m.montantMode = kZEBBoundAtMost;
                 m.montantType = kZEBAmountDebits;
                 m.montantMin = -40;
                 m.sousOps = false;
             }},
        };
    }
    // The filters added, then counted one change at a time and from scratch: the same.
    void CompareWalkWithChanges(const std::vector<FilterCase>& cases, int least = 12)
    {
        for (const FilterCase& c : cases)
            AddFilter(c);
        T().EnableFilters();
        // Counted one change at a time from here.
        AddSplit(a, 12, 1, -90, kOpEngage, {{"Salaire", -20}, {"Alimentation", -45}});
        AddSplit(a, 3, 2, -60, kOpPrevu, {{"", -15}});
        AddSplit(b, 8, 3, -200, kOpPointe, {{"Alimentation", -120}, {"Salaire", -30}});
        Add(a, 20, 2, "Marché", "Alimentation", false, -42, kOpEngage);
        Add(b, 2, 1, "Prime", "Salaire", true, 300, kOpEngage);
        const std::vector<ExtMontantSet> counted = Totals(cases);
        T().RecomputeFilters();
        const std::vector<ExtMontantSet> walked = Totals(cases);
        ASSERT_EQ(walked.size(), counted.size());
        int nonzero = 0;
        for (size_t i = 0; i < counted.size(); ++i) {
            const ExtMontantSet& c = counted[i];
            const ExtMontantSet& w = walked[i];
            const std::string where = std::string(cases[i / 3].name) + ", month " + std::to_string(i % 3 + 1);
            for (const auto& [x, y] : {std::pair{c.depense.prevu, w.depense.prevu}, {c.depense.engage, w.depense.engage},
                                       {c.depense.pointe, w.depense.pointe}, {c.recette.prevu, w.recette.prevu},
                                       {c.recette.engage, w.recette.engage}, {c.recette.pointe, w.recette.pointe}}) {
                EXPECT_DOUBLE_EQ(x, y) << where;
                nonzero += x != 0 ? 1 : 0;
            }
        }
        EXPECT_GE(nonzero, least);
        // Known figures: the parts of Alimentation tested apart in March, B's 120 $ of
        // the 200 $ and its own 50 $ at 0.9; the whole 200 $ otherwise.
        if (cases.size() > 1 && cases[1].id == 602) {
            EXPECT_NEAR(T().GetFilterTotal(602, 3, 2024).depense.pointe, -153, 1e-9);
        }
        EXPECT_NEAR(T().GetFilterTotal(601, 3, 2024).depense.pointe, -180, 1e-9);
    }
};

TEST_F(FilterTotalsWalk, FromScratchAsOneChangeAtATime)
{
    CompareWalkWithChanges(Cases());
}

// Filters whose answers hang on a few fields alone: every one answered at once and
// summed on the walk's grid.
TEST_F(FilterTotalsWalk, FiltersAnsweredTogetherAsOneChangeAtATime)
{
    std::vector<FilterCase> cases = Cases();
    cases.erase(cases.begin() + 5, cases.end());   // the label and the amount read more than the keys
    CompareWalkWithChanges(cases);
}

// Keyed filters none of which tests sub-operations apart: the walk reads the operations'
// figures alone, split ones whole.
TEST_F(FilterTotalsWalk, FiltersOfWholeOperationsAsOneChangeAtATime)
{
    const std::vector<FilterCase> all = Cases();
    CompareWalkWithChanges({all[0], all[4]}, 4);
}

} // namespace
