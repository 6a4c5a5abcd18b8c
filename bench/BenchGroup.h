// The group of the group benchmarks: 20 open accounts of the same operations (every
// fifth with two sub-operations, ten categories shared by name with the group, ten
// securities, the second account in dollars), one group of one size open at a time.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include <unistd.h>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBGroupAccountOf.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/Titre.h"
#include "bench/BenchAccounts.h"
#include "shell/AccountsContainer.h"

namespace bench {

constexpr int kAccounts = 20;
constexpr int kCategories = 10;

inline PString CategoryName(int c) { return PString(("Catégorie " + std::to_string(c)).c_str()); }

constexpr int kSecurities = 10;
// Ten securities, every tenth operation buying (an amount of 0 or more) or selling one
// share of one of them in turn.
inline void AddSecurities(ZEBCompte& account)
{
    for (int t = 0; t < kSecurities; ++t) {
        Titre titre;
        Titre::Init(titre);
        titre.coursVente = 100 + t;
        PString name(("Titre " + std::to_string(t)).c_str());
        account.GetTitres()->AddRecord(ResID(300 + t), name, titre, nullptr);
    }
    std::vector<std::pair<UInt32, Operation>> moved;
    Operation op;
    UInt32 id = 0;
    int i = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id), ++i)
        if (i % 10 == 0) {
            op.isATitre = 1;
            op.titre = ResID(300 + (i / 10) % kSecurities);
            op.quantity = op.montant >= 0 ? 1 : -1;
            moved.emplace_back(id, op);
        }
    for (auto& [moveId, record] : moved)
        account.ModifyOperation(moveId, record);
}

// A group of 20 open accounts of the same operations (one account file made, then
// copied), the second one in dollars.
struct Setup {
    fs::path folder;
    std::unique_ptr<AccountsContainer> container = std::make_unique<AccountsContainer>();
    ZEBCompte* first = nullptr;
    UInt32 changedId = 0;
    int operations;

    explicit Setup(int count) : operations(count)
    {
        folder = TempFolder("zeb-group-bench-" + std::to_string(count));
        if (!container->OpenGroupFile(Spec(folder / "Groupe")))
            throw std::runtime_error("group");
        ZEBUserPreferences& group = *container->Group();
        Devise usd;
        Devise::Init(usd);
        usd.taux = 0.9;
        usd.base = 1;
        PString usdName("USD");
        group.GetDevises()->AddRecord(2, usdName, usd, nullptr);
        Categorie cat;
        Categorie::Init(cat);
        for (int c = 0; c < kCategories; ++c) {
            PString name = CategoryName(c);
            group.GetCategories()->AddRecord(ResID(130 + c), name, cat, nullptr);
        }
        auto file = [&](int a) { return folder / ("Compte " + std::to_string(a) + ".zebcompte"); };
        {
            ZEBCompte* account = nullptr;
            if (!container->CreateAccountFile(Spec(file(0)), false, false, account))
                throw std::runtime_error("account");
            std::vector<ResID> categories;
            for (int c = 0; c < kCategories; ++c) {
                PString name = CategoryName(c);
                account->GetCategories()->AddRecord(ResID(200 + c), name, cat, nullptr);
                categories.push_back(ResID(200 + c));
            }
            FillAccount(*account, count, categories);
            AddSecurities(*account);
            container->CloseAccount(account);
        }
        for (int a = 1; a < kAccounts; ++a)
            CopyDocument(file(0), file(a));
        for (int a = 0; a < kAccounts; ++a) {
            group.AddAccount(Spec(file(a)), 0);
            ZEBCompte* account = nullptr;
            if (!container->OpenAccountFile(Spec(file(a)), account))
                throw std::runtime_error("open");
            if (a == 1)
                account->SetCurrency('USD ');
            if (a == 0) {
                first = account;
                Operation op;
                account->FindOperationByDataID(DataID(count / 2 + 1), op, changedId);
            }
        }
        ZEBUserTotaux& totals = *group.GetTotaux();
        totals.EnableCategories();
        totals.EnableBudget();
        totals.EnableTresor();
    }
    ~Setup()
    {
        container.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// One group open at a time: a setup of another size replaces the last one.
inline Setup& TheSetup(int count)
{
    static std::unique_ptr<Setup> setup;
    if (!setup || setup->operations != count) {
        setup.reset();
        setup = std::make_unique<Setup>(count);
    }
    return *setup;
}

// The floor of the totals: the amounts of the same operations, already in memory.
inline void SumAmountsFloor(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    std::vector<Operation> records;
    for (UInt32 i = 1; i <= s.container->CountOpenAccounts(); ++i) {
        ZEBCompte* account = s.container->GetOpenAccount(i);
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            records.push_back(op);
    }
    for (auto _ : state) {
        double sum = 0;
        for (const Operation& op : records)
            sum += op.montant;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records"] = double(records.size());
}

} // namespace bench
