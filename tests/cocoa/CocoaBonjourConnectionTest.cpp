// The local-network server and its connections, on 127.0.0.1 only.
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cocoa/network/CocoaBonjourConnection.h"
#include "cocoa/network/CocoaTCPServer.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"

namespace {

bool AvahiDaemonRuns() { return std::filesystem::exists("/run/avahi-daemon/socket"); }

class ServerRecorder : public CPTCPServerDelegate {
public:
    std::vector<std::string> published;
    std::vector<CPNetServiceError> failures;
    std::vector<std::intptr_t> sockets;
    void ServerDidEnableBonjour(CocoaTCPServer&, const std::string& name) override { published.push_back(name); }
    void ServerDidNotEnableBonjour(CocoaTCPServer&, const CPNetServiceError& e) override { failures.push_back(e); }
    bool DidAcceptConnection(CocoaTCPServer&, std::intptr_t socket) override
    {
        sockets.push_back(socket);
        return true;
    }
    ~ServerRecorder() override
    {
        for (auto s : sockets)
            ::close(int(s));
    }
};

class ConnectionRecorder : public CPBonjourConnectionDelegate, public CPBonjourConnectionServerDelegate {
public:
    int opened = 0, closed = 0, dataEvents = 0;
    std::string received;
    bool take = true;   // Receive at every event
    std::vector<CPNetServiceError> failures;
    void ConnectionOpenCompleted(CocoaBonjourConnection&) override { ++opened; }
    void StreamHasDataAvailable(CocoaBonjourConnection& c) override
    {
        ++dataEvents;
        if (take)
            received += c.Receive();
    }
    void ConnectionClosed(CocoaBonjourConnection&) override { ++closed; }
    void DidNotEnableBonjour(CocoaBonjourConnection&, const CPNetServiceError& e) override { failures.push_back(e); }
};

std::unique_ptr<QTcpSocket> Connect(std::uint16_t port)
{
    auto peer = std::make_unique<QTcpSocket>();
    peer->connectToHost(QHostAddress::LocalHost, port);
    return peer;
}

// A server-side connection with one peer connected and open.
struct ServedPair {
    ScriptedServices services;
    ConnectionRecorder recorder;
    CocoaBonjourConnection connection{&recorder};
    std::unique_ptr<QTcpSocket> peer;

    ServedPair()
    {
        TestCocoaPlatform();
        connection.SetDelegate(&recorder);
        peer = Connect(connection.Server()->Port());
        EXPECT_TRUE(peer->waitForConnected(2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.opened == 1; }, 2000));
    }
};

}   // namespace

TEST(CocoaTCPServer, ListensOnLoopbackOnAChosenPortAndHandsEachPeerToItsDelegate)
{
    TestCocoaPlatform();
    ScriptedServices services;
    ServerRecorder recorder;
    CocoaTCPServer server;
    server.SetDelegate(&recorder);
    CPNetServiceError error;
    ASSERT_TRUE(server.Start(&error));
    EXPECT_TRUE(server.IsListening());
    EXPECT_NE(server.Port(), 0);
    EXPECT_NE(server.Description().find("| port " + std::to_string(server.Port()) + " | netService = (null)>"),
              std::string::npos);
    EXPECT_EQ(server.Description().rfind("<CocoaTCPServer = 0x", 0), 0u);

    auto peer = Connect(server.Port());
    ASSERT_TRUE(peer->waitForConnected(2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.sockets.size() == 1; }, 2000));

    EXPECT_TRUE(server.Stop());
    EXPECT_FALSE(server.IsListening());
    auto late = Connect(server.Port());
    EXPECT_FALSE(late->waitForConnected(1000));
}

TEST(CocoaTCPServer, StartAndPublishingRefusals)
{
    TestCocoaPlatform();
    ScriptedServices services;
    CocoaTCPServer server;
    // Publishing needs a started server and a type.
    EXPECT_FALSE(server.EnableBonjour("", "_zeb._tcp.", "Maison"));
    EXPECT_FALSE(server.IsBonjourEnabled());

    // An address of no interface of this machine cannot be bound (nothing is sent to it).
    CPNetServiceError error;
    EXPECT_FALSE(server.Start(&error, "192.0.2.1"));
    EXPECT_EQ(error.domain, "TCPServerErrorDomain");
    EXPECT_EQ(error.code, 1);
    EXPECT_FALSE(server.IsListening());
    EXPECT_FALSE(server.Start(nullptr, "pas une adresse"));

    ASSERT_TRUE(server.Start());
    EXPECT_FALSE(server.EnableBonjour("", "", "Maison"));

    struct Case {
        std::string identifier;
        std::optional<std::string> type;
    };
    for (const Case& c : {Case{"", std::nullopt}, Case{"zebmoney", "_zebmoney._tcp."}})
        EXPECT_EQ(CocoaTCPServer::BonjourTypeFromIdentifier(c.identifier), c.type) << c.identifier;
}

TEST(CocoaTCPServer, WithoutTheDiscoveryDaemonPublishingFailsOnceAndTheServerKeepsListening)
{
    if (AvahiDaemonRuns())
        GTEST_SKIP() << "an Avahi daemon runs on this machine";
    TestCocoaPlatform();
    ScriptedServices services;
    ServerRecorder recorder;
    CocoaTCPServer server;
    server.SetDelegate(&recorder);
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(server.EnableBonjour("", "_zebmoney._tcp.", "Maison"));
    // Reported from the event loop, not inside the call.
    EXPECT_TRUE(recorder.failures.empty());
    QTest::qWait(300);
    ASSERT_EQ(recorder.failures.size(), 1u);
    EXPECT_EQ(recorder.failures[0].domain, "DNSSDErrorDomain");
    EXPECT_NE(recorder.failures[0].code, 0);
    EXPECT_TRUE(recorder.published.empty());
    EXPECT_FALSE(server.IsBonjourEnabled());
    bool logged = false;
    for (const auto& line : services.logLines)
        logged |= line.rfind("Failed publishing server: ", 0) == 0;
    EXPECT_TRUE(logged);

    EXPECT_TRUE(server.IsListening());
    auto peer = Connect(server.Port());
    EXPECT_TRUE(peer->waitForConnected(2000));
}

TEST(CocoaBonjourConnection, ServerSideTalksWithItsPeerAndLogsSizesOnly)
{
    ServedPair pair;
    EXPECT_TRUE(pair.connection.IsServer());
    EXPECT_TRUE(pair.connection.IsConnected());
    // One peer per connection: the listening server is gone.
    EXPECT_EQ(pair.connection.Server(), nullptr);

    pair.peer->write("mot de passe secret");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.recorder.received == "mot de passe secret"; }, 2000));
    pair.connection.Send("réponse");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.peer->bytesAvailable() >= qint64(std::string("réponse").size()); },
                                2000));
    EXPECT_EQ(pair.peer->readAll().toStdString(), "réponse");
    for (const auto& line : pair.services.logLines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("réponse"), std::string::npos) << line;
    }

    // The peer leaves: closed once.
    pair.peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.recorder.closed == 1; }, 2000));
    EXPECT_FALSE(pair.connection.IsConnected());
    QTest::qWait(50);
    EXPECT_EQ(pair.recorder.closed, 1);
}

TEST(CocoaBonjourConnection, ASecondPeerIsNotTakenAndTheFirstKeepsTalking)
{
    ServedPair pair;
    const std::uint16_t port = pair.peer->peerPort();
    auto second = Connect(port);
    // Refused, or closed at once: never served.
    second->waitForConnected(1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->state() == QAbstractSocket::UnconnectedState; }, 2000));
    EXPECT_EQ(pair.recorder.opened, 1);

    pair.peer->write("toujours là");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pair.recorder.received == "toujours là"; }, 2000));
    EXPECT_EQ(pair.recorder.closed, 0);
}

TEST(CocoaBonjourConnection, DataSentWhileThePeerReadsNothingIsKeptThenWrittenInOrder)
{
    ServedPair pair;
    // Qt's socket would otherwise read everything into its own buffer at once.
    pair.peer->setReadBufferSize(64 * 1024);
    std::string big(24 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 1000);
    pair.connection.Send(big);
    QTest::qWait(200);   // the peer reads nothing: the kernel's buffers fill
    EXPECT_GT(pair.connection.PendingOutput(), 0u);
    EXPECT_TRUE(pair.connection.IsConnected());

    std::string got;
    (void)QTest::qWaitFor(
        [&] {
            if (pair.peer->bytesAvailable() > 0 || pair.peer->waitForReadyRead(10))
                got += pair.peer->readAll().toStdString();
            return got.size() >= big.size();
        },
        20000);
    ASSERT_EQ(got.size(), big.size());
    EXPECT_TRUE(got == big);
    EXPECT_EQ(pair.connection.PendingOutput(), 0u);
}

TEST(CocoaBonjourConnection, MoreThanAMebibyteUnreadClosesTheConnection)
{
    ServedPair pair;
    pair.recorder.take = false;
    const std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 15; ++i)
        pair.peer->write(chunk.data(), qint64(chunk.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.recorder.dataEvents > 0 && pair.peer->bytesToWrite() == 0; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(pair.recorder.closed, 0);   // 960 KiB kept

    for (int i = 0; i < 2; ++i)
        pair.peer->write(chunk.data(), qint64(chunk.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.recorder.closed == 1; }, 2000));
    EXPECT_FALSE(pair.connection.IsConnected());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pair.peer->state() == QAbstractSocket::UnconnectedState; }, 2000));
}

TEST(CocoaBonjourConnection, ClientSideConnectsToALoopbackServiceAndRefusesOtherHosts)
{
    TestCocoaPlatform();
    ScriptedServices services;
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    ConnectionRecorder recorder;
    CocoaBonjourConnection client(CocoaNetService{"Maison", "_zebmoney._tcp.", ""});
    client.SetDelegate(&recorder);
    EXPECT_FALSE(client.IsServer());

    // A resolved host out of the local link is never connected.
    client.DidResolve("192.0.2.7", listener.serverPort());
    EXPECT_FALSE(client.IsConnected());
    client.DidResolve("pas une adresse", listener.serverPort());
    EXPECT_FALSE(client.IsConnected());

    client.DidResolve("127.0.0.1", listener.serverPort());
    EXPECT_FALSE(client.IsResolving());
    ASSERT_TRUE(listener.waitForNewConnection(2000));
    std::unique_ptr<QTcpSocket> server(listener.nextPendingConnection());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.opened == 1; }, 2000));
    client.Send("bonjour");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->bytesAvailable() >= 7; }, 2000));
    EXPECT_EQ(server->readAll().toStdString(), "bonjour");
    server->write("salut");
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.received == "salut"; }, 2000));
}

TEST(CocoaBonjourConnection, ResolvingWithoutTheDiscoveryDaemonEndsAtOnce)
{
    if (AvahiDaemonRuns())
        GTEST_SKIP() << "an Avahi daemon runs on this machine";
    TestCocoaPlatform();
    ScriptedServices services;
    CocoaBonjourConnection client(CocoaNetService{"Maison", "_zebmoney._tcp.", ""});
    EXPECT_FALSE(client.StartResolve(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.IsResolving(); }, 1000));
    EXPECT_FALSE(client.IsConnected());

    // A server-side connection keeps listening when it cannot advertise.
    ConnectionRecorder recorder;
    CocoaBonjourConnection served(&recorder);
    ASSERT_NE(served.Server(), nullptr);
    EXPECT_TRUE(served.StartAdvertising("", "zebmoney", "Maison"));
    EXPECT_FALSE(served.StartAdvertising("", "", "Maison"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.failures.size() == 1; }, 1000));
    EXPECT_FALSE(served.IsAdvertising());
    auto peer = Connect(served.Server()->Port());
    EXPECT_TRUE(peer->waitForConnected(2000));
}
