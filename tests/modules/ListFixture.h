// A dozen operations around the pinned today (10/02/2024): two split, one reconciled,
// with categories, over the list of ListTestSupport.h.
#pragma once

#include "records/Categorie.h"
#include "tests/modules/ListTestSupport.h"

class ListFixture : public ListTest {
protected:
    CPResID alimentation = 0, maison = 0, sante = 0;
    UInt32 loyer = 0, salaire = 0, courses = 0, remboursement = 0, essence = 0, cadeau = 0, restaurant = 0,
           impots = 0, assurance = 0, vieux = 0, hyper = 0, pharmacie = 0;
    UInt32 hyperViande = 0, hyperMaison = 0, pharmacieSoins = 0;

    CPResID AddCategory(const char* name)
    {
        Categorie cat;
        Categorie::Init(cat);
        PString text = PString::FromUTF8(name);
        const CPResID id = Categories()->UniqueID();
        account->GetCategories()->AddRecord(id, text, cat, nullptr);
        return id;
    }
    UInt32 Add(const char* label, double amount, OpStatus status, CPDate date, CPResID cat = 0, double vat = 0)
    {
        Operation op = MakeOperation(label, amount, status, date);
        op.categorie = cat;
        op.montantTva = vat;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    UInt32 AddSplit(UInt32 id, const char* label, double amount, CPResID cat)
    {
        SousOperation sop = MakeSousOperation(amount);
        PString::FromUTF8(label).CopyTo(sop.libelle);
        sop.categorie = cat;
        UInt32 sid = 0;
        account->AddSousOperation(id, sop, sid);
        return sid;
    }

    ListFixture()
    {
        alimentation = AddCategory("Alimentation");
        maison = AddCategory("Maison");
        sante = AddCategory("Santé");
        loyer = Add("Loyer", -650, kOpEngage, CPMakeDate(10, 2, 2024));
        salaire = Add("Salaire", 2000, kOpPointe, CPMakeDate(9, 2, 2024));
        courses = Add("Courses", -50, kOpEngage, CPMakeDate(5, 2, 2024), alimentation, -8.33);
        remboursement = Add("Remboursement", 50, kOpEngage, CPMakeDate(3, 2, 2024));
        essence = Add("Essence", -60, kOpEngage, CPMakeDate(12, 1, 2024));
        cadeau = Add("Cadeau", -25, kOpPrevu, CPMakeDate(11, 2, 2024));
        restaurant = Add("Restaurant", -42.5, kOpPrevu, CPMakeDate(20, 2, 2024));
        impots = Add("Impôts", -300, kOpPrevu, CPMakeDate(15, 3, 2024));
        assurance = Add("Assurance", -120, kOpEngage, CPMakeDate(15, 11, 2023));
        vieux = Add("Vieux chèque", -10, kOpEngage, CPMakeDate(1, 6, 2021));
        hyper = Add("Hypermarché", -100, kOpEngage, CPMakeDate(8, 2, 2024));
        hyperViande = AddSplit(hyper, "Viande", -60, alimentation);
        hyperMaison = AddSplit(hyper, "Ampoules", -40, maison);
        pharmacie = Add("Pharmacie", -30, kOpEngage, CPMakeDate(7, 2, 2024));
        pharmacieSoins = AddSplit(pharmacie, "Soins", -20, sante);
        list->ShowAllAndRebuild();
        view.selected.clear();
    }

    std::vector<std::string> Rows() { return RowLabels(true); }
    std::vector<std::string> Sorted(std::vector<std::string> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    ZEBSelectionMask LabelMask(const char* text, SInt16 mode)
    {
        ZEBSelectionMask mask;
        PString::FromUTF8(text).CopyTo(mask.libelle);
        mask.libelleMode = 4;
        mask.selectionMode = mode;
        return mask;
    }
};
