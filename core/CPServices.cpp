#include "core/CPServices.h"

#include <cstdio>
#include <ctime>

namespace {

CPHeadlessServices gHeadless;
CPServices* gServices = nullptr;

} // namespace

#ifndef ZEB_VERSION
#define ZEB_VERSION "0.1"
#endif

const char* const kCPApplicationIdentifier = "ZEBMoney";
const char* const kCPApplicationVersion = ZEB_VERSION;

CPServices::~CPServices() = default;

bool CPServices::LaunchApplication(const std::string&) { return false; }

void CPServices::WaitSeconds(double) {}

void CPServices::KeepResponsive() {}

bool CPServices::RunNetworkWait(const PString&, const std::function<bool()>& step)
{
    while (!step()) {
    }
    return true;
}

bool CPServices::NetworkReachability(SInt16&)
{
    Log("CPGetInternetReachability : no answer here");
    return false;
}

bool CPServices::IsHostReachable(const std::string&)
{
    Log("CPIsHostReachable : no answer here");
    return false;
}

bool CPServices::OpenURL(const std::string&)
{
    Log("CPOpenURL : no browser here");
    return false;
}

SInt64 CPServices::NowInSeconds()
{
    return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point CPHeadlessServices::Now()
{
    mOwnNowCalled.store(true, std::memory_order_relaxed);
    return std::chrono::system_clock::now();
}

SInt64 CPHeadlessServices::NowInSeconds()
{
    int own = mOwnClock.load(std::memory_order_relaxed);
    if (own < 0) {
        mOwnNowCalled.store(false, std::memory_order_relaxed);
        Now();
        own = mOwnNowCalled.load(std::memory_order_relaxed) ? 1 : 0;
        mOwnClock.store(own, std::memory_order_relaxed);
    }
    timespec now;
    if (own == 0 || ::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return CPServices::NowInSeconds();
    return SInt64(now.tv_sec);
}

void CPServices::SetCursor(SInt16 kind) { SetBusyCursor(kind != 1); }

bool CPServices::ChooseItem(const PString&, const std::vector<PString>&, int&) { return false; }

bool CPServices::ChooseItems(const PString& title, const std::vector<PString>& items, std::vector<int>& chosen)
{
    int choice = chosen.empty() ? 1 : chosen.front();
    if (!ChooseItem(title, items, choice))
        return false;
    chosen.assign(1, choice);
    return true;
}

CPServices& CPGetServices() { return gServices ? *gServices : gHeadless; }

void CPSetServices(CPServices* services) { gServices = services; }

CPServicesScope::CPServicesScope(CPServices* services) : mPrevious(gServices) { gServices = services; }

CPServicesScope::~CPServicesScope() { gServices = mPrevious; }

void CPHeadlessServices::Alert(CPAlertKind, const PString& message) { Log("alert: " + message.ToUTF8()); }

bool CPHeadlessServices::Ask(CPAlertKind, const PString& message, const PString&, const PString&)
{
    Log("question (answered cancel): " + message.ToUTF8());
    return false;
}

int CPHeadlessServices::Ask3(CPAlertKind, const PString& message, const PString&, const PString&, const PString&)
{
    Log("question (answered cancel): " + message.ToUTF8());
    return 3;
}

bool CPHeadlessServices::AskText(const PString& message, PString&, bool)
{
    Log("prompt (answered cancel): " + message.ToUTF8());
    return false;
}

bool CPHeadlessServices::OpenInDesktop(CPDesktopAction, const std::string& path)
{
    Log("no desktop to open: " + path);
    return false;
}

void CPHeadlessServices::Log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void CPHeadlessServices::PasteboardPut(const std::string& type, const std::string& data)
{
    mPasteboardType = type;
    mPasteboardData = data;
}

bool CPHeadlessServices::PasteboardHasType(const std::string& type)
{
    return !mPasteboardType.empty() && type == mPasteboardType;
}

bool CPHeadlessServices::PasteboardGet(const std::string& type, std::string& data)
{
    if (!PasteboardHasType(type))
        return false;
    data = mPasteboardData;
    return true;
}

bool CPHeadlessServices::LaunchApplication(const std::string& identifier)
{
    Log("launch (not available): " + identifier);
    return false;
}
