// CPBonjourConnectionDelegate and CPBonjourConnectionServerDelegate: what a connection to
// one peer tells its owner (cocoa/network/CocoaBonjourConnection.h). Every method is
// optional and runs on the main thread.
#pragma once

#include <string>

#include "ui/network/CPTCPServerDelegate.h"

class CocoaBonjourConnection;

class CPBonjourConnectionDelegate {
public:
    virtual ~CPBonjourConnectionDelegate() = default;

    // Both directions are open.
    virtual void ConnectionOpenCompleted(CocoaBonjourConnection& connection) { (void)connection; }
    // Bytes wait in the connection (Receive takes them).
    virtual void StreamHasDataAvailable(CocoaBonjourConnection& connection) { (void)connection; }
    // The peer left, the connection failed or it was closed for holding too much.
    virtual void ConnectionClosed(CocoaBonjourConnection& connection) { (void)connection; }
};

// The server side's publishing.
class CPBonjourConnectionServerDelegate {
public:
    virtual ~CPBonjourConnectionServerDelegate() = default;

    virtual void DidEnableBonjour(CocoaBonjourConnection& connection, const std::string& name)
    {
        (void)connection;
        (void)name;
    }
    virtual void DidNotEnableBonjour(CocoaBonjourConnection& connection, const CPNetServiceError& error)
    {
        (void)connection;
        (void)error;
    }
};
