#include "tests/killsafety/FaultHarness.h"

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

const char* FaultKindName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::kKill: return "Kill";
    case FaultKind::kFull: return "FullDisk";
    case FaultKind::kRefusing: return "RefusingDisk";
    }
    return "";
}

const char* OtherAccountName(OtherAccount other)
{
    switch (other) {
    case OtherAccount::kNone: return "Alone";
    case OtherAccount::kOpen: return "OtherOpen";
    case OtherAccount::kClosed: return "OtherClosed";
    case OtherAccount::kBusy: return "OtherBusy";
    }
    return "";
}

OtherAccount OtherAccountFromName(const std::string& name)
{
    for (OtherAccount other : {OtherAccount::kOpen, OtherAccount::kClosed, OtherAccount::kBusy})
        if (name == OtherAccountName(other))
            return other;
    return OtherAccount::kNone;
}

void FaultChild::Arm()
{
    Tell("armed");
    if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
        arm();
}

bool FaultChild::Answer(int step, bool done)
{
    Tell(std::string(done ? "! " : "R ") + std::to_string(step));
    return done;
}

namespace {
int gAlerts = 0;
std::vector<std::string> gAlertTexts;
std::string gPicked;
} // namespace

int FaultChild::Alerts() { return gAlerts; }

bool FaultChild::ToldDiskFullSince(int alerts)
{
    for (size_t i = size_t(std::max(alerts, 0)); i < gAlertTexts.size(); ++i)
        if (gAlertTexts[i].find("Le disque est plein") != std::string::npos)
            return true;
    return false;
}
void FaultChild::PickFile(const std::string& path) { gPicked = path; }
const std::string& FaultChild::PickedFile() { return gPicked; }

void FaultChild::Tell(const std::string& line)
{
    if (line.rfind("E ", 0) == 0) {
        ++gAlerts;
        gAlertTexts.push_back(line.substr(2));
    }
    // Straight to the pipe: the shim leaves the standard streams alone.
    std::string text = line;
    std::replace(text.begin(), text.end(), '\n', ' ');
    text += '\n';
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

namespace {
ScriptedServices* gServices = nullptr;
} // namespace

ScriptedServices* FaultServices() { return gServices; }
void SetFaultServices(ScriptedServices* services) { gServices = services; }

const std::vector<FaultWriter>& FaultWriters()
{
    static const std::vector<FaultWriter> writers = [] {
        std::vector<FaultWriter> all = FaultDocumentWriters();
        for (FaultWriter& writer : FaultApplicationWriters()) {
            writer.application = true;
            all.push_back(std::move(writer));
        }
        return all;
    }();
    return writers;
}

const FaultWriter* FindFaultWriter(const std::string& name)
{
    for (const FaultWriter& writer : FaultWriters())
        if (writer.name == name)
            return &writer;
    return nullptr;
}

std::vector<long> FaultPoints(long calls, FaultKind kind)
{
    std::vector<long> points;
    // ZEB_HARNESS_EVERY_CALL=1 (a long run by hand): every call of every writer.
    if (calls <= kEveryCallUpTo || std::getenv("ZEB_HARNESS_EVERY_CALL")) {
        for (long at = 1; at <= calls; ++at)
            points.push_back(at);
        return points;
    }
    for (long at = 1; at <= kBoundaryCalls; ++at)
        points.push_back(at);
    const long first = kBoundaryCalls + 1, last = calls - kBoundaryCalls;
    const long stride = std::max<long>(1, (last - first + kStridePoints) / kStridePoints);
    for (long at = first + long(kind) % stride; at <= last; at += stride)
        points.push_back(at);
    for (long at = last + 1; at <= calls; ++at)
        points.push_back(at);
    return points;
}
