// The group totals over 20 open accounts of 5,000 operations each (every fifth with two
// sub-operations, ten categories shared by name with the group, one account in
// dollars): the categories, budget and cash-flow parts recomputed from scratch, and
// the update that follows one changed operation.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/CPFileSpec.h"
#include "group/ZEBGroupAccountOf.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "shell/AccountsContainer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAccounts = 20;
constexpr int kOperations = 5000;
constexpr int kCategories = 10;

CPFileSpec Spec(const fs::path& p) { return CPFileSpecFromString(p.string()); }

PString CategoryName(int c) { return PString(("Catégorie " + std::to_string(c)).c_str()); }

struct Setup {
    fs::path folder;
    std::unique_ptr<AccountsContainer> container = std::make_unique<AccountsContainer>();
    ZEBCompte* first = nullptr;
    UInt32 changedId = 0;

    Setup()
    {
        folder = fs::temp_directory_path() / ("zeb-group-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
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
        for (int a = 0; a < kAccounts; ++a) {
            const fs::path file = folder / ("Compte " + std::to_string(a) + ".zebcompte");
            ZEBCompte* account = nullptr;
            if (!container->CreateAccountFile(Spec(file), false, false, account))
                throw std::runtime_error("account");
            group.AddAccount(Spec(file), 0);
            if (a == 1)
                account->SetCurrency('USD ');
            for (int c = 0; c < kCategories; ++c) {
                PString name = CategoryName(c);
                account->GetCategories()->AddRecord(ResID(200 + c), name, cat, nullptr);
            }
            for (int i = 0; i < kOperations; ++i) {
                Operation op;
                Operation::Init(op);
                op.montant = (i % 7 == 0 ? 1500.0 : -12.5) + i % 100;
                op.status = OpStatus(i % 3);
                op.categorie = ResID(200 + i % kCategories);
                op.date = CPMakeDate(SInt16(1 + i % 28), SInt16(1 + i / 28 % 12), SInt16(2020 + i / 1000));
                UInt32 id = 0;
                account->AddOperation(op, id);
                if (i % 5 == 0) {
                    for (int s = 0; s < 2; ++s) {
                        SousOperation sop;
                        SousOperation::Init(sop);
                        sop.montant = op.montant / 4;
                        sop.categorie = ResID(200 + (i + s + 1) % kCategories);
                        UInt32 sid = 0;
                        account->AddSousOperation(id, sop, sid);
                    }
                }
                if (a == 0 && i == kOperations / 2)
                    changedId = id;
            }
            if (a == 0)
                first = account;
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

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

constexpr ZEBTotauxMask kParts = kTotauxCategories | kTotauxBudget | kTotauxTresor;

void BM_GroupTotalsFromScratch(benchmark::State& state)
{
    Setup& s = TheSetup();
    ZEBUserTotaux& totals = *s.container->Group()->GetTotaux();
    for (auto _ : state) {
        totals.Reset(kParts);
        totals.RecomputeParts(kParts);
        benchmark::DoNotOptimize(totals.SumCategory(130, 0));
    }
}

void BM_GroupTotalsOneChangedOperation(benchmark::State& state)
{
    Setup& s = TheSetup();
    ZEBUserTotaux& totals = *s.container->Group()->GetTotaux();
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        s.first->ModifyOperation(s.changedId, op);
        benchmark::DoNotOptimize(totals.SumCategory(130, 0));
    }
}

} // namespace

BENCHMARK(BM_GroupTotalsFromScratch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupTotalsOneChangedOperation)->Unit(benchmark::kMicrosecond);
