// The resource list panes drawn row by row: a destinations pane of 200 destinations with
// its path column, and a payee-dictionary pane of 5,000 entries. Each is measured
// against the floor of the same rows: the provider's own cell texts.

#include <benchmark/benchmark.h>

#include "account/sets/ZEBCompteDicoSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "bench/BenchAccounts.h"
#include "preferences/ZEBResourceListPanes.h"
#include "records/CompteTarget.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPView.h"

namespace {

using namespace bench;

struct PanesSetup {
    fs::path folder = TempFolder("zeb-panes-bench");
    FakePlatform platform;
    LoneGroup group;
    ZEBContainer container;
    std::unique_ptr<ZEB3Compte> account;
    std::unique_ptr<CPContainerView> host;

    PanesSetup()
    {
        container.SetGroup(&group);
        const fs::path file = folder / "Panes.zebcompte";
        MakeAccountFile(container, file, 10);
        account.reset(ZEB3Compte::New(&container, nullptr, Spec(file), false));
        account->Open(false, true, true);
        for (int i = 1; i <= 200; ++i) {
            CompteTarget target;
            target.aliasID = SInt16(5000 + i);   // leads to no file: the path reads "?"
            ZEBCompteTargetsSet* targets = account->GetTargets();
            targets->AddRecord(targets->UniqueID(), PString::FromUTF8(("Compte " + std::to_string(i)).c_str()),
                               target, nullptr);
        }
        ZEBCompteDicoSet* dico = account->GetDico();
        for (int i = 1; i <= 5000; ++i)
            dico->AddRecord(dico->UniqueID(), PString::FromUTF8(("Tiers " + std::to_string(i)).c_str()),
                            CPNullStruct{}, nullptr);
        host = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 900, 500, 0);
    }
    ~PanesSetup()
    {
        host.reset();
        account.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

PanesSetup& TheSetup()
{
    static PanesSetup setup;
    return setup;
}

// Every visible cell of every line, as the list draws it.
template <class Pane, class View>
void DrawRows(benchmark::State& state, bool floor)
{
    PanesSetup& s = TheSetup();
    Pane pane(s.account.get());
    View view(nullptr, &pane, nullptr, s.host.get(), 2, 0, 0, 900, 480, 0);
    pane.Activate(s.host.get());
    const UInt16 columns = pane.ColumnCount();
    for (auto _ : state) {
        size_t length = 0;
        for (SInt32 line = 1; line <= view.CountLines(); ++line) {
            for (UInt16 c = 1; c <= columns; ++c) {
                const SInt16 column = pane.ColumnIdAt(c);
                if (floor) {
                    Str255 text = {};
                    pane.CPDataViewerResourceProvider::GetCellText(UInt32(line), column, text);
                    length += text[0];
                } else {
                    PString text;
                    view.PrepareLine(line);
                    view.GetCellText(line, column, text);
                    length += size_t(text.GetLength());
                }
            }
        }
        benchmark::DoNotOptimize(length);
    }
}

void BM_Floor_DestinationsProviderTexts200(benchmark::State& state)
{
    DrawRows<ZEBCompteDestinationsListe, ZEBCompteDestinationsListView>(state, true);
}
void BM_DestinationsPaneRows200(benchmark::State& state)
{
    DrawRows<ZEBCompteDestinationsListe, ZEBCompteDestinationsListView>(state, false);
}
void BM_Floor_DicoProviderTexts5000(benchmark::State& state)
{
    DrawRows<ZEBCompteDicoListe, ZEBCompteDicoListView>(state, true);
}
void BM_DicoPaneRows5000(benchmark::State& state)
{
    DrawRows<ZEBCompteDicoListe, ZEBCompteDicoListView>(state, false);
}

} // namespace

BENCHMARK(BM_Floor_DestinationsProviderTexts200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestinationsPaneRows200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_DicoProviderTexts5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DicoPaneRows5000)->Unit(benchmark::kMillisecond);
