// A one-thread HTTP server on 127.0.0.1 for download tests: it answers each path from
// a table and records every request (method, path, query, Cookie, Content-Length and
// body). Nothing leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/LoopbackListen.h"

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location = {};   // for 3xx
        std::vector<std::pair<std::string, std::string>> fields = {};   // more header fields (Set-Cookie...)
    };

    struct Request {
        std::string method;
        std::string target;   // path and query as asked
        std::string path;
        std::string query;
        std::string cookie;   // the Cookie field, empty when none
        std::string contentLength;
        std::string body;
        std::vector<std::pair<std::string, std::string>> fields;   // every field, names in lower case
        bool Has(const std::string& lowerName) const
        {
            for (const auto& f : fields)
                if (f.first == lowerName)
                    return true;
            return false;
        }
    };

    // The answer is looked up by the whole target, then by the path alone; a handler,
    // when set, answers instead.
    explicit LoopbackServer(std::map<std::string, Reply> replies,
                            std::function<Reply(const Request&)> handler = nullptr)
        : mReplies(std::move(replies)), mHandler(std::move(handler))
    {
        mListen = ListenOnLoopback(mPort, 8);
        mThread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        mStop = true;
        mThread.join();
        ::close(mListen);
    }

    int Port() const { return mPort; }
    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }
    // The same server under the name localhost (another host for cookies).
    std::string LocalhostURL(const std::string& path) const
    {
        return "http://localhost:" + std::to_string(mPort) + path;
    }
    std::vector<std::string> Asked()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::string> out;
        for (const auto& r : mRequests)
            out.push_back(r.target);
        return out;
    }
    std::vector<Request> Requests()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }

private:
    static std::string Lower(std::string s)
    {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    void Serve()
    {
        while (!mStop) {
            pollfd p{mListen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            int c = ::accept(mListen, nullptr, nullptr);
            if (c < 0)
                continue;
            std::string data;
            char buffer[4096];
            while (data.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                data.append(buffer, size_t(n));
            }
            Request request;
            const size_t headEnd = data.find("\r\n\r\n");
            const std::string head = data.substr(0, headEnd);
            const size_t first = head.find(' ');
            request.method = head.substr(0, first);
            request.target = head.substr(first + 1, head.find(' ', first + 1) - first - 1);
            const size_t question = request.target.find('?');
            request.path = request.target.substr(0, question);
            if (question != std::string::npos)
                request.query = request.target.substr(question + 1);
            size_t lineStart = head.find("\r\n");
            while (lineStart != std::string::npos) {
                lineStart += 2;
                const size_t lineEnd = head.find("\r\n", lineStart);
                const std::string line = head.substr(lineStart, lineEnd == std::string::npos ? std::string::npos
                                                                                              : lineEnd - lineStart);
                const size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    std::string value = line.substr(colon + 1);
                    while (!value.empty() && value[0] == ' ')
                        value.erase(0, 1);
                    const std::string name = Lower(line.substr(0, colon));
                    request.fields.emplace_back(name, value);
                    if (name == "cookie")
                        request.cookie = value;
                    if (name == "content-length")
                        request.contentLength = value;
                }
                lineStart = lineEnd;
            }
            if (headEnd != std::string::npos) {
                request.body = data.substr(headEnd + 4);
                const size_t want = request.contentLength.empty() ? 0 : std::stoul(request.contentLength);
                while (request.body.size() < want) {
                    ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                    if (n <= 0)
                        break;
                    request.body.append(buffer, size_t(n));
                }
            }
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mRequests.push_back(request);
            }
            Reply r{404, "absent", ""};
            if (mHandler) {
                r = mHandler(request);
            } else if (auto it = mReplies.find(request.target); it != mReplies.end()) {
                r = it->second;
            } else if (auto byPath = mReplies.find(request.path); byPath != mReplies.end()) {
                r = byPath->second;
            }
            std::string reply = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Length: " +
                                std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
            if (!r.location.empty())
                reply += "Location: " + r.location + "\r\n";
            for (const auto& [name, value] : r.fields)
                reply += name + ": " + value + "\r\n";
            reply += "\r\n" + r.body;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    std::map<std::string, Reply> mReplies;
    std::function<Reply(const Request&)> mHandler;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    std::mutex mMutex;
    std::vector<Request> mRequests;
};
