// CPTCPServerDelegate: what a listening TCP server tells its owner. Every method is
// optional and runs on the main thread. The server itself lives in the bridge
// (cocoa/network/CocoaTCPServer.h); here it is only named.
#pragma once

#include <cstdint>
#include <string>

class CocoaTCPServer;

// Why a server or a service could not do what was asked.
struct CPNetServiceError {
    std::string domain;     // "TCPServerErrorDomain", "DNSSDErrorDomain"
    int code = 0;
    std::string text;       // for the log, never shown as is
};

class CPTCPServerDelegate {
public:
    virtual ~CPTCPServerDelegate() = default;

    // The service is published under that name.
    virtual void ServerDidEnableBonjour(CocoaTCPServer& server, const std::string& name)
    {
        (void)server;
        (void)name;
    }
    // Publishing failed; the server keeps listening.
    virtual void ServerDidNotEnableBonjour(CocoaTCPServer& server, const CPNetServiceError& error)
    {
        (void)server;
        (void)error;
    }
    // A peer connected on the native socket. Answer true to take the socket (the
    // delegate then closes it); false leaves it to the server, which closes it.
    virtual bool DidAcceptConnection(CocoaTCPServer& server, std::intptr_t socket)
    {
        (void)server;
        (void)socket;
        return false;
    }
};
