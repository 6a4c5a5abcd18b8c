// Runs a step as a user without privileges, so that file permissions hold: as root (who
// passes them), in a forked child that drops to nobody (65534), its answer coming back
// through a pipe; otherwise in this process.
#pragma once

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

inline std::string RunUnprivileged(const std::function<std::string()>& step)
{
    if (::geteuid() != 0)
        return step();
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        ::close(fds[0]);
        std::string answer = "could not drop privileges";
        if (::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0)
            answer = step();
        ssize_t ignored = ::write(fds[1], answer.data(), answer.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}
