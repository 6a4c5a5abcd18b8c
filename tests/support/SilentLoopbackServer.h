// A TCP server on 127.0.0.1 that accepts every connection and never answers: the server
// a network wait must not freeze on. It counts the connections and the bytes it was sent.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/LoopbackListen.h"

class SilentLoopbackServer {
public:
    SilentLoopbackServer()
    {
        mListen = ListenOnLoopback(mPort, 4);
        mThread = std::thread([this] { Serve(); });
    }
    ~SilentLoopbackServer()
    {
        mStop = true;
        mThread.join();
        ::close(mListen);
    }
    int Port() const { return mPort; }
    int Connections() const { return mConnections; }
    long BytesReceived() const { return mBytes; }

private:
    void Serve()
    {
        std::vector<int> open;
        while (!mStop) {
            std::vector<pollfd> fds{{mListen, POLLIN, 0}};
            for (int fd : open)
                fds.push_back({fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(mListen, nullptr, nullptr);
                if (fd >= 0) {
                    open.push_back(fd);
                    ++mConnections;
                }
            }
            for (size_t i = 1; i < fds.size(); ++i)
                if (fds[i].revents & POLLIN) {
                    char buffer[4096];
                    const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                    if (n > 0)
                        mBytes += n;
                }
        }
        for (int fd : open)
            ::close(fd);
    }

    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mConnections{0};
    std::atomic<long> mBytes{0};
    std::thread mThread;
};
