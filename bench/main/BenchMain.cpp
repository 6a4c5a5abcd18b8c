// The benchmarks' main: Google Benchmark's own, except that a run in which a benchmark
// stopped on an error (SkipWithError: its setup failed, its result was wrong) exits
// with 1, naming it, so that a benchmark that no longer runs cannot go unnoticed.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The default display, with the names of the runs that stopped on an error kept.
class ErrorKeepingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorKeepingReporter(benchmark::BenchmarkReporter* display) : mDisplay(display) {}

    bool ReportContext(const Context& context) override { return mDisplay->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                mFailed.push_back(run.benchmark_name() + ": " + run.error_message);
        mDisplay->ReportRuns(runs);
    }
    void Finalize() override { mDisplay->Finalize(); }

    const std::vector<std::string>& Failed() const { return mFailed; }

private:
    benchmark::BenchmarkReporter* mDisplay;
    std::vector<std::string> mFailed;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorKeepingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Failed().empty())
        return 0;
    std::cerr << "Benchmarks stopped on an error:\n";
    for (const std::string& failed : reporter.Failed())
        std::cerr << "  " << failed << '\n';
    return 1;
}
