// A page of about 2 MB holding 20,000 table rows: parsed, then one search over all its
// cells for a text found in none, beside the floor of one pass over the same bytes
// counting '<'.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/CPHandle.h"
#include "web/CPHtmlWebPage.h"

namespace {

const std::string& ThePage()
{
    static const std::string page = [] {
        std::string text = "<html><body><table>";
        for (int i = 0; i < 20000; ++i) {
            text += "<tr><td class=\"date\">" + std::to_string(1 + i % 28) + "/03/2024</td><td class=\"label\">";
            text += "Virement " + std::string(40, char('a' + i % 26)) + "</td><td align=right><b>";
            text += std::to_string(i) + ",50</b> EUR</td></tr>\n";
        }
        text += "</table></body></html>";
        return text;
    }();
    return page;
}

void BM_CountTags(benchmark::State& state)
{
    const std::string& text = ThePage();
    for (auto _ : state) {
        size_t count = size_t(std::count(text.begin(), text.end(), '<'));
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ParseAndSearch(benchmark::State& state)
{
    const std::string& text = ThePage();
    for (auto _ : state) {
        CPHtmlWebPage page(CPNewHandleFromBytes(text.data(), UInt32(text.size())));
        page.Parse();
        page.ResetCurrentIndex();
        const bool found =
            page.FindMatchingItem(kCPHtmlData, kCPHtmlEqual, PString("absent"), false, kCPHtmlFollowing);
        if (found || page.GetItemCount() < 80000)
            state.SkipWithError("the page was not read whole");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

}  // namespace

BENCHMARK(BM_CountTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndSearch)->Unit(benchmark::kMillisecond);
