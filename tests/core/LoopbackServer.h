// A one-thread HTTP server on 127.0.0.1 for download tests: it answers each path from
// a table and records the paths asked. Nothing leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;   // for 3xx
    };

    explicit LoopbackServer(std::map<std::string, Reply> replies) : mReplies(std::move(replies))
    {
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        mListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
        mPort = ntohs(addr.sin_port);
        ::listen(mListen, 8);
        mThread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        mStop = true;
        mThread.join();
        ::close(mListen);
    }

    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }
    std::vector<std::string> Asked()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mAsked;
    }

private:
    void Serve()
    {
        while (!mStop) {
            pollfd p{mListen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            int c = ::accept(mListen, nullptr, nullptr);
            if (c < 0)
                continue;
            std::string request;
            char buffer[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, size_t(n));
            }
            size_t start = request.find(' ') + 1;
            std::string path = request.substr(start, request.find(' ', start) - start);
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mAsked.push_back(path);
            }
            auto it = mReplies.find(path);
            Reply r = it != mReplies.end() ? it->second : Reply{404, "absent", ""};
            std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Length: " +
                               std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
            if (!r.location.empty())
                head += "Location: " + r.location + "\r\n";
            std::string reply = head + "\r\n" + r.body;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    std::map<std::string, Reply> mReplies;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    std::mutex mMutex;
    std::vector<std::string> mAsked;
};
