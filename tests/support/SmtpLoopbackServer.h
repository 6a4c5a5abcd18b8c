// An SMTP server on 127.0.0.1 for the mail tests, over OpenSSL: it offers STARTTLS (or
// not), takes AUTH only inside TLS, and records every command and every message. Its
// certificate is made at start for 127.0.0.1 and written to a file the client is told to
// trust. Nothing leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "tests/support/LoopbackListen.h"

class SmtpLoopbackServer {
public:
    explicit SmtpLoopbackServer(bool offerStartTLS = true) : mStartTLS(offerStartTLS)
    {
        MakeCertificate();
        mListen = ListenOnLoopback(mPort, 4);
        mThread = std::thread([this] { Serve(); });
    }
    ~SmtpLoopbackServer()
    {
        mStop = true;
        mThread.join();
        ::close(mListen);
        SSL_CTX_free(mContext);
        std::remove(mCertificatePath.c_str());
    }

    int Port() const { return mPort; }
    // Answers the command (EHLO, AUTH, MAIL, RCPT...) with reply from now on.
    void Refuse(const std::string& verb, const std::string& reply)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRefusals.emplace_back(verb, reply);
    }
    const std::string& CertificatePath() const { return mCertificatePath; }
    std::vector<std::string> Commands()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mCommands;
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mMessages;
    }

private:
    void MakeCertificate()
    {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE",
                                "keyUsage=digitalSignature,keyCertSign"}) {
            const std::string text = ext;
            const size_t eq = text.find('=');
            X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
            X509_add_ext(cert, e, -1);
            X509_EXTENSION_free(e);
        }
        X509_sign(cert, key, EVP_sha256());
        char path[] = "/tmp/zeb-smtp-cert-XXXXXX";
        const int fd = ::mkstemp(path);
        ::close(fd);
        mCertificatePath = path;
        FILE* f = std::fopen(path, "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
        mContext = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(mContext, cert);
        SSL_CTX_use_PrivateKey(mContext, key);
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    struct Connection {
        int fd = -1;
        SSL* ssl = nullptr;
        std::string buffer;
        bool Write(const std::string& s)
        {
            return ssl ? SSL_write(ssl, s.data(), int(s.size())) > 0 : ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) > 0;
        }
        // One line without its CR LF; false when the peer went.
        bool ReadLine(std::string& line, const std::atomic<bool>& stop)
        {
            for (;;) {
                const size_t end = buffer.find("\r\n");
                if (end != std::string::npos) {
                    line = buffer.substr(0, end);
                    buffer.erase(0, end + 2);
                    return true;
                }
                if (!ssl || SSL_pending(ssl) == 0) {
                    pollfd p{fd, POLLIN, 0};
                    int ready = 0;
                    while (!stop && (ready = ::poll(&p, 1, 100)) == 0) {
                    }
                    if (stop || ready < 0)
                        return false;
                }
                char chunk[4096];
                const int n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : int(::recv(fd, chunk, sizeof chunk, 0));
                if (n <= 0)
                    return false;
                buffer.append(chunk, size_t(n));
            }
        }
    };

    std::string RefusalOf(const std::string& verb)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& [v, reply] : mRefusals)
            if (v == verb)
                return reply;
        return std::string();
    }
    void Record(const std::string& command)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCommands.push_back(command);
    }

    void Serve()
    {
        while (!mStop) {
            pollfd p{mListen, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            Connection c;
            c.fd = ::accept(mListen, nullptr, nullptr);
            if (c.fd < 0)
                continue;
            Talk(c);
            if (c.ssl) {
                SSL_shutdown(c.ssl);
                SSL_free(c.ssl);
            }
            ::close(c.fd);
        }
    }

    void Talk(Connection& c)
    {
        c.Write("220 127.0.0.1 ESMTP test\r\n");
        std::string line;
        while (c.ReadLine(line, mStop)) {
            std::string verb = line.substr(0, line.find(' '));
            for (char& ch : verb)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            Record(verb == "AUTH" ? line.substr(0, line.find(' ', 5)) + (c.ssl ? " (tls)" : " (clear)") : line);
            if (const std::string refusal = RefusalOf(verb); !refusal.empty()) {
                c.Write(refusal + "\r\n");
                continue;
            }
            if (verb == "EHLO" || verb == "HELO") {
                std::string reply = "250-127.0.0.1\r\n";
                if (mStartTLS && !c.ssl)
                    reply += "250-STARTTLS\r\n";
                if (c.ssl)
                    reply += "250-AUTH PLAIN LOGIN\r\n";
                c.Write(reply + "250 OK\r\n");
            } else if (verb == "STARTTLS" && mStartTLS && !c.ssl) {
                c.Write("220 Go ahead\r\n");
                c.ssl = SSL_new(mContext);
                SSL_set_fd(c.ssl, c.fd);
                c.buffer.clear();
                if (SSL_accept(c.ssl) <= 0)
                    return;
            } else if (verb == "AUTH") {
                if (!c.ssl) {
                    c.Write("538 Encryption required\r\n");
                    continue;
                }
                // PLAIN with or without its initial response, or LOGIN's two questions.
                const bool login = line.find("LOGIN") != std::string::npos;
                const bool initial = line.find(' ', 5) != std::string::npos;
                for (int step = initial ? 0 : (login ? 2 : 1); step > 0; --step) {
                    c.Write(login ? (step == 2 ? "334 VXNlcm5hbWU6\r\n" : "334 UGFzc3dvcmQ6\r\n") : "334 \r\n");
                    if (!c.ReadLine(line, mStop))
                        return;
                }
                c.Write("235 Authenticated\r\n");
            } else if (verb == "DATA") {
                c.Write("354 Go\r\n");
                std::string message;
                while (c.ReadLine(line, mStop) && line != ".")
                    message += line + "\r\n";
                {
                    std::lock_guard<std::mutex> lock(mMutex);
                    mMessages.push_back(message);
                }
                c.Write("250 Queued\r\n");
            } else if (verb == "QUIT") {
                c.Write("221 Bye\r\n");
                return;
            } else if (verb == "MAIL" || verb == "RCPT" || verb == "RSET" || verb == "NOOP") {
                c.Write("250 OK\r\n");
            } else {
                c.Write("502 Not implemented\r\n");
            }
        }
    }

    bool mStartTLS;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    SSL_CTX* mContext = nullptr;
    std::string mCertificatePath;
    std::mutex mMutex;
    std::vector<std::string> mCommands;
    std::vector<std::pair<std::string, std::string>> mRefusals;
    std::vector<std::string> mMessages;
};
