#include "cocoa/network/CocoaBonjourConnection.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/error.h>

#include <unistd.h>

#include <algorithm>

#include "cocoa/CocoaGuard.h"
#include "cocoa/network/CocoaAvahiPoll.h"
#include "cocoa/network/CocoaTCPServer.h"
#include "core/CPServices.h"

namespace {

std::string Bytes(std::size_t n) { return "(" + std::to_string(n) + " bytes)"; }

}   // namespace

// One resolving through Avahi, with its time-out.
struct CocoaBonjourConnection::Resolver {
    CocoaBonjourConnection& owner;
    CocoaAvahiPoll poll;
    AvahiClient* client = nullptr;
    AvahiServiceResolver* resolver = nullptr;
    QTimer timeout;
    QObject context;

    explicit Resolver(CocoaBonjourConnection& o) : owner(o) { timeout.setSingleShot(true); }
    ~Resolver()
    {
        if (resolver)
            avahi_service_resolver_free(resolver);
        if (client)
            avahi_client_free(client);
    }

    // The answer goes through the event loop: the owner drops this resolver on it.
    void Answer(bool found, std::string host = {}, std::uint16_t port = 0)
    {
        CocoaBonjourConnection* connection = &owner;
        Resolver* self = this;
        QTimer::singleShot(0, &context, [connection, self, found, host, port] {
            CocoaGuard("CocoaBonjourConnection::Resolved", [&] {
                if (connection->mResolver.get() != self)
                    return;   // stopped meanwhile
                if (found)
                    connection->DidResolve(host, port);
                else
                    connection->DidNotResolve();
            });
        });
    }

    static void Resolved(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char*,
                         const char*, const char*, const char*, const AvahiAddress* address, uint16_t port,
                         AvahiStringList*, AvahiLookupResultFlags, void* userdata)
    {
        auto* self = static_cast<Resolver*>(userdata);
        if (event != AVAHI_RESOLVER_FOUND || !address)
            return self->Answer(false);
        char text[AVAHI_ADDRESS_STR_MAX];
        avahi_address_snprint(text, sizeof text, address);
        self->Answer(true, text, port);
    }

    static void ClientChanged(AvahiClient*, AvahiClientState state, void* userdata)
    {
        if (state == AVAHI_CLIENT_FAILURE)
            static_cast<Resolver*>(userdata)->Answer(false);
    }
};

CocoaBonjourConnection::CocoaBonjourConnection(CocoaNetService service) : mService(std::move(service)) {}

CocoaBonjourConnection::CocoaBonjourConnection(CPBonjourConnectionServerDelegate* serverDelegate,
                                               const std::string& address)
    : mServerMode(true)
{
    StartServer(serverDelegate, address);
}

CocoaBonjourConnection::~CocoaBonjourConnection()
{
    if (mResolving)
        StopResolve();
    if (mAdvertising)
        StopAdvertising();
    mDelegate = nullptr;
    mServerDelegate = nullptr;
    mResolver.reset();
    mServer.reset();
    mSocket.reset();
}

std::string CocoaBonjourConnection::Peer() const
{
    if (mServerMode)
        return mServerName;
    return mService.name + "." + mService.type + (mService.domain.empty() ? "local." : mService.domain);
}

bool CocoaBonjourConnection::StartResolve(int timeoutMs)
{
    CPLog("Service Start Resolve " + Peer());
    mResolving = true;
    mResolver = std::make_unique<Resolver>(*this);
    int err = 0;
    mResolver->client = avahi_client_new(mResolver->poll.Get(), AvahiClientFlags(0), Resolver::ClientChanged,
                                         mResolver.get(), &err);
    if (mResolver->client) {
        std::string type = mService.type;
        if (!type.empty() && type.back() == '.')
            type.pop_back();
        mResolver->resolver = avahi_service_resolver_new(
            mResolver->client, kCocoaAvahiAnyInterface, kCocoaAvahiAnyProtocol, mService.name.c_str(), type.c_str(),
            mService.domain.empty() ? nullptr : mService.domain.c_str(), kCocoaAvahiAnyProtocol, AvahiLookupFlags(0),
            Resolver::Resolved, mResolver.get());
        if (!mResolver->resolver)
            err = avahi_client_errno(mResolver->client);
    }
    if (!mResolver->resolver) {
        CPLog(std::string("Service resolve failed: ") + avahi_strerror(err));
        mResolver->Answer(false);
        return false;
    }
    QObject::connect(&mResolver->timeout, &QTimer::timeout, &mResolver->context, [this] {
        CocoaGuard("CocoaBonjourConnection::timeout", [&] {
            CPLog("Service resolve timed out " + Peer());
            DidNotResolve();
        });
    });
    mResolver->timeout.start(std::max(0, timeoutMs));
    return true;
}

void CocoaBonjourConnection::StopResolve()
{
    CPLog("Service Stop Resolve " + Peer());
    mResolving = false;
    if (!mResolver)
        return;
    // The resolver may be the caller (its time-out): its Avahi objects go now, itself
    // once the call returns.
    Resolver* doomed = mResolver.release();
    doomed->timeout.stop();
    if (doomed->resolver)
        avahi_service_resolver_free(doomed->resolver);
    if (doomed->client)
        avahi_client_free(doomed->client);
    doomed->resolver = nullptr;
    doomed->client = nullptr;
    QTimer::singleShot(0, [doomed] { delete doomed; });
}

void CocoaBonjourConnection::DidResolve(const std::string& host, std::uint16_t port)
{
    QHostAddress address;
    const bool valid = address.setAddress(QString::fromStdString(host));
    if (!valid || (!mAllowAnyHost && !address.isLoopback() && !address.isLinkLocal())) {
        CPLog("Client refused the resolved host " + host);
        DidNotResolve();
        return;
    }
    CloseStreams();
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(address, port);
    OpenStreams(std::move(socket), false);
    StopResolve();
}

void CocoaBonjourConnection::DidNotResolve() { StopResolve(); }

bool CocoaBonjourConnection::StartServer(CPBonjourConnectionServerDelegate* serverDelegate, const std::string& address)
{
    mServerMode = true;
    mServer = std::make_unique<CocoaTCPServer>();
    mServer->SetDelegate(this);
    mServerDelegate = serverDelegate;
    CPNetServiceError error;
    if (mServer->Start(&error, address)) {
        CPLog("Server " + mServerName + " Started on port " + std::to_string(mServer->Port()));
        return true;
    }
    CPLog("Failed creating server: " + error.domain + " " + std::to_string(error.code) + " " + error.text);
    return false;
}

void CocoaBonjourConnection::ReleaseServer()
{
    // The server may be the caller: it goes once its call returns.
    if (mServer) {
        mServer->Stop();
        mServer->SetDelegate(nullptr);
        mServer.release()->deleteLater();
    }
}

void CocoaBonjourConnection::StopServer()
{
    ReleaseServer();
    mAdvertising = false;
}

bool CocoaBonjourConnection::StartAdvertising(const std::string& domain, const std::string& protocol,
                                              const std::string& name)
{
    if (!mServer)
        return false;
    const auto type = CocoaTCPServer::BonjourTypeFromIdentifier(protocol);
    if (!type || !mServer->EnableBonjour(domain, *type, name))
        return false;
    mAdvertising = true;
    return true;
}

void CocoaBonjourConnection::StopAdvertising()
{
    if (mServer)
        mServer->Stop();
    mAdvertising = false;
}

void CocoaBonjourConnection::ServerDidEnableBonjour(CocoaTCPServer&, const std::string& name)
{
    mServerName = name;
    CPLog("Server Published " + name);
    if (mServerDelegate)
        mServerDelegate->DidEnableBonjour(*this, name);
}

void CocoaBonjourConnection::ServerDidNotEnableBonjour(CocoaTCPServer&, const CPNetServiceError& error)
{
    mAdvertising = false;
    if (mServerDelegate)
        mServerDelegate->DidNotEnableBonjour(*this, error);
}

bool CocoaBonjourConnection::DidAcceptConnection(CocoaTCPServer& server, std::intptr_t descriptor)
{
    if (mSocket || &server != mServer.get())
        return false;
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->setSocketDescriptor(descriptor)) {
        CPLog("Server failed taking the peer's socket");
        ::close(int(descriptor));
        return true;
    }
    // One peer per connection object.
    ReleaseServer();
    mAdvertising = false;
    OpenStreams(std::move(socket), true);
    return true;
}

void CocoaBonjourConnection::OpenStreams(std::unique_ptr<QTcpSocket> socket, bool connected)
{
    mSocket = std::move(socket);
    mInputOpen = mOutputOpen = false;
    QTcpSocket* s = mSocket.get();
    // Qt keeps no more than the window in its own buffer either.
    s->setReadBufferSize(kWriteWindow);
    QObject::connect(s, &QTcpSocket::readyRead, this,
                     [this] { CocoaGuard("CocoaBonjourConnection::readyRead", [&] { ReadAvailable(); }); });
    QObject::connect(s, &QTcpSocket::bytesWritten, this,
                     [this] { CocoaGuard("CocoaBonjourConnection::bytesWritten", [&] { SendData(); }); });
    QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
        CocoaGuard("CocoaBonjourConnection::disconnected", [&] {
            if (mSocket.get() == s)
                Closed("Disconnected");
        });
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError error) {
        CocoaGuard("CocoaBonjourConnection::errorOccurred", [&] {
            if (mSocket.get() != s)
                return;
            // The peer closing is an end like any other.
            Closed(error == QAbstractSocket::RemoteHostClosedError ? "Disconnected" : "failed reading data from peer");
        });
    });
    if (connected) {
        QTimer::singleShot(0, s, [this] { CocoaGuard("CocoaBonjourConnection::open", [&] { OpenCompleted(); }); });
    } else {
        QObject::connect(s, &QTcpSocket::connected, this,
                         [this] { CocoaGuard("CocoaBonjourConnection::connected", [&] { OpenCompleted(); }); });
    }
}

void CocoaBonjourConnection::OpenCompleted()
{
    mInputOpen = mOutputOpen = true;
    CPLog(std::string(Side()) + " Connected " + Peer());
    if (mDelegate)
        mDelegate->ConnectionOpenCompleted(*this);
    SendData();
    // Bytes that came before the delegate heard of the opening.
    if (mSocket && mSocket->bytesAvailable() > 0)
        ReadAvailable();
}

void CocoaBonjourConnection::ReadAvailable()
{
    if (!mSocket || !IsOpen())
        return;
    std::size_t got = 0;
    char buffer[1024];
    while (mSocket->bytesAvailable() > 0) {
        const qint64 n = mSocket->read(buffer, sizeof buffer);
        if (n < 0) {
            Closed("failed reading data from peer");
            return;
        }
        if (n == 0)
            break;
        mInData.append(buffer, std::size_t(n));
        got += std::size_t(n);
        if (mInData.size() > kMaxUnread) {
            Closed("closed: more than " + std::to_string(kMaxUnread) + " bytes unread");
            return;
        }
    }
    if (got == 0)
        return;
    CPLog(std::string(Side()) + " received Data " + Bytes(got));
    if (mDelegate)
        mDelegate->StreamHasDataAvailable(*this);
}

void CocoaBonjourConnection::Send(const std::string& bytes)
{
    mOutData += bytes;
    SendData();
}

std::string CocoaBonjourConnection::Receive()
{
    std::string taken;
    taken.swap(mInData);
    return taken;
}

void CocoaBonjourConnection::SendData()
{
    if (mOutData.empty())
        return;
    const std::int64_t room = mSocket && IsOpen() ? kWriteWindow - mSocket->bytesToWrite() : 0;
    if (room <= 0) {
        CPLog(std::string(Side()) + " cant send Data " + Peer() + " " + Bytes(mOutData.size()));
        return;
    }
    const std::size_t count = std::min<std::size_t>(mOutData.size(), std::size_t(room));
    const qint64 written = mSocket->write(mOutData.data(), qint64(count));
    if (written < 0) {
        CPLog(std::string(Side()) + " failed sending data to peer " + Peer() + " " + Bytes(count));
        return;
    }
    CPLog(std::string(Side()) + " sent Data " + Peer() + " " + Bytes(std::size_t(written)));
    mOutData.erase(0, std::size_t(written));
}

void CocoaBonjourConnection::Closed(const std::string& why)
{
    CPLog(std::string(Side()) + " " + why + " " + Peer());
    CloseStreams();
    if (mDelegate)
        mDelegate->ConnectionClosed(*this);
}

void CocoaBonjourConnection::CloseStreams()
{
    if (mSocket) {
        QTcpSocket* s = mSocket.release();
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    mInputOpen = mOutputOpen = false;
}
