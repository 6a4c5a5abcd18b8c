#include "core/CPEntryScope.h"

#include <utility>
#include <vector>

#include "core/CPServices.h"

namespace {

int gDepth = 0;

std::vector<std::function<void()>>& Waiting()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void Run(std::function<void()>& release) noexcept
{
    try {
        release();
    } catch (...) {
        try {
            CPLog("a release after a call failed");
        } catch (...) {
        }
    }
}

} // namespace

CPEntryScope::CPEntryScope() { ++gDepth; }

CPEntryScope::~CPEntryScope()
{
    if (gDepth > 1) {
        --gDepth;
        return;
    }
    // Still counted while the releases run: what they take out of use waits for the
    // next round instead of going from under them.
    while (!Waiting().empty()) {
        std::vector<std::function<void()>> round = std::move(Waiting());
        Waiting().clear();
        for (std::function<void()>& release : round)
            Run(release);
    }
    --gDepth;
}

bool CPEntryScope::IsActive() { return gDepth > 0; }

void CPEntryScope::ReleaseAfter(std::function<void()> release)
{
    if (!release)
        return;
    if (gDepth == 0) {
        Run(release);
        return;
    }
    Waiting().push_back(std::move(release));
}

size_t CPEntryScope::CountWaiting() { return Waiting().size(); }
