// The phone's receipt tickets read and deleted through the group document, the
// synchronisation reached through what the program installs at start-up.
#include <fstream>

#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/support/PhonePeers.h"
#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

class GroupTicketsTest : public SyncGroupTest {
protected:
    ZEBUserPreferences::TicketAccess installed = ZEBUserPreferences::Tickets();
    std::string synchros;

    GroupTicketsTest()
    {
        CPFileSpec folder{};
        EXPECT_TRUE(ZEBSyncSynchrosFolder(G(), folder, true));
        synchros = StringWithFileSpec(folder);
        WritePhonePeers(synchros, {"iPhone"});
        Ticket("2026-12-28 Courses", 5, true);
        Ticket("2026-12-29 Pain", 6, false);
    }
    void TearDown() override
    {
        ZEBUserPreferences::Tickets() = installed;
        SyncGroupTest::TearDown();
    }
    void Ticket(const std::string& name, int id, bool photo)
    {
        const std::string at = synchros + "/iPhone/Tickets/" + name;
        fs::create_directories(at);
        std::ofstream(at + "/ticket.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                                            << "<dict><key>id</key><integer>" << id << "</integer></dict></plist>\n";
        if (photo)
            std::ofstream(at + "/photo.png") << "png";
    }
};

} // namespace

TEST_F(GroupTicketsTest, TheGroupDocumentReadsAndDeletesThePhonesTickets)
{
    // Nothing without the synchronisation installed.
    ZEBUserPreferences::Tickets() = {};
    std::vector<ZEBSynchroiOSTicket> tickets;
    EXPECT_FALSE(G()->HasTickets());
    EXPECT_FALSE(G()->GetTickets(tickets));
    EXPECT_TRUE(tickets.empty());

    ZEBSyncInstallTickets();
    EXPECT_TRUE(G()->HasTickets());
    ASSERT_TRUE(G()->GetTickets(tickets));
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0].peer, 2);
    EXPECT_EQ(tickets[0].id, 5);
    EXPECT_TRUE(tickets[0].hasPicture);
    EXPECT_EQ(tickets[1].id, 6);
    EXPECT_FALSE(tickets[1].hasPicture);

    // A ticket of a phone the group does not know stays.
    ZEBSynchroiOSTicket stranger = tickets[1];
    stranger.peer = 9;
    EXPECT_FALSE(G()->DeleteTicket(stranger));
    EXPECT_TRUE(fs::exists(tickets[1].folder));

    ASSERT_TRUE(G()->DeleteTicket(tickets[0]));
    EXPECT_FALSE(fs::exists(tickets[0].folder));
    ASSERT_TRUE(G()->GetTickets(tickets));
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].id, 6);
    ASSERT_TRUE(G()->DeleteTicket(tickets[0]));
    EXPECT_FALSE(G()->HasTickets());
    EXPECT_FALSE(G()->GetTickets(tickets));
    EXPECT_TRUE(tickets.empty());
}

// A ticket's label in the binary form the phone may write, with a U+0000: shown as "?",
// the rest of the label kept.
TEST_F(GroupTicketsTest, ANulInATicketsLabelIsShownAndTheRestKept)
{
    ZEBSyncInstallTickets();
    const std::string at = synchros + "/iPhone/Tickets/2026-12-30 Marché";
    fs::create_directories(at);
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("id", CPPlistObject::NewInteger(7));
    root->Set("libelle", CPPlistObject::NewString(std::string("Marché\0bio", 11)));
    std::ofstream(at + "/ticket.plist", std::ios::binary) << CPPlistToBinary(*root);
    std::vector<ZEBSynchroiOSTicket> tickets;
    ASSERT_TRUE(G()->GetTickets(tickets));
    ASSERT_EQ(tickets.size(), 3u);
    EXPECT_EQ(tickets[2].id, 7);
    EXPECT_EQ(PString(tickets[2].libelle).ToUTF8(), "Marché?bio");
}
