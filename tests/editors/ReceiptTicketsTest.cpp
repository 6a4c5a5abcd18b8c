// The receipt tickets of a synchronisation folder: property lists in both forms, the
// checks on names, links and values, and the deletion of a ticket's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/support/PhonePeers.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace fs = std::filesystem;

namespace {

std::string XML(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// A binary property list of one dictionary: "id" (an integer of `size` bytes) and
// "libelle" (UTF-16 when the text is not ASCII).
std::string Binary(SInt64 id, int size, const std::u16string& label)
{
    std::string out = "bplist00";
    std::vector<size_t> offsets;
    auto ascii = [&](const std::string& s) {
        offsets.push_back(out.size());
        out += char(0x50 | s.size());
        out += s;
    };
    offsets.push_back(out.size());   // 0: the dictionary
    out += char(0xD2);
    out += char(1);   // keys 1, 2
    out += char(2);
    out += char(3);   // values 3, 4
    out += char(4);
    ascii("id");
    ascii("libelle");
    offsets.push_back(out.size());
    const int power = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
    out += char(0x10 | power);
    for (int i = size - 1; i >= 0; --i)
        out += char((id >> (8 * i)) & 0xFF);
    offsets.push_back(out.size());
    out += char(0x60 | label.size());
    for (char16_t c : label) {
        out += char(c >> 8);
        out += char(c & 0xFF);
    }
    const size_t table = out.size();
    for (size_t o : offsets)
        out += char(o);
    std::string trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = char(offsets.size());
    trailer[31] = char(table);
    return out + trailer;
}

class ReceiptTickets : public ServicesTest {
protected:
    TempFolder folder;
    std::string Synchros() const { return folder.Path() + "/Synchros"; }
    std::string Ticket(const std::string& peer, const std::string& name, const std::string& plist)
    {
        const std::string path = Synchros() + "/" + peer + "/Tickets/" + name;
        fs::create_directories(path);
        std::ofstream(path + "/ticket.plist", std::ios::binary) << plist;
        return path;
    }
};

} // namespace

TEST_F(ReceiptTickets, PropertyListsInBothForms)
{
    ZEBTicketPlistValues values;
    ASSERT_TRUE(ZEBReadTicketPlist(XML("<key>id</key><integer>42</integer><key>libelle</key><string>Café</string>"
                                       "<key>date</key><integer>3000000000</integer>"),
                                   values));
    EXPECT_EQ(values.id, 42);
    EXPECT_EQ(values.labelUTF8, "Café");
    EXPECT_EQ(values.date, 3000000000);
    EXPECT_FALSE(ZEBReadTicketPlist(XML("<key>id</key><string>42</string>"), values));   // not an integer
    EXPECT_FALSE(ZEBReadTicketPlist(XML("<key>libelle</key><string>x</string>"), values));

    for (int size : {1, 2, 4, 8}) {
        ASSERT_TRUE(ZEBReadTicketPlist(Binary(77, size, u"Pâtisserie"), values)) << size;
        EXPECT_EQ(values.id, 77);
        EXPECT_EQ(values.labelUTF8, "Pâtisserie");
    }
    // Damaged: every truncation and a bad offset are refused without reading past the end.
    const std::string good = Binary(5, 2, u"Pain");
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(ZEBReadTicketPlist(good.substr(0, cut), values)) << cut;
    std::string bad = good;
    bad[bad.size() - 1] = char(0xF0);   // the offset table past the trailer
    EXPECT_FALSE(ZEBReadTicketPlist(bad, values));
}

TEST_F(ReceiptTickets, SharedFolderIsChecked)
{
    WritePhonePeers(Synchros(), {"Phone", "Pad", "Linked"});
    Ticket("Phone", "B", XML("<key>id</key><integer>2</integer>"));
    const std::string a = Ticket("Phone", "A", XML("<key>id</key><integer>1</integer><key>libelle</key><string>" +
                                                  std::string(120, 'x') + "</string><key>date</key><integer>-5</integer>"));
    std::ofstream(a + "/photo.png") << "png";
    fs::create_symlink(a + "/photo.png", a + "/sound.caf");   // a link is not a sound file
    Ticket("Phone", "C", XML("<key>libelle</key><string>sans id</string>"));
    Ticket("Pad", ".hidden", XML("<key>id</key><integer>9</integer>"));
    // A linked ticket folder and a linked peer are skipped.
    const std::string outside = folder.Path() + "/outside";
    fs::create_directories(outside + "/T");
    std::ofstream(outside + "/T/ticket.plist") << XML("<key>id</key><integer>66</integer>");
    fs::create_directory_symlink(outside + "/T", Synchros() + "/Phone/Tickets/Link");
    fs::create_directory_symlink(outside, Synchros() + "/Linked");

    std::vector<ZEBSynchroiOSTicket> tickets;
    ASSERT_TRUE(ZEBSyncReadTicketsIn(Synchros(), tickets));
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0].id, 1);
    EXPECT_EQ(tickets[0].libelle.GetLength(), 99);
    EXPECT_EQ(tickets[0].date, 0u);   // not a valid date
    EXPECT_TRUE(tickets[0].hasPicture);
    EXPECT_FALSE(tickets[0].hasSound);
    EXPECT_EQ(tickets[1].id, 2);
    EXPECT_EQ(tickets[0].peer, 2);   // the phone's id in synchros.plist

    // Deleting removes the ticket's own folder only, never what a link points to.
    fs::create_directory_symlink(outside, a + "/away");
    ASSERT_TRUE(ZEBSyncDeleteTicketIn(Synchros(), tickets[0], nullptr));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(outside + "/T/ticket.plist"));
    ZEBSynchroiOSTicket linked = tickets[1];
    linked.folder = Synchros() + "/Phone/Tickets/Link";
    EXPECT_FALSE(ZEBSyncDeleteTicketIn(Synchros(), linked, nullptr));
    EXPECT_TRUE(fs::exists(outside + "/T"));
    EXPECT_FALSE(ZEBSyncReadTicketsIn(folder.Path() + "/missing", tickets));
}

TEST_F(ReceiptTickets, PeersComeFromSynchrosPlist)
{
    WritePhonePeers(Synchros(), {"Phone", "Pad"});
    Ticket("Pad", "A", XML("<key>id</key><integer>5</integer>"));
    const std::string b = Ticket("Phone", "B", XML("<key>id</key><integer>6</integer>"));
    Ticket("Desktop", "D", XML("<key>id</key><integer>7</integer>"));   // never the desktop's
    Ticket("Gone", "G", XML("<key>id</key><integer>8</integer>"));      // a folder of no peer

    std::vector<ZEBSynchroiOSTicket> tickets;
    ASSERT_TRUE(ZEBSyncReadTicketsIn(Synchros(), tickets));
    ASSERT_EQ(tickets.size(), 2u);
    // In the file's order of the peers: Phone (id 2) before Pad (id 3).
    EXPECT_EQ(tickets[0].id, 6);
    EXPECT_EQ(tickets[0].peer, 2);
    EXPECT_FALSE(tickets[0].hasPicture);
    EXPECT_EQ(tickets[1].id, 5);
    EXPECT_EQ(tickets[1].peer, 3);

    // A ticket of the phone, claimed by the other peer, is not removed.
    ZEBSynchroiOSTicket wrongPeer = tickets[0];
    wrongPeer.peer = 3;
    EXPECT_FALSE(ZEBSyncDeleteTicketIn(Synchros(), wrongPeer, nullptr));
    EXPECT_TRUE(fs::exists(b));

    // The phone leaves synchros.plist: its ticket is no longer deleted.
    WritePhonePeers(Synchros(), {"Pad"});
    ZEBSynchroiOSTicket orphan = tickets[0];
    EXPECT_FALSE(ZEBSyncDeleteTicketIn(Synchros(), orphan, nullptr));
    EXPECT_TRUE(fs::exists(b));

    // Without synchros.plist there are no peers and nothing reads.
    fs::remove(Synchros() + "/synchros.plist");
    EXPECT_FALSE(ZEBSyncReadTicketsIn(Synchros(), tickets));
    EXPECT_TRUE(tickets.empty());
}
