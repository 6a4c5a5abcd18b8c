// A whole change that writes two accounts (a transfer's counterpart joined to its
// account's change): its records and their commit marker as a kill leaves them at each
// step, and what the next openings make of them: before the commit both accounts are
// put back, after it both keep the change, whatever order they open in; a marker goes
// only once no record it lists names it; a record of the older form, naming no marker,
// reads as before. An event the change posts into a closed account goes with it: kept
// when the marker is committed, taken away at that account's opening when it is not; an
// event posted outside such a change stays as before.
#include <filesystem>
#include <map>

#include "account/ZEB3CompteUnfinished.h"
#include "account/ZEBCompteTransfers.h"
#include "tests/account/AccountTestSupport.h"

namespace {

class JointChange : public AccountTest {
protected:
    using Files = std::map<std::string, std::string>;

    // Every file of the folder by name.
    Files Snapshot() const
    {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(".")))
            files[entry.path().filename().string()] = folder.Read(entry.path().filename().string());
        return files;
    }
    // The folder as the snapshot holds it, each file rewritten in place (the accounts'
    // records know their files by identity).
    void PutBack(const Files& files) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(".")))
            if (!files.count(entry.path().filename().string()))
                std::filesystem::remove(entry.path());
        for (const auto& [name, bytes] : files)
            folder.Write(name, bytes);
    }
    std::vector<std::string> Names(const char* part) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(".")))
            if (entry.path().filename().string().find(part) != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    static void Add(ZEB3Compte& account, const char* label, double amount)
    {
        Operation op = MakeOperation(label, amount, kOpEngage, CPMakeDate(3, 3, 2025));
        UInt32 id = 0;
        account.AddOperation(op, id);
    }

    // "Courant" and "Livret" with an operation each, then a change of "Courant" that
    // "Livret" joins, each adding one: the folder while the change was under way.
    Files KilledInsideTheChange()
    {
        auto courant = Create("Courant.zebcompte");
        auto livret = Create("Livret.zebcompte");
        Add(*courant, "Avant", -10);
        Add(*livret, "Avant", 5);
        courant->BeginWholeChange();
        courant->JoinWholeChange(*livret);
        Add(*livret, "Contrepartie", 20);
        Add(*courant, "Virement", -20);
        const Files during = Snapshot();
        courant->EndWholeChange();
        // Once through, nothing of the change is left beside the accounts.
        EXPECT_TRUE(Names(".unfinished").empty());
        EXPECT_TRUE(Names(".zeb-joint-").empty());
        return during;
    }
};

} // namespace

TEST_F(JointChange, ARecordOfTheOlderFormReadsAsBeforeAndAMarkedOneNamesItsMarker)
{
    unsigned char header[kZEB3HeaderSize] = {};
    for (size_t i = 0; i < sizeof header; ++i)
        header[i] = static_cast<unsigned char>(i * 7);
    unsigned char slot[kZEB3SlotSize];
    std::memset(slot, 0x5A, sizeof slot);
    const std::string account = Path("Courant.zebcompte");
    const std::string marker = Path(".zeb-joint-1-2-3");
    for (const std::string& named : {std::string(), marker}) {
        ZEB3CompteUnfinished record;
        ASSERT_TRUE(record.Begin(account, 11, 22, 3 * kZEB3SlotSize, header, named));
        ASSERT_TRUE(record.Keep(kZEB3SlotSize, slot));
        const std::string bytes = folder.Read(".Courant.zebcompte.unfinished");
        // The older form, byte for byte: magic, identity, size, header, digest, entries.
        if (named.empty()) {
            EXPECT_EQ(bytes.substr(0, 8), "ZEBUNFN1");
            EXPECT_EQ(bytes.size(), 60 + kZEB3HeaderSize + 4 + kZEB3SlotSize + 32);
        }
        ZEB3CompteUnfinished::Found found;
        ASSERT_TRUE(ZEB3CompteUnfinished::Read(account, found));
        EXPECT_EQ(found.device, 11u);
        EXPECT_EQ(found.inode, 22u);
        EXPECT_EQ(found.areaSize, 3 * kZEB3SlotSize);
        EXPECT_EQ(std::memcmp(found.header.data(), header, sizeof header), 0);
        ASSERT_EQ(found.kept.size(), 1u);
        EXPECT_EQ(found.kept[0].first, kZEB3SlotSize);
        EXPECT_EQ(std::memcmp(found.kept[0].second.data(), slot, sizeof slot), 0);
        EXPECT_EQ(found.marker, named);
        // A head cut inside the marker does not read.
        if (!named.empty()) {
            folder.Write(".Courant.zebcompte.unfinished", bytes.substr(0, 60 + kZEB3HeaderSize + 10));
            EXPECT_FALSE(ZEB3CompteUnfinished::Read(account, found));
        }
        record.End();
        EXPECT_FALSE(ZEB3CompteUnfinished::Read(account, found));
    }
}

TEST_F(JointChange, KilledBeforeItsCommitBothAccountsArePutBack)
{
    const Files during = KilledInsideTheChange();
    // Both records name the one marker, whose list was written before the other
    // account's first write; it is not committed.
    ASSERT_EQ(Names(".unfinished").size(), 0u);
    PutBack(during);
    ASSERT_EQ(Names(".unfinished").size(), 2u);
    ASSERT_EQ(Names(".pending").size(), 1u);
    ASSERT_TRUE(Names(".committed").empty());
    ZEB3CompteUnfinished::Found courantRecord, livretRecord;
    ASSERT_TRUE(ZEB3CompteUnfinished::Read(Path("Courant.zebcompte"), courantRecord));
    ASSERT_TRUE(ZEB3CompteUnfinished::Read(Path("Livret.zebcompte"), livretRecord));
    EXPECT_FALSE(courantRecord.marker.empty());
    EXPECT_EQ(livretRecord.marker, courantRecord.marker);

    // The other account first: put back, the marker kept for the account's record.
    EXPECT_EQ(OperationLabels(*Reopen("Livret.zebcompte")), (std::vector<std::string>{"Avant"}));
    EXPECT_EQ(Names(".pending").size(), 1u);
    EXPECT_EQ(OperationLabels(*Reopen("Courant.zebcompte")), (std::vector<std::string>{"Avant"}));
    EXPECT_TRUE(Names(".unfinished").empty());
    EXPECT_TRUE(Names(".zeb-joint-").empty());
}

TEST_F(JointChange, KilledAfterItsCommitBothAccountsKeepItInEitherOrder)
{
    const Files during = KilledInsideTheChange();
    for (const bool courantFirst : {true, false}) {
        SCOPED_TRACE(courantFirst ? "Courant first" : "Livret first");
        PutBack(during);
        // The commit: the pending list renamed.
        const std::string pending = Names(".pending").at(0);
        std::filesystem::rename(Path(pending), Path(pending.substr(0, pending.size() - 8) + ".committed"));
        const char* first = courantFirst ? "Courant.zebcompte" : "Livret.zebcompte";
        const char* second = courantFirst ? "Livret.zebcompte" : "Courant.zebcompte";
        auto labels = [](const char* name) {
            return std::string(name) == "Courant.zebcompte" ? std::vector<std::string>{"Avant", "Virement"}
                                                            : std::vector<std::string>{"Avant", "Contrepartie"};
        };
        EXPECT_EQ(OperationLabels(*Reopen(first)), labels(first));
        // The other record still names the marker: it stays.
        EXPECT_EQ(Names(".unfinished").size(), 1u);
        EXPECT_EQ(Names(".committed").size(), 1u);
        EXPECT_EQ(OperationLabels(*Reopen(second)), labels(second));
        EXPECT_TRUE(Names(".unfinished").empty());
        EXPECT_TRUE(Names(".zeb-joint-").empty());
    }

    // Killed once the other account's record had gone: the marker goes with the last.
    PutBack(during);
    const std::string pending = Names(".pending").at(0);
    std::filesystem::rename(Path(pending), Path(pending.substr(0, pending.size() - 8) + ".committed"));
    std::filesystem::remove(Path(".Livret.zebcompte.unfinished"));
    EXPECT_EQ(OperationLabels(*Reopen("Courant.zebcompte")), (std::vector<std::string>{"Avant", "Virement"}));
    EXPECT_TRUE(Names(".zeb-joint-").empty());
}

TEST_F(JointChange, AMarkerNoRecordNamesGoesAtTheNextOpeningBesideIt)
{
    const Files during = KilledInsideTheChange();
    PutBack(during);
    const std::string pending = Names(".pending").at(0);
    const std::string marker = Path(pending.substr(0, pending.size() - 8));
    // Still named by a record: kept.
    ZEB3CompteUnfinished::SettleMarker(marker);
    EXPECT_EQ(Names(".pending").size(), 1u);
    // Killed before either account's record named it.
    std::filesystem::remove(Path(".Courant.zebcompte.unfinished"));
    std::filesystem::remove(Path(".Livret.zebcompte.unfinished"));
    folder.Write("Courant.zebcompte", during.at("Courant.zebcompte"));
    // Any opening beside it takes it away; another program's, under way, stays.
    const std::string other = ".zeb-joint-" + std::to_string(::getppid()) + "-1-1.pending";
    folder.Write(other, "ZEBJOINT1\n");
    Reopen("Courant.zebcompte");
    EXPECT_EQ(Names(".zeb-joint-"), std::vector<std::string>{other});
}

TEST_F(JointChange, AnEventPostedIntoAClosedAccountStaysOnlyWhenItsChangeCommitted)
{
    auto courant = Create("Courant.zebcompte");
    Create("Livret.zebcompte").reset();
    Add(*courant, "Avant", -10);
    Operation op = MakeOperation("Virement", -20, kOpEngage, CPMakeDate(3, 3, 2025));
    auto events = [&] {
        auto livret = Reopen("Livret.zebcompte");
        return livret->GetEvents() ? int(livret->GetEvents()->Count()) : -1;
    };
    // Posted outside any change of the account: an event of the older form, kept.
    op.virementKey = 111;
    ZEBPostTransferEvent(*courant, Spec("Livret.zebcompte"), 'A', op, true);
    EXPECT_TRUE(Names(".zeb-joint-").empty());
    EXPECT_EQ(events(), 1);

    // Posted inside one: the marker lists it before it is in the file.
    courant->BeginWholeChange();
    op.virementKey = 222;
    ZEBPostTransferEvent(*courant, Spec("Livret.zebcompte"), 'A', op, true);
    Add(*courant, "Virement", -20);
    ASSERT_EQ(Names(".pending").size(), 1u);
    const std::string pending = Names(".pending").at(0);
    EXPECT_NE(folder.Read(pending).find("\tA222\t" + Path("Livret.zebcompte") + "\n"), std::string::npos);
    const Files during = Snapshot();
    courant->CommitWholeChange();
    courant->EndWholeChange();
    courant.reset();
    EXPECT_TRUE(Names(".zeb-joint-").empty());
    EXPECT_EQ(events(), 2);

    // Killed before the commit: the source account is put back whichever opens first,
    // and the event goes at its account's opening; the marker with the last of them.
    for (const bool courantFirst : {true, false}) {
        SCOPED_TRACE(courantFirst ? "Courant first" : "Livret first");
        PutBack(during);
        if (courantFirst) {
            EXPECT_EQ(OperationLabels(*Reopen("Courant.zebcompte")), (std::vector<std::string>{"Avant"}));
            EXPECT_EQ(Names(".pending").size(), 1u);
        }
        EXPECT_EQ(events(), 1);
        if (!courantFirst) {
            EXPECT_EQ(OperationLabels(*Reopen("Courant.zebcompte")), (std::vector<std::string>{"Avant"}));
        }
        EXPECT_TRUE(Names(".unfinished").empty());
        EXPECT_TRUE(Names(".zeb-joint-").empty());
    }

    // Killed after it: the event stays.
    PutBack(during);
    std::filesystem::rename(Path(pending), Path(pending.substr(0, pending.size() - 8) + ".committed"));
    EXPECT_EQ(events(), 2);
    EXPECT_EQ(OperationLabels(*Reopen("Courant.zebcompte")), (std::vector<std::string>{"Avant", "Virement"}));
    EXPECT_TRUE(Names(".zeb-joint-").empty());

    // Uncommitted, but the event under its id is another's: it stays.
    PutBack(during);
    std::string list = folder.Read(pending);
    list.replace(list.find("\tA222\t"), 6, "\tA999\t");
    folder.Write(pending, list);
    EXPECT_EQ(events(), 2);
    Reopen("Courant.zebcompte");
    EXPECT_TRUE(Names(".zeb-joint-").empty());
}
