// A loopback HTTPS site for the web views of the shell's tests: openssl's s_server over a
// folder of pages with a certificate made for the run, which the web engine trusts by
// its key alone (every other certificate is still checked). One site per test program:
// the engine reads its flags once, when the first web view of the process starts, so the
// certificate is made and trusted before main (LoopbackHttpsSite.cpp) and the server
// starts when a test first asks for a page, which waits until it takes connections.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

class LoopbackHttpsSite {
public:
    static LoopbackHttpsSite& Shared()
    {
        static LoopbackHttpsSite site;
        return site;
    }
    ~LoopbackHttpsSite()
    {
        if (mPid > 0)
            ::kill(mPid, SIGTERM);
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }
    LoopbackHttpsSite(const LoopbackHttpsSite&) = delete;
    LoopbackHttpsSite& operator=(const LoopbackHttpsSite&) = delete;

    void Page(const std::string& name, const std::string& body)
    {
        Start();
        std::ofstream(mRoot + "/www/" + name, std::ios::binary) << body;
    }
    std::string Url(const std::string& path)
    {
        Start();
        return "https://127.0.0.1:" + std::to_string(mPort) + "/" + path; }

private:
    LoopbackHttpsSite()
    {
        char pattern[] = "/tmp/zebsite-XXXXXX";
        mRoot = ::mkdtemp(pattern) ? pattern : "";
        const std::string key = mRoot + "/key.pem", cert = mRoot + "/cert.pem";
        Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -days 1 -keyout '" + key + "' -out '" + cert + "' 2>/dev/null");
        const std::string spki = Run("openssl x509 -in '" + cert +
                                     "' -pubkey -noout | openssl pkey -pubin -outform der 2>/dev/null | "
                                     "openssl dgst -sha256 -binary | base64");
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", ("--ignore-certificate-errors-spki-list=" + spki).c_str(), 1);
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        std::filesystem::create_directories(mRoot + "/www");
        mPort = 30000 + int((::getpid() * 7 + 13) % 20000);
    }
    // Starts the server and waits until it takes connections; a port already taken
    // (the server gone at once) moves it to the next one.
    void Start()
    {
        if (mPid != 0)
            return;
        for (int attempt = 0; attempt < 20; ++attempt, ++mPort) {
            const pid_t pid = Serve();
            if (pid > 0 && Listening(pid)) {
                mPid = pid;
                return;
            }
        }
    }
    pid_t Serve() const
    {
        const std::string key = mRoot + "/key.pem", cert = mRoot + "/cert.pem";
        const std::string serve = "cd '" + mRoot + "/www' && exec openssl s_server -quiet -accept 127.0.0.1:" +
                                  std::to_string(mPort) + " -key '" + key + "' -cert '" + cert +
                                  "' -WWW >/dev/null 2>&1";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", serve.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // Whether the server takes connections on the port (30 s at most); false, and the
    // server reaped, once it is gone.
    bool Listening(pid_t pid) const
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(mPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int tries = 0; tries < 3000; ++tries) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false;
            const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
            const bool open = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (probe >= 0)
                ::close(probe);
            if (open)
                return true;
            ::usleep(10000);
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

    static std::string Run(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
                out.append(buffer, n);
            ::pclose(pipe);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    std::string mRoot;
    int mPort = 0;
    pid_t mPid = 0;
};
