// Starting a kill child (tests/killsafety): the fault shim preloaded, told to kill the
// child just before its n-th file-system call once armed, or to fill the disk there.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

// The child program with its arguments, killed at its killAt-th call (0: never); its
// standard output goes to outFd when given (its other end, closeFd, closed in the child).
// The process id, -1 when it could not start.
inline pid_t SpawnFaultChild(std::vector<std::string> args, const std::string& fault, long at, int outFd = -1,
                             int closeFd = -1)
{
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZEB_KILL_SHIM, fault + "=" + std::to_string(at),
                                    "TZ=Europe/Paris", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    if (closeFd >= 0)
        posix_spawn_file_actions_addclose(&actions, closeFd);
    pid_t pid = -1;
    if (posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline pid_t SpawnKillChild(std::vector<std::string> args, long killAt, int outFd = -1, int closeFd = -1)
{
    return SpawnFaultChild(std::move(args), "ZEB_KILL_AT", killAt, outFd, closeFd);
}

// The same child on a disk that fills up at its n-th file-system call (0: never).
inline pid_t SpawnFullDiskChild(std::vector<std::string> args, long fullAt, int outFd = -1, int closeFd = -1)
{
    return SpawnFaultChild(std::move(args), "ZEB_ENOSPC_AT", fullAt, outFd, closeFd);
}

// How a child ended: killed by SIGKILL, else its exit code (-1 for another end).
struct KillChildOutcome {
    bool killed = false;
    int code = -1;
};

inline KillChildOutcome WaitKillChild(pid_t pid)
{
    KillChildOutcome outcome;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return outcome;
}
