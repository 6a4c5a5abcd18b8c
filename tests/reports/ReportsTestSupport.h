// The group of the report tests: "Famille" in euros with dollars at 0.9, two decimals
// and whole figures in the reports; categories Alimentation (expense, objective -100)
// and Salaire (income), allocation Maison; account A in euros (1000 reconciled carried
// over) and account B in dollars, both in every report:
//   A1 10/01/2024 Alimentation Maison   -50 reconciled
//   A2 05/02/2024 Alimentation          -30 planned
//   A3 31/01/2024 Salaire Maison      +2000 committed
//   B1 15/01/2024 Alimentation Maison  -100 $ reconciled
//   B2 20/03/2024 (no category)         -10 $ planned
// each attributed to its date's month. The clock reads 10/02/2024.
#pragma once

#include <string>
#include <vector>

#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "tests/modules/ModuleTestSupport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

class ReportsGroupTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    ZEBCompte* a = nullptr;
    ZEBCompte* b = nullptr;
    ResID alimentation = 0, salaire = 0, maison = 0;
    UInt32 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0;

    void SetUp() override
    {
        ZEBContainer::SetCurrent(container.get());
        services.SetNow(2024, 2, 10);
        PString usd("USD");
        G().GetDevises()->AddRecord(2, usd, MakeDevise(0.9, 1, "Dollar US", "US$"), nullptr);
        G().SetDecimals(2);
        G().SetReportDecimals(0);
        alimentation = AddGroupCategory("Alimentation", 1, -100);
        salaire = AddGroupCategory("Salaire", 2, 0);
        Affectation aff;
        Affectation::Init(aff);
        PString name("Maison");
        maison = G().GetAffectations()->UniqueID();
        G().GetAffectations()->AddRecord(maison, name, aff, nullptr);
        const SInt16 pa = AddAccountFile("A.zebcompte");
        const SInt16 pb = AddAccountFile("B.zebcompte");
        for (SInt16 position : {pa, pb})
            for (SInt16 module = 3; module <= 9; ++module)
                A().SetModuleFlag(position, module, true);
        a = Open(pa);
        b = Open(pb);
        ASSERT_TRUE(a && b);
        b->SetCurrency('USD ');
        a->SetReport(MontantSet(0, 0, 1000));
        a1 = Add(a, 10, 1, "A1", "Alimentation", true, -50, kOpPointe);
        a2 = Add(a, 5, 2, "A2", "Alimentation", false, -30, kOpPrevu);
        a3 = Add(a, 31, 1, "A3", "Salaire", true, 2000, kOpEngage);
        b1 = Add(b, 15, 1, "B1", "Alimentation", true, -100, kOpPointe);
        b2 = Add(b, 20, 3, "B2", "", false, -10, kOpPrevu);
    }
    void TearDown() override
    {
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    ResID AddGroupCategory(const std::string& name, UInt8 type, double objective)
    {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = type;
        cat.objectif = objective;
        PString text(name.c_str());
        const ResID id = G().GetCategories()->UniqueID();
        G().GetCategories()->AddRecord(id, text, cat, nullptr);
        return id;
    }
    // The account's category of that name, made when it lacks one.
    static ResID AccountCategory(ZEBCompte* account, const std::string& name)
    {
        if (name.empty())
            return 0;
        PString text(name.c_str());
        try {
            return account->GetCategories()->IdByName(text);
        } catch (...) {
        }
        Categorie cat;
        Categorie::Init(cat);
        const ResID id = account->GetCategories()->UniqueID();
        account->GetCategories()->AddRecord(id, text, cat, nullptr);
        return id;
    }
    // The account's allocation "Maison", made when it lacks one.
    static ResID AccountMaison(ZEBCompte* account)
    {
        PString text("Maison");
        CPResourceSet* set = account->GetAffectations();
        if (set->ExistsNamed(text))
            return set->IdByName(text);
        Affectation aff;
        Affectation::Init(aff);
        const ResID id = set->UniqueID();
        set->Add(id, text, &aff, sizeof aff, nullptr);
        return id;
    }
    UInt32 Add(ZEBCompte* account, int day, int month, const std::string& label, const std::string& category,
               bool inMaison, double amount, OpStatus status, int mois = 0)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), SInt16(month), 2024);
        op.mois = CPMonth(mois ? mois : month);
        PString(label.c_str()).CopyTo(op.libelle);
        op.categorie = AccountCategory(account, category);
        op.affectation = inMaison ? AccountMaison(account) : 0;
        op.montant = amount;
        op.status = status;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    ZEBUserTotaux& T() { return *G().GetTotaux(); }
    // The labels of a filter's rows.
    std::vector<std::string> Labels(ZEBUserDetailFilter& filter)
    {
        std::vector<ZEBUserDetailRow> rows;
        filter.Collect(rows);
        std::vector<std::string> labels;
        for (const ZEBUserDetailRow& row : rows)
            labels.push_back(U(row.libelle));
        return labels;
    }
    // The texts of one row of a report's grid (data rows, then Total and Cumul), one value line.
    template <class Report>
    static std::vector<std::string> GridRow(Report& report, SInt16 row, SInt16 line = 1)
    {
        auto& t = report.GetTable();
        const SInt16 data = report.GetRows().GetEntryCount();
        std::vector<std::string> out;
        for (SInt16 c = 1; c <= report.GetColumns().Count(); ++c) {
            Str255 text = {};
            CPRGBColor colour{0, 0, 0};
            UInt8 style = 0, alignment = kCPAlignLeft;
            if (row <= data) {
                t.PrepareRow(row);
                t.GetCellText(row, c, line, text, colour, style, alignment);
            } else if (row == data + 1) {
                t.PrepareTotalRow(c);
                t.GetTotalRowText(c, line, text, colour, style, alignment);
            } else {
                t.PrepareCumulRow(c);
                t.GetCumulRowText(c, line, text, colour, style, alignment);
            }
            out.push_back(U(text));
        }
        return out;
    }
    // The labels of an account's operations, in the order of their ids.
    static std::vector<std::string> OperationLabels(ZEBCompte& account, const std::vector<UInt32>& ids)
    {
        std::vector<std::string> labels;
        for (UInt32 id : ids) {
            Operation op;
            account.GetOperation(id, op);
            labels.push_back(U(op.libelle));
        }
        return labels;
    }
    // The labels of account a's operations behind a cell of one account's report, "(nothing)"
    // where the cell opens no detail of its own.
    template <class Filter, class Report>
    std::vector<std::string> OpenedInA(Report& report, SInt16 row, SInt16 column, SInt16 line)
    {
        auto filter = report.GetTable().NewCellFilter(row, column, line, 0);
        auto* own = dynamic_cast<Filter*>(filter.get());
        if (!own)
            return {"(nothing)"};
        std::vector<UInt32> ids;
        own->Collect(ids);
        return OperationLabels(*a, ids);
    }
    // The titles of a header's entries, in order.
    static std::vector<std::string> HeaderTitles(CPTableHeader& header)
    {
        std::vector<std::string> out;
        for (SInt16 i = 1; i <= header.Count(); ++i) {
            Str255 text = {};
            UInt8 style = 0;
            CPRGBColor colour{0, 0, 0};
            header.GetTitle(i, text, style, colour);
            out.push_back(U(text));
        }
        return out;
    }
    double Sum(ZEBUserDetailFilter& filter)
    {
        std::vector<ZEBUserDetailRow> rows;
        filter.Collect(rows);
        double sum = 0;
        for (const ZEBUserDetailRow& row : rows)
            sum += row.amount;
        return sum;
    }
};
