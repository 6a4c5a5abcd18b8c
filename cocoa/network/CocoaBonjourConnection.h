// CocoaBonjourConnection: one connection to one peer over a TCP socket. On the server
// side it owns a CocoaTCPServer, accepts its first peer and stops listening; on the client
// side it resolves a DNS-SD service through Avahi and connects to it. Received bytes wait
// in the connection until Receive takes them (more than kMaxUnread unread close it);
// bytes sent are handed to the socket as it has room, the rest kept. Logs give sizes,
// never the bytes.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/network/CPBonjourConnectionDelegate.h"
#include "ui/network/CPTCPServerDelegate.h"

class CocoaTCPServer;
class QTcpSocket;
class QTimer;

// A DNS-SD service as browsing finds it.
struct CocoaNetService {
    std::string name;
    std::string type;     // "_zeb._tcp."
    std::string domain;   // empty: the local one
};

class CocoaBonjourConnection : public QObject, private CPTCPServerDelegate {
public:
    static constexpr std::size_t kMaxUnread = 1 << 20;
    static constexpr std::int64_t kWriteWindow = 64 * 1024;   // bytes queued in the socket at most

    // Client side, on a service.
    explicit CocoaBonjourConnection(CocoaNetService service);
    // Server side: starts a server on address at once (see IsServer, Server).
    explicit CocoaBonjourConnection(CPBonjourConnectionServerDelegate* serverDelegate,
                                    const std::string& address = "127.0.0.1");
    ~CocoaBonjourConnection() override;

    void SetDelegate(CPBonjourConnectionDelegate* delegate) { mDelegate = delegate; }
    void SetUserData(std::string data) { mUserData = std::move(data); }
    const std::string& UserData() const { return mUserData; }

    // Client side. A resolved host that is neither loopback nor link-local is refused
    // unless allowed here.
    void SetAllowAnyHost(bool allow) { mAllowAnyHost = allow; }
    bool StartResolve(int timeoutMs);
    void StopResolve();
    bool IsResolving() const { return mResolving; }
    // The resolver's answer: connects to host:port (when allowed), then stops resolving.
    void DidResolve(const std::string& host, std::uint16_t port);
    void DidNotResolve();

    // Server side.
    bool StartServer(CPBonjourConnectionServerDelegate* serverDelegate, const std::string& address = "127.0.0.1");
    void StopServer();
    bool StartAdvertising(const std::string& domain, const std::string& protocol, const std::string& name);
    void StopAdvertising();
    bool IsAdvertising() const { return mAdvertising; }
    CocoaTCPServer* Server() const { return mServer.get(); }
    const std::string& ServerName() const { return mServerName; }

    bool IsServer() const { return mServerMode; }
    bool IsConnected() const { return mSocket != nullptr; }
    bool IsOpen() const { return mInputOpen && mOutputOpen; }

    void Send(const std::string& bytes);
    // The bytes received and not yet taken; the caller owns them.
    std::string Receive();
    std::size_t PendingOutput() const { return mOutData.size(); }
    void CloseStreams();

private:
    struct Resolver;

    // CPTCPServerDelegate
    void ServerDidEnableBonjour(CocoaTCPServer& server, const std::string& name) override;
    void ServerDidNotEnableBonjour(CocoaTCPServer& server, const CPNetServiceError& error) override;
    bool DidAcceptConnection(CocoaTCPServer& server, std::intptr_t socket) override;

    void OpenStreams(std::unique_ptr<QTcpSocket> socket, bool connected);
    void OpenCompleted();
    void ReadAvailable();
    void SendData();
    void Closed(const std::string& why);
    void ReleaseServer();
    const char* Side() const { return mServerMode ? "Server" : "Client"; }
    std::string Peer() const;

    CocoaNetService mService;
    bool mServerMode = false;
    bool mResolving = false;
    bool mAdvertising = false;
    bool mInputOpen = false;
    bool mOutputOpen = false;
    bool mAllowAnyHost = false;
    std::unique_ptr<CocoaTCPServer> mServer;
    std::string mServerName;
    CPBonjourConnectionServerDelegate* mServerDelegate = nullptr;
    CPBonjourConnectionDelegate* mDelegate = nullptr;
    std::unique_ptr<QTcpSocket> mSocket;
    std::string mInData, mOutData, mUserData;
    std::unique_ptr<Resolver> mResolver;
};
