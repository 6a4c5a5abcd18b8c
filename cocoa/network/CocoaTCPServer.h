// CocoaTCPServer: a listening TCP socket that can be published as a DNS-SD service
// through Avahi. It listens on 127.0.0.1 unless the caller names another address, on a
// port the system chooses; each accepted peer's native socket goes to the delegate.
// Everything runs on Qt's main loop; Avahi's callbacks come through CocoaAvahiPoll.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/network/CPTCPServerDelegate.h"

class CocoaAvahiPoll;
class QTcpServer;
struct AvahiClient;
struct AvahiEntryGroup;

class CocoaTCPServer : public QObject {
public:
    // The domain of start's errors and their codes.
    static constexpr const char* kErrorDomain = "TCPServerErrorDomain";
    static constexpr int kErrorNoSocket = 3;
    static constexpr int kErrorAddress = 1;
    static constexpr const char* kBonjourErrorDomain = "DNSSDErrorDomain";

    CocoaTCPServer();
    ~CocoaTCPServer() override;   // stops first

    void SetDelegate(CPTCPServerDelegate* delegate) { mDelegate = delegate; }
    CPTCPServerDelegate* Delegate() const { return mDelegate; }

    // Listens on address (IPv4 or IPv6 text) with a port the system chooses. False with
    // the error filled when that cannot be done; nothing is left listening then.
    bool Start(CPNetServiceError* error = nullptr, const std::string& address = "127.0.0.1");
    // Withdraws the service and closes the listening socket; true.
    bool Stop();
    bool IsListening() const;
    std::uint16_t Port() const { return mPort; }

    // Publishes the service (type from BonjourTypeFromIdentifier, an empty domain or name
    // for Avahi's own). False when the type is empty or the server is not started; else
    // the delegate hears later whether it was published, once.
    bool EnableBonjour(const std::string& domain, const std::string& type, const std::string& name);
    void DisableBonjour();
    bool IsBonjourEnabled() const { return mBonjour != nullptr; }

    // "<CocoaTCPServer = 0x… | port N | netService = …>"
    std::string Description() const;
    // "_<identifier>._tcp.", nothing for an empty identifier.
    static std::optional<std::string> BonjourTypeFromIdentifier(const std::string& identifier);

    // A peer connected (the listener's work): to the delegate, or closed.
    void HandleNewConnection(std::intptr_t socket);

private:
    struct Bonjour;
    friend struct Bonjour;
    void Published(const std::string& name);
    void NotPublished(const CPNetServiceError& error);

    CPTCPServerDelegate* mDelegate = nullptr;
    std::unique_ptr<QTcpServer> mListener;
    std::uint16_t mPort = 0;
    std::unique_ptr<Bonjour> mBonjour;
};
