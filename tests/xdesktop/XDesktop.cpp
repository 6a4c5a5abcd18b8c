#include "tests/xdesktop/XDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace xdesktop {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& extra)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (!extra.count(name))
            out.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        out.push_back(name + "=" + value);
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Spawns the program with stdout to outFd (or /dev/null), stderr to errFd and, when
// given, fd3 as its descriptor 3.
pid_t Spawn(std::vector<std::string> argv, const std::map<std::string, std::string>& env, int outFd, int errFd,
            int fd3 = -1)
{
    std::vector<std::string> environment = EnvironmentWith(env);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that what it starts ends with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

bool WaitPid(pid_t pid, std::chrono::milliseconds timeout, int& status)
{
    const auto end = Clock::now() + timeout;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
            return true;
        }
        if (done < 0)
            return false;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A pattern xdotool matches whatever encoding the window's name came in: each character
// outside ASCII stands for any run of bytes.
std::string AsciiPattern(const std::string& regex)
{
    std::string out;
    for (size_t i = 0; i < regex.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(regex[i]);
        if (c < 0x80) {
            out += regex[i];
            continue;
        }
        while (i + 1 < regex.size() && (static_cast<unsigned char>(regex[i + 1]) & 0xC0) == 0x80)
            ++i;
        out += ".*";
    }
    return out;
}

std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    return s;
}

bool InPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

} // namespace

RunResult Run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
              std::chrono::milliseconds timeout)
{
    RunResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = Spawn(argv, env, pipeFds[1], -1);
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    const auto end = Clock::now() + timeout;
    bool ended = false;
    for (;;) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, size_t(n));
        if (ended)
            break;
        int status = 0;
        if (WaitPid(pid, std::chrono::milliseconds(0), status)) {
            result.status = status;
            ended = true;
            continue;   // what is left in the pipe
        }
        if (Clock::now() >= end) {
            kill(pid, SIGKILL);
            WaitPid(pid, std::chrono::seconds(5), status);
            result.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(pipeFds[0]);
    result.output = Trim(result.output);
    return result;
}

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& logFile, int fd3)
{
    int log = logFile.empty() ? -1 : open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    mPid = Spawn(argv, env, log, log, fd3);
    if (log >= 0)
        close(log);
}

Child::~Child() { Stop(); }

Child::Child(Child&& other) noexcept : mPid(other.mPid) { other.mPid = -1; }

Child& Child::operator=(Child&& other) noexcept
{
    if (this != &other) {
        Stop();
        mPid = other.mPid;
        other.mPid = -1;
    }
    return *this;
}

bool Child::Running()
{
    if (mPid <= 0)
        return false;
    int status = 0;
    if (WaitPid(mPid, std::chrono::milliseconds(0), status)) {
        mPid = -1;
        return false;
    }
    return true;
}

bool Child::Wait(std::chrono::milliseconds timeout, int& status)
{
    if (mPid <= 0)
        return false;
    if (!WaitPid(mPid, timeout, status))
        return false;
    mPid = -1;
    return true;
}

void Child::Stop()
{
    if (mPid <= 0)
        return;
    int status = 0;
    kill(mPid, SIGTERM);
    if (!WaitPid(mPid, std::chrono::seconds(10), status)) {
        kill(mPid, SIGKILL);
        WaitPid(mPid, std::chrono::seconds(10), status);
    }
    mPid = -1;
}

bool ToolsInstalled(std::string& missing)
{
    missing.clear();
    for (const char* tool : {"Xvfb", "setxkbmap", "xkbcomp", "openbox", "xdotool", "xprop", "xwininfo"})
        if (!InPath(tool))
            missing += std::string(missing.empty() ? "" : ", ") + tool;
    return missing.empty();
}

bool Desktop::Start(const std::string& folder, std::string& error)
{
    std::string missing;
    if (!ToolsInstalled(missing)) {
        error = "not installed: " + missing;
        return false;
    }
    // The server writes the display it took on a pipe once it accepts clients.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "no pipe";
        return false;
    }
    mServer = Child({"Xvfb", "-displayfd", "3", "-screen", "0", "1440x900x24", "-nolisten", "tcp", "-noreset"}, {},
                    folder + "/xvfb.log", fds[1]);
    close(fds[1]);
    if (mServer.Pid() < 0) {
        close(fds[0]);
        error = "Xvfb does not start";
        return false;
    }
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(30);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (Clock::now() < end) {
        char c;
        const ssize_t n = read(fds[0], &c, 1);
        if (n == 1) {
            if (c == '\n')
                break;
            number += c;
            continue;
        }
        if (n == 0 || !mServer.Running())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb gave no display (see " + folder + "/xvfb.log)";
        return false;
    }
    mDisplay = ":" + number;
    // A French keyboard, as the program's users have: the accented letters the tests type
    // are keys of the layout, so xdotool never remaps a spare key for one of them (a
    // remapping the program may read the keyboard map in the middle of). The server
    // keeps the layout (-noreset) once this client leaves.
    const RunResult layout = Run({"setxkbmap", "-layout", "fr"}, Env(), std::chrono::seconds(20));
    if (layout.status != 0) {
        error = "setxkbmap -layout fr fails (" + layout.output + ")";
        return false;
    }
    mWindowManager = Child({"openbox", "--sm-disable"}, Env(), folder + "/openbox.log");
    // The window manager is up once it names its check window on the root.
    bool managed = false;
    for (const auto until = Clock::now() + std::chrono::seconds(30); !managed && Clock::now() < until;) {
        managed = Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, Env(), std::chrono::seconds(10))
                      .output.find("window id") != std::string::npos;
        if (!managed)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!managed || !mWindowManager.Running()) {
        error = "openbox does not start (see " + folder + "/openbox.log)";
        return false;
    }
    return true;
}

Desktop::~Desktop()
{
    mWindowManager.Stop();
    mServer.Stop();
}

RunResult Desktop::Xdo(const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, Env(), timeout);
}

unsigned long Desktop::WaitForWindow(const std::string& nameRegex, std::chrono::milliseconds timeout,
                                     bool onlyVisible)
{
    std::vector<std::string> args = {"search", "--sync"};
    if (onlyVisible)
        args.push_back("--onlyvisible");
    args.insert(args.end(), {"--name", AsciiPattern(nameRegex)});
    const RunResult found = Xdo(args, timeout);
    if (found.status != 0 || found.output.empty())
        return 0;
    return std::stoul(found.output.substr(0, found.output.find('\n')));
}

bool Desktop::WaitForNoWindow(const std::string& nameRegex, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        const RunResult found = Xdo({"search", "--onlyvisible", "--name", AsciiPattern(nameRegex)});
        if (found.output.empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

unsigned long Desktop::ActiveWindow()
{
    const RunResult active = Xdo({"getactivewindow"});
    return active.status == 0 && !active.output.empty() ? std::stoul(active.output) : 0;
}

bool Desktop::WaitForActive(unsigned long window, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (ActiveWindow() == window)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string Desktop::WindowName(unsigned long window)
{
    return Xdo({"getwindowname", std::to_string(window)}).output;
}

bool Desktop::Geometry(unsigned long window, int& x, int& y, int& width, int& height)
{
    // xwininfo's absolute corner is the client area's, inside the window manager's frame.
    const RunResult info = Run({"xwininfo", "-id", std::to_string(window)}, Env(), std::chrono::seconds(20));
    if (info.status != 0)
        return false;
    std::stringstream lines(info.output);
    std::string line;
    int found = 0;
    auto take = [&](const std::string& key, int& out) {
        const size_t at = line.find(key);
        if (at == std::string::npos)
            return;
        out = std::stoi(line.substr(at + key.size()));
        ++found;
    };
    while (std::getline(lines, line)) {
        take("Absolute upper-left X:", x);
        take("Absolute upper-left Y:", y);
        take("Width:", width);
        take("Height:", height);
    }
    return found == 4;
}

std::string Desktop::KeyboardMap()
{
    return Run({"xkbcomp", "-xkb", mDisplay, "-"}, Env(), std::chrono::seconds(20)).output;
}

void Desktop::Type(const std::string& text)
{
    Xdo({"type", "--delay", "40", text}, std::chrono::seconds(60));
}

void Desktop::Key(const std::string& keys)
{
    Xdo({"key", "--delay", "40", keys});
}

void Desktop::Shot(const std::string& name)
{
    const char* folder = std::getenv("ZEB_X_SHOTS");
    if (!folder || !InPath("import"))
        return;
    Run({"import", "-window", "root", std::string(folder) + "/" + name + ".png"}, Env(), std::chrono::seconds(30));
}

void Desktop::Click(int x, int y)
{
    Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}

} // namespace xdesktop
