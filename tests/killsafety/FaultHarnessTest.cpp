// The fault harness's driver (see FaultHarness.h): one test per writer, fault kind and
// state of the second account. Each builds the writer's folder, takes the pictures of
// what each number of steps leaves (the child run without a fault, stopped after each
// step), then runs the child with the fault at each call point in turn, the folder put
// back before each, and compares what a restarted program finds with them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/killsafety/FaultHarness.h"
#include "tests/killsafety/FaultPictures.h"
#include "tests/killsafety/LineDifference.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

// The files and folders of a tree with their modes, put back before each run.
class KeptTree {
public:
    explicit KeptTree(std::string path) : mPath(std::move(path)) {}
    void Keep()
    {
        mEntries.clear();
        for (const auto& entry : fs::recursive_directory_iterator(mPath)) {
            Entry e;
            e.folder = entry.is_directory();
            struct stat st {};
            ::lstat(entry.path().c_str(), &st);
            e.mode = st.st_mode & 07777;
            if (!e.folder) {
                std::ifstream in(entry.path(), std::ios::binary);
                e.bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            mEntries[fs::relative(entry.path(), mPath).string()] = std::move(e);
        }
    }
    void PutBack() const
    {
        fs::remove_all(mPath);
        fs::create_directories(mPath);
        for (const auto& [name, e] : mEntries) {
            const fs::path path = fs::path(mPath) / name;
            if (e.folder) {
                fs::create_directories(path);
            } else {
                fs::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary) << e.bytes;
            }
        }
        // Modes last: a folder without its write mode is filled first.
        for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
            ::chmod((fs::path(mPath) / it->first).c_str(), it->second.mode);
    }

private:
    struct Entry {
        bool folder = false;
        mode_t mode = 0600;
        std::string bytes;
    };
    std::string mPath;
    std::map<std::string, Entry> mEntries;
};

// The other account held by another program (an open file description's write lock, as
// the program's own lock is) for the time of a run.
class HeldByAnother {
public:
    HeldByAnother(const std::string& path, bool hold)
    {
        if (!hold)
            return;
        mFd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        EXPECT_TRUE(mFd >= 0 && ::fcntl(mFd, F_OFD_SETLK, &lock) == 0) << path;
    }
    ~HeldByAnother()
    {
        if (mFd >= 0)
            ::close(mFd);
    }

private:
    int mFd = -1;
};

// What a child told and how it ended.
struct ChildRun {
    bool ended = false;      // it went through its steps ("calls")
    bool crashed = false;    // it ended otherwise than by SIGKILL
    int answered = 0;        // the steps that answered done, in order
    int refused = 0;         // the step that answered with a refusal, 0 for none
    long calls = 0;
    std::vector<std::string> alerts;
    std::string out;
};

const char* FaultVariable(FaultKind kind)
{
    switch (kind) {
    case FaultKind::kKill: return "ZEB_KILL_AT";
    case FaultKind::kFull: return "ZEB_ENOSPC_AT";
    case FaultKind::kRefusing: return "ZEB_REFUSE_AT";
    }
    return "";
}

ChildRun RunChild(const FaultWriter& writer, const std::string& root, OtherAccount other, int upto, FaultKind kind,
                  long at)
{
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZEB_KILL_SHIM,
                                    std::string(FaultVariable(kind)) + "=" + std::to_string(at),
                                    "TZ=Europe/Paris",
                                    "HOME=" + root + "/home",
                                    "XDG_CONFIG_HOME=" + root + "/home/.config",
                                    "XDG_DATA_HOME=" + root + "/home/.local/share",
                                    "XDG_RUNTIME_DIR=" + root + "/home/.run",
                                    "QTWEBENGINE_DISABLE_SANDBOX=1",
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    // ZEB_FAULT_TRACE (by hand): the shim tells each call it counts.
    if (std::getenv("ZEB_FAULT_TRACE"))
        env.push_back("ZEB_FAULT_TRACE=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {writer.application ? ZEB_FAULT_APPLICATION_CHILD : ZEB_FAULT_CHILD, writer.name, root, OtherAccountName(other),
                                     std::to_string(upto)};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    ChildRun run;
    if (::pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The child's own traces (Qt's among them) only when asked for.
    if (!std::getenv("ZEB_HARNESS_STDERR"))
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char bytes[4096];
    for (ssize_t n; (n = ::read(fds[0], bytes, sizeof bytes)) > 0;)
        run.out.append(bytes, size_t(n));
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        run.crashed = true;
        return run;
    }
    run.crashed = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("! ", 0) == 0 && std::stoi(line.substr(2)) == run.answered + 1)
            ++run.answered;
        else if (line.rfind("R ", 0) == 0 && run.refused == 0)
            run.refused = std::stoi(line.substr(2));
        else if (line.rfind("E ", 0) == 0)
            run.alerts.push_back(line.substr(2));
        else if (line.rfind("calls ", 0) == 0) {
            run.ended = true;
            run.calls = std::stol(line.substr(6));
        }
    }
    return run;
}

bool SaysDiskFull(const std::string& alert) { return alert.find("Le disque est plein") != std::string::npos; }

struct Row {
    const FaultWriter* writer;
    FaultKind kind;
    OtherAccount other;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.writer->name << ", " << FaultKindName(row.kind) << ", " << OtherAccountName(row.other);
}

std::vector<Row> AllRows()
{
    std::vector<Row> rows;
    for (const FaultWriter& writer : FaultWriters())
        for (FaultKind kind : writer.faults)
            for (OtherAccount other : writer.states)
                rows.push_back({&writer, kind, other});
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    bool upper = true;
    for (char c : info.param.writer->name) {
        if (c == '-' || c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    name += std::string("_") + FaultKindName(info.param.kind);
    if (info.param.other != OtherAccount::kNone)
        name += std::string("_") + OtherAccountName(info.param.other);
    return name;
}

} // namespace

// The row's folder in memory where the system has a memory file system (the runs are many,
// and what they meet is the shim's faults, not the disk's), else in the temporary folder.
class RowFolder {
public:
    RowFolder()
    {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm")
                                                                 : fs::temp_directory_path().string()) +
                              "/zebfaults-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed";
        mPath = pattern;
    }
    ~RowFolder()
    {
        std::error_code error;
        fs::remove_all(mPath, error);
    }
    std::string Path(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

class FaultHarnessTest : public ServicesTest, public testing::WithParamInterface<Row> {
protected:
    RowFolder folder;
    FakePlatform platform;
    std::string root = folder.Path("run");
    EnvScope home{"HOME", root + "/home"};
    EnvScope config{"XDG_CONFIG_HOME", root + "/home/.config"};
    EnvScope data{"XDG_DATA_HOME", root + "/home/.local/share"};
};

TEST_P(FaultHarnessTest, WholeOrAbsent)
{
    const FaultWriter& writer = *GetParam().writer;
    const FaultKind kind = GetParam().kind;
    const OtherAccount other = GetParam().other;
    const auto started = std::chrono::steady_clock::now();
    SetFaultServices(&services);
    fs::create_directories(root + "/home");
    writer.make(root, other);
    ASSERT_FALSE(HasFatalFailure());
    KeptTree kept(root);
    kept.Keep();
    const std::string otherFile = writer.otherFile.empty() ? std::string() : root + "/" + writer.otherFile;
    auto run = [&](int upto, FaultKind faultKind, long at) {
        kept.PutBack();
        const HeldByAnother held(otherFile, other == OtherAccount::kBusy);
        return RunChild(writer, root, other, upto, faultKind, at);
    };

    // What each number of steps leaves, the steps run without a fault (none: what the
    // program is at when the steps begin).
    std::vector<std::string> pictures;
    long calls = 0;
    for (int step = 0; step <= writer.steps; ++step) {
        const ChildRun clean = run(step, FaultKind::kKill, 0);
        ASSERT_TRUE(clean.ended && clean.answered == step && !clean.crashed)
            << writer.name << " without a fault, up to step " << step << ":\n" << clean.out;
        for (const std::string& alert : clean.alerts)
            EXPECT_TRUE(std::any_of(writer.alerts.begin(), writer.alerts.end(),
                                    [&](const std::string& accepted) { return alert.find(accepted) != std::string::npos; }))
                << "without a fault: " << alert;
        pictures.push_back(writer.picture(root, other));
        calls = clean.calls;
    }
    ASSERT_GT(calls, 0);
    // Done again after the whole steps: what every retry must leave.
    std::string retried;
    if (writer.retry) {
        kept.PutBack();
        const ChildRun again = run(writer.steps, FaultKind::kKill, 0);
        ASSERT_TRUE(again.ended) << again.out;
        writer.picture(root, other);
        retried = writer.retry(root, other);
        ASSERT_FALSE(HasFatalFailure());
    }
    if (!writer.takenUp && !writer.unseen) {
        EXPECT_TRUE(std::adjacent_find(pictures.begin(), pictures.end(), std::not_equal_to<>()) != pictures.end())
            << "the steps change nothing the restarted program sees";
    }

    // ZEB_HARNESS_AT=n (for a look by hand) runs that point alone and, with
    // ZEB_HARNESS_LEAVE=<folder>, copies what the child left there before the restart;
    // ZEB_HARNESS_STDERR lets the children's own traces through (with ZEB_FAULT_TRACE, the
    // calls the shim counts).
    std::vector<long> points = FaultPoints(calls, kind);
    if (const char* only = std::getenv("ZEB_HARNESS_AT"))
        points = {std::atol(only)};
    long faulted = 0, failures = 0;
    for (long at : points) {
        const ChildRun child = run(writer.steps, kind, at);
        const std::string trace = writer.name + ", " + FaultKindName(kind) + " at call " + std::to_string(at) + " of " +
                                  std::to_string(calls) + ", " + OtherAccountName(other) + ", " +
                                  std::to_string(child.answered) + " steps answered";
        if (const char* leave = std::getenv("ZEB_HARNESS_LEAVE")) {
            fs::remove_all(leave);
            fs::copy(root, leave, fs::copy_options::recursive);
        }
        const std::string found = writer.picture(root, other);
        std::vector<std::string> allowed;
        bool wordsRight = true;
        if (child.crashed || (!child.ended && kind != FaultKind::kKill)) {
            ADD_FAILURE() << trace << ": the child did not end as it should\n" << child.out;
            ++failures;
            continue;
        }
        if (!child.ended) {
            // Killed: what the steps that answered made, and the step under way whole or absent.
            ++faulted;
            allowed.push_back(pictures[size_t(child.answered)]);
            if (child.answered < writer.steps)
                allowed.push_back(pictures[size_t(child.answered) + 1]);
        } else if (child.refused != 0) {
            // Refused: nothing of the refused step, the user told the disk is full.
            ++faulted;
            EXPECT_EQ(child.refused, child.answered + 1) << trace;
            allowed.push_back(pictures[size_t(child.answered)]);
            wordsRight = std::any_of(child.alerts.begin(), child.alerts.end(), SaysDiskFull);
            EXPECT_TRUE(wordsRight) << trace << ": refused without a word of the full disk\n" << child.out;
        } else {
            EXPECT_EQ(child.answered, writer.steps) << trace << "\n" << child.out;
            allowed.push_back(pictures.back());
        }
        for (const std::string& alert : child.alerts) {
            // The full disk may be told of a part that needs no undoing (the group's copy of
            // a balance): what the files hold is judged by the picture.
            const bool accepted = (kind != FaultKind::kKill && SaysDiskFull(alert)) ||
                                  std::any_of(writer.alerts.begin(), writer.alerts.end(),
                                              [&](const std::string& a) { return alert.find(a) != std::string::npos; });
            EXPECT_TRUE(accepted) << trace << ": " << alert;
            wordsRight = wordsRight && accepted;
        }
        // A kill may leave what names no document (a creation's side file, a temporary);
        // the next openings and creations are the places that take it away.
        auto judged = [&](const std::string& picture) {
            if (kind != FaultKind::kKill)
                return picture;
            std::string kept;
            std::istringstream lines(picture);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(kLeftOver, 0) != 0)
                    kept += line + "\n";
            return kept;
        };
        if (writer.takenUp)
            allowed = {pictures.back()};
        const bool whole = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const std::string& picture) { return judged(picture) == judged(found); });
        EXPECT_TRUE(whole) << trace << "\n" << LineDifference(found, allowed.back())
                           << (allowed.size() > 1 ? "  or, the step under way whole:\n" + LineDifference(found, allowed.front()) : "")
                           << "  the child said:\n" << child.out;
        bool retriedRight = true;
        if (writer.retry) {
            const std::string after = writer.retry(root, other);
            retriedRight = after == retried;
            EXPECT_TRUE(retriedRight) << trace << ", done again:\n" << LineDifference(after, retried);
        }
        if ((!whole || !wordsRight || !retriedRight || HasFatalFailure()) && ++failures == 3)
            break;   // enough to see what goes wrong
    }
    if (failures < 3) {
        EXPECT_GT(faulted, 0) << "the fault never met a step";
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count() / 1000.0;
    RecordProperty("calls", int(calls));
    RecordProperty("points", int(points.size()));
    RecordProperty("faulted", int(faulted));
    RecordProperty("seconds", std::to_string(seconds));
    SetFaultServices(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Writers, FaultHarnessTest, testing::ValuesIn(AllRows()), RowName);
