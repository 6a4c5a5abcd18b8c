#include "cocoa/network/CocoaTCPServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>

#include <unistd.h>

#include <cstdio>

#include "cocoa/CocoaGuard.h"
#include "cocoa/network/CocoaAvahiPoll.h"
#include "core/CPServices.h"

namespace {

class Listener : public QTcpServer {
public:
    explicit Listener(CocoaTCPServer& owner) : mOwner(owner) {}

protected:
    void incomingConnection(qintptr socket) override
    {
        CocoaGuard("CocoaTCPServer::incomingConnection", [&] { mOwner.HandleNewConnection(socket); });
    }

private:
    CocoaTCPServer& mOwner;
};

}   // namespace

// One publishing: the Avahi client, its entry group and the context of the posted
// report (dropped with it, so a withdrawn service reports nothing).
struct CocoaTCPServer::Bonjour {
    CocoaTCPServer& owner;
    std::string domain, type, name;
    CocoaAvahiPoll poll;
    AvahiClient* client = nullptr;
    AvahiEntryGroup* group = nullptr;
    QObject context;
    bool reported = false;

    explicit Bonjour(CocoaTCPServer& o) : owner(o) {}
    ~Bonjour()
    {
        if (group)
            avahi_entry_group_free(group);
        if (client)
            avahi_client_free(client);
    }

    // Tells the owner once, from the event loop.
    void Report(bool published, CPNetServiceError error = {})
    {
        if (reported)
            return;
        reported = true;
        CocoaTCPServer* server = &owner;
        std::string published_name = name;
        QTimer::singleShot(0, &context, [server, published, error, published_name] {
            CocoaGuard("CocoaTCPServer::Report", [&] {
                if (published)
                    server->Published(published_name);
                else
                    server->NotPublished(error);
            });
        });
    }

    void Fail(int avahiError)
    {
        Report(false, {kBonjourErrorDomain, avahiError, avahi_strerror(avahiError)});
    }

    void AddService()
    {
        if (!group)
            group = avahi_entry_group_new(client, GroupChanged, this);
        if (!group)
            return Fail(avahi_client_errno(client));
        if (name.empty())
            name = avahi_client_get_host_name(client);
        const int err = avahi_entry_group_add_service(group, kCocoaAvahiAnyInterface, kCocoaAvahiAnyProtocol, AvahiPublishFlags(0),
                                                      name.c_str(), type.c_str(),
                                                      domain.empty() ? nullptr : domain.c_str(), nullptr,
                                                      owner.mPort, nullptr);
        if (err < 0)
            return Fail(err);
        if (const int c = avahi_entry_group_commit(group); c < 0)
            Fail(c);
    }

    static void ClientChanged(AvahiClient* c, AvahiClientState state, void* userdata)
    {
        auto* self = static_cast<Bonjour*>(userdata);
        if (!self->client)
            self->client = c;   // the first call comes from inside avahi_client_new
        if (state == AVAHI_CLIENT_S_RUNNING && !self->group)
            self->AddService();
        else if (state == AVAHI_CLIENT_FAILURE)
            self->Fail(avahi_client_errno(c));
    }

    static void GroupChanged(AvahiEntryGroup*, AvahiEntryGroupState state, void* userdata)
    {
        auto* self = static_cast<Bonjour*>(userdata);
        if (state == AVAHI_ENTRY_GROUP_ESTABLISHED)
            self->Report(true);
        else if (state == AVAHI_ENTRY_GROUP_COLLISION)
            self->Fail(AVAHI_ERR_COLLISION);
        else if (state == AVAHI_ENTRY_GROUP_FAILURE)
            self->Fail(avahi_client_errno(self->client));
    }
};

CocoaTCPServer::CocoaTCPServer() = default;

CocoaTCPServer::~CocoaTCPServer() { Stop(); }

bool CocoaTCPServer::Start(CPNetServiceError* error, const std::string& address)
{
    Stop();
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(address))) {
        if (error)
            *error = {kErrorDomain, kErrorAddress, "invalid address " + address};
        return false;
    }
    auto listener = std::make_unique<Listener>(*this);
    if (!listener->listen(host, 0)) {
        const bool noSocket = listener->serverError() == QAbstractSocket::SocketResourceError;
        if (error)
            *error = {kErrorDomain, noSocket ? kErrorNoSocket : kErrorAddress,
                      listener->errorString().toStdString()};
        return false;
    }
    mPort = listener->serverPort();
    mListener = std::move(listener);
    return true;
}

bool CocoaTCPServer::Stop()
{
    DisableBonjour();
    if (mListener) {
        mListener->close();
        mListener.reset();
    }
    return true;
}

bool CocoaTCPServer::IsListening() const { return mListener && mListener->isListening(); }

void CocoaTCPServer::HandleNewConnection(std::intptr_t socket)
{
    if (mDelegate && mDelegate->DidAcceptConnection(*this, socket))
        return;
    ::close(int(socket));
}

bool CocoaTCPServer::EnableBonjour(const std::string& domain, const std::string& type, const std::string& name)
{
    if (type.empty() || !IsListening())
        return false;
    DisableBonjour();
    mBonjour = std::make_unique<Bonjour>(*this);
    mBonjour->domain = domain;
    // Avahi takes the type without the final dot.
    mBonjour->type = type.back() == '.' ? type.substr(0, type.size() - 1) : type;
    mBonjour->name = name;
    int err = 0;
    AvahiClient* client = avahi_client_new(mBonjour->poll.Get(), AvahiClientFlags(0), Bonjour::ClientChanged,
                                           mBonjour.get(), &err);
    if (!client) {
        // A client the first callback saw is freed already.
        mBonjour->client = nullptr;
        mBonjour->group = nullptr;
        mBonjour->Fail(err);
    } else
        mBonjour->client = client;
    return true;
}

void CocoaTCPServer::DisableBonjour() { mBonjour.reset(); }

void CocoaTCPServer::Published(const std::string& name)
{
    if (mDelegate)
        mDelegate->ServerDidEnableBonjour(*this, name);
}

void CocoaTCPServer::NotPublished(const CPNetServiceError& error)
{
    CPLog("Failed publishing server: " + error.domain + " " + std::to_string(error.code) + " " + error.text);
    // The service is withdrawn; the socket keeps listening.
    DisableBonjour();
    if (mDelegate)
        mDelegate->ServerDidNotEnableBonjour(*this, error);
}

std::string CocoaTCPServer::Description() const
{
    char head[96];
    std::snprintf(head, sizeof head, "<CocoaTCPServer = 0x%08X | port %d | netService = ",
                  unsigned(reinterpret_cast<std::uintptr_t>(this)), int(mPort));
    std::string service = "(null)";
    if (mBonjour)
        service = mBonjour->name + "." + mBonjour->type + "." + (mBonjour->domain.empty() ? "local" : mBonjour->domain);
    return head + service + ">";
}

std::optional<std::string> CocoaTCPServer::BonjourTypeFromIdentifier(const std::string& identifier)
{
    if (identifier.empty())
        return std::nullopt;
    return "_" + identifier + "._tcp.";
}
